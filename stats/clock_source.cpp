// The machine's counters behind the stopwatch, and the local time read at start-up.
#include <windows.h>
#include <mmsystem.h>

#include "stats/program_clock.h"

namespace {

bool queryFrequency(int64_t* countsPerSecond) {
    LARGE_INTEGER value;
    if (!QueryPerformanceFrequency(&value))
        return false;
    *countsPerSecond = value.QuadPart;
    return true;
}

int64_t queryCounter() {
    LARGE_INTEGER value;
    QueryPerformanceCounter(&value);
    return value.QuadPart;
}

uint32_t tickMilliseconds() { return timeGetTime(); }

const ClockSource windowsCounters{queryFrequency, queryCounter, tickMilliseconds};

} // namespace

const ClockSource* defaultClockSource() { return &windowsCounters; }

void ProgramClock::start() {
    SYSTEMTIME localNow;
    GetLocalTime(&localNow);
    startAt(localNow);
}
