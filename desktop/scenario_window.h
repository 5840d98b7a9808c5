// The scenario engine's side of the main window: the radio buttons, the captions
// of the mode, and the controls the captions go to.
#pragma once

#include <windows.h>

// Control ids the captions go to, in the order of a CaptionSet.
extern const int radioCaptionIds[3];
extern const int figureCaptionIds[5];
extern const int panelCaptionIds[3];

// Checks the first radio button and makes scenario 1 the selected one.
void resetScenario(HWND window);
// The caption after the cigarette figure in the form of the count now shown (the
// refresh's: set only when the form changes).
void followCigaretteCount(HWND window);
// Writes every caption again, in the language in force.
void showCaptions(HWND window);
// Selects scenario `index` (1 to 3; others are ignored) in the current mode: the
// panel's colour, the radio button, the captions and the figures.
void selectScenario(HWND window, int index);
