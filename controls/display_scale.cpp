// The display's scale, the dialogs' bitmaps shown at it, and the dialogs' layout
// following a change of it.
#include "controls/display_scale.h"

#include <vector>

namespace {

// Kept on a bitmap static once its template image has been replaced by a scaled one.
constexpr char kTemplateImage[] = "_Ostrel_Template_Image_";
// The dialog's noted layout (a DialogLayout).
constexpr char kLayout[] = "_Ostrel_Dialog_Layout_";

// A place in dialog units, as the template gives it: x and width in quarters of the
// font's average letter width, y and height in eighths of its height.
struct DialogUnits {
    int x, y, width, height;
};

struct ChildPlace {
    HWND control;
    DialogUnits units; // a list's height is its dropped one
};

struct DialogLayout {
    int madeDpi = kDefaultDpi; // the scale the template was laid out at
    int dpi = kDefaultDpi;     // the scale laid out for now
    HFONT templateFont = nullptr;
    HFONT scaledFont = nullptr; // made for `dpi`; ours to delete
    bool noted = false;         // the places below are noted (noteLayout)
    SIZE madeBase{};            // the base units the dialog manager laid it out with
    DialogUnits client{};       // the dialog's client area
    std::vector<ChildPlace> places;
};

// A font's base units, the average letter width and the height in pixels, worked out
// as the dialog manager does.
SIZE baseUnitsOf(HFONT font) {
    SIZE units = {0, 0};
    HDC dc = GetDC(nullptr);
    if (dc == nullptr) return units;
    HGDIOBJ before = SelectObject(dc, font != nullptr ? font : GetStockObject(SYSTEM_FONT));
    TEXTMETRICW metrics{};
    SIZE alphabet{};
    if (GetTextMetricsW(dc, &metrics) &&
        GetTextExtentPoint32W(dc, L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 52,
                              &alphabet)) {
        units.cx = (alphabet.cx / 26 + 1) / 2;
        units.cy = metrics.tmHeight;
    }
    SelectObject(dc, before);
    ReleaseDC(nullptr, dc);
    return units;
}

// The dialog units that `pixels` came from, at `base` pixels to `per` units.
int toDialogUnits(int pixels, int base, int per) {
    if (base <= 0) return pixels;
    int units = MulDiv(pixels, per, base);
    while (MulDiv(units, base, per) < pixels)
        ++units;
    while (units > 0 && MulDiv(units, base, per) > pixels)
        --units;
    return units;
}

DialogUnits toDialogUnits(const RECT& r, SIZE base) {
    return {toDialogUnits(r.left, base.cx, 4), toDialogUnits(r.top, base.cy, 8),
            toDialogUnits(r.right - r.left, base.cx, 4),
            toDialogUnits(r.bottom - r.top, base.cy, 8)};
}

// The template's font at `dpi`, as the dialog manager makes it there: the same
// points (8 for "MS Shell Dlg"), so many pixels more.
HFONT fontAt(HFONT templateFont, int dpi, int madeDpi) {
    LOGFONTA face{};
    if (templateFont == nullptr || GetObjectA(templateFont, sizeof face, &face) == 0)
        return nullptr;
    if (face.lfHeight < 0)
        face.lfHeight = -MulDiv(MulDiv(-face.lfHeight, 72, madeDpi), dpi, 72);
    else
        face.lfHeight = MulDiv(face.lfHeight, dpi, madeDpi);
    face.lfWidth = MulDiv(face.lfWidth, dpi, madeDpi);
    return CreateFontIndirectA(&face);
}

bool isBitmapStatic(HWND control) {
    return (GetWindowLongPtrA(control, GWL_STYLE) & SS_TYPEMASK) == SS_BITMAP;
}

bool isComboBox(HWND control) {
    char name[16] = "";
    GetClassNameA(control, name, sizeof name);
    return lstrcmpiA(name, "ComboBox") == 0;
}

BOOL CALLBACK scaleOneBitmapStatic(HWND control, LPARAM dpi) {
    if (!isBitmapStatic(control)) return TRUE;
    HBITMAP current =
        reinterpret_cast<HBITMAP>(SendMessageA(control, STM_GETIMAGE, IMAGE_BITMAP, 0));
    HBITMAP original = static_cast<HBITMAP>(GetPropA(control, kTemplateImage));
    if (original == nullptr) original = current;
    BITMAP size{};
    if (original == nullptr || GetObjectA(original, sizeof size, &size) == 0) return TRUE;
    const int scale = static_cast<int>(dpi);
    HBITMAP shown = original;
    if (scale != kDefaultDpi) {
        shown = scaledBitmap(original, scaleToDpi(size.bmWidth, scale),
                             scaleToDpi(size.bmHeight, scale));
        if (shown == nullptr) return TRUE; // the picture keeps the size it has
    }
    if (shown == current) return TRUE;
    SetPropA(control, kTemplateImage, original);
    SendMessageA(control, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(shown));
    if (current != nullptr && current != original) DeleteObject(current);
    return TRUE;
}

BOOL CALLBACK releaseOneBitmapStatic(HWND control, LPARAM) {
    if (!isBitmapStatic(control)) return TRUE;
    HGDIOBJ image = reinterpret_cast<HGDIOBJ>(SendMessageA(control, STM_SETIMAGE, IMAGE_BITMAP, 0));
    HGDIOBJ original = RemovePropA(control, kTemplateImage);
    if (image != nullptr) DeleteObject(image);
    if (original != nullptr && original != image) DeleteObject(original);
    return TRUE;
}

// What Windows 10 adds for per-monitor scaling, looked up where it exists: a program
// that calls it directly would not start on an older Windows.
template <typename Function> Function user32Function(const char* name) {
    HMODULE user32 = GetModuleHandleA("user32.dll");
    return user32 != nullptr ? reinterpret_cast<Function>(
                                   reinterpret_cast<void (*)()>(GetProcAddress(user32, name)))
                             : nullptr;
}

DialogLayout* layoutOf(HWND dialog) {
    return static_cast<DialogLayout*>(GetPropA(dialog, kLayout));
}

// Where the dialog manager put a control, back in the template's dialog units.
ChildPlace placeOf(HWND dialog, HWND control, SIZE base) {
    RECT rect{};
    GetWindowRect(control, &rect);
    // A list's window is as tall as it drops down; its window rectangle is the shut one.
    RECT dropped{};
    if (isComboBox(control) &&
        SendMessageA(control, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped)))
        rect.bottom = rect.top + (dropped.bottom - dropped.top);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
    // Into a mirrored dialog (a right-to-left language) the two corners come back
    // swapped: the place counts from the right edge, as SetWindowPos takes it there.
    if (rect.left > rect.right) {
        const LONG right = rect.left;
        rect.left = rect.right;
        rect.right = right;
    }
    return {control, toDialogUnits(rect, base)};
}

