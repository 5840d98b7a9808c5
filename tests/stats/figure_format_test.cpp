// Spans split and written as days and hh/mm/ss, money and cigarettes floored.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

#include "core/figure_format.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
// The saturated day count, INT32_MAX.
constexpr int32_t kMaxDays = 2147483647;

struct SplitCase {
    double seconds;
    int32_t days, hours, minutes, secs;
};

TEST(SplitDuration, PartsTruncatedTowardZeroWithTheirSign) {
    // 273906 = 3·86400 + 4·3600 + 5·60 + 6, which gives 3, 4, 5, 6. -90061.5 is -(86400 + 3600 +
    // 60 + 1.5), so every part is -1 and the half second is dropped.
    const SplitCase cases[] = {
        {0.0, 0, 0, 0, 0},
        {86400.0, 1, 0, 0, 0},
        {172799.9, 1, 23, 59, 59},
        {59.99, 0, 0, 0, 59},
        {273906.0, 3, 4, 5, 6},
        {86409.0, 1, 0, 0, 9},
        {86399.999999, 0, 23, 59, 59},
        {-0.5, 0, 0, 0, 0},
        {-59.99, 0, 0, 0, -59},
        {-90061.5, -1, -1, -1, -1},
        {-273906.0, -3, -4, -5, -6},
        // A span from a damaged record: NaN is no time at all, the rest saturates.
        {kNaN, 0, 0, 0, 0},
        {1e300, kMaxDays, 23, 59, 59},
        {kInf, kMaxDays, 23, 59, 59},
        {-1e300, -kMaxDays, -23, -59, -59},
        {-kInf, -kMaxDays, -23, -59, -59},
        {185542587187199.0, kMaxDays, 23, 59, 59}, // the last span that fits
        {185542587187200.0, kMaxDays, 23, 59, 59}, // 2^31 days
        {185542587100800.0, kMaxDays, 0, 0, 0},
    };
    for (const SplitCase& c : cases) {
        const SplitSpan s = splitDuration(c.seconds);
        EXPECT_EQ(s.days, c.days) << c.seconds;
        EXPECT_EQ(s.hours, c.hours) << c.seconds;
        EXPECT_EQ(s.minutes, c.minutes) << c.seconds;
        EXPECT_EQ(s.secs, c.secs) << c.seconds;
    }
}

// splitHours leaves days at 0 and puts whole days into hours. 172799.9 s is 47h 59m 59s.
TEST(SplitHours, HoursRunPastADay) {
    const SplitCase cases[] = {
        {13200.0, 0, 3, 40, 0},  // life of a day at 20 a day
        {66000.0, 0, 18, 20, 0}, // at 100 a day
        {172799.9, 0, 47, 59, 59},
        {-3661.0, 0, -1, -1, -1},
        {kNaN, 0, 0, 0, 0},
        {1e300, 0, 2147483647, 59, 59},
        {-kInf, 0, -2147483647, -59, -59},
        {7730941132799.0, 0, 2147483647, 59, 59},
    };
    for (const SplitCase& c : cases) {
        const SplitSpan s = splitHours(c.seconds);
        EXPECT_EQ(s.days, 0) << c.seconds;
        EXPECT_EQ(s.hours, c.hours) << c.seconds;
        EXPECT_EQ(s.minutes, c.minutes) << c.seconds;
        EXPECT_EQ(s.secs, c.secs) << c.seconds;
    }
}

TEST(SplitHours, LifePerDayReadsAsTheWindowWritesIt) {
    const struct {
        double life;
        const char* text;
    } cases[] = {{13200.0, "3h 40min"}, {66000.0, "18h 20min"}, {6600.0, "1h 50min"}};
    for (const auto& c : cases) {
        const SplitSpan s = splitHours(c.life);
        char text[kWindowTextSize];
        // `%01d` and `%02d` are the window's own formats. 6600 s is 1·3600 + 50·60, so it reads
        // "1h 50min".
        std::snprintf(text, sizeof text, "%01dh %02dmin", s.hours, s.minutes);
        EXPECT_STREQ(text, c.text);
    }
}

TEST(FormatDays, OneDayIsSingular) {
    const struct {
        int32_t days;
        const char* text;
    } cases[] = {{1, "1 day"},
                 {0, "0 days"},
                 {-1, "-1 days"},
                 {2, "2 days"},
                 {-2147483647 - 1, "-2147483648 days"}};
    for (const auto& c : cases) {
        char text[kWindowTextSize];
        formatDays(text, sizeof text, c.days);
        EXPECT_STREQ(text, c.text);
    }
}

TEST(FormatRemainder, TwoDigitsEachAndSignsKept) {
    char text[kWindowTextSize];
    formatRemainder(text, sizeof text, 4, 5, 6);
    EXPECT_STREQ(text, "+ 04h05m06s");
    formatRemainder(text, sizeof text, 23, 59, 59);
    EXPECT_STREQ(text, "+ 23h59m59s");
    formatRemainder(text, sizeof text, -1, -10, 0);
    // A width of 2 counts the minus sign, so -1 prints as "-1" with no padding, while 0 is padded
    // to "00".
    EXPECT_STREQ(text, "+ -1h-10m00s");
}

