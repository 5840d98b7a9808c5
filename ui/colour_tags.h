// Colour tags of statics: at most one of "_Static_Color1" to "_Static_Color3" on a
// control; the main window paints tagged texts in that colour of the scheme.
#pragma once

#include <windows.h>

extern const int panelStaticIds[6];   // 1045 to 1050
extern const int figureStaticIds[12]; // the right-hand column

void setColourTag(HWND dialog, int id, int tag); // 0 removes every tag
void tagPanelStatics(HWND dialog, int tag);
void tagFigureStatics(HWND dialog, int tag);
// 1, 2 or 3 for a tagged control, else 0 (tested in that order).
int colourTagOf(HWND control);
