// The colour schemes, and how the stored texts of the settings read.
#include "core/settings_values.h"

#include "core/profile_line.h"

const ColourScheme colourSchemeTable[kColourSchemes] = {
    {0x00005A, 0x005A00, 0x5A0000}, // dark red, dark green, dark blue
    {0x0000B4, 0x008200, 0xB40000}, // red, green, blue
    {0xF5F5FF, 0xF5FFF5, 0xFFF5F5}, // pale red, pale green, pale blue
    {0x000000, 0x000000, 0x000000}, // black
};

bool startWithWindowsFromText(const char* text) {
    return text[0] == '1' && text[1] == '\0';
}

int32_t colourSchemeFromText(const char* text) {
    WholeNumber number;
    return readWholeNumber(text, number) != nullptr ? number.clamped : 0; // no digits: 0
}

int32_t validColourScheme(int32_t scheme) {
    return scheme >= 0 && scheme < kColourSchemes ? scheme : 0;
}
