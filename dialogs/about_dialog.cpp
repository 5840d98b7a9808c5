// The About dialog: the product's picture, its version line and the web address
// as a link that opens in the user's browser.
#include "dialogs/about_dialog.h"

#include <shellapi.h>

#include "resources/resource_ids.h"
#include "controls/display_scale.h"
#include "controls/hyperlink.h"
#include "controls/dialog_template.h"
#include "controls/language.h"
#include "base/print_format.h"

const char* const kWebAddress = "http://www.ostrel.example/";

namespace {

// The caption's English is the same as the main window's button: the catalogue
// tells them apart.
const ControlContext kAboutContexts[] = {{0, "About dialog caption"}};

// Reads "version 1.0", which the template makes from the project's numbers, into its
// two numbers; false for any other text.
bool readVersionLine(const char* text, int* major, int* minor) {
    const char prefix[] = "version ";
    for (const char* p = prefix; *p != '\0'; ++p, ++text)
        if (*text != *p) return false;
    int* parts[2] = {major, minor};
    for (int i = 0; i < 2; ++i) {
        if (*text < '0' || *text > '9') return false;
        int value = 0;
        for (; *text >= '0' && *text <= '9' && value < 100000; ++text)
            value = value * 10 + (*text - '0');
        *parts[i] = value;
        if (i == 0 && *text++ != '.') return false;
    }
    return *text == '\0';
}

// The version line in the language in force ("Version 1.0", "バージョン 1.0").
void translateVersionLine(HWND dialog) {
    for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        char text[64];
        int major = 0;
        int minor = 0;
        if (GetWindowTextA(child, text, sizeof text) <= 0 || !readVersionLine(text, &major, &minor))
            continue;
        printText(text, sizeof text, localFormat("version %d.%d"), major, minor);
        char directed[sizeof text + 8];
        SetWindowTextA(child, directedText(text, directed, sizeof directed));
        return;
    }
}

INT_PTR onInitDialog(HWND dialog) {
    mirrorDialog(dialog); // made in the language in force: only its pictures
    translateVersionLine(dialog);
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
        runLocalDialog(instance, IDD_ABOUT, owner, AboutDialogProc, 0, kAboutContexts, 1);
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
