// Test seam of the program clock: counters whose readings the test sets.
#pragma once

#include <cstdint>

#include "shell/app_state.h"
#include "stats/program_clock.h"

namespace testing_support {

// While alive, the stopwatch reads these values instead of the machine's counters.
struct FakeCounters {
    static inline bool hasFrequency = true;
    static inline int64_t frequency = 10000000;
    static inline int64_t counter = 0;
    static inline uint32_t milliseconds = 0;

    FakeCounters() {
        hasFrequency = true;
        frequency = 10000000;
        counter = 0;
        milliseconds = 0;
        setClockSource(&source);
    }
    ~FakeCounters() {
        programClock.shutdown();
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
    static inline const ClockSource source{queryFrequency, queryCounter, tickMilliseconds};
};

} // namespace testing_support
