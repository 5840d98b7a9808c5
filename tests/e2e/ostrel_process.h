// The built Ostrel.exe as a process of its own, and what another process can see of
// it: its windows, their texts, its menus, its tray icon, its exit code.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "tests/e2e/menu_reader.h"

namespace e2e {

std::string ostrelPath();

// One started Ostrel.exe. Whatever happens in a test, the destructor ends it:
// "Turn it off!" first, TerminateProcess when that does not end it.
class OstrelProcess {
  public:
    OstrelProcess() = default;
    ~OstrelProcess();
    OstrelProcess(const OstrelProcess&) = delete;
    OstrelProcess& operator=(const OstrelProcess&) = delete;

    // Starts the built program, or a copy of it at `path`.
    bool start(const std::string& path = ostrelPath());
    // The same from a path in UTF-16, which may hold letters of any script.
    bool start(const std::wstring& path);
    // The main window once the program runs its message loop, or nullptr.
    HWND waitForMainWindow(DWORD timeoutMs = 15000);
    // The exit code, or -1 while it still runs after `timeoutMs`.
    long waitForExit(DWORD timeoutMs = 15000);
    // A visible top-level window of the process with this exact title, or nullptr.
    HWND waitForWindow(const char* title, DWORD timeoutMs = 15000) const;
    // Ends the process at once, as a crash or a power cut would.
    void kill();
    DWORD id() const { return info_.dwProcessId; }
    bool running() const { return WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT; }

  private:
    PROCESS_INFORMATION info_{};
    HWND mainWindow_ = nullptr;
};

// The main window of a process: the top-level dialog titled "Ostrel" that holds the
// profile list.
HWND findMainWindow(DWORD processId);

std::string textOf(HWND window);
std::string itemTextOf(HWND window, int id);
// The same in UTF-16, as the window holds it, whatever this process's code page.
std::wstring wideTextOf(HWND window);
std::wstring wideItemTextOf(HWND window, int id);

// Empties the clipboard, clicks the main window's "Copy" and waits for the report's
// CF_UNICODETEXT with the clipboard closed again; false when it does not come.
bool copyReportOf(HWND window);

// The menus that open in the thread of another process's window, read there by the menu
// reader (menu_reader.h), which a hook loads into that process.
class MenuReader {
  public:
    explicit MenuReader(HWND window);
    ~MenuReader();
    MenuReader(const MenuReader&) = delete;
    MenuReader& operator=(const MenuReader&) = delete;

    // Hooked, with the shared block in place.
    bool ready() const { return hook_ != nullptr && rows_ != nullptr; }
    // The rows of the next menu to open, after the one last given; false when none
    // opens within `timeoutMs`.
    bool nextMenu(std::vector<MenuRow>* rows, DWORD timeoutMs = 5000);

  private:
    HMODULE library_ = nullptr;
    HHOOK hook_ = nullptr;
    HANDLE block_ = nullptr;
    MenuRows* rows_ = nullptr;
    LONG seen_ = 0;
};

// The visible popup menu of a process, or nullptr.
HWND openMenuOf(DWORD processId);

} // namespace e2e
