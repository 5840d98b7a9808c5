// The profile dialog: edits the current profile and, on Save, stores it in the
// store and the registry.
#pragma once

#include <windows.h>

#include "core/profile.h"

// Runs dialog 102 modally; true when a profile was saved. Save stores the name with
// its control characters and underscores as blanks (what the registry line keeps).
bool showProfileDialog(HWND owner, HINSTANCE instance);
INT_PTR CALLBACK ProfileDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

LRESULT CALLBACK NumericEditProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

extern const char* const cigarettesPerDayList[25];
extern const char* const cigarettesPerPackList[10];
