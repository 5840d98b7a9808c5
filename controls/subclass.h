// Subclassing a control: the window procedure it replaces is kept in a window
// property of the control and put back, the property removed, on WM_DESTROY.
#pragma once

#include <windows.h>

// Installs `proc` and keeps the procedure it replaces in `property`. False, with
// nothing changed, when `window` has no procedure to replace (no such window).
bool subclassWindow(HWND window, const char* property, WNDPROC proc);
// Puts back the procedure kept in `property` and removes the property; returns that
// procedure (nullptr when the property was gone), for the message in hand.
WNDPROC unsubclassWindow(HWND window, const char* property);
// The message to `previous`, or to DefWindowProcA when there is none (someone took
// the property away).
LRESULT callPreviousProc(WNDPROC previous, HWND window, UINT message, WPARAM wParam, LPARAM lParam);
