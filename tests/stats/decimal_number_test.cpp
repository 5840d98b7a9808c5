// The program's own printf and strtod (formatText, printText, readDecimal) against the
// C library's, which are exact: glibc natively, mingw-w64's (the ones Ostrel.exe had
// before) under Wine. A table of hard cases, then a fixed sequence of many doubles and
// digit strings.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include "base/decimal_number.h"
#include "base/print_format.h"

namespace {

const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// Formats through formatText with the program's own printf into a buffer the same size as the one
// `library` uses, so the two texts can be compared character by character.
std::string ours(const char* format, ...) {
    char text[1200];
    va_list arguments;
    va_start(arguments, format);
    formatText(text, sizeof text, format, arguments);
    va_end(arguments);
    return text;
}

// Gives the reference text from the C library's vsnprintf.
std::string library(const char* format, ...) {
    char text[1200];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    return text;
}

// Copies the bits with memcpy rather than casting pointers. This lets any 64-bit pattern,
// subnormals and infinities included, become a double.
double bitsToDouble(uint64_t bits) {
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Used so that readings can be compared bit for bit. With `==`, -0.0 and 0.0 would count as equal.
uint64_t doubleToBits(double value) {
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// A fixed sequence (64-bit LCG), the same on every run.
struct Sequence {
    uint64_t state = 0x9E3779B97F4A7C15ull;
    uint64_t next() {
        // The returned value xors the high bits into the low ones. Callers take small moduli (`%
        // 3`, `% 10`), and the low bits of a power-of-two LCG on their own repeat with short
        // periods.
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return state ^ (state >> 29);
    }
};

// Each value in the formats the program uses and at every precision up to 17.
void expectSameTexts(double value) {
    // Precision 17 is the number of significant digits that is enough to tell any two doubles
    // apart in %g, so every precision where rounding matters is covered.
    for (int precision = 0; precision <= 17; ++precision) {
        ASSERT_EQ(ours("%.*f", precision, value), library("%.*f", precision, value))
            << "%." << precision << "f of " << library("%a", value);
        ASSERT_EQ(ours("%.*g", precision, value), library("%.*g", precision, value))
            << "%." << precision << "g of " << library("%a", value);
    }
}

TEST(DecimalNumber, HardValuesPrintAsTheLibraryPrintsThem) {
    // The table holds exact ties (0.125, 2.5), values stored a little above or below a tie (2.675,
    // 1.0005), carries that run through every digit (9.9999995, 999999.5), powers of ten where %g
    // changes style, subnormals and both ends of the range.
    const double values[] = {0.0,
                             -0.0,
                             0.125,
                             0.375,
                             2.5,
                             0.5,
                             1.5,
                             -2.5,
                             2.675,
                             1.0005,
                             0.0005,
                             0.0015,
                             19.9995,
                             9.5,
                             999999.5,
                             9.9999995,
                             1e21,
                             1e22,
                             1e23,
                             1e300,
                             DBL_MAX,
                             DBL_MIN,
                             5e-324,
                             DBL_MIN / 3,
                             0.1 + 0.2,
                             1.0 / 3,
                             123456789.0125,
                             4503599627370495.5,
                             9007199254740993.0,
                             1180591620717411303424.0,
                             99999.95,
                             0.00001,
                             0.0001,
                             0.000099999,
                             -1e-5,
                             1e15 + 0.3,
                             2147483647.0 * 86400,
                             kInf,
                             -kInf};
    for (const double value : values)
        expectSameTexts(value);
    // A sample written out, so that a fault common to both sides shows too.
    EXPECT_EQ(ours("%.2f", 0.125), "0.12");
    // 2.675 is stored a little below the tie, so it rounds down to 2.67.
    EXPECT_EQ(ours("%.2f", 2.675), "2.67");
    // The value rounds to zero, but its minus sign stays.
    EXPECT_EQ(ours("%.3f", -0.0004), "-0.000");
    // All 309 integer digits of 1e308 are printed, plus the point and three decimals: 313
    // characters.
    EXPECT_EQ(ours("%.3f", 1e308).size(), 309u + 4u);
    // 1e23 has no exact double. The nearest one lies below it, and 17 digits show that.
    EXPECT_EQ(ours("%.17g", 1e23), "9.9999999999999992e+22");
    EXPECT_EQ(ours("%.6g", 5e-324), "4.94066e-324");
    // Both signs of NaN come out the same, without a sign.
    EXPECT_EQ(ours("%.3f|%.*g", kNaN, 6, -kNaN), "nan|nan"); // glibc would write "-nan"
}

TEST(DecimalNumber, ManyDoublesPrintAsTheLibraryPrintsThem) {
    Sequence random;
    for (int i = 0; i < 3000; ++i) {
        // Raw random bit patterns reach every exponent, subnormal ones included. Some of these
        // patterns are NaN.
        double value = bitsToDouble(random.next());
        if (std::isnan(value)) continue; // the sign of a NaN is printed differently by glibc
        expectSameTexts(value);
        // Money, prices and counts: thousandths and the halves between them, where ties are.
        expectSameTexts(static_cast<double>(random.next() % 20000000) / 2000);
        // Spans and figures: ordinary magnitudes of every exponent.
        value = static_cast<double>(random.next() % 1000000007) *
                std::pow(10.0, static_cast<int>(random.next() % 40) - 20);
        // A count under 1000000007 times a power of ten from 1e-20 to 1e19.
        expectSameTexts(value);
    }
}

// Each case formats the same format and arguments through both printfs, so the pair must match.
TEST(DecimalNumber, FormatterHandlesTheFlagsWidthsAndLengths) {
    const struct {
        std::string ours;
        std::string library;
    } cases[] = {
        {ours("%d|%ld|%01d|%02d|%04d|%02d", 5, -7L, 3, 4, 5, -5),
         library("%d|%ld|%01d|%02d|%04d|%02d", 5, -7L, 3, 4, 5, -5)},
        {ours("[%5d|%-5d|%05d|%+d|% d|%x|%X|%u|%lld|%hd|%hhd]", -42, 42, -42, 7, 7, 255u, 255u,
              4000000000u, -1234567890123ll, 70000, 300),
         library("[%5d|%-5d|%05d|%+d|% d|%x|%X|%u|%lld|%hd|%hhd]", -42, 42, -42, 7, 7, 255u, 255u,
                 4000000000u, -1234567890123ll, 70000, 300)},
        {ours("%d|%d", INT32_MIN, INT32_MAX), library("%d|%d", INT32_MIN, INT32_MAX)},
        {ours("[%c|%3c|%-3c|%%|%s|%.3s|%6s|%-6s|%.*s|%*d|%-*d]", 'a', 'b', 'c', "text", "abcdef",
              "ab", "ab", 2, "xyz", 4, 5, 4, 5),
         library("[%c|%3c|%-3c|%%|%s|%.3s|%6s|%-6s|%.*s|%*d|%-*d]", 'a', 'b', 'c', "text", "abcdef",
                 "ab", "ab", 2, "xyz", 4, 5, 4, 5)},
        {ours("[%8.3f|%-8.2f|%08.3f|%+.1f|% .1f|%10.4g|%-10g|%010g|%.2lf|%.02f|%f|%g]", 3.14159,
              -2.5, -3.14159, 2.25, 2.25, 1234.5678, 1e-5, -1e-5, 7.125, 19.999, 1.5, 100000.0),
         library("[%8.3f|%-8.2f|%08.3f|%+.1f|% .1f|%10.4g|%-10g|%010g|%.2lf|%.02f|%f|%g]", 3.14159,
                 -2.5, -3.14159, 2.25, 2.25, 1234.5678, 1e-5, -1e-5, 7.125, 19.999, 1.5, 100000.0)},
        {ours("%8.3f|%-6f|%5g", -kInf, kInf, kInf), library("%8.3f|%-6f|%5g", -kInf, kInf, kInf)},
        {ours("[%.0d|%.3d|%8.5d|%-6.3x|%.100d]", 0, 7, -42, 255u, 1),
         library("[%.0d|%.3d|%8.5d|%-6.3x|%.100d]", 0, 7, -42, 255u, 1)},
        // Precisions past every exact digit.
        {ours("%.900g|%.300f", 5e-324, 0.1), library("%.900g|%.300f", 5e-324, 0.1)},
        {ours("%.1000g|%.1000f", 1e300, 1e-300), library("%.1000g|%.1000f", 1e300, 1e-300)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.ours, c.library);
}

TEST(DecimalNumber, FormatterCutsAsSnprintfDoes) {
    char text[8];
    std::memset(text, 'x', sizeof text);
    // A size of 5 holds "1234" and the terminator. Like snprintf, the return is the full length of
    // "1234567|ab", which is 10.
    EXPECT_EQ(printText(text, 5, "%d|%s", 1234567, "ab"), 10); // the whole length
    EXPECT_STREQ(text, "1234");
    // The byte after the terminator is untouched, so nothing is written past the given size.
    EXPECT_EQ(text[5], 'x');
    std::memset(text, 'x', sizeof text);
    // With size 0 nothing is written at all, yet the length of "1.500" is still returned.
    EXPECT_EQ(printText(text, 0, "%.3f", 1.5), 5); // nothing written
    EXPECT_EQ(text[0], 'x');
    // With size 1 only the terminator fits.
    EXPECT_EQ(printText(text, 1, "%s", "abc"), 3);
    EXPECT_STREQ(text, "");
}

// What strtod gives: the value's bits and how much it read.
void expectSameReading(const std::string& text) {
    char* libraryEnd = nullptr;
    const double expected = std::strtod(text.c_str(), &libraryEnd);
    const char* end = nullptr;
    const double value = readDecimal(text.c_str(), &end);
    // strtod leaves its end pointer at the start when no number is found.
    if (libraryEnd == text.c_str()) {
        // No number: zero, and nothing read (mingw-w64's zero keeps a minus sign).
        EXPECT_EQ(end, text.c_str()) << text;
        // `EXPECT_EQ` treats -0.0 as equal to 0.0, so the sign of this zero is not checked.
        EXPECT_EQ(value, 0.0) << text;
        return;
    }
    // The bits must match exactly, so the sign of a zero and the last bit of rounding count.
    ASSERT_EQ(doubleToBits(value), doubleToBits(expected))
        << text << ": " << library("%a", value) << " against " << library("%a", expected);
    // The number of characters read must match too, for example "1e+" reads only "1".
    ASSERT_EQ(end - text.c_str(), libraryEnd - text.c_str()) << text;
}

TEST(DecimalNumber, HardTextsReadAsTheLibraryReadsThem) {
    // The texts are decimal and hex values near halfway points between doubles, at the subnormal
    // and overflow edges and with huge exponents. There are also forms of which only a prefix is a
    // number ("0x", "1e-x", "infinit"), signs, leading spaces, and texts with no number at all.
    const char* const texts[] = {
        "49999e-4",
        "0x18p-4",
        "0",
        "-0",
        "0e-5",
        "1e23",
        "9007199254740993",
        "9007199254740993.0000000000000000001",
        "9007199254740992.9999999999",
        "5e-324",
        "2.4703282292062327e-324",
        "2.4703282292062328e-324",
        "2.4703282292062327208e-324",
        "4.9406564584124654e-324",
        "2.2250738585072011e-308",
        "2.2250738585072014e-308",
        "1.7976931348623157e308",
        "1.7976931348623158e308",
        "1.7976931348623159e308",
        "17976931348623157081452742373170435679807056752584499659891747680315726078002853876"
        "058955863276687817154045895351438246423432132688946418276846754670353751698604991057"
        "655128207624549009038932894407586850845513394230458323690322294816580855933212334827"
        "4797826204144723168738177180919299881250404026184124858368.000001",
        "1e400",
        "1e-400",
        "1e100000000000",
        "1e-100000000000",
        "0x1p-1074",
        "0x1p-1075",
        "0x1.0000000000001p-1075",
        "0x1.fffffffffffff8p1023",
        "0x1.fffffffffffff7ffp1023",
        "0x1.00000000000008p0",
        "0x1.000000000000080000000000001p0",
        "0x1.00000000000018p0",
        "0x.8",
        "0X10",
        "0x",
        "0x.",
        "0xg",
        "1e+",
        "1e-x",
        ".5",
        "5.",
        ".",
        "-.",
        "+1.5",
        "  \t 42",
        "inf",
        "-Infinity",
        "nan",
        "NaN(123)",
        "infinit",
        "0.000000000000000000001e21",
        "123456789012345678901234567890e-30",
        "0x123456789abcdef0123p-70",
        "2.675",
        "0.00049999999999999999",
        "1.0000000000000000001",
        "abc",
        ""};
    for (const char* text : texts) {
        // NaN texts are checked apart. Their bits are not compared; the test asks only that the
        // value is NaN and that the whole text, "(123)" included, is read.
        if (std::strncmp(text, "nan", 3) == 0 || std::strncmp(text, "NaN", 3) == 0) {
            const char* end = nullptr;
            EXPECT_TRUE(std::isnan(readDecimal(text, &end))) << text;
            EXPECT_EQ(*end, '\0') << text;
            continue;
        }
        expectSameReading(text);
    }
    // 800 significant digits and more: only whether the rest is zero counts.
    const std::string half = "9007199254740993" + std::string(900, '0');
    // The 900 zeros are scaled away, so this reads as the 16 digits alone. The next line adds a
    // nonzero digit below them.
    expectSameReading(half + "e-900");
    expectSameReading(half + "1e-901");
    // The first significant digit comes 401 places after the point and is followed by 800 more.
    expectSameReading("0." + std::string(400, '0') + "1" + std::string(800, '7'));
    // The same test in hex: a single 1 far below the leading digits decides the rounding.
    expectSameReading("0x1" + std::string(13, '0') + "08" + std::string(300, '0') + "1p0");
}

TEST(DecimalNumber, ManyTextsReadAsTheLibraryReadsThem) {
    Sequence random;
    const char* const hex = "0123456789abcdef";
    for (int i = 0; i < 20000; ++i) {
        std::string text;
        // Each text has between 1 and 40 digits.
        const int length = 1 + static_cast<int>(random.next() % 40);
        // A point is inserted only when `point` is below `length`, so some texts have none.
        const int point = static_cast<int>(random.next() % 60);
        const bool isHex = random.next() % 3 == 0;
        if (isHex) text = "0x";
        for (int k = 0; k < length; ++k) {
            if (k == point) text += '.';
            text += isHex ? hex[random.next() % 16] : static_cast<char>('0' + random.next() % 10);
        }
        // The exponent runs from -400 to 399. It is tripled for hex because p counts powers of
        // two; -1200 to 1197 then reaches past both ends of the double range, as the decimal range
        // does.
        const long exponent = static_cast<long>(random.next() % 800) - 400;
        text += isHex ? "p" : "e";
        text += std::to_string(isHex ? exponent * 3 : exponent);
        expectSameReading(text);
        // Every double printed to 17 digits reads back as itself.
        const double value = bitsToDouble(random.next() & ~(uint64_t{1} << 63));
        // Infinities and NaNs are skipped.
        if (std::isfinite(value)) {
            expectSameReading(library("%.17g", value));
            // `%.25e` gives 26 significant digits, so readings of more than 17 digits are tested
            // too.
            expectSameReading(library("%.25e", value));
        }
    }
}

} // namespace
