// The calendar arithmetic of the program clock agrees with Windows' own conversion,
// and the clock runs on the machine's real counter, or on the multimedia timer
// when there is no performance counter.
#include <gtest/gtest.h>

#include <windows.h>

#include "state/app_state.h"
#include "core/program_clock.h"

namespace {

uint64_t windowsTicks(const SYSTEMTIME& t) {
    FILETIME ft{};
    EXPECT_TRUE(SystemTimeToFileTime(&t, &ft));
    return (static_cast<uint64_t>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
}

TEST(TicksOnWindows, EqualSystemTimeToFileTime) {
    struct Date {
        WORD year, month, day, hour, minute, second, ms;
    } dates[] = {
        {1601, 1, 1, 0, 0, 0, 0},         {1601, 12, 31, 23, 59, 59, 999},
        {1900, 1, 1, 0, 0, 0, 0},         {1900, 2, 28, 12, 0, 0, 0},
        {1900, 3, 1, 0, 0, 0, 0},         {1990, 5, 18, 0, 0, 0, 0},
        {2000, 2, 29, 6, 30, 15, 500},    {2000, 12, 31, 23, 59, 59, 999},
        {2004, 2, 29, 1, 2, 3, 4},        {2005, 3, 1, 14, 5, 9, 0},
        {2026, 12, 12, 16, 45, 7, 321},   {2100, 2, 28, 0, 0, 0, 0},
        {2100, 3, 1, 0, 0, 0, 1},         {9999, 12, 31, 23, 59, 59, 999},
        {30827, 12, 31, 23, 59, 59, 999},
    };
    for (const Date& d : dates) {
        SYSTEMTIME t{};
        t.wYear = d.year;
        t.wMonth = d.month;
        t.wDay = d.day;
        t.wHour = d.hour;
        t.wMinute = d.minute;
        t.wSecond = d.second;
        t.wMilliseconds = d.ms;
        EXPECT_EQ(toTicks(t), windowsTicks(t)) << d.year << "-" << d.month << "-" << d.day;
    }
}

TEST(TicksOnWindows, ClockFollowsTheRealCounter) {
    app.clock.start();
    // The clock moves as that count does (a fresh Wine session may hold the count
    // still for a moment, so the wait is on the count, not on the wall clock).
    const double before = app.clock.stopwatch->elapsed();
    const DWORD from = GetTickCount();
    for (int i = 0; i < 100 && GetTickCount() - from < 300; ++i)
        Sleep(50);
    const double moved = app.clock.stopwatch->elapsed() - before;
    const double counted = (GetTickCount() - from) / 1000.0;
    EXPECT_GE(counted, 0.3);
    EXPECT_NEAR(moved, counted, 0.05);
    app.clock.shutdown();
    setClockSource(nullptr);
}

} // namespace
