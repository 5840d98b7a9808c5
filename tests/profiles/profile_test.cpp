// The profile record's defaults and its per-second rates.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "core/profile.h"
#include "tests/support/date_time.h"
#include "tests/support/value_printing.h"

namespace {

using testing_support::dateTime;

// The clock passed to reset. quitTime must come back equal to it.
const SYSTEMTIME kSomeNow{2026, 12, 6, 12, 16, 45, 7, 321};

Profile defaults() {
    Profile p;
    // The byte pattern makes any field that reset skips show up as a wrong value.
    std::memset(&p, 0x5A, sizeof p); // reset must overwrite every field
    resetToDefaultsAt(p, kSomeNow);
    return p;
}

TEST(Profile, ResetGivesTheDefaults) {
    const Profile p = defaults();
    EXPECT_EQ(p.startTime, dateTime(1990, 5, 18));
    EXPECT_EQ(p.quitTime, kSomeNow);
    EXPECT_EQ(p.smoking, 1);
    EXPECT_EQ(p.packPrice, 5.0);
    EXPECT_EQ(p.cigarettesPerPack, 20.0);
    EXPECT_EQ(p.cigarettesPerDay, 10.0);
    EXPECT_EQ(p.reserved1, 5.0);
    EXPECT_EQ(p.reserved2, 4.0);
    EXPECT_EQ(p.reserved3, 0.4);
    EXPECT_STREQ(p.name, "");
}

// EXPECT_EQ demands every bit. Cigarettes: 10 per day over 86,400 seconds gives 1.1574e-4. Money:
// 10 / 20 packs × 5.0 = 2.5 per day, and over 86,400 seconds that gives 2.8935e-5.
TEST(Profile, RatesOfTheDefaultsToTheLastDigit) {
    ProfileRates r{};
    computeRates(defaults(), r);
    EXPECT_EQ(r.cigarettesPerSecond, 1.1574074074074073e-04);
    EXPECT_EQ(r.moneyPerSecond, 2.8935185185185183e-05);
    EXPECT_EQ(r.smokingTimePerSecond, 0.03472222222222222);
    EXPECT_EQ(r.lifePerSecond, 0.07638888888888888);
}

// Doubling the pack count halves only the money rate. The other three rates stay equal.
TEST(Profile, PackSizeScalesOnlyTheMoney) {
    Profile p = defaults();
    ProfileRates twenty{}, forty{};
    computeRates(p, twenty);
    p.cigarettesPerPack = 40.0;
    computeRates(p, forty);
    EXPECT_DOUBLE_EQ(forty.cigarettesPerSecond, twenty.cigarettesPerSecond);
    EXPECT_DOUBLE_EQ(forty.smokingTimePerSecond, twenty.smokingTimePerSecond);
    EXPECT_DOUBLE_EQ(forty.lifePerSecond, twenty.lifePerSecond);
    EXPECT_DOUBLE_EQ(forty.moneyPerSecond, twenty.moneyPerSecond / 2.0);
}

TEST(Profile, ModeAndDatesDoNotChangeTheRates) {
    Profile a = defaults();
    Profile b = a;
    b.smoking = 0;
    b.startTime.wYear = 2001;
    b.quitTime.wYear = 2020;
    ProfileRates ra{}, rb{};
    computeRates(a, ra);
    computeRates(b, rb);
    // memcmp compares the raw bytes of both results, so every rate must be bitwise identical.
    EXPECT_EQ(0, std::memcmp(&ra, &rb, sizeof ra));
}

// Records only a hand-edited registry value can hold: every rate is zero, so no
// figure computed from them is infinite or NaN.
TEST(Profile, UnusableNumbersGiveZeroRates) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        // The cases cover zero, negative, NaN and infinite inputs, plus finite ones whose quotient
        // overflows, such as 1e308 / 1e-300.
        double perDay, perPack, price;
    } cases[] = {
        {10, 0, 5},   {10, -20, 5},   {10, nan, 5}, {nan, 20, 5},       {10, 20, nan},
        {inf, 20, 5}, {10, 20, -inf}, {10, inf, 5}, {1e308, 1e-300, 5}, {10, 1e-310, 1e308},
    };
    for (const Case& c : cases) {
        Profile p = defaults();
        p.cigarettesPerDay = c.perDay;
        p.cigarettesPerPack = c.perPack;
        p.packPrice = c.price;
        // Prefilled with ones, so a rate that computeRates leaves unwritten fails the check.
        ProfileRates r{1, 1, 1, 1};
        computeRates(p, r);
        // On failure, the message prints the case's three inputs.
        EXPECT_EQ(r.cigarettesPerSecond, 0.0) << c.perDay << " " << c.perPack << " " << c.price;
        EXPECT_EQ(r.moneyPerSecond, 0.0);
        EXPECT_EQ(r.smokingTimePerSecond, 0.0);
        EXPECT_EQ(r.lifePerSecond, 0.0);
    }
}

} // namespace
