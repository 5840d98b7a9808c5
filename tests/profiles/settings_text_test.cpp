// How the stored texts of the two settings read.
#include <gtest/gtest.h>

#include "core/settings_values.h"

namespace {

// Only the exact text "1" turns the setting on; a blank, padding, "11" or words such as "true" all
// read as off.
TEST(SettingsText, StartWithWindowsOnlyForExactlyOne) {
    const struct {
        const char* text;
        bool on;
    } cases[] = {{"1", true},     {"0", false},   {"", false},   {"11", false},
                 {"true", false}, {"yes", false}, {" 1", false}, {"1 ", false}};
    for (const auto& c : cases)
        EXPECT_EQ(startWithWindowsFromText(c.text), c.on) << "'" << c.text << "'";
}

// Leading blanks and one sign are taken, and reading stops at the first non-digit ("2x" gives 2).
// A sign parted from its digits gives 0, and a number too large clamps to the int32 limits.
TEST(SettingsText, ColourSchemeReadsLikeAtoi) {
    const struct {
        const char* text;
        int32_t scheme;
    } cases[] = {{"2", 2},
                 {"abc", 0},
                 {"2x", 2},
                 {"", 0},
                 {" \t3", 3},
                 {"+1", 1},
                 {"-1", -1},
                 {"7", 7},
                 {"- 1", 0},
                 {"00000002", 2},
                 {"99999999999999999999", INT32_MAX},
                 {"-99999999999999999999", INT32_MIN}};
    for (const auto& c : cases)
        EXPECT_EQ(colourSchemeFromText(c.text), c.scheme) << "'" << c.text << "'";
}

// As the cases pin it, 0 and 3 stand as stored, while 4, 7, negatives and both extremes fall back
// to scheme 0.
TEST(SettingsText, SchemesOutsideTheTableAreSchemeZero) {
    const struct {
        int32_t stored, used;
    } cases[] = {{0, 0}, {3, 3}, {4, 0}, {7, 0}, {-1, 0}, {INT32_MIN, 0}, {INT32_MAX, 0}};
    // The stored value goes into the message, so a failure names its case.
    for (const auto& c : cases)
        EXPECT_EQ(validColourScheme(c.stored), c.used) << c.stored;
}

} // namespace
