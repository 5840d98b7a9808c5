// The built Ostrel.exe as a process of its own.
#include "tests/e2e/ostrel_process.h"

#include <shellapi.h>

#include <cstring>
#include <vector>

#include "resources/resource_ids.h"
#include "tests/support/win_test_support.h"

namespace e2e {

using testing_support::shellHasIcon;

namespace {

// Poll interval shared by waitForMainWindow, waitForWindow and MenuReader::nextMenu.
constexpr DWORD kPollMs = 20;
constexpr DWORD kSettleMs = 300; // from the icon to the message loop: a few calls

// Carries the search criteria into matchWindow through the LPARAM. `found` stays null when no
// window matches.
struct WindowSearch {
    DWORD processId;
    const char* title;
    bool mainWindow; // the one holding the profile list
    HWND found;
};

// Returns TRUE to let EnumWindows continue and FALSE to stop at the first match. The owner check
// runs first, so only windows of the target process receive the cross-process WM_GETTEXT that
// reads their title.
BOOL CALLBACK matchWindow(HWND window, LPARAM lParam) {
    WindowSearch& search = *reinterpret_cast<WindowSearch*>(lParam);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner != search.processId || textOf(window) != search.title) return TRUE;
    if (search.mainWindow ? GetDlgItem(window, IDC_PROFILE_LIST) == nullptr
                          : !IsWindowVisible(window))
        return TRUE;
    search.found = window;
    return FALSE;
}

// EnumWindows visits only top-level windows, so this returns the first matching one in z-order, or
// nullptr.
HWND findWindow(DWORD processId, const char* title, bool mainWindow) {
    WindowSearch search{processId, title, mainWindow, nullptr};
    EnumWindows(matchWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

} // namespace

std::string ostrelPath() {
    return testing_support::executableFolder() + "Ostrel.exe";
}

// A process still running is first asked to turn itself off through its main window. If it is
// still alive after 5 s it is terminated with exit code 99. Both handles are closed in every case.
OstrelProcess::~OstrelProcess() {
    // A null process handle means no process was started, so there is nothing to stop or close.
    if (info_.hProcess == nullptr) return;
    if (WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT) {
        if (HWND window = findMainWindow(info_.dwProcessId))
            PostMessageA(window, WM_COMMAND, IDM_TURN_OFF, 0);
        if (WaitForSingleObject(info_.hProcess, 5000) != WAIT_OBJECT_0) {
            TerminateProcess(info_.hProcess, 99);
            WaitForSingleObject(info_.hProcess, 5000);
        }
    }
    CloseHandle(info_.hThread);
    CloseHandle(info_.hProcess);
}

// The path is quoted so that spaces cannot split it into arguments. CreateProcessA may write into
// its command line, so the command is a mutable buffer with an explicit terminator.
bool OstrelProcess::start(const std::string& path) {
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    std::string line = "\"" + path + "\"";
    std::vector<char> command(line.begin(), line.end());
    command.push_back('\0');
    return CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                          &startup, &info_) != FALSE;
}

bool OstrelProcess::start(const std::wstring& path) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    std::wstring line = L"\"" + path + L"\"";
    // CreateProcessW also needs a writable command line, and `&line[0]` points at the string's own
    // null-terminated buffer.
    return CreateProcessW(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                          &info_) != FALSE;
}

// Accepts the window only once its tray icon exists, the process is input-idle, kSettleMs has
// passed, and a WM_NULL is answered within 2 s, which shows the message loop is running. The
// window is kept in mainWindow_.
HWND OstrelProcess::waitForMainWindow(DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    do {
        // The window is made before the icon is added, and shown or hidden after: a
        // show request must not come before start-up has finished.
        HWND window = findMainWindow(info_.dwProcessId);
        if (window != nullptr && shellHasIcon(window)) {
            WaitForInputIdle(info_.hProcess, 2000);
            Sleep(kSettleMs);
            DWORD_PTR answer = 0;
            if (SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 2000, &answer)) {
                mainWindow_ = window;
                return window;
            }
        }
        // Waiting on the process handle doubles as the poll delay, and it ends the wait early with
        // nullptr if the process exits.
        if (WaitForSingleObject(info_.hProcess, kPollMs) == WAIT_OBJECT_0) return nullptr;
    } while (GetTickCount() - start < timeoutMs);
    return nullptr;
}

// Returns -1 on timeout, otherwise the process's exit code.
long OstrelProcess::waitForExit(DWORD timeoutMs) {
    if (WaitForSingleObject(info_.hProcess, timeoutMs) != WAIT_OBJECT_0) return -1;
    DWORD code = 0;
    GetExitCodeProcess(info_.hProcess, &code);
    return static_cast<long>(code);
}

// Terminates with exit code 9 and waits up to 10 s for the process to end.
void OstrelProcess::kill() {
    TerminateProcess(info_.hProcess, 9);
    WaitForSingleObject(info_.hProcess, 10000);
}

// Unlike waitForMainWindow, this only requires a visible window with the given title. It does not
// notice the process exiting and polls until the timeout.
HWND OstrelProcess::waitForWindow(const char* title, DWORD timeoutMs) const {
    const DWORD start = GetTickCount();
    do {
        if (HWND window = findWindow(info_.dwProcessId, title, false)) return window;
        Sleep(kPollMs);
    } while (GetTickCount() - start < timeoutMs);
    return nullptr;
}

