// The program's own current time: the local time read once at start-up plus a
// high-resolution stopwatch; and the second counts between local date-times. Every
// function here takes the clock or the tick count it reads; the program's one clock
// and the shell over it (programNow) is in state/app_state.h.
#pragma once

#include <cstdint>

#include "base/clock_source.h"
#include "base/system_time.h"

// 100-nanosecond ticks since 1 January 1601, counted on local date-times as they stand.
constexpr double kTicksPerSecond = 10000000.0;

class Stopwatch {
  public:
    Stopwatch();

    bool calibrate();     // mode 1 with a performance counter, otherwise mode 2
    double readSeconds(); // the counter in seconds; 0 before calibration
    void start();
    double elapsed();

    int32_t mode;        // 0 not calibrated, 1 performance counter, 2 multimedia timer
    double startReading; // seconds
    double pauseReading; // seconds
    double offset;       // seconds added to every elapsed value
    double pausedTotal;  // seconds
    bool started;
    bool paused;
    double frequency; // counts per second, mode 1 only

  private:
    // The multimedia timer wraps every 2^32 ms (49.7 days); each reading that comes
    // out lower than the one before adds a turn, so elapsed time keeps growing as
    // long as the clock is read at least once per turn.
    uint32_t lastMilliseconds_;
    uint64_t millisecondTurns_;
};

struct ProgramClock {
    uint64_t startTicks = 0;
    Stopwatch* stopwatch = nullptr;

    void start(); // from the wall clock (wallClockNow)
    void startAt(const SYSTEMTIME& localNow);
    uint64_t now() const; // startTicks while no stopwatch runs
    void shutdown();
};

// Ticks of a local date-time, by the calendar. A member out of its range (a
// hand-edited day 40 or month 13) is clamped into it, so every record has a time.
uint64_t toTicks(const SYSTEMTIME& time);

// Seconds to ticks (times 10,000,000), truncated toward zero; NaN gives 0 and values beyond the
// 64-bit range give its ends, so no conversion is undefined.
int64_t secondsToTicks(double seconds);

// The local date-time of a tick count (the inverse of toTicks), day of week included.
SYSTEMTIME fromTicks(uint64_t ticks);
// The clock's time as a local date-time; the wall clock while it has not started.
SYSTEMTIME clockTime(const ProgramClock& clock);

double secondsBetween(const SYSTEMTIME& from, const SYSTEMTIME& to);
// Seconds from `time` to the tick count `now` (negative when `time` is later).
double secondsFrom(const SYSTEMTIME& time, uint64_t now);
// `a` is strictly later than `b`.
bool isLater(const SYSTEMTIME& a, const SYSTEMTIME& b);
