// Hyperlink statics: the link keeps its state in window properties of its own and
// of its parent, and removes them when it is destroyed.
#include "ui/hyperlink.h"

#include "ui/subclass.h"

namespace {

constexpr char kOriginalProc[] = "_Hyperlink_Original_Proc_";
constexpr char kOriginalFont[] = "_Hyperlink_Original_Font_";
constexpr char kUnderlineFont[] = "_Hyperlink_Underline_Font_";
constexpr char kFromStatic[] = "_Hyperlink_From_Static_";

WNDPROC previousProc(HWND window) {
    return reinterpret_cast<WNDPROC>(GetPropA(window, kOriginalProc));
}

LRESULT callPrevious(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return callPreviousProc(previousProc(window), window, message, wParam, lParam);
}

// A static without a font of its own draws with the system font, so the underlined
// copy is made from that.
HFONT makeUnderlineFont(HFONT original) {
    HGDIOBJ source =
        original != nullptr ? static_cast<HGDIOBJ>(original) : GetStockObject(SYSTEM_FONT);
    LOGFONTA font{};
    GetObjectA(source, sizeof font, &font);
    font.lfUnderline = 1;
    return CreateFontIndirectA(&font);
}

void selectFont(HWND link, const char* property) {
    SendMessageA(link, WM_SETFONT, reinterpret_cast<WPARAM>(GetPropA(link, property)), FALSE);
    InvalidateRect(link, nullptr, FALSE);
}

LRESULT onParentColour(HWND parent, WPARAM wParam, LPARAM lParam) {
    const LRESULT brush = callPrevious(parent, WM_CTLCOLORSTATIC, wParam, lParam);
    if (GetPropA(reinterpret_cast<HWND>(lParam), kFromStatic) != nullptr)
        SetTextColor(reinterpret_cast<HDC>(wParam), kLinkColour);
    return brush;
}

LRESULT onParentDestroy(HWND parent, WPARAM wParam, LPARAM lParam) {
    WNDPROC previous = unsubclassWindow(parent, kOriginalProc);
    return callPreviousProc(previous, parent, WM_DESTROY, wParam, lParam);
}

LRESULT onLinkCursor(HWND) {
    HCURSOR cursor = LoadCursorA(nullptr, IDC_HAND);
    if (cursor == nullptr) cursor = LoadCursorA(nullptr, IDC_ARROW);
    SetCursor(cursor);
    return TRUE;
}

LRESULT onLinkMouseMove(HWND link, WPARAM wParam, LPARAM lParam) {
    if (GetCapture() != link) {
        // The pointer has just come over the link.
        selectFont(link, kUnderlineFont);
        SetCapture(link);
    } else {
        RECT bounds;
        GetWindowRect(link, &bounds);
        // Client coordinates, signed: left of or above the link they are negative.
        POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        ClientToScreen(link, &point);
        if (!PtInRect(&bounds, point)) {
            selectFont(link, kOriginalFont);
            ReleaseCapture();
        }
    }
    return callPrevious(link, WM_MOUSEMOVE, wParam, lParam);
}

LRESULT onLinkDestroy(HWND link, WPARAM wParam, LPARAM lParam) {
    WNDPROC previous = unsubclassWindow(link, kOriginalProc);
    SendMessageA(link, WM_SETFONT, reinterpret_cast<WPARAM>(GetPropA(link, kOriginalFont)), FALSE);
    RemovePropA(link, kOriginalFont);
    DeleteObject(GetPropA(link, kUnderlineFont));
    RemovePropA(link, kUnderlineFont);
    RemovePropA(link, kFromStatic);
    return callPreviousProc(previous, link, WM_DESTROY, wParam, lParam);
}

} // namespace

bool makeHyperlink(HWND control) {
    if (control == nullptr) return false;
    // A second call would hook the link onto itself.
    if (GetPropA(control, kFromStatic) != nullptr) return true;
    // A parent is hooked once, however many links it holds; the property also
    // guards a parent that someone else subclassed after us.
    HWND parent = GetParent(control);
    if (parent != nullptr &&
        GetWindowLongPtrA(parent, GWLP_WNDPROC) !=
            reinterpret_cast<LONG_PTR>(HyperlinkParentProc) &&
        GetPropA(parent, kOriginalProc) == nullptr)
        subclassWindow(parent, kOriginalProc, HyperlinkParentProc);

    SetWindowLongPtrA(control, GWL_STYLE, GetWindowLongPtrA(control, GWL_STYLE) | SS_NOTIFY);
    subclassWindow(control, kOriginalProc, HyperlinkStaticProc);

    HFONT original = reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0));
    SetPropA(control, kOriginalFont, original);
    SetPropA(control, kUnderlineFont, makeUnderlineFont(original));
    SetPropA(control, kFromStatic, reinterpret_cast<HANDLE>(1));
    return true;
}

bool makeHyperlinkById(HWND dialog, int id) {
    return makeHyperlink(GetDlgItem(dialog, id));
}

LRESULT CALLBACK HyperlinkParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CTLCOLORSTATIC: return onParentColour(window, wParam, lParam);
    case WM_DESTROY: return onParentDestroy(window, wParam, lParam);
    default: return callPrevious(window, message, wParam, lParam);
    }
}

LRESULT CALLBACK HyperlinkStaticProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SETCURSOR: return onLinkCursor(window);
    case WM_MOUSEMOVE: return onLinkMouseMove(window, wParam, lParam);
    case WM_DESTROY: return onLinkDestroy(window, wParam, lParam);
    default: return callPrevious(window, message, wParam, lParam);
    }
}