// The base units of the dialog at the scale of `font`: at the scale it was made at,
// those the dialog manager used.
SIZE baseUnitsAt(const DialogLayout& layout, HFONT font) {
    return font == layout.templateFont ? layout.madeBase : baseUnitsOf(font);
}

// The window's size at `dpi` for a client area of `client` pixels: the frame and
// title bar at that scale where Windows can say (Windows 10 1607), else as they are.
SIZE windowSizeAt(HWND dialog, SIZE client, int dpi) {
    RECT window{};
    RECT inside{};
    GetWindowRect(dialog, &window);
    GetClientRect(dialog, &inside);
    SIZE size = {client.cx + (window.right - window.left) - inside.right,
                 client.cy + (window.bottom - window.top) - inside.bottom};
    using AdjustForDpiCall = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
    static const AdjustForDpiCall adjustForDpi =
        user32Function<AdjustForDpiCall>("AdjustWindowRectExForDpi");
    RECT frame = {0, 0, client.cx, client.cy};
    if (adjustForDpi != nullptr &&
        adjustForDpi(&frame, static_cast<DWORD>(GetWindowLongPtrA(dialog, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongPtrA(dialog, GWL_EXSTYLE)),
                     static_cast<UINT>(dpi)))
        size = {frame.right - frame.left, frame.bottom - frame.top};
    return size;
}

} // namespace

