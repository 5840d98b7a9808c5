// The About dialog: the product's picture, its version line and the web address
// as a link that opens in the user's browser.
#include "dialogs/about_dialog.h"

#include <shellapi.h>

#include "resources/resource_ids.h"
#include "controls/display_scale.h"
#include "controls/hyperlink.h"

const char* const kWebAddress = "http://www.ostrel.example/";

namespace {

INT_PTR onInitDialog(HWND dialog) {
    makeHyperlinkById(dialog, IDC_LINK);
    keepDialogLayout(dialog);
    scaleBitmapStatics(dialog, windowDpi(dialog));
    ShowWindow(dialog, SW_SHOW);
    return TRUE;
}

// The notification code is not looked at: any command from the link opens the address.
INT_PTR onCommand(HWND dialog, WPARAM wParam) {
    switch (LOWORD(wParam)) {
    case IDOK:
    case IDCANCEL: // Escape closes it as "Close" does
        EndDialog(dialog, 1);
        return TRUE;
    case IDC_LINK:
        ShellExecuteA(dialog, "open", kWebAddress, nullptr, nullptr, SW_SHOWNORMAL);
        return TRUE;
    default: return FALSE;
    }
}

// Wine's static control never deletes a bitmap it loaded from a template, which
// would leak one per opening: the dialog deletes its picture itself.
INT_PTR onDestroy(HWND dialog) {
    releaseBitmapStatics(dialog);
    releaseDialogLayout(dialog);
    return FALSE;
}

} // namespace

bool showAboutDialog(HWND owner, HINSTANCE instance) {
    const INT_PTR result =
        DialogBoxParamA(instance, MAKEINTRESOURCEA(IDD_ABOUT), owner, AboutDialogProc, 0);
    return result != -1 && result != 0; // 0: no owner window; -1: no dialog
}

INT_PTR CALLBACK AboutDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: return onInitDialog(dialog);
    case WM_COMMAND: return onCommand(dialog, wParam);
    case WM_CLOSE: EndDialog(dialog, 1); return TRUE;
    case kGetDpiScaledSize: return answerDpiScaledSize(dialog, wParam, lParam);
    case WM_DPICHANGED: // the link takes the new font as its own
        followDpiChange(dialog, LOWORD(wParam), reinterpret_cast<const RECT*>(lParam));
        return TRUE;
    case WM_DESTROY: return onDestroy(dialog);
    default: return FALSE;
    }
}
