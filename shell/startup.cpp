// Start-up, step by step, and the message loop.
#include "shell/startup.h"

#include <cstring>
#include <cwchar>

#include <commctrl.h>

#include "profiles/profile_store.h"
#include "profiles/profile_values.h"
#include "profiles/profile_reset.h"
#include "shell/settings_window.h"
#include "resources/resource_ids.h"
#include "state/app_state.h"
#include "shell/main_window.h"
#include "shell/startup_times.h"
#include "shell/tray.h"
#include "shell/window_state.h"
#include "stats/program_clock.h"
#include "ui/message_box.h"
#include "ui/profile_dialog.h"

namespace {

constexpr DWORD kControlClasses = 0x3FF; // ICC_WIN95_CLASSES, ICC_DATE_CLASSES, ICC_USEREX_CLASSES

// False when the system has no message number to give.
bool registerShowRequest() {
    windowState.showRequestMessage = RegisterWindowMessageA("hymytpbpii");
    return windowState.showRequestMessage != 0;
}

constexpr UINT kHandOverMilliseconds = 3000;
constexpr DWORD kWidePathSize =
    32768; // the longest path Windows starts a program from, and the NUL

// The running copy's main window: a dialog titled "Ostrel" that holds the name
// list. Any other window of that title (a folder called Ostrel open in Explorer,
// say) is passed over.
bool isMainWindow(HWND window) {
    return GetDlgItem(window, IDC_PROFILE_LIST) != nullptr;
}

// Asks each such window in turn to show itself until one has done so. A window
// whose thread does not answer is given up after a few seconds.
void askRunningCopyToShow() {
    HWND candidate = nullptr;
    while ((candidate = FindWindowExA(nullptr, candidate, "#32770", "Ostrel")) != nullptr) {
        if (!isMainWindow(candidate)) continue;
        // Windows lets the running copy come to the front only if this process, which
        // the user just started, hands over its right.
        DWORD runningCopy = 0;
        GetWindowThreadProcessId(candidate, &runningCopy);
        AllowSetForegroundWindow(runningCopy);
        DWORD_PTR answer = 0;
        if (SendMessageTimeoutA(candidate, windowState.showRequestMessage, 0, 0,
                                SMTO_ABORTIFHUNG | SMTO_NORMAL, kHandOverMilliseconds,
                                &answer) != 0)
            return;
    }
}

// True when this process is the one running copy. Otherwise the running copy's
// window is asked to show itself (the call returns once it has) and false returned.
bool becomeSingleInstance() {
    // Owned for the life of the process and never closed: the system frees it.
    HANDLE mutex = CreateMutexA(nullptr, TRUE, "OstrelMutex");
    if (mutex != nullptr && GetLastError() != ERROR_ALREADY_EXISTS) return true;
    askRunningCopyToShow();
    return false;
}

// The folder of the program becomes the working directory, whoever started it from
// wherever. The path is read as UTF-16 and kept in `programPath` only when it is
// whole and every letter of it has its form in the program's code page (always so
// in UTF-8): a path cut short or with a look-alike letter would name a file that
// does not exist, so then it stays empty.
// False when the folder could not be entered.
bool enterProgramFolder() {
    programPath[0] = '\0';
    static wchar_t wide[kWidePathSize];
    const DWORD length = GetModuleFileNameW(nullptr, wide, kWidePathSize);
    if (length == 0 || length >= kWidePathSize) return false; // cut short
    const bool utf8 = GetACP() == CP_UTF8;
    BOOL usedDefault = FALSE;
    if (WideCharToMultiByte(CP_ACP, utf8 ? 0 : WC_NO_BEST_FIT_CHARS, wide, -1, programPath,
                            kProgramPathSize, nullptr, utf8 ? nullptr : &usedDefault) == 0 ||
        usedDefault)
        programPath[0] = '\0';
    wchar_t* lastBackslash = std::wcsrchr(wide, L'\\');
    if (lastBackslash == nullptr) return false;
    *lastBackslash = L'\0';
    return SetCurrentDirectoryW(wide) != FALSE;
}

bool registerCommonControls() {
    INITCOMMONCONTROLSEX classes{};
    classes.dwSize = sizeof classes; // 8
    classes.dwICC = kControlClasses;
    return InitCommonControlsEx(&classes) != FALSE;
}

// A recovery that could not finish is tried again before the next save.
bool loadProfiles() {
    profileStore.clear();
    return loadAllProfiles();
}

// With no stored profile the user fills in the first one. False when the user
// would rather quit.
bool runFirstRun(HINSTANCE instance) {
    showInformation(
        "This is the first run of Ostrel..\n\nClick OK, and fill up the following form.");
    // The dialog finds the record it edits in the store under the current name, "".
    resetToDefaults(currentProfile);
    insertProfile(currentProfile);
    while (!showProfileDialog(nullptr, instance)) {
        if (askQuestion("Do you want to quit Ostrel?")) return false;
    }
    return true;
}

int runMessageLoop(HWND window) {
    MSG msg;
    for (;;) {
        const BOOL got = GetMessageA(&msg, nullptr, 0, 0);
        if (got == 0) return 1;
        if (got == -1) continue;
        if (handleMainWindowKeys(window, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

} // namespace

int runProgram(HINSTANCE instance) {
    OSTREL_STARTUP_MARK("entry");
    // Without a show request number a second start can only fail to find this
    // copy, and without its folder the program still runs from where it was started
    // (the Run value then stays as it was): neither stops it.
    registerShowRequest();
    if (!becomeSingleInstance()) return 0;
    enterProgramFolder();
    windowState.programInstance = instance;
    programClock.start();
    OSTREL_STARTUP_MARK("instance+clock");
    if (!registerCommonControls()) {
        showError("FATAL ERROR: Can't register controls!");
        return 0;
    }
    OSTREL_STARTUP_MARK("controls");
    readSettings();
    OSTREL_STARTUP_MARK("settings");
    loadProfiles();
    OSTREL_STARTUP_MARK("profiles");

    const bool firstRun = profileStore.empty();
    if (firstRun && !runFirstRun(instance)) return 0;
    // Only now the Run value and the settings are written: a first run given up
    // leaves the registry as it found it (see docs/design.md).
    applySettings();

    HWND window =
        CreateDialogParamA(instance, MAKEINTRESOURCEA(IDD_MAIN), nullptr, MainWindowProc, 0);
    if (window == nullptr) {
        showError("FATAL ERROR: Can't open window!");
        return 0;
    }
    OSTREL_STARTUP_MARK("window");
    placeTrayIcon(window);
    OSTREL_STARTUP_MARK("tray");
    SetWindowTextA(window, "Ostrel");
    showMainWindow(firstRun, window); // starts the refresh timer if it shows the window
    OSTREL_STARTUP_MARK("shown+timer");
    OSTREL_STARTUP_WRITE();
    const int code = runMessageLoop(window);
    OSTREL_STARTUP_MARK("loop-end");
    OSTREL_EXIT_WRITE();
    return code;
}
