// The display's scale, and the dialogs' bitmaps shown at it.
#include "ui/display_scale.h"

namespace {

// SS_TYPEMASK is needed because the static types are values in a shared bit field, not separate
// flags.
bool isBitmapStatic(HWND control) {
    return (GetWindowLongPtrA(control, GWL_STYLE) & SS_TYPEMASK) == SS_BITMAP;
}

// The DPI comes through the LPARAM of EnumChildWindows.
BOOL CALLBACK scaleOneBitmapStatic(HWND control, LPARAM dpi) {
    if (!isBitmapStatic(control)) return TRUE;
    HBITMAP image = reinterpret_cast<HBITMAP>(SendMessageA(control, STM_GETIMAGE, IMAGE_BITMAP, 0));
    BITMAP size{};
    if (image == nullptr || GetObjectA(image, sizeof size, &size) == 0) return TRUE;
    const int scale = static_cast<int>(dpi);
    HBITMAP scaled =
        scaledBitmap(image, scaleToDpi(size.bmWidth, scale), scaleToDpi(size.bmHeight, scale));
    if (scaled == nullptr) return TRUE; // the picture keeps its pixel size
    HGDIOBJ previous = reinterpret_cast<HGDIOBJ>(
        SendMessageA(control, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(scaled)));
    // STM_SETIMAGE returns the image it replaced. Deleting it leaves only the scaled copy held by
    // the control.
    if (previous != nullptr) DeleteObject(previous);
    return TRUE;
}

BOOL CALLBACK releaseOneBitmapStatic(HWND control, LPARAM) {
    if (!isBitmapStatic(control)) return TRUE;
    // Setting a null image detaches the bitmap, which the control would not delete, and returns it
    // so it can be freed here.
    HGDIOBJ image = reinterpret_cast<HGDIOBJ>(SendMessageA(control, STM_SETIMAGE, IMAGE_BITMAP, 0));
    if (image != nullptr) DeleteObject(image);
    return TRUE;
}

} // namespace

int displayDpi() {
    HDC screen = GetDC(nullptr);
    // Falls back to kDefaultDpi whenever the screen cannot be queried, which means no scaling.
    if (screen == nullptr) return kDefaultDpi;
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : kDefaultDpi;
}

int scaleToDpi(int pixels, int dpi) {
    // MulDiv rounds to the nearest integer. For example, 33 pixels at one and a half times
    // kDefaultDpi is 49.5, which becomes 50.
    return MulDiv(pixels, dpi, kDefaultDpi);
}

int scaleToDisplay(int pixels) {
    return scaleToDpi(pixels, displayDpi());
}

HBITMAP scaledBitmap(HBITMAP bitmap, int width, int height) {
    BITMAP size{};
    if (bitmap == nullptr || width <= 0 || height <= 0 ||
        GetObjectA(bitmap, sizeof size, &size) == 0)
        return nullptr;
    HDC screen = GetDC(nullptr);
    if (screen == nullptr) return nullptr;
    HDC from = CreateCompatibleDC(screen);
    HDC to = CreateCompatibleDC(screen);
    // The bitmap is made compatible with the screen and not with a memory DC, which would start
    // out monochrome.
    HBITMAP scaled = CreateCompatibleBitmap(screen, width, height);
    ReleaseDC(nullptr, screen);
    bool drawn = false;
    if (from != nullptr && to != nullptr && scaled != nullptr) {
        HGDIOBJ fromBefore = SelectObject(from, bitmap);
        HGDIOBJ toBefore = SelectObject(to, scaled);
        // A whole factor repeats each pixel exactly (sharp at 200 %); any other
        // averages its neighbours, so that no row or column comes out doubled.
        const bool whole = width % size.bmWidth == 0 && height % size.bmHeight == 0;
        SetStretchBltMode(to, whole ? COLORONCOLOR : HALFTONE);
        SetBrushOrgEx(to, 0, 0, nullptr); // HALFTONE wants it after the mode is set
        drawn = StretchBlt(to, 0, 0, width, height, from, 0, 0, size.bmWidth, size.bmHeight,
                           SRCCOPY) != FALSE;
        // The earlier selections are restored before the DCs are deleted, so neither bitmap stays
        // selected into a DC that is gone.
        SelectObject(to, toBefore);
        SelectObject(from, fromBefore);
    }
    if (to != nullptr) DeleteDC(to);
    if (from != nullptr) DeleteDC(from);
    // On any failure the half-made bitmap is freed and nullptr returned, so callers own only a
    // bitmap that was drawn.
    if (!drawn && scaled != nullptr) {
        DeleteObject(scaled);
        scaled = nullptr;
    }
    return scaled;
}

void scaleBitmapStatics(HWND dialog) {
    const int dpi = displayDpi();
    if (dpi == kDefaultDpi) return; // the pictures are drawn for 100 %
    EnumChildWindows(dialog, scaleOneBitmapStatic, dpi);
}

void releaseBitmapStatics(HWND dialog) {
    // Detaches and deletes every bitmap static's current image, which includes copies put there by
    // scaleBitmapStatics.
    EnumChildWindows(dialog, releaseOneBitmapStatic, 0);
}
