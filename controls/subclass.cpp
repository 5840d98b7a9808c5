// Subclassing with the replaced procedure in a window property, as the hyperlink
// and the numeric edit do it.
#include "controls/subclass.h"

bool subclassWindow(HWND window, const char* property, WNDPROC proc) {
    // Zero means no window: nothing is stored or replaced.
    const LONG_PTR previous = GetWindowLongPtrA(window, GWLP_WNDPROC);
    if (previous == 0) return false;
    // The property is set before the new procedure goes in, so the first message `proc` receives
    // can already find where to forward.
    SetPropA(window, property, reinterpret_cast<HANDLE>(previous));
    SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(proc));
    return true;
}

WNDPROC unsubclassWindow(HWND window, const char* property) {
    // The property is read before it is removed. The caller passes this procedure the message in
    // hand, usually WM_DESTROY, because the property is gone by then.
    WNDPROC previous = reinterpret_cast<WNDPROC>(GetPropA(window, property));
    SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
    RemovePropA(window, property);
    return previous;
}

LRESULT callPreviousProc(WNDPROC previous, HWND window, UINT message, WPARAM wParam,
                         LPARAM lParam) {
    if (previous == nullptr) return DefWindowProcA(window, message, wParam, lParam);
    return CallWindowProcA(previous, window, message, wParam, lParam);
}