TEST(FormatDuration, ReportForm) {
    const struct {
        double seconds;
        const char* text;
    } cases[] = {
        {273906.0, "3 days + 04h05m06s"},
        {86409.0, "1 day + 00h00m09s"},
        {86400.0, "1 day + 00h00m00s"},
        {172799.9, "1 day + 23h59m59s"},
        {59.99, "0 days + 00h00m59s"},
        {-90061.0, "-1 days + -1h-1m-1s"},
        {kNaN, "0 days + 00h00m00s"},
        {1e300, "2147483647 days + 23h59m59s"},
        {-kInf, "-2147483647 days + -23h-59m-59s"},
    };
    for (const auto& c : cases) {
        char text[kReportPieceSize];
        formatDuration(text, sizeof text, c.seconds);
        EXPECT_STREQ(text, c.text) << c.seconds;
    }
}

TEST(FormatDuration, CutToTheBuffer) {
    char text[16];
    std::memset(text, 'x', sizeof text);
    // A size of 8 leaves 7 characters and the terminator, which cuts "3 days + ..." after the
    // space.
    formatDuration(text, 8, 273906.0);
    EXPECT_STREQ(text, "3 days ");
    EXPECT_EQ(text[8], 'x'); // nothing written past the size given
}

struct FlooredCase {
    double value;
    const char* main;
    const char* sub;
};

using FormatFigure = void (*)(double, char*, std::size_t, char*, std::size_t);

void expectFloored(const FlooredCase* cases, std::size_t count, FormatFigure format) {
    for (std::size_t i = 0; i < count; ++i) {
        char main[kReportPieceSize];
        char sub[kReportPieceSize];
        format(cases[i].value, main, sizeof main, sub, sizeof sub);
        EXPECT_STREQ(main, cases[i].main) << cases[i].value;
        EXPECT_STREQ(sub, cases[i].sub) << cases[i].value;
    }
}

// The main text is floored to the cent. The sub text holds the next four digits of what is left,
// also floored. For example, -1.234567 floors to -1.24; the rest, 0.005433, is 0.5433 of a cent,
// which gives "5433". NaN and the infinities give zeros.
TEST(FormatFloored, MoneyToTheCentAndTheNextFourDigits) {
    const FlooredCase cases[] = {
        {0.00999999, "0.00", "9999"}, // never raised to the next cent
        {1234.5, "1234.50", "0000"},  {12.3456789, "12.34", "5678"},
        {2.5, "2.50", "0000"},        {0.0, "0.00", "0000"},
        {-0.0, "0.00", "0000"},       {-1.234567, "-1.24", "5433"}, // toward minus infinity
        {-0.000001, "-0.01", "9999"}, {kNaN, "0.00", "0000"},
        {kInf, "0.00", "0000"},       {-kInf, "0.00", "0000"},
    };
    expectFloored(cases, sizeof cases / sizeof cases[0], formatMoney);
}

TEST(FormatFloored, WholeCigarettes) {
    const FlooredCase cases[] = {
        {12.9999, "12", "9999"}, {31.7, "31", "6999"},   {0.5, "0", "5000"},
        {-0.0, "0", "0000"},     {-12.3, "-13", "6999"}, {1e20, "100000000000000000000", "0000"},
    };
    expectFloored(cases, sizeof cases / sizeof cases[0], formatCigarettes);
}

// Huge money is printed with every integer digit, so the main text is over 300 characters long and
// ends in ".00". The 8-byte sub buffer still holds "0000".
TEST(FormatFloored, HugeMoneyStaysWithinItsBuffers) {
    for (double value : {1e300, -1e300, DBL_MAX, -DBL_MAX}) {
        char main[kReportPieceSize];
        char sub[8];
        formatMoney(value, main, sizeof main, sub, sizeof sub);
        const std::string text = main;
        EXPECT_GT(text.size(), 300u) << value;
        EXPECT_LT(text.size(), 320u) << value;
        EXPECT_EQ(text.substr(text.size() - 3), ".00") << value;
        EXPECT_EQ(text[0] == '-', value < 0) << value;
        EXPECT_STREQ(sub, "0000") << value;
    }
}

TEST(FormatFloored, CutToSmallBuffers) {
    char main[16];
    char sub[16];
    std::memset(main, 'x', sizeof main);
    std::memset(sub, 'x', sizeof sub);
    // The steps here are 0.01 for main and 0.000001 for sub. Main's size of 5 cuts "1234.50" to
    // "1234", and sub's size of 3 cuts "0000" to "00".
    formatFloored(1234.5, 0.01, 0.000001, "%.02f", main, 5, sub, 3);
    EXPECT_STREQ(main, "1234");
    EXPECT_EQ(main[5], 'x');
    EXPECT_STREQ(sub, "00");
    EXPECT_EQ(sub[3], 'x');
}

} // namespace
