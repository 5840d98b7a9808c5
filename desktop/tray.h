// The notification-area icon and its popup menu.
#pragma once

#include <cstdint>

#include <windows.h>

#include <shellapi.h>

constexpr UINT TRAY_CALLBACK = 23412;
// The icon's id in the shell; with version 4 it comes back in the high word of each
// notification's lParam.
constexpr UINT kTrayIconId = 1;

struct TrayMenuEntry {
    const char* text; // English, nullptr: a separator
    bool checkMark;
    uint32_t id;                   // WM_COMMAND id; 0 for separators
    const char* context = nullptr; // the catalogue's context of an ambiguous text
};

constexpr int kTrayMenuRows = 7;
extern TrayMenuEntry trayMenu[kTrayMenuRows];
// The row of command `id`, or nullptr when no row has it (separators have none).
TrayMenuEntry* trayMenuEntry(uint32_t id);

// addTrayIcon loads the icon in the system's small icon size (not shared) into
// windowState.trayIcon and hands it to the shell; true when the shell holds it
// (windowState.trayIconAdded). Once it does, the shell is asked for version 4 of the
// notifications; a shell that refuses keeps sending the first form. removeTrayIcon
// takes the icon from the shell if it was added, and destroys it.
bool addTrayIcon(HINSTANCE instance, HWND window, int iconId, UINT callbackMessage);
void removeTrayIcon(HWND window);
// Shows the one notification that tells a new user where the icon is, from the
// icon; a click on it opens the window (NIN_BALLOONUSERCLICK). True when the shell
// took it.
bool showTrayHint(HWND window);
// After a menu opened from the keyboard: the keyboard goes back to the icon.
void focusTrayIcon(HWND window);
// Tests only: stands in for Shell_NotifyIconA in every call made to the shell (to
// refuse an icon as a shell that is not ready does, or to see what was sent).
// nullptr, the default, calls the shell.
using NotifyIconCall = BOOL (*)(DWORD message, NOTIFYICONDATAA* record);
void setNotifyIconCall(NotifyIconCall call);
// The popup menu built from the first `rows` rows in the language in force, tracked at
// (x, y). The row IDM_LANGUAGE opens the languages: "Same as Windows"
// (IDM_LANGUAGE_FIRST), then each language in its own name (IDM_LANGUAGE_FIRST + 1 +
// its index), the stored choice marked.
void showTrayMenu(int rows, HWND owner, int x, int y, const TrayMenuEntry* table);
// The same menu, built and returned untracked (the caller destroys it).
HMENU buildTrayMenu(int rows, const TrayMenuEntry* table);
