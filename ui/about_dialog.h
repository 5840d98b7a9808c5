// The About dialog: picture, version line and the web address as a link.
#pragma once

#include <windows.h>

extern const char* const kWebAddress;

void showAboutDialog(HWND owner, HINSTANCE instance);
INT_PTR CALLBACK AboutDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
