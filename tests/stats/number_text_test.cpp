// The program's printf (printText) rounds the exact binary value of a double, ties
// to even, prints every digit of a large number and writes infinities as "inf", as
// mingw-w64's C library does. The figures, the registry lines and the report are
// made with it; the system's printf (which pads large numbers with zeros, rounds ties
// away from zero and writes "1.#INF00") would change them.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>

#include "core/profile.h"
#include "core/profile_line.h"
#include "base/print_format.h"
#include "tests/support/date_time.h"

namespace {

std::string printed(const char* format, double value) {
    char text[400];
    printText(text, sizeof text, format, value);
    return text;
}

TEST(NumberText, PrintfRoundsTheExactValueAndPrintsEveryDigit) {
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        const char* format;
        double value;
        const char* text;
    } cases[] = {
        {"%.3f", 0.0005, "0.001"},   // stored as a little more than 0.0005
        {"%.3f", 0.0015, "0.002"},   // a little more
        {"%.3f", 0.0025, "0.003"},   // a little more
        {"%.3f", 1.0005, "1.000"},   // a little less
        {"%.2f", 2.675, "2.67"},     // a little less
        {"%.2f", 0.125, "0.12"},     // an exact tie goes to the even digit
        {"%.2f", 0.375, "0.38"},     // likewise
        {"%.0f", 2.5, "2"},          // likewise
        {"%.3f", -0.0004, "-0.000"}, // the sign of a value rounded to zero stays
        {"%.3f", 1180591620717411303424.0, "1180591620717411303424.000"}, // 2 to the 70th
        {"%.3f", 0.1 + 0.2, "0.300"},
        {"%.02f", 19.999, "20.00"},
        {"%.3f", inf, "inf"},
        {"%.3f", -inf, "-inf"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(printed(c.format, c.value), c.text) << c.format << " of " << c.value;
}

TEST(NumberText, RegistryLineKeepsEveryDigitOfALargePrice) {
    Profile p;
    resetToDefaultsAt(p, testing_support::dateTime(2005, 3, 1, 14, 5, 9));
    std::strcpy(p.name, "Big");
    p.packPrice = 1180591620717411303424.0;
    p.cigarettesPerPack = 0.0005;
    p.cigarettesPerDay = 2.0015;
    char line[kProfileLineSize];
    ASSERT_TRUE(formatProfileLine(p, line, sizeof line));
    EXPECT_NE(std::strstr(line, " 1180591620717411303424.000 0.001 2.002 "), nullptr) << line;
}

} // namespace
