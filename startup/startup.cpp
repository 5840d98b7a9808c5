// Start-up, step by step, and the message loop.
#include "startup/startup.h"

#include <cstring>
#include <cwchar>

#include <commctrl.h>

#include "core/profile_store.h"
#include "registry/profile_values.h"
#include "registry/profile_reset.h"
#include "registry/settings.h"
#include "desktop/settings_window.h"
#include "resources/resource_ids.h"
#include "state/app_state.h"
#include "desktop/main_window.h"
#include "desktop/startup_times.h"
#include "desktop/tray.h"
#include "desktop/window_state.h"
#include "core/program_clock.h"
#include "controls/language.h"
#include "controls/message_box.h"
#include "dialogs/profile_dialog.h"

namespace {

constexpr DWORD kControlClasses = 0x3FF; // ICC_WIN95_CLASSES, ICC_DATE_CLASSES, ICC_USEREX_CLASSES

MessageReader messageReader = nullptr;

// False when the system has no message number to give.
bool registerShowRequest() {
    windowState.showRequestMessage = RegisterWindowMessageA("hymytpbpii");
    return windowState.showRequestMessage != 0;
}

constexpr UINT kHandOverMilliseconds = 3000;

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
// wherever. The path stays in UTF-16 from GetModuleFileNameW to the Run value, so it
// names the true file whatever the code page (a Windows older than 1903 ignores the
// manifest's UTF-8). A path cut short would name a file that does not exist, so
// then it stays empty. False when the folder could not be entered.
bool enterProgramFolder() {
    const DWORD length = GetModuleFileNameW(nullptr, app.programPath, kProgramPathSize);
    if (length == 0 || length >= kProgramPathSize) { // cut short
        app.programPath[0] = L'\0';
        return false;
    }
    wchar_t* lastBackslash = std::wcsrchr(app.programPath, L'\\');
    if (lastBackslash == nullptr) return false;
    *lastBackslash = L'\0';
    const bool entered = SetCurrentDirectoryW(app.programPath) != FALSE;
    *lastBackslash = L'\\';
    return entered;
}

bool registerCommonControls() {
    INITCOMMONCONTROLSEX classes{};
    classes.dwSize = sizeof classes; // 8
    classes.dwICC = kControlClasses;
    return InitCommonControlsEx(&classes) != FALSE;
}

// A recovery that could not finish is tried again before the next save.
bool loadProfiles() {
    app.profiles.clear();
    return loadAllProfiles();
}

// With no stored profile the user fills in the first one. False when the user
// would rather quit.
bool runFirstRun(HINSTANCE instance) {
    showInformation(
        "This is the first run of Ostrel..\n\nClick OK, and fill up the following form.");
    // The dialog finds the record it edits in the store under the current name, "".
    resetToDefaults(app.currentProfile);
    insertProfile(app.currentProfile);
    while (!showProfileDialog(nullptr, instance)) {
        if (askQuestion("Do you want to quit Ostrel?")) return false;
    }
    return true;
}

} // namespace

void setMessageReader(MessageReader reader) {
    messageReader = reader;
}

int runMessageLoop(HWND window) {
    MSG msg;
    for (;;) {
        const BOOL got =
            messageReader != nullptr ? messageReader(&msg) : GetMessageA(&msg, nullptr, 0, 0);
        if (got == 0) return kExitNormal;
        if (got == -1) {
            // Skipping it would spin: every later call fails the same way.
            if (IsWindow(window)) DestroyWindow(window);
            return kExitQueueFailed;
        }
        if (handleMainWindowKeys(window, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

int runProgram(HINSTANCE instance) {
    OSTREL_STARTUP_MARK("entry");
    // Without a show request number a second start can only fail to find this
    // copy, and without its folder the program still runs from where it was started
    // (the Run value then stays as it was): neither stops it.
    registerShowRequest();
    if (!becomeSingleInstance()) return kExitEarly;
    enterProgramFolder();
    // Before the first text is shown, a message box included.
    readLanguageChoice(app.settings.language, sizeof app.settings.language);
    useLanguage(languageFor(app.settings.language));
    windowState.programInstance = instance;
    app.clock.start();
    OSTREL_STARTUP_MARK("instance+clock");
    if (!registerCommonControls()) {
        showError("FATAL ERROR: Can't register controls!");
        return kExitEarly;
    }
    OSTREL_STARTUP_MARK("controls");
    readSettings();
    OSTREL_STARTUP_MARK("settings");
    loadProfiles();
    OSTREL_STARTUP_MARK("profiles");

    const bool firstRun = app.profiles.empty();
    if (firstRun && !runFirstRun(instance)) return kExitEarly;
    // Only now the Run value and the settings are written: a first run given up
    // leaves the registry as it found it (see docs/design.md).
    applySettings();

    HWND window = createMainWindow(instance);
    if (window == nullptr) {
        showError("FATAL ERROR: Can't open window!");
        return kExitEarly;
    }
    OSTREL_STARTUP_MARK("window");
    // A hidden start may be a new user's first sight of the program (after an
    // install or an upgrade, Windows 11 hides a new icon in the overflow): the icon
    // tells them once where it is. A first run shows the window instead.
    windowState.trayHintDue = !firstRun && !trayHintShown();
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
