// The stopwatch, the program clock and the second counts between date-times.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/program_clock.h"
#include "tests/stats/fake_clock.h"
#include "tests/support/date_time.h"
#include "tests/support/value_printing.h"

namespace {

using testing_support::dateTime;
using testing_support::FakeCounters;
using testing_support::withDayOfWeek;

TEST(Ticks, CalendarArithmetic) {
    // Ticks are 100 ns units counted from 1 January 1601.
    EXPECT_EQ(toTicks(dateTime(1601, 1, 1)), 0u);
    // Well-known FILETIME of the Unix epoch.
    EXPECT_EQ(toTicks(dateTime(1970, 1, 1)), 116444736000000000ull);
    // 2000 is a leap year, as it is divisible by 400, so 28 February to 1 March is two days. 1900
    // is not, as it is divisible by 100, so it is one day.
    EXPECT_EQ(toTicks(dateTime(2000, 3, 1)) - toTicks(dateTime(2000, 2, 28)),
              2ull * 86400 * 10000000);
    EXPECT_EQ(toTicks(dateTime(1900, 3, 1)) - toTicks(dateTime(1900, 2, 28)),
              1ull * 86400 * 10000000);
    // The two times are 1 ms either side of midnight: 2 ms is 20000 ticks.
    EXPECT_EQ(toTicks(dateTime(2024, 1, 1, 0, 0, 0, 1)) -
                  toTicks(dateTime(2023, 12, 31, 23, 59, 59, 999)),
              20000u);
}

// fromTicks gives back every member, the day of the week too, at the edges of
// months, leap days and the calendar's range.
TEST(Ticks, FromTicksIsTheInverseWithTheDayOfTheWeek) {
    const struct {
        SYSTEMTIME time;
        int dayOfWeek; // 0 Sunday
    } cases[] = {
        {dateTime(1601, 1, 1), 1},
        {dateTime(1900, 2, 28, 23, 59, 59, 999), 3},
        {dateTime(2000, 2, 29, 12, 0, 0), 2},
        {dateTime(2026, 12, 31, 23, 59, 59), 4},
        {dateTime(2027, 1, 1), 5},
        {dateTime(2024, 12, 31, 1, 2, 3, 4), 2},
        {dateTime(30827, 12, 31, 23, 59, 59, 999), 5},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fromTicks(toTicks(c.time)), withDayOfWeek(c.time, c.dayOfWeek));
    // The largest tick value maps to the last time the calendar holds.
    EXPECT_EQ(fromTicks(~0ull), withDayOfWeek(dateTime(30827, 12, 31, 23, 59, 59, 999), 5));
}

TEST(Ticks, MembersOutOfRangeAreClamped) {
    // Members are clamped, not carried over: day 40 of May becomes 31 May, not a day in June.
    EXPECT_EQ(toTicks(dateTime(2005, 5, 40)), toTicks(dateTime(2005, 5, 31)));
    EXPECT_EQ(toTicks(dateTime(2005, 13, 1)), toTicks(dateTime(2005, 12, 1)));
    EXPECT_EQ(toTicks(dateTime(2005, 0, 0)), toTicks(dateTime(2005, 1, 1)));
    EXPECT_EQ(toTicks(dateTime(2005, 2, 30)), toTicks(dateTime(2005, 2, 28)));
    // A year before 1601 clamps to tick 0.
    EXPECT_EQ(toTicks(dateTime(1000, 1, 1)), 0u);
    EXPECT_EQ(toTicks(dateTime(2005, 1, 1, 99, 99, 99, 9999)),
              toTicks(dateTime(2005, 1, 1, 23, 59, 59, 999)));
    EXPECT_EQ(toTicks(dateTime(65535, 65535, 65535, 65535, 65535, 65535, 65535)),
              toTicks(dateTime(30827, 12, 31, 23, 59, 59, 999)));
}

TEST(Ticks, SecondsBetweenIsSignedAndExact) {
    const SYSTEMTIME a = dateTime(2005, 3, 1, 14, 5, 9, 250);
    const SYSTEMTIME b = dateTime(2006, 3, 1, 14, 5, 9, 0);
    EXPECT_EQ(secondsBetween(a, a), 0.0);
    // The times differ by 365 days (2005 is not a leap year) less the 250 ms of `a`.
    EXPECT_EQ(secondsBetween(a, b), 365.0 * 86400 - 0.25);
    EXPECT_EQ(secondsBetween(b, a), -secondsBetween(a, b));
}

TEST(Ticks, SecondsToTicksTruncatesAndSaturates) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // 1.23456789 s is 12345678.9 ticks, truncated toward zero to 12345678. The sign is kept for
    // negative values.
    EXPECT_EQ(secondsToTicks(1.23456789), 12345678);
    EXPECT_EQ(secondsToTicks(-1.23456789), -12345678);
    // NaN gives 0, and values out of range saturate at the int64 limits.
    EXPECT_EQ(secondsToTicks(nan), 0);
    EXPECT_EQ(secondsToTicks(1e300), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(secondsToTicks(inf), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(secondsToTicks(-1e300), std::numeric_limits<int64_t>::min());
}

TEST(Stopwatch, UnstartedReadsZeroAndCalibratesOnStart) {
    // FakeCounters must be alive before the stopwatch starts, so that `start` reads the fake
    // counters.
    FakeCounters counters;
    Stopwatch watch;
    EXPECT_EQ(watch.mode, 0);
    EXPECT_TRUE(watch.paused);
    EXPECT_FALSE(watch.started);
    EXPECT_EQ(watch.elapsed(), 0.0);
    EXPECT_EQ(watch.readSeconds(), 0.0);
    FakeCounters::counter = 50000000;
    watch.start();
    EXPECT_EQ(watch.mode, 1);
    EXPECT_EQ(watch.frequency, 10000000.0);
    // The start reading is in seconds: 50000000 / 10000000 = 5.0.
    EXPECT_EQ(watch.startReading, 5.0);
    FakeCounters::counter = 75000000;
    // 75000000 / 10000000 - 5.0 = 2.5.
    EXPECT_EQ(watch.elapsed(), 2.5);
    watch.start(); // already running: no change
    EXPECT_EQ(watch.startReading, 5.0);
}

TEST(Stopwatch, FallsBackToTheMultimediaTimer) {
    FakeCounters counters;
    // With no frequency, `start` takes mode 2 and reads milliseconds: (3500 - 1000) / 1000 = 2.5.
    FakeCounters::hasFrequency = false;
    Stopwatch watch;
    FakeCounters::milliseconds = 1000;
    watch.start();
    EXPECT_EQ(watch.mode, 2);
    FakeCounters::milliseconds = 3500;
    EXPECT_DOUBLE_EQ(watch.elapsed(), 2.5);
}

TEST(Stopwatch, MultimediaTimerKeepsGrowingAcrossItsWrap) {
    FakeCounters counters;
    FakeCounters::hasFrequency = false;
    Stopwatch watch;
    FakeCounters::milliseconds = 0xFFFFFC18u; // 1 s before the wrap
    watch.start();
    FakeCounters::milliseconds = 0xFFFFFFFFu;
    EXPECT_NEAR(watch.elapsed(), 0.999, 1e-6);
    // The millisecond reading has wrapped below the start, yet the elapsed time is 1000 ms to the
    // wrap plus 2000 after it, which is 3 s, and it keeps growing from there.
    FakeCounters::milliseconds = 2000; // 3 s after the start, past the wrap
    EXPECT_NEAR(watch.elapsed(), 3.0, 1e-6);
    FakeCounters::milliseconds = 2500;
    EXPECT_NEAR(watch.elapsed(), 3.5, 1e-6);
}

TEST(ProgramClock, NowIsStartPlusElapsedTruncated) {
    FakeCounters counters;
    ProgramClock ownClock;
    // With a frequency of 3, each counter step is a third of a second.
    FakeCounters::frequency = 3; // readings in thirds of a second
    const SYSTEMTIME start = dateTime(2026, 12, 12, 10, 0, 0);
    FakeCounters::counter = 30;
    ownClock.startAt(start);
    EXPECT_EQ(ownClock.now(), toTicks(start));
    FakeCounters::counter = 31; // one third of a second: 3333333.33 ticks
    // One third of a second is 3333333.33 ticks, truncated to 3333333.
    EXPECT_EQ(ownClock.now(), toTicks(start) + 3333333u);
    // 3333333 ticks read back as 0.3333333 s.
    EXPECT_EQ(secondsFrom(start, ownClock.now()), 0.3333333);
    // 3·3600 readings at 3 per second make one hour.
    FakeCounters::counter = 30 + 3 * 3600;
    EXPECT_EQ(secondsFrom(start, ownClock.now()), 3600.0);
    // The start lies an hour before this reference, so the count is negative.
    EXPECT_EQ(secondsFrom(dateTime(2026, 12, 12, 12, 0, 0), ownClock.now()), -3600.0);
    // This releases the clock's own stopwatch while the fake source is still set. FakeCounters'
    // destructor shuts down only `app.clock`.
    ownClock.shutdown();
}

TEST(ProgramClock, NegativeElapsedCountsBackWithWrappingAddition) {
    FakeCounters counters;
    ProgramClock ownClock;
    FakeCounters::counter = 100;
    ownClock.startAt(dateTime(1601, 1, 1)); // tick 0
    FakeCounters::counter = 90;             // a counter that went back by 1 µs
    // At 10000000 per second, 10 readings back is 10 ticks before tick 0. The unsigned addition
    // wraps this to 2^64 - 10.
    EXPECT_EQ(ownClock.now(), static_cast<uint64_t>(-10));
    // secondsFrom reads the wrapped tick as a signed difference: -10 ticks is -1e-6 s.
    EXPECT_EQ(secondsFrom(dateTime(1601, 1, 1), ownClock.now()), -1e-6);
    ownClock.shutdown();
}

TEST(ProgramClock, AfterShutdownNowStaysAtTheStart) {
    FakeCounters counters;
    ProgramClock ownClock;
    ownClock.startAt(dateTime(2000, 1, 1));
    ownClock.shutdown();
    // After shutdown the stopwatch is gone and `now` returns the start tick.
    EXPECT_EQ(ownClock.stopwatch, nullptr);
    EXPECT_EQ(ownClock.now(), toTicks(dateTime(2000, 1, 1)));
}

TEST(Ticks, IsLaterIsStrictlyLater) {
    const SYSTEMTIME now = dateTime(2026, 6, 1, 12, 0, 0);
    EXPECT_TRUE(isLater(dateTime(2026, 6, 1, 12, 0, 1), now));
    EXPECT_FALSE(isLater(dateTime(2026, 6, 1, 11, 59, 59), now));
    // Equal times are not later.
    EXPECT_FALSE(isLater(now, now)); // strictly later only
}

} // namespace
