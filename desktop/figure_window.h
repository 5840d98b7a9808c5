// The main window's figure statics: the ten texts written on every refresh tick,
// the controls they go to, and the printf-style setter of one dialog item.
#pragma once

#include <windows.h>

#include "core/figure_texts.h"

// The static each figure text goes to, indexed by FigureText.
extern const int figureTextIds[kFigureTextCount];

// printf-style into a 1,024-byte buffer, set as the text of one dialog item.
void setItemText(HWND window, int id, const char* format, ...);

// Rewrites the ten figure statics from the figures of now (nothing before a scenario
// is selected).
void drawFigures(HWND window);
// drawFigures, only while the window is shown and no profile dialog is open: the
// refresh tick's and every change's.
void refreshFigures(HWND window);
