// What the main window does with profiles: select one, list them, edit the current
// one, create a new one and remove the current one.
#pragma once

#include <windows.h>

// The profile of that name, else the first one (nullptr: the first), made current
// at scenario 1. False when the store holds no profile: nothing changes then.
bool selectProfile(HWND window, const char* name);
void editProfile(HWND window);
void newProfile(HWND window);
void removeCurrentProfile(HWND window);
