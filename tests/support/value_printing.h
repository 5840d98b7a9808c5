// Equality and GoogleTest printing of the program's value types: EXPECT_EQ compares
// a date-time, a record or a scenario's figures whole, and a failure shows both
// values field by field. Pure: the core tests use it natively too.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <string>

#include "core/profile.h"
#include "core/scenario_engine.h"
#include "base/system_time.h"

// Every member, the day of the week and the milliseconds too.
inline bool operator==(const SYSTEMTIME& a, const SYSTEMTIME& b) {
    return a.wYear == b.wYear && a.wMonth == b.wMonth && a.wDayOfWeek == b.wDayOfWeek &&
           a.wDay == b.wDay && a.wHour == b.wHour && a.wMinute == b.wMinute &&
           a.wSecond == b.wSecond && a.wMilliseconds == b.wMilliseconds;
}
inline bool operator!=(const SYSTEMTIME& a, const SYSTEMTIME& b) {
    return !(a == b);
}

// "2026-01-11 01:02:03.000 (day of week 0)"
inline void PrintTo(const SYSTEMTIME& t, std::ostream* out) {
    char text[64];
    std::snprintf(text, sizeof text, "%04u-%02u-%02u %02u:%02u:%02u.%03u (day of week %u)",
                  unsigned{t.wYear}, unsigned{t.wMonth}, unsigned{t.wDay}, unsigned{t.wHour},
                  unsigned{t.wMinute}, unsigned{t.wSecond}, unsigned{t.wMilliseconds},
                  unsigned{t.wDayOfWeek});
    *out << text;
}

// Every field; the name up to its NUL (what follows it is no part of the name), the
// numbers as doubles compare (a NaN equals nothing).
inline bool operator==(const Profile& a, const Profile& b) {
    return a.startTime == b.startTime && a.quitTime == b.quitTime && a.smoking == b.smoking &&
           a.packPrice == b.packPrice && a.cigarettesPerPack == b.cigarettesPerPack &&
           a.cigarettesPerDay == b.cigarettesPerDay && a.reserved1 == b.reserved1 &&
           a.reserved2 == b.reserved2 && a.reserved3 == b.reserved3 &&
           std::strcmp(a.name, b.name) == 0;
}
inline bool operator!=(const Profile& a, const Profile& b) {
    return !(a == b);
}

namespace value_printing {

// A double in the fewest digits that read back as the same value (0.4, not
// 0.40000000000000002): two values that print alike are equal.
inline std::string exactText(double value) {
    char text[32];
    for (int digits = 15; digits <= 17; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, value);
        if (std::strtod(text, nullptr) == value) break;
    }
    return text;
}

} // namespace value_printing

inline void PrintTo(const Profile& p, std::ostream* out) {
    using value_printing::exactText;
    *out << "{name " << ::testing::PrintToString(std::string(p.name)) << ", smoking " << p.smoking
         << ", start " << ::testing::PrintToString(p.startTime) << ", quit "
         << ::testing::PrintToString(p.quitTime) << ", price " << exactText(p.packPrice)
         << ", per pack " << exactText(p.cigarettesPerPack) << ", per day "
         << exactText(p.cigarettesPerDay) << ", reserved " << exactText(p.reserved1) << " "
         << exactText(p.reserved2) << " " << exactText(p.reserved3) << "}";
}

inline bool operator==(const ScenarioFigures& a, const ScenarioFigures& b) {
    return a.cigarettes == b.cigarettes && a.money == b.money && a.smokingTime == b.smokingTime &&
           a.life == b.life && a.seconds == b.seconds;
}
inline bool operator!=(const ScenarioFigures& a, const ScenarioFigures& b) {
    return !(a == b);
}

inline void PrintTo(const ScenarioFigures& f, std::ostream* out) {
    using value_printing::exactText;
    *out << "{cigarettes " << exactText(f.cigarettes) << ", money " << exactText(f.money)
         << ", smoking time " << exactText(f.smokingTime) << " s, life " << exactText(f.life)
         << " s, span " << exactText(f.seconds) << " s}";
}
