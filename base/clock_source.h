// The clock source: where the stopwatch reads its counters and the program reads the
// local time. The machine's own are the default (the performance counter and the
// multimedia timer on Windows, the steady clock natively); a test puts in readings
// of its own so that time-dependent figures can be checked exactly.
#pragma once

#include <cstdint>

#include "base/system_time.h"

struct ClockSource {
    bool (*queryFrequency)(int64_t* countsPerSecond); // QueryPerformanceFrequency
    int64_t (*queryCounter)();                        // QueryPerformanceCounter
    uint32_t (*tickMilliseconds)();                   // timeGetTime
    void (*localTime)(SYSTEMTIME* now);               // GetLocalTime; nullptr: the machine's
};

// nullptr restores the machine's counters.
void setClockSource(const ClockSource* source);
// The source in force: the one a test set, or the machine's.
const ClockSource& clockSource();

// The wall clock's local time, through the clock source.
SYSTEMTIME wallClockNow();