int displayDpi() {
    HDC screen = GetDC(nullptr);
    if (screen == nullptr) return kDefaultDpi;
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : kDefaultDpi;
}

int windowDpi(HWND window) {
    using GetDpiForWindowCall = UINT(WINAPI*)(HWND);
    static const GetDpiForWindowCall getDpiForWindow =
        user32Function<GetDpiForWindowCall>("GetDpiForWindow");
    const UINT dpi = getDpiForWindow != nullptr && window != nullptr ? getDpiForWindow(window) : 0;
    return dpi > 0 ? static_cast<int>(dpi) : displayDpi();
}

int scaleToDpi(int pixels, int dpi) {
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
        SelectObject(to, toBefore);
        SelectObject(from, fromBefore);
    }
    if (to != nullptr) DeleteDC(to);
    if (from != nullptr) DeleteDC(from);
    if (!drawn && scaled != nullptr) {
        DeleteObject(scaled);
        scaled = nullptr;
    }
    return scaled;
}

void scaleBitmapStatics(HWND dialog, int dpi) {
    EnumChildWindows(dialog, scaleOneBitmapStatic, dpi);
}

void releaseBitmapStatics(HWND dialog) {
    EnumChildWindows(dialog, releaseOneBitmapStatic, 0);
}

void keepDialogLayout(HWND dialog) {
    // From Windows 10 1703 the dialog manager scales a dialog of a per-monitor program
    // itself: this one does it all, fonts and pictures included, so Windows must not.
    using DpiBehaviourCall = BOOL(WINAPI*)(HWND, int, int);
    static const DpiBehaviourCall setBehaviour =
        user32Function<DpiBehaviourCall>("SetDialogDpiChangeBehavior");
    constexpr int kDisableAll = 1; // DDC_DISABLE_ALL
    if (setBehaviour != nullptr) setBehaviour(dialog, kDisableAll, kDisableAll);

    auto* layout = new DialogLayout;
    layout->madeDpi = layout->dpi = windowDpi(dialog);
    layout->templateFont = reinterpret_cast<HFONT>(SendMessageA(dialog, WM_GETFONT, 0, 0));
    if (!SetPropA(dialog, kLayout, layout)) delete layout; // the dialog keeps its first scale
}

namespace {

// The places of the start, noted at the first change of scale rather than when the
// dialog is made (a round trip to the window system per control, which start-up need
// not pay): until then nothing has moved a control or resized the dialog. A picture
// may have taken its image's size, which the layout leaves to the image anyway.
void noteLayout(HWND dialog, DialogLayout& layout) {
    if (layout.noted) return;
    RECT units = {0, 0, 4, 8}; // the base units the dialog manager laid the controls out with
    MapDialogRect(dialog, &units);
    layout.madeBase = {units.right, units.bottom};
    RECT client{};
    GetClientRect(dialog, &client);
    layout.client = toDialogUnits(client, layout.madeBase);
    for (HWND c = GetWindow(dialog, GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT))
        layout.places.push_back(placeOf(dialog, c, layout.madeBase));
    layout.noted = true;
}

} // namespace

bool dpiScaledSize(HWND dialog, int dpi, SIZE* size) {
    DialogLayout* layout = layoutOf(dialog);
    if (layout == nullptr || dpi <= 0) return false;
    noteLayout(dialog, *layout);
    HFONT font = dpi == layout->madeDpi ? layout->templateFont
                                        : fontAt(layout->templateFont, dpi, layout->madeDpi);
    if (font == nullptr) return false;
    const SIZE base = baseUnitsAt(*layout, font);
    if (font != layout->templateFont) DeleteObject(font);
    if (base.cx <= 0 || base.cy <= 0) return false;
    *size = windowSizeAt(
        dialog,
        {MulDiv(layout->client.width, base.cx, 4), MulDiv(layout->client.height, base.cy, 8)}, dpi);
    return true;
}

