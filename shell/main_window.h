// The main window: a modeless dialog from template 109 that shows the current
// profile's figures, and receives the tray's notifications and commands.
#pragma once

#include <windows.h>

extern UINT showRequestMessage; // registered "hymytpbpii"
extern HINSTANCE programInstance;
extern UINT_PTR refreshTimerId;

INT_PTR CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void showMainWindow(bool show, HWND window);
bool selectProfile(HWND window, const char* name); // nullptr: the first profile
void fillProfileList(HWND window, const char* name);
void editProfile(HWND window);
void newProfile(HWND window);
void removeCurrentProfile(HWND window);
