// The global settings, start with Windows, the colour scheme and the language, the
// table of schemes, and how their stored texts read: no Windows calls.
#pragma once

#include <cstdint>

// A colour as Windows takes it (COLORREF), 0x00BBGGRR.
using Colour = uint32_t;

struct ColourScheme {
    Colour color1; // "_Static_Color1" statics
    Colour color2; // "_Static_Color2" statics
    Colour color3; // "_Static_Color3" statics
};

constexpr unsigned kLanguageTagSize = 16; // "pt-BR" and room for longer tags

struct Settings {
    bool startWithWindows = true;
    int32_t colourScheme = 0; // row of colourSchemeTable
    // The language chosen from the menu, a tag ("de", "pt-BR", "en"); "" for the
    // Windows display language.
    char language[kLanguageTagSize] = "";
};

constexpr int kColourSchemes = 4;

extern const ColourScheme colourSchemeTable[kColourSchemes];

// The stored texts. "sww" is on only when it is exactly "1".
bool startWithWindowsFromText(const char* text);
// "cs" read as atoi reads it (blanks, a sign, digits up to the first other
// character, no digits giving 0), but saturated so that no text overflows.
int32_t colourSchemeFromText(const char* text);
// A scheme outside the table (above 3, or negative) is scheme 0.
int32_t validColourScheme(int32_t scheme);