void followDpiChange(HWND dialog, int dpi, const RECT* suggested) {
    DialogLayout* layout = layoutOf(dialog);
    if (layout != nullptr) noteLayout(dialog, *layout); // before the dialog moves
    if (suggested != nullptr)
        SetWindowPos(dialog, nullptr, suggested->left, suggested->top,
                     suggested->right - suggested->left, suggested->bottom - suggested->top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    if (layout == nullptr || dpi <= 0) return;
    HFONT font = dpi == layout->madeDpi ? layout->templateFont
                                        : fontAt(layout->templateFont, dpi, layout->madeDpi);
    if (font == nullptr) font = layout->templateFont; // the text keeps the size it has
    // Every control laid out again from its dialog units with the base units of the
    // font at the new scale, as the dialog manager lays out a dialog made there.
    const SIZE base = baseUnitsAt(*layout, font);
    for (const ChildPlace& place : layout->places) {
        SendMessageA(place.control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        const DialogUnits& u = place.units;
        // A picture keeps the size of its image, which scaleBitmapStatics sets below.
        const UINT keepSize = isBitmapStatic(place.control) ? SWP_NOSIZE : 0;
        SetWindowPos(place.control, nullptr, MulDiv(u.x, base.cx, 4), MulDiv(u.y, base.cy, 8),
                     MulDiv(u.width, base.cx, 4), MulDiv(u.height, base.cy, 8),
                     SWP_NOZORDER | SWP_NOACTIVATE | keepSize);
    }
    // The client area the layout needs: where the frame did not change with the scale
    // as Windows said it would (Wine keeps its own), the window grows or shrinks to it.
    RECT client{};
    GetClientRect(dialog, &client);
    const int widthShort = MulDiv(layout->client.width, base.cx, 4) - client.right;
    const int heightShort = MulDiv(layout->client.height, base.cy, 8) - client.bottom;
    if (widthShort != 0 || heightShort != 0) {
        RECT window{};
        GetWindowRect(dialog, &window);
        SetWindowPos(dialog, nullptr, 0, 0, window.right - window.left + widthShort,
                     window.bottom - window.top + heightShort,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (layout->scaledFont != nullptr && layout->scaledFont != font)
        DeleteObject(layout->scaledFont);
    layout->scaledFont = font != layout->templateFont ? font : nullptr;
    layout->dpi = dpi;
    scaleBitmapStatics(dialog, dpi);
    RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void releaseDialogLayout(HWND dialog) {
    DialogLayout* layout = static_cast<DialogLayout*>(RemovePropA(dialog, kLayout));
    if (layout == nullptr) return;
    // The controls let go of the font before it goes; the dialog manager deletes the
    // template's own.
    if (layout->scaledFont != nullptr) {
        for (const ChildPlace& place : layout->places)
            if (IsWindow(place.control) &&
                reinterpret_cast<HFONT>(SendMessageA(place.control, WM_GETFONT, 0, 0)) ==
                    layout->scaledFont)
                SendMessageA(place.control, WM_SETFONT,
                             reinterpret_cast<WPARAM>(layout->templateFont), FALSE);
        DeleteObject(layout->scaledFont);
    }
    delete layout;
}

int dialogLayoutDpi(HWND dialog) {
    const DialogLayout* layout = layoutOf(dialog);
    return layout != nullptr ? layout->dpi : windowDpi(dialog);
}

INT_PTR answerDpiScaledSize(HWND dialog, WPARAM wParam, LPARAM lParam) {
    SIZE* size = reinterpret_cast<SIZE*>(lParam);
    const bool answered =
        size != nullptr && dpiScaledSize(dialog, static_cast<int>(LOWORD(wParam)), size);
    SetWindowLongPtrA(dialog, DWLP_MSGRESULT, answered ? TRUE : FALSE);
    return TRUE;
}
