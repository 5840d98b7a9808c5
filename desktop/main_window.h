// The main window: a modeless dialog from template 109 that shows the current
// profile's figures, and receives the tray's notifications and commands.
#pragma once

#include <windows.h>

// The refresh tick: timer 1 of the main window, three times a second.
constexpr UINT_PTR kRefreshTimer = 1;
constexpr UINT kRefreshMilliseconds = 333;

// While the shell refuses the tray icon (at log-on, before the taskbar is ready),
// timer 2 tries again every two seconds, for as long as it takes.
constexpr UINT_PTR kTrayRetryTimer = 2;
constexpr UINT kTrayRetryMilliseconds = 2000;

INT_PTR CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// The main window made hidden, in the language in force; nullptr when it could not be.
HWND createMainWindow(HINSTANCE instance);
// Show: visible, in front, the keyboard on the name list, the figures refreshed at
// once and then by the refresh timer. Hide: hidden, and the timer stopped.
void showMainWindow(bool show, HWND window);
// Adds the tray icon; while the shell refuses it, the retry timer runs. Once the
// icon is there, the notification that tells a new user where it is comes with it
// if it is due (windowState.trayHintDue).
void placeTrayIcon(HWND window);
// The dialog keys of the main window (Tab, Shift+Tab, the arrows within a group,
// Space and Enter on a button, Escape as "Close") for a message of the message
// loop; true when the message was taken and dispatched.
bool handleMainWindowKeys(HWND window, MSG* message);
