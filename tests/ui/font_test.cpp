// makeFont: what the created font's LOGFONT holds.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "controls/font.h"

namespace {

TEST(MakeFont, HoldsWhatWasAskedWithTheEastEuropeanCharacterSet) {
    struct Case {
        const char* face;
        int height, weight;
        bool italic, underline;
        // storedFace is what GetObjectA reads back from the font: the last case's 47-character
        // name comes back cut to its first 31 characters.
        const char* storedFace;
    } cases[] = {
        {"Arial", 20, 600, false, false, "Arial"},
        {"Tahoma", -11, 400, true, true, "Tahoma"},
        {"", 0, 0, false, true, ""},
        // lfFaceName holds 31 characters and the NUL.
        {"A face name that is much longer than thirty-one", 12, 700, false, false,
         "A face name that is much longer"},
    };
    // Each case creates, reads back and deletes its own font, so no handle outlives its iteration.
    for (const Case& c : cases) {
        HFONT font = makeFont(c.face, c.height, c.weight, c.italic, c.underline);
        ASSERT_NE(font, nullptr) << c.face;
        LOGFONTA got{};
        // GetObjectA returns the number of bytes it copied, so a full LOGFONTA size shows the
        // handle is a font and the whole structure was filled.
        ASSERT_EQ(GetObjectA(font, sizeof got, &got), static_cast<int>(sizeof got));
        EXPECT_EQ(got.lfHeight, c.height) << c.face;
        EXPECT_EQ(got.lfWeight, c.weight) << c.face;
        EXPECT_EQ(got.lfItalic, c.italic ? 1 : 0) << c.face;
        EXPECT_EQ(got.lfUnderline, c.underline ? 1 : 0) << c.face;
        // The character set comes back as DEFAULT_CHARSET whatever face was asked for.
        EXPECT_EQ(got.lfCharSet, DEFAULT_CHARSET) << c.face;
        EXPECT_STREQ(got.lfFaceName, c.storedFace);
        // Every field that makeFont is not given must come back zero.
        EXPECT_EQ(got.lfWidth, 0);
        EXPECT_EQ(got.lfEscapement, 0);
        EXPECT_EQ(got.lfOrientation, 0);
        EXPECT_EQ(got.lfStrikeOut, 0);
        EXPECT_EQ(got.lfOutPrecision, 0);
        EXPECT_EQ(got.lfClipPrecision, 0);
        EXPECT_EQ(got.lfQuality, 0);
        EXPECT_EQ(got.lfPitchAndFamily, 0);
        EXPECT_TRUE(DeleteObject(font));
    }
}

} // namespace
