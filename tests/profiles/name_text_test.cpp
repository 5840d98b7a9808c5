// Names in every code page the program may run under: the cut between characters,
// and the blank coding of the registry line, which must never touch a byte inside a
// character (a Shift JIS "神" is 0x90 0x5F, its second byte an underscore).
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/name_text.h"
#include "core/profile_line.h"
#include "tests/support/profile_samples.h"

namespace {

using namespace profile_samples;

std::string repeated(const std::string& character, std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i)
        text += character;
    return text;
}

// A two-byte letter whose trail byte is 0x5F, from the lead-byte range of each page.
struct TrailCase {
    unsigned codePage;
    const char* letter;
};
const TrailCase trailCases[] = {
    {932, "\x90\x5F"},  // Shift JIS "神"
    {932, "\xE0\x5F"},  // the second lead-byte range of Shift JIS
    {936, "\x81\x5F"},  // GBK
    {936, "\xFE\x5F"},  // the last lead byte of GBK
    {950, "\xA4\x5F"},  // Big5
    {1361, "\x84\x5F"}, // Johab
};

TEST(NameText, TrailUnderscoreOfATwoByteLetterIsKept) {
    for (const TrailCase& c : trailCases) {
        const std::string name = std::string(c.letter) + " x_" + c.letter;
        char coded[kProfileNameSize];
        encodeName(name.c_str(), coded, sizeof coded, c.codePage);
        EXPECT_EQ(std::string(coded), std::string(c.letter) + "_x_" + c.letter) << c.codePage;
        char decoded[kProfileNameSize];
        decodeName(coded, decoded, sizeof decoded, c.codePage);
        EXPECT_EQ(std::string(decoded), std::string(c.letter) + " x " + c.letter) << c.codePage;

        // A whole line of it reads back as the name it was written from.
        Profile p = defaultsNamed((std::string(c.letter) + " " + c.letter).c_str());
        char line[kProfileLineSize];
        ASSERT_TRUE(formatProfileLine(p, line, sizeof line, c.codePage));
        Profile back = defaultsNamed("other");
        ASSERT_EQ(parseProfileLine(line, back, c.codePage), kProfileLineFields) << line;
        EXPECT_STREQ(back.name, p.name) << c.codePage;

        char typed[kProfileNameSize];
        std::snprintf(typed, sizeof typed, "%s_\t%s", c.letter, c.letter);
        cleanTypedName(c.codePage, typed);
        EXPECT_EQ(std::string(typed), std::string(c.letter) + "  " + c.letter) << c.codePage;
    }
    // In a single-byte page and in UTF-8 the byte 0x5F is always an underscore.
    for (unsigned codePage : {1252u, 1250u, kUtf8CodePage}) {
        char decoded[8];
        decodeName("\x90\x5F", decoded, sizeof decoded, codePage);
        EXPECT_STREQ(decoded, "\x90 ") << codePage;
    }
}

// A name longer than the limit keeps its first 99 letters, whole.
struct CutCase {
    const char* script;
    unsigned codePage;
    std::string letter;
};
const CutCase cutCases[] = {
    {"ASCII", 1252, "a"},
    {"Latin with a caron", kUtf8CodePage, "\xC5\x81"}, // "Ł"
    {"Greek", kUtf8CodePage, "\xCE\xA9"},              // "Ω"
    {"CJK", kUtf8CodePage, "\xE7\xA5\x9E"},            // "神"
    {"emoji", kUtf8CodePage, "\xF0\x9F\x98\x80"},      // U+1F600, outside the BMP
    {"Shift JIS", 932, "\x90\x5F"},                    // "神" in code page 932
    {"Big5", 950, "\xA4\x40"},                         // "一" in code page 950
};

TEST(NameText, LongNamesAreCutBetweenLetters) {
    for (const CutCase& c : cutCases) {
        const std::string longName = repeated(c.letter, 120);
        const std::string expected = repeated(c.letter, kMaxNameCharacters);
        ASSERT_LT(expected.size(), kProfileNameSize) << c.script;

        Profile read = defaultsNamed("other");
        const std::string line = longName + " 18 5 1990 0 0 0 1 3 2005 14 5 9 1 5 20 10 5 4 0.4";
        ASSERT_EQ(parseProfileLine(line.c_str(), read, c.codePage), kProfileLineFields);
        EXPECT_EQ(std::string(read.name), expected) << c.script;

        char typed[kProfileLineSize];
        std::snprintf(typed, sizeof typed, "%s", longName.c_str());
        cleanTypedName(c.codePage, typed);
        EXPECT_EQ(std::string(typed), expected) << c.script;

        // One byte short of the last letter: the cut falls before it, not inside.
        EXPECT_EQ(cutBetweenCharacters(c.codePage, longName.c_str(), 200, 3 * c.letter.size() - 1),
                  2 * c.letter.size())
            << c.script;
        char small[6];
        encodeName(longName.c_str(), small, sizeof small, c.codePage);
        EXPECT_EQ(std::strlen(small) % c.letter.size(), 0u) << c.script;
    }
}

// What an earlier version stored in a two-byte code page at its full length of 99
// bytes (49 letters and one more byte) loads whole.
TEST(NameText, EarlierFullLengthTwoByteNameLoadsWhole) {
    const std::string stored = repeated("\x90\x5F", 49) + "a";
    Profile read = defaultsNamed("other");
    const std::string line = stored + " 18 5 1990 0 0 0 1 3 2005 14 5 9 1 5 20 10 5 4 0.4";
    ASSERT_EQ(parseProfileLine(line.c_str(), read, 932), kProfileLineFields);
    EXPECT_EQ(std::string(read.name), stored);
}

// Broken or cut-off sequences count one byte each and are never read past the NUL.
TEST(NameText, BrokenSequencesCountAsSingleBytes) {
    struct {
        unsigned codePage;
        const char* text;
        std::size_t length;
    } cases[] = {
        {kUtf8CodePage, "\xE7\xA5", 1}, // cut short by the NUL
        {kUtf8CodePage, "\xE7\x61", 1}, // no continuation byte after it ("a")
        {kUtf8CodePage, "\xC0\x80", 1}, // an overlong form starts nothing
        {kUtf8CodePage, "\x80", 1},     // a lone continuation byte
        {kUtf8CodePage, "", 0},
        {932, "\x90", 1},   // a lead byte before the NUL
        {932, "\xA0_", 1},  // half-width katakana range: one byte
        {932, "\x90 ", 1},  // a lead byte before a blank stands alone
        {936, "\x81\t", 1}, // ... and before a control character
        {949, "\x81_", 1},  // 949 has no trail byte 0x5F
    };
    for (const auto& c : cases)
        EXPECT_EQ(characterLength(c.codePage, c.text), c.length) << c.codePage << " " << c.text;
}

} // namespace
