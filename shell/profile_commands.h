// What the main window does with profiles: select one, list them, edit the current
// one, create a new one and remove the current one.
#pragma once

#include <windows.h>

bool selectProfile(HWND window, const char* name); // nullptr: the first profile
void editProfile(HWND window);
void newProfile(HWND window);
void removeCurrentProfile(HWND window);
