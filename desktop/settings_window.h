// The settings in force (state/app_state.h) and what shows them: the tray menu's
// check mark and the text colours. The registry part is registry/settings.h.
#pragma once

#include <windows.h>

// Reads the settings and shows them (the check mark, the colours) without writing
// anything: a first run given up leaves the registry as it found it.
void readSettings();
// readSettings, then applySettings.
bool loadSettings();
// Shows the settings in force and stores them with the Run value; true only when
// every write succeeded (the settings stay in force either way).
bool applySettings();
// The next colour scheme (after the last, the first), applied and drawn.
bool nextColourScheme(HWND window);
