// High contrast: while the user's theme asks for it, the program paints its texts in
// the theme's colours, not in its own.
#pragma once

#include <windows.h>

// True while a high contrast theme is on (SPI_GETHIGHCONTRAST, or the query set).
bool highContrastOn();

// Tests only: Wine 8 answers SPI_GETHIGHCONTRAST with "off" whatever is set, so a
// test that cannot switch the theme on answers for the system. nullptr: the system.
using HighContrastQuery = bool (*)();
void setHighContrastQuery(HighContrastQuery query);

// Repaints a window and all its children at once: for WM_SYSCOLORCHANGE and
// WM_SETTINGCHANGE, when the theme may have been switched.
void repaintWithChildren(HWND window);
