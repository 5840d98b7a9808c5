// The main window in the language in force, and the choice of another from the
// tray menu.
#pragma once

#include <windows.h>

// The main window's own texts (labels and buttons) in the language in force.
void showWindowTexts(HWND window);

// The tray menu's language row `row` was chosen: 0 "Same as Windows", else language
// row - 1. The choice is stored as "language" and takes effect at once: the window's
// texts, captions, figures and layout, the menu, the boxes and dialogs opened from
// now on. A choice that could not be stored is still in force for this run.
void chooseLanguageRow(HWND window, int row);
