// The two global settings, start with Windows and the colour scheme, and the
// text colours in force.
#pragma once

#include <cstdint>

#include "stats/system_time.h"

#ifndef _WIN32
typedef uint32_t COLORREF;
#endif

struct ColourScheme {
    COLORREF color1; // "_Static_Color1" statics
    COLORREF color2; // "_Static_Color2" statics
    COLORREF color3; // "_Static_Color3" statics
};

struct Settings {
    bool startWithWindows = true;
    int32_t colourScheme = 0; // row of colourSchemeTable
};

extern Settings settings;
extern ColourScheme currentColours;
extern const ColourScheme colourSchemeTable[4];

void loadSettings();
void applySettings();
void saveSettings();
#ifdef _WIN32
void nextColourScheme(HWND window);
#endif
