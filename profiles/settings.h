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

constexpr int kColourSchemes = 4;

extern Settings settings;
extern ColourScheme currentColours;
extern const ColourScheme colourSchemeTable[kColourSchemes];

// The stored texts. "sww" is on only when it is exactly "1".
bool startWithWindowsFromText(const char* text);
// "cs" read as atoi reads it (blanks, a sign, digits up to the first other
// character, no digits giving 0), but saturated so that no text overflows.
int32_t colourSchemeFromText(const char* text);
// A scheme outside the table (above 3, or negative) is scheme 0.
int32_t validColourScheme(int32_t scheme);

void loadSettings();
void applySettings();
void saveSettings();
#ifdef _WIN32
void nextColourScheme(HWND window);
#endif
