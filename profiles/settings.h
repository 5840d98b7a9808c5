// The settings in force: loaded from and saved to the program's key, applied to the
// Run key, the tray menu's check mark and the text colours.
#pragma once

#include <windows.h>

#include "profiles/settings_values.h"

void loadSettings();
void applySettings();
void saveSettings();
// The next colour scheme (after the last, the first), applied and drawn.
void nextColourScheme(HWND window);
