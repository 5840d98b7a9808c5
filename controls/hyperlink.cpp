// Hyperlink statics: the link keeps its state in window properties of its own and
// of its parent, and removes them when it is destroyed. A link that is a tab stop
// opens with Enter or Space and shows a focus rectangle.
#include "controls/hyperlink.h"

#include "controls/high_contrast.h"
#include "controls/subclass.h"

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
        SetTextColor(reinterpret_cast<HDC>(wParam),
                     highContrastOn() ? GetSysColor(COLOR_HOTLIGHT) : kLinkColour);
    return brush;
}

// The theme may have changed: the links take its colours at once.
LRESULT onParentThemeChange(HWND parent, UINT message, WPARAM wParam, LPARAM lParam) {
    repaintWithChildren(parent);
    return callPrevious(parent, message, wParam, lParam);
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

// Enter and Space on the link open it, as a click does: the dialog manager would
// otherwise take Enter for the default button.
LRESULT onLinkDialogCode(HWND link, WPARAM wParam, LPARAM lParam) {
    const LRESULT code = callPrevious(link, WM_GETDLGCODE, wParam, lParam);
    const MSG* message = reinterpret_cast<const MSG*>(lParam);
    if (message != nullptr && message->message == WM_KEYDOWN &&
        (message->wParam == VK_RETURN || message->wParam == VK_SPACE))
        return code | DLGC_WANTMESSAGE;
    return code;
}

LRESULT onLinkKeyDown(HWND link, WPARAM wParam, LPARAM lParam) {
    if (wParam == VK_RETURN || wParam == VK_SPACE) {
        SendMessageA(GetParent(link), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(link), STN_CLICKED),
                     reinterpret_cast<LPARAM>(link));
        return 0;
    }
    return callPrevious(link, WM_KEYDOWN, wParam, lParam);
}

// The focus rectangle goes round the text, once the keyboard cues are shown.
LRESULT onLinkPaint(HWND link, WPARAM wParam, LPARAM lParam) {
    // The rectangle is drawn over the whole text (an inverting line): the static
    // repaints all of itself, or a part left as it was would lose its line.
    InvalidateRect(link, nullptr, TRUE);
    const LRESULT result = callPrevious(link, WM_PAINT, wParam, lParam);
    const bool cuesHidden = (SendMessageA(link, WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS) != 0;
    if (GetFocus() != link || cuesHidden) return result;
    char text[256] = "";
    GetWindowTextA(link, text, sizeof text);
    RECT client{};
    GetClientRect(link, &client);
    HDC dc = GetDC(link);
    HGDIOBJ before =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(link, WM_GETFONT, 0, 0)));
    RECT box = {0, 0, client.right, 0};
    DrawTextA(dc, text, -1, &box, DT_CALCRECT | DT_SINGLELINE);
    SelectObject(dc, before);
    // Centred as the static centres its text, one pixel round it, inside the control.
    const int width = box.right - box.left, height = box.bottom - box.top;
    RECT focus = {(client.right - width) / 2 - 1, 0, (client.right + width) / 2 + 1, height + 1};
    IntersectRect(&focus, &focus, &client);
    DrawFocusRect(dc, &focus);
    ReleaseDC(link, dc);
    return result;
}

// Focus and cue changes redraw the link, so that its rectangle comes and goes.
LRESULT onLinkFocusChange(HWND link, UINT message, WPARAM wParam, LPARAM lParam) {
    InvalidateRect(link, nullptr, TRUE);
    return callPrevious(link, message, wParam, lParam);
}

// A font given from outside (the dialog's, at a new scale) becomes the link's own:
// its underlined copy is made again from it. The link's own switches between the
// two pass through.
LRESULT onLinkSetFont(HWND link, WPARAM wParam, LPARAM lParam) {
    HFONT font = reinterpret_cast<HFONT>(wParam);
    HFONT underline = static_cast<HFONT>(GetPropA(link, kUnderlineFont));
    if (font != GetPropA(link, kOriginalFont) && font != underline) {
        SetPropA(link, kOriginalFont, font);
        SetPropA(link, kUnderlineFont, makeUnderlineFont(font));
        if (GetCapture() == link) ReleaseCapture(); // shown plain again
        const LRESULT result = callPrevious(link, WM_SETFONT, wParam, lParam);
        if (underline != nullptr) DeleteObject(underline);
        return result;
    }
    return callPrevious(link, WM_SETFONT, wParam, lParam);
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
    case WM_SYSCOLORCHANGE:
    case WM_SETTINGCHANGE: return onParentThemeChange(window, message, wParam, lParam);
    case WM_DESTROY: return onParentDestroy(window, wParam, lParam);
    default: return callPrevious(window, message, wParam, lParam);
    }
}

LRESULT CALLBACK HyperlinkStaticProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SETCURSOR: return onLinkCursor(window);
    case WM_MOUSEMOVE: return onLinkMouseMove(window, wParam, lParam);
    case WM_GETDLGCODE: return onLinkDialogCode(window, wParam, lParam);
    case WM_KEYDOWN: return onLinkKeyDown(window, wParam, lParam);
    case WM_PAINT: return onLinkPaint(window, wParam, lParam);
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_UPDATEUISTATE: return onLinkFocusChange(window, message, wParam, lParam);
    case WM_SETFONT: return onLinkSetFont(window, wParam, lParam);
    case WM_DESTROY: return onLinkDestroy(window, wParam, lParam);
    default: return callPrevious(window, message, wParam, lParam);
    }
}