HWND findMainWindow(DWORD processId) {
    return findWindow(processId, "Ostrel", true);
}

// If the message fails or times out, the zero-initialized buffer yields an empty string.
std::string textOf(HWND window) {
    char text[1024] = "";
    // WM_GETTEXT is carried across processes, for every class of window.
    DWORD_PTR copied = 0;
    SendMessageTimeoutA(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text),
                        SMTO_ABORTIFHUNG, 2000, &copied);
    return text;
}

std::string itemTextOf(HWND window, int id) {
    return textOf(GetDlgItem(window, id));
}

std::wstring wideTextOf(HWND window) {
    wchar_t text[1024] = L"";
    DWORD_PTR copied = 0;
    SendMessageTimeoutW(window, WM_GETTEXT, sizeof text / sizeof text[0],
                        reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 2000, &copied);
    return text;
}

std::wstring wideItemTextOf(HWND window, int id) {
    return wideTextOf(GetDlgItem(window, id));
}

// Emptying the clipboard first stops a leftover CF_UNICODETEXT from satisfying the wait. Returns
// false if the clipboard cannot be opened.
bool copyReportOf(HWND window) {
    if (!OpenClipboard(nullptr)) return false;
    EmptyClipboard();
    CloseClipboard();
    PostMessageA(window, WM_COMMAND, MAKEWPARAM(IDC_COPY, BN_CLICKED), 0);
    // The Unicode text is there as soon as it is placed, while the program still holds
    // the clipboard open for the other formats: a reader opening it then is refused.
    return testing_support::pumpUntil([] {
        return IsClipboardFormatAvailable(CF_UNICODETEXT) != FALSE &&
               GetOpenClipboardWindow() == nullptr;
    });
}

// The block is created under the name the hook library derives from the same process id, and it
// must exist before the hook fires because noteMenu returns when the open fails. The library is
// loaded here so it can be passed as the hook's module, and the hook covers only the window's
// thread.
MenuReader::MenuReader(HWND window) {
    DWORD processId = 0;
    const DWORD threadId = GetWindowThreadProcessId(window, &processId);
    wchar_t name[64];
    menuRowsName(processId, name, sizeof name / sizeof name[0]);
    block_ = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(MenuRows),
                                name);
    if (block_ != nullptr) {
        rows_ =
            static_cast<MenuRows*>(MapViewOfFile(block_, FILE_MAP_WRITE, 0, 0, sizeof(MenuRows)));
    }
    library_ = LoadLibraryA((testing_support::executableFolder() + "menu_reader.dll").c_str());
    // Casting through a plain function pointer converts GetProcAddress's result to HOOKPROC.
    const auto procedure = library_ != nullptr
                               ? reinterpret_cast<HOOKPROC>(reinterpret_cast<void (*)()>(
                                     GetProcAddress(library_, "readOpeningMenu")))
                               : nullptr;
    if (procedure != nullptr && threadId != 0)
        hook_ = SetWindowsHookExW(WH_CALLWNDPROCRET, procedure, library_, threadId);
}

// The hook is removed before the library holding its procedure is freed.
MenuReader::~MenuReader() {
    if (hook_ != nullptr) UnhookWindowsHookEx(hook_);
    if (library_ != nullptr) FreeLibrary(library_);
    if (rows_ != nullptr) UnmapViewOfFile(rows_);
    if (block_ != nullptr) CloseHandle(block_);
}

// Waits until `opened` differs from seen_, the last count consumed. For example, with seen_ at 0
// the hook raises `opened` to 1, the loop ends, seen_ becomes 1 and the rows are copied. If two
// menus open between calls, only the later rows remain to be read.
bool MenuReader::nextMenu(std::vector<MenuRow>* rows, DWORD timeoutMs) {
    if (!ready()) return false;
    const DWORD start = GetTickCount();
    // A compare-exchange of 0 with 0 reads the counter atomically and never changes it.
    while (InterlockedCompareExchange(&rows_->opened, 0, 0) == seen_) {
        if (GetTickCount() - start >= timeoutMs) return false;
        Sleep(kPollMs);
    }
    seen_ = InterlockedCompareExchange(&rows_->opened, 0, 0);
    rows->assign(rows_->rows, rows_->rows + rows_->count);
    return true;
}

namespace {

struct MenuSearch {
    DWORD processId;
    HWND found;
};

// "#32768" is the system class of popup-menu windows. Only a visible one owned by the process
// matches.
BOOL CALLBACK matchMenu(HWND window, LPARAM lParam) {
    MenuSearch& search = *reinterpret_cast<MenuSearch*>(lParam);
    char className[16] = "";
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner != search.processId || !IsWindowVisible(window) ||
        GetClassNameA(window, className, sizeof className) == 0 ||
        std::strcmp(className, "#32768") != 0)
        return TRUE;
    search.found = window;
    return FALSE;
}

} // namespace

// Returns the first visible popup-menu window of the process, or nullptr when none is open.
HWND openMenuOf(DWORD processId) {
    MenuSearch search{processId, nullptr};
    EnumWindows(matchMenu, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

} // namespace e2e
