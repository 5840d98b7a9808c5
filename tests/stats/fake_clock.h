// Test seam of the program clock: counters whose readings the test sets.
#pragma once

#include <cstdint>

#include "state/app_state.h"
#include "core/program_clock.h"
#include "tests/support/date_time.h"

namespace testing_support {

// 11 January 2026, 01:02:03: where the fake wall clock stands at counter 0, and
// where the tests that freeze the program clock stand it.
inline SYSTEMTIME fakeWallClockStart() {
    return dateTime(2026, 1, 11, 1, 2, 3);
}

// While alive, the stopwatch reads these values instead of the machine's counters,
// and the local time is a wall clock that runs with the counter from `wallClock`,
// set off by `wallClockShift` seconds (the user or daylight saving moving it).
struct FakeCounters {
    static inline bool hasFrequency = true;
    static inline int64_t frequency = 10000000;
    static inline int64_t counter = 0;
    static inline uint32_t milliseconds = 0;
    static inline SYSTEMTIME wallClock{};
    static inline int64_t wallClockShift = 0;

    FakeCounters() {
        hasFrequency = true;
        frequency = 10000000;
        counter = 0;
        milliseconds = 0;
        wallClock = fakeWallClockStart();
        wallClockShift = 0;
        setClockSource(&source);
    }
    ~FakeCounters() {
        app.clock.shutdown();
        setClockSource(nullptr);
    }
    FakeCounters(const FakeCounters&) = delete;
    FakeCounters& operator=(const FakeCounters&) = delete;

    static bool queryFrequency(int64_t* value) {
        *value = frequency;
        return hasFrequency;
    }
    static int64_t queryCounter() { return counter; }
    static uint32_t tickMilliseconds() { return milliseconds; }
    static void localTime(SYSTEMTIME* now) {
        *now = fromTicks(toTicks(wallClock) + static_cast<uint64_t>(counter / frequency * 10000000 +
                                                                    wallClockShift * 10000000));
    }
    static inline const ClockSource source{queryFrequency, queryCounter, tickMilliseconds,
                                           localTime};
};

} // namespace testing_support
