// The profile dialog: edits the current profile and, on Save, stores it in the
// store and the registry.
#pragma once

#include <windows.h>

#include "profiles/profile.h"

// Runs dialog 102 modally; true when a profile was saved. Save stores the name with
// its control characters and underscores as blanks (what the registry line keeps).
bool showProfileDialog(HWND owner, HINSTANCE instance);
INT_PTR CALLBACK ProfileDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

void fillProfileDialog(HWND dialog);
void readProfileDialog(HWND dialog, Profile& record);
void fillNumberList(HWND dialog, int id, const char* const* list, int count, double value);
// The control's text as a number; `fallback` when it does not begin with one.
double readNumber(HWND dialog, int id, double fallback = 0.0);
void enableQuitControls(HWND dialog, bool enable);
bool subclassNumericEdit(HWND dialog, int id);
LRESULT CALLBACK NumericEditProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

extern const char* const cigarettesPerDayList[25];
extern const char* const cigarettesPerPackList[10];
