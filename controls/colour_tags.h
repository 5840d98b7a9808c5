// Colour tags of statics: at most one of "_Static_Color1" to "_Static_Color3" on a
// control; the main window paints tagged texts in that colour of the scheme.
#pragma once

#include <windows.h>

// Tag N paints in colour N of the scheme in force.
constexpr int kColourTags = 3;
constexpr int kNoColourTag = 0;
constexpr int kSmokerPanelTag = 1;  // the panel of a smoker
constexpr int kQuitterPanelTag = 2; // the panel of a quitter
constexpr int kFigureTag = 3;       // the figure column

extern const int panelStaticIds[6];   // 1045 to 1050
extern const int figureStaticIds[12]; // the right-hand column

void setColourTag(HWND dialog, int id, int tag); // kNoColourTag removes every tag
void tagPanelStatics(HWND dialog, int tag);
void tagFigureStatics(HWND dialog, int tag);
// 1 to kColourTags for a tagged control, else kNoColourTag (tested in that order).
int colourTagOf(HWND control);
