// The settings in force: loaded from and saved to the program's key, applied to the
// Run key, the tray menu's check mark and the text colours.
#pragma once

#include <windows.h>

#include "profiles/settings_values.h"

// Reads the settings and shows them (the check mark, the colours) without writing
// anything: a first run given up leaves the registry as it found it.
void readSettings();
// readSettings, then applySettings.
void loadSettings();
void applySettings();
void saveSettings();
// The next colour scheme (after the last, the first), applied and drawn.
void nextColourScheme(HWND window);
