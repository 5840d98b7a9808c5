// The About dialog: picture, version line and the web address as a link.
#pragma once

#include <windows.h>

extern const char* const kWebAddress;

// Shows the dialog until it is closed; false when it could not be made.
bool showAboutDialog(HWND owner, HINSTANCE instance);
INT_PTR CALLBACK AboutDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
