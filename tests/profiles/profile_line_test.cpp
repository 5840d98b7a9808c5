// The registry line of a profile: its exact text, the name coding, and a defined
// outcome for every line a hand edit or damage can leave.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/profile_line.h"
#include "tests/support/date_time.h"
#include "tests/support/profile_samples.h"
#include "tests/support/value_printing.h"

namespace {

using namespace profile_samples;
using testing_support::withDayOfWeek;

const char kExample[] =
    "two_words 18 5 1990 0 0 0 1 3 2005 14 5 9 1 5.000 20.000 10.000 5.000 4.000 0.400 ";

TEST(ProfileLine, DefaultRecordGivesTheKnownLine) {
    EXPECT_EQ(lineOf(defaultsNamed("two words")), kExample);
}

TEST(ProfileLine, KnownLineReadsBackAsTheRecord) {
    Profile p;
    resetToDefaultsAt(p, SYSTEMTIME{2026, 1, 4, 8, 9, 10, 11, 123});
    ASSERT_EQ(parseProfileLine(kExample, p), kProfileLineFields);
    Profile expected = defaultsNamed("two words");
    // The line does not carry these: they stay as the working record had them.
    expected.quitTime.wDayOfWeek = 4;
    expected.quitTime.wMilliseconds = 123;
    EXPECT_EQ(p, expected);
}

TEST(ProfileLine, NumbersAreRoundedToThreeDecimalsAndReadBack) {
    struct Case {
        double value;
        const char* text;
        double readBack;
    } cases[] = {
        {4.9999, "5.000", 5.0},
        {0.0004, "0.000", 0.0},
        {2.3456, "2.346", 2.346},
        {-1.5, "-1.500", -1.5},
        {1e15, "1000000000000000.000", 1e15},
        {1234.5678, "1234.568", 1234.568},
    };
    for (const Case& c : cases) {
        Profile p = defaultsNamed("n");
        p.packPrice = c.value;
        const std::string line = lineOf(p);
        EXPECT_EQ(line, std::string("n 18 5 1990 0 0 0 1 3 2005 14 5 9 1 ") + c.text +
                            " 20.000 10.000 5.000 4.000 0.400 ");
        Profile back = defaultsNamed("");
        ASSERT_EQ(parseProfileLine(line.c_str(), back), kProfileLineFields) << line;
        EXPECT_EQ(back.packPrice, c.readBack) << c.text;
    }
}

TEST(ProfileLine, EveryFieldSurvivesTheRoundTrip) {
    Profile p = defaultsNamed("\xE9t\xE9 2  x");
    p.startTime = SYSTEMTIME{1900, 1, 0, 31, 23, 59, 58, 0};
    p.quitTime = SYSTEMTIME{65535, 12, 0, 2, 0, 1, 2, 0};
    p.smoking = 0;
    p.cigarettesPerPack = 25.0;
    p.cigarettesPerDay = 0.5;
    p.reserved1 = 1e300;
    p.reserved2 = INFINITY;
    p.reserved3 = NAN;
    Profile back = defaultsNamed("");
    ASSERT_EQ(parseProfileLine(lineOf(p).c_str(), back), kProfileLineFields) << lineOf(p);
    EXPECT_STREQ(back.name, "\xE9t\xE9 2  x");
    EXPECT_EQ(back.startTime, p.startTime);
    // The line does not carry the quit time's day of the week: the working record's stays.
    EXPECT_EQ(back.quitTime, withDayOfWeek(p.quitTime, kQuit.wDayOfWeek));
    EXPECT_EQ(back.smoking, 0);
    EXPECT_EQ(back.cigarettesPerPack, 25.0);
    EXPECT_EQ(back.cigarettesPerDay, 0.5);
    EXPECT_EQ(back.reserved1, 1e300);
    EXPECT_TRUE(std::isinf(back.reserved2) && back.reserved2 > 0);
    EXPECT_TRUE(std::isnan(back.reserved3));
}

TEST(NameCoding, BlanksBecomeUnderscoresAndBack) {
    char coded[kProfileNameSize];
    encodeName("a b  c", coded, sizeof coded);
    EXPECT_STREQ(coded, "a_b__c");
    // A tab or line break would end the name field early; it is written as "_" too.
    encodeName("a\tb\r\nc", coded, sizeof coded);
    EXPECT_STREQ(coded, "a_b__c");

    char text[kProfileNameSize];
    decodeName("a_b", text, sizeof text);
    EXPECT_STREQ(text, "a b"); // an underscore comes back as a blank
    decodeName("\xFF_\x80", text, sizeof text);
    EXPECT_STREQ(text, "\xFF \x80");
}

TEST(NameCoding, CopiesAreCutToTheBuffer) {
    char small[4];
    std::memset(small, 'z', sizeof small);
    encodeName("a b c d", small, sizeof small);
    EXPECT_STREQ(small, "a_b");
    std::memset(small, 'z', sizeof small);
    decodeName("a_b_c", small, sizeof small);
    EXPECT_STREQ(small, "a b");
    char untouched = 'z';
    encodeName("abc", &untouched, 0);
    EXPECT_EQ(untouched, 'z');
}

TEST(ProfileLine, NameIsCutAtNinetyNineCharactersWhenWritten) {
    Profile p = defaultsNamed("");
    std::memset(p.name, 'n', sizeof p.name); // no NUL anywhere
    const std::string line = lineOf(p);
    EXPECT_EQ(line.find(' '), kMaxNameCharacters);
}

TEST(ProfileLine, TooSmallBufferIsRefused) {
    char line[40];
    EXPECT_FALSE(formatProfileLine(defaultsNamed("two words"), line, sizeof line));
    EXPECT_EQ(std::strlen(line), sizeof line - 1); // cut, but terminated
}

// The fields of the known line with one field put in place of another.
std::string exampleWith(int field, const std::string& text) {
    return lineWithField(kExample, field, text);
}

#ifdef __GLIBC__
// The reading format of a stored line, read by the C library itself: what the
// parser must accept and convert.
struct FormatRead {
    int fields = 0;
    char name[kProfileLineSize] = "";
    short words[12] = {};
    int smoking = 0;
    double numbers[6] = {};
};

FormatRead readWithTheFormat(const std::string& line) {
    FormatRead r;
    short* w = r.words;
    double* d = r.numbers;
    r.fields =
        std::sscanf(line.c_str(),
                    "%s %hd %hd %hd %hd %hd %hd %hd %hd %hd %hd %hd %hd %d %lf %lf %lf "
                    "%lf %lf %lf ",
                    r.name, &w[0], &w[1], &w[2], &w[3], &w[4], &w[5], &w[6], &w[7], &w[8], &w[9],
                    &w[10], &w[11], &r.smoking, &d[0], &d[1], &d[2], &d[3], &d[4], &d[5]);
    if (r.fields == EOF) r.fields = 0; // nothing but blanks
    return r;
}

bool sameDouble(double a, double b) {
    return (std::isnan(a) && std::isnan(b)) || (a == b && std::signbit(a) == std::signbit(b));
}
#endif

// Lines that test every turn of the format: the parser takes exactly the fields the
// format reads, with the values it reads. The counts are written out as well, so that
// a C library that reads otherwise is caught too (the comparison with sscanf runs
// where sscanf follows the C standard's way of collecting a number: glibc).
TEST(ProfileLine, ReadsExactlyWhatTheStoredFormatReads) {
    const std::string longName(150, 'L');
    const std::string example = kExample;
    const struct Case {
        const char* what;
        std::string line;
        int fields; // converted before the first that did not
    } cases[] = {
        {"empty", "", 0},
        {"only blanks", "   \t ", 0},
        {"21 fields: the rest is ignored", example + "7 ", 20},
        {"text stuck to the last field", exampleWith(19, "0.400x"), 20},
        {"no blank after the last field", example.substr(0, example.size() - 1), 20},
        {"no blanks between signed numbers", "n 1-2+3 4 5 6 7 8 9 10 11 12 1 1.5-2.5+3 4 5 6", 20},
        {"tabs and line breaks between fields", exampleWith(5, "\t0\r\n\v\f"), 20},
        {"leading plus signs", exampleWith(1, "+18"), 20},
        {"word for a day", exampleWith(1, "x"), 1},
        {"word for a price", exampleWith(14, "cheap"), 14},
        {"decimal comma: 5 read, the comma stops the next", exampleWith(14, "5,000"), 15},
        {"price where the flag goes: 1, then .5", exampleWith(13, "1.5"), 20},
        // The first number becomes the name; "5.000" then gives the flag its 5 and
        // the first price its ".000".
        {"no name", example.substr(10), 20},
        {"no name and no prices", "18 5 1990 0 0 0 1 3 2005 14 5 9 1", 13},
        {"sign without digits", exampleWith(2, "-"), 2},
        {"two signs", exampleWith(2, "+-5"), 2},
        {"sign apart from its digits", exampleWith(15, "- 5"), 15},
        {"full stop without digits", exampleWith(15, "."), 15},
        {"exponent without digits", exampleWith(15, ".5e .5"), 20},
        {"exponent sign without digits, a number after it", exampleWith(15, "1e+.5"), 20},
        {"exponent mark taken before a word", exampleWith(15, "1enan"), 20},
        {"second full stop starts the next field", exampleWith(15, "1.2.3"), 20},
        {"exponent too large", exampleWith(15, "1e999999999999"), 20},
        {"hexadecimal integer: its 0, then x", exampleWith(3, "0x7C6"), 4},
        {"hexadecimal price", exampleWith(14, "0x1.8p1"), 20},
        {"hexadecimal price in capitals with a negative exponent", exampleWith(14, "-0X1P-1"), 20},
        {"hexadecimal mark alone", exampleWith(14, "0x"), 14},
        {"hexadecimal mark and a full stop: 0", exampleWith(14, "0x."), 20},
        {"hexadecimal mark before an exponent", exampleWith(14, "0xp3"), 14},
        {"hexadecimal exponent without digits", exampleWith(14, "0x1p"), 20},
        {"hexadecimal digits after the exponent", exampleWith(19, "0x1p3f"), 20},
        {"zero before the hexadecimal mark", exampleWith(14, "00x1"), 15},
        {"inf", exampleWith(14, "inf"), 20},
        {"INFINITY", exampleWith(14, "-INFINITY"), 20},
        {"inf run into a word", exampleWith(19, "infx"), 20},
        {"infinity cut short", exampleWith(14, "infin"), 14},
        {"in", exampleWith(14, "in"), 14},
        {"nan", exampleWith(14, "NaN"), 20},
        {"nan with its brackets: they start the next field", exampleWith(14, "nan(1)"), 15},
        {"nan with its brackets last", exampleWith(19, "nan(1)"), 20},
        {"na", exampleWith(14, "na"), 14},
        {"line cut short", std::string(kExample, 60), 17},
        {"line cut after a sign", std::string(kExample, 61) + "-", 17},
        {"tab in the name ends the name field", std::string("two\twords") + (kExample + 9), 1},
        {"name of 150 characters", longName + (kExample + 9), 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + ": '" + c.line + "'");
        Profile p = defaultsNamed("unchanged");
        const Profile before = p;
        const int fields = parseProfileLine(c.line.c_str(), p);
        EXPECT_EQ(fields, c.fields);
#ifdef __GLIBC__
        const FormatRead oracle = readWithTheFormat(c.line);
        EXPECT_EQ(fields, oracle.fields);
        if (fields == kProfileLineFields && oracle.fields == kProfileLineFields) {
            const WORD* words[] = {&p.startTime.wDay,  &p.startTime.wMonth,  &p.startTime.wYear,
                                   &p.startTime.wHour, &p.startTime.wMinute, &p.startTime.wSecond,
                                   &p.quitTime.wDay,   &p.quitTime.wMonth,   &p.quitTime.wYear,
                                   &p.quitTime.wHour,  &p.quitTime.wMinute,  &p.quitTime.wSecond};
            for (int i = 0; i < 12; ++i)
                EXPECT_EQ(*words[i], static_cast<WORD>(oracle.words[i])) << "field " << i + 2;
            EXPECT_EQ(p.smoking, oracle.smoking != 0 ? 1 : 0);
            const double numbers[] = {p.packPrice, p.cigarettesPerPack, p.cigarettesPerDay,
                                      p.reserved1, p.reserved2,         p.reserved3};
            for (int i = 0; i < 6; ++i)
                EXPECT_TRUE(sameDouble(numbers[i], oracle.numbers[i]))
                    << "field " << i + 15 << ": " << numbers[i] << " against " << oracle.numbers[i];
            char name[kProfileNameSize];
            decodeName(oracle.name, name, sizeof name);
            name[cutBetweenCharacters(kUtf8CodePage, name, kMaxNameCharacters, sizeof name - 1)] =
                '\0'; // the line keeps the name's first 99 characters
            EXPECT_STREQ(p.name, name);
        }
#endif
        if (fields != kProfileLineFields) {
            EXPECT_EQ(std::memcmp(&p, &before, sizeof p), 0);
        }
    }
}

// The format reads twenty fields from a line that lost its name, one out of place;
// the loader must be able to tell such a line from a profile named by a number.
// The one number reader, which the profile dialog uses too: where the number ends
// tells the caller what follows it.
TEST(NumberReader, ReadsTheLongestNumberAtTheStartAndTellsWhereItEnds) {
    const struct Case {
        const char* text;
        double value;
        int length; // read, blanks included; -1: no number
    } cases[] = {
        {"4.5", 4.5, 3}, {" \t 7 EUR", 7, 4}, {"1.2.3", 1.2, 3}, {"-0.25x", -0.25, 5},
        {"1e+", 1, 3},   {"1e3,5", 1000, 3},  {"0x1.8p1", 3, 7}, {"4,5", 4, 1},
        {".5", 0.5, 2},  {"", 0, -1},         {"   ", 0, -1},    {"-", 0, -1},
        {"abc", 0, -1},  {". 5", 0, -1},      {"+-5", 0, -1},    {"in", 0, -1},
    };
    for (const Case& c : cases) {
        double value = -99.0;
        const char* end = readDouble(c.text, value);
        if (c.length < 0) {
            EXPECT_EQ(end, nullptr) << c.text;
            EXPECT_EQ(value, -99.0) << c.text;
        } else {
            ASSERT_NE(end, nullptr) << c.text;
            EXPECT_EQ(end - c.text, c.length) << c.text;
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
    double value = 0.0;
    ASSERT_NE(readDouble("-inf", value), nullptr);
    EXPECT_TRUE(std::isinf(value) && value < 0);
    ASSERT_NE(readDouble("NaN", value), nullptr);
    EXPECT_TRUE(std::isnan(value));
}

// The one whole-number reader, for the line (wrapped to 32 bits) and the settings
// (clamped): both readings of one number, and where it ends.
TEST(NumberReader, ReadsAWholeNumberWrappedAndClamped) {
    const struct Case {
        const char* text;
        uint32_t wrapped;
        int32_t clamped;
        bool zero;
        int length; // read, blanks included; -1: no number
    } cases[] = {
        {" +7x", 7, 7, false, 3},
        {"-1", 0xFFFFFFFFu, -1, false, 2},
        {"000", 0, 0, true, 3},
        {"-0", 0, 0, true, 2},
        {"4294967297", 1, INT32_MAX, false, 10},
        {"-2147483648", 0x80000000u, INT32_MIN, false, 11},
        {"-99999999999999999999", 0x9CF00001u, INT32_MIN, false, 21},
        {"2.5", 2, 2, false, 1},
        {"", 0, 0, true, -1},
        {"- 1", 0, 0, true, -1},
        {"x1", 0, 0, true, -1},
    };
    for (const Case& c : cases) {
        WholeNumber number;
        number.clamped = 99;
        const char* end = readWholeNumber(c.text, number);
        if (c.length < 0) {
            EXPECT_EQ(end, nullptr) << c.text;
            EXPECT_EQ(number.clamped, 99) << c.text;
            continue;
        }
        ASSERT_NE(end, nullptr) << c.text;
        EXPECT_EQ(end - c.text, c.length) << c.text;
        EXPECT_EQ(number.wrapped, c.wrapped) << c.text;
        EXPECT_EQ(number.clamped, c.clamped) << c.text;
        EXPECT_EQ(number.zero, c.zero) << c.text;
    }
}

TEST(ProfileLine, LineThatLostItsNameIsTold) {
    const std::string example = kExample;
    const struct {
        const char* what;
        std::string line;
        bool lacksName;
    } cases[] = {
        {"a named line", example, false},
        {"no name", example.substr(10), true},
        {"no name, blanks first", "  \t" + example.substr(10), true},
        {"no name, a signed first number", "-" + example.substr(10), true},
        {"no name and no prices", "18 5 1990 0 0 0 1 3 2005 14 5 9 1", true},
        {"a name that is a number", "1990 " + example.substr(10), false},
        {"a name that begins with a digit", "18x" + example.substr(12), false},
        {"no blanks between signed numbers", "n 1-2+3 4 5 6 7 8 9 10 11 12 1 1.5-2.5+3 4 5 6",
         false},
        {"empty", "", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(profileLineLacksName(c.line.c_str()), c.lacksName) << c.what;
}

TEST(ProfileLine, OverlongNameKeepsItsFirstNinetyNineCharacters) {
    const std::string name = std::string(99, 'a') + std::string(400, 'b');
    Profile p = defaultsNamed("");
    ASSERT_EQ(parseProfileLine((name + (kExample + 9)).c_str(), p), kProfileLineFields);
    EXPECT_EQ(std::string(p.name), std::string(99, 'a'));
    EXPECT_EQ(p.startTime.wYear, 1990); // the fields after the name are where they were
}

TEST(ProfileLine, NumbersOutOfRangeTakeTheirDefinedValues) {
    struct Case {
        int field;
        const char* text;
        WORD startDay;
        int32_t smoking;
        double pack;
    } cases[] = {
        {1, "40", 40, 1, 20.0},                 // a day of 40 stays 40
        {1, "70000", 4464, 1, 20.0},            // 16 bits: modulo 65536
        {1, "-1", 65535, 1, 20.0},              //
        {1, "-70000", 61072, 1, 20.0},          //
        {1, "123456789012345", 57209, 1, 20.0}, // any number of digits
        {1, "+7", 7, 1, 20.0},                  //
        {13, "7", 18, 1, 20.0},                 // smoking: every number but 0 is 1
        {13, "-3", 18, 1, 20.0},                //
        {13, "4294967296", 18, 1, 20.0},        // 2^32 is not 0
        {13, "-000", 18, 0, 20.0},              //
        {13, "0", 18, 0, 20.0},                 //
        {15, "0", 18, 1, 0.0},                  // a pack of 0 loads (its rates are 0)
        {15, "-20", 18, 1, -20.0},              //
        {15, "1e999", 18, 1, INFINITY},         // beyond the double range
        {15, "1e-999", 18, 1, 0.0},             //
        {15, "2.5e1", 18, 1, 25.0},             //
        {15, "+.5", 18, 1, 0.5},                //
        {15, "5.", 18, 1, 5.0},                 //
        {15, "0.000000000000000000000000000000000000000000000000025e50", 18, 1, 2.5},
        {15, "INFINITY", 18, 1, INFINITY}, //
    };
    for (const Case& c : cases) {
        Profile p = defaultsNamed("");
        const std::string line = exampleWith(c.field, c.text);
        ASSERT_EQ(parseProfileLine(line.c_str(), p), kProfileLineFields) << line;
        EXPECT_EQ(p.startTime.wDay, c.startDay) << line;
        EXPECT_EQ(p.smoking, c.smoking) << line;
        EXPECT_EQ(p.cigarettesPerPack, c.pack) << line;
    }
    Profile p = defaultsNamed("");
    ASSERT_EQ(parseProfileLine(exampleWith(19, "nan(123)").c_str(), p), kProfileLineFields);
    EXPECT_TRUE(std::isnan(p.reserved3));
}

// The C library's locale may have been set to the user's by anything in the process;
// the line must not follow it.
TEST(ProfileLine, DecimalCommaLocaleChangesNothing) {
    const char* german[] = {"de_DE.UTF-8", "de_DE.utf8", "German_Germany.1252", "German", "de"};
    const char* chosen = nullptr;
    for (const char* name : german)
        if (std::setlocale(LC_ALL, name) != nullptr) {
            chosen = name;
            break;
        }
    if (chosen == nullptr) GTEST_SKIP() << "no German locale on this machine";
    const std::string decimalPoint = std::localeconv()->decimal_point;
    Profile p = defaultsNamed("two words");
    const std::string line = lineOf(p);
    p.packPrice = 0.0;
    const int fields = parseProfileLine(exampleWith(14, "4.500").c_str(), p);
    std::setlocale(LC_ALL, "C");
    ASSERT_EQ(decimalPoint, ",") << chosen;
    EXPECT_EQ(line, kExample);
    EXPECT_EQ(fields, kProfileLineFields);
    EXPECT_EQ(p.packPrice, 4.5);
}

} // namespace
