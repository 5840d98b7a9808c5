// A local date-time from its parts, for tests (day of week 0).
#pragma once

#include "base/system_time.h"

namespace testing_support {

inline SYSTEMTIME dateTime(int year, int month, int day, int hour = 0, int minute = 0,
                           int second = 0, int milliseconds = 0) {
    SYSTEMTIME t{};
    t.wYear = static_cast<WORD>(year);
    t.wMonth = static_cast<WORD>(month);
    t.wDay = static_cast<WORD>(day);
    t.wHour = static_cast<WORD>(hour);
    t.wMinute = static_cast<WORD>(minute);
    t.wSecond = static_cast<WORD>(second);
    t.wMilliseconds = static_cast<WORD>(milliseconds);
    return t;
}

// The same date-time with its day of the week (0 Sunday), as the calendar arithmetic
// fills it in.
inline SYSTEMTIME withDayOfWeek(SYSTEMTIME t, int dayOfWeek) {
    t.wDayOfWeek = static_cast<WORD>(dayOfWeek);
    return t;
}

} // namespace testing_support
