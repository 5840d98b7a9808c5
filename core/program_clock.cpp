// The stopwatch, the program clock and the tick arithmetic of local date-times.
#include "core/program_clock.h"

#include <cmath>
#include <limits>

namespace {

bool isLeapYear(unsigned year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

unsigned daysInMonth(unsigned year, unsigned month) {
    static const unsigned char lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29u : lengths[month - 1];
}

unsigned clampTo(unsigned value, unsigned low, unsigned high) {
    return value < low ? low : value > high ? high : value;
}

// Days from 1 January 1601 to 1 January of `year` (proleptic Gregorian).
uint64_t daysBeforeYear(unsigned year) {
    const uint64_t y = year - 1601u;
    return y * 365u + y / 4u - y / 100u + y / 400u;
}

// Ticks to seconds of a signed difference of two tick counts.
double tickDifferenceSeconds(uint64_t to, uint64_t from) {
    return static_cast<double>(static_cast<int64_t>(to - from)) / kTicksPerSecond;
}

} // namespace

Stopwatch::Stopwatch()
    : mode(0), startReading(0.0), pauseReading(0.0), offset(0.0), pausedTotal(0.0), started(false),
      paused(true), frequency(0.0), lastMilliseconds_(0), millisecondTurns_(0) {}

bool Stopwatch::calibrate() {
    int64_t countsPerSecond = 0;
    if (clockSource().queryFrequency(&countsPerSecond) && countsPerSecond > 0) {
        mode = 1;
        frequency = static_cast<double>(countsPerSecond);
        return true;
    }
    mode = 2;
    return false;
}

double Stopwatch::readSeconds() {
    if (mode == 1) return static_cast<double>(clockSource().queryCounter()) / frequency;
    if (mode == 2) {
        const uint32_t ms = clockSource().tickMilliseconds();
        if (ms < lastMilliseconds_) ++millisecondTurns_;
        lastMilliseconds_ = ms;
        const uint64_t total = (millisecondTurns_ << 32) + ms;
        return static_cast<double>(total) * 0.001;
    }
    return 0.0;
}

void Stopwatch::start() {
    if (mode == 0) calibrate();
    if (!paused) return;
    if (!started) {
        startReading = readSeconds();
        pausedTotal = 0.0;
        started = true;
        paused = false;
    } else {
        // Resuming after a pause. Nothing pauses the stopwatch today; this runs only
        // once a pause (setting `paused` and `pauseReading`) is added and then resumed.
        pausedTotal += readSeconds() - pauseReading;
        paused = false;
    }
}

double Stopwatch::elapsed() {
    if (!started) return 0.0;
    // Never true after start() today: only a pause, which nothing does yet, stops the reading.
    if (paused) return pauseReading - (pausedTotal + startReading) + offset;
    return readSeconds() - (pausedTotal + startReading) + offset;
}

void ProgramClock::start() {
    startAt(wallClockNow());
}

void ProgramClock::startAt(const SYSTEMTIME& localNow) {
    startTicks = toTicks(localNow);
    delete stopwatch;
    stopwatch = new Stopwatch;
    stopwatch->start();
}

uint64_t ProgramClock::now() const {
    if (stopwatch == nullptr) return startTicks;
    // Wrapping addition: a negative elapsed value counts back from the start.
    return startTicks + static_cast<uint64_t>(secondsToTicks(stopwatch->elapsed()));
}

void ProgramClock::shutdown() {
    delete stopwatch;
    stopwatch = nullptr;
}

// See docs/design.md, clamps of out-of-range dates.
uint64_t toTicks(const SYSTEMTIME& t) {
    const unsigned year = clampTo(t.wYear, 1601, 30827);
    const unsigned month = clampTo(t.wMonth, 1, 12);
    const unsigned day = clampTo(t.wDay, 1, daysInMonth(year, month));
    uint64_t days = daysBeforeYear(year);
    for (unsigned m = 1; m < month; ++m)
        days += daysInMonth(year, m);
    days += day - 1u;
    const uint64_t seconds = days * 86400u + clampTo(t.wHour, 0, 23) * 3600u +
                             clampTo(t.wMinute, 0, 59) * 60u + clampTo(t.wSecond, 0, 59);
    return seconds * 10000000u + clampTo(t.wMilliseconds, 0, 999) * 10000u;
}

SYSTEMTIME fromTicks(uint64_t ticks) {
    // Past the calendar's last moment, 31 December 30827, the last moment.
    const uint64_t last = daysBeforeYear(30828u) * 86400u * 10000000u - 1u;
    if (ticks > last) ticks = last;
    SYSTEMTIME time{};
    const uint64_t seconds = ticks / 10000000u;
    uint64_t days = seconds / 86400u;
    time.wDayOfWeek = static_cast<WORD>((days + 1u) % 7u); // 1 January 1601 was a Monday
    unsigned year = 1601u + static_cast<unsigned>(days / 366u);
    while (year < 30827u && daysBeforeYear(year + 1u) <= days)
        ++year;
    days -= daysBeforeYear(year);
    unsigned month = 1;
    while (month < 12u && days >= daysInMonth(year, month))
        days -= daysInMonth(year, month++);
    time.wYear = static_cast<WORD>(year);
    time.wMonth = static_cast<WORD>(month);
    time.wDay = static_cast<WORD>(days + 1u);
    const uint64_t ofDay = seconds % 86400u;
    time.wHour = static_cast<WORD>(ofDay / 3600u);
    time.wMinute = static_cast<WORD>(ofDay / 60u % 60u);
    time.wSecond = static_cast<WORD>(ofDay % 60u);
    time.wMilliseconds = static_cast<WORD>(ticks / 10000u % 1000u);
    return time;
}

SYSTEMTIME clockTime(const ProgramClock& clock) {
    if (clock.stopwatch == nullptr && clock.startTicks == 0) return wallClockNow();
    return fromTicks(clock.now());
}

int64_t secondsToTicks(double seconds) {
    const double ticks = seconds * kTicksPerSecond;
    if (std::isnan(ticks)) return 0;
    // 2^63 is exactly representable; everything at or beyond it saturates.
    constexpr double limit = 9223372036854775808.0;
    if (ticks >= limit) return std::numeric_limits<int64_t>::max();
    if (ticks < -limit) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(ticks); // truncates toward zero
}

double secondsBetween(const SYSTEMTIME& from, const SYSTEMTIME& to) {
    return tickDifferenceSeconds(toTicks(to), toTicks(from));
}

double secondsFrom(const SYSTEMTIME& time, uint64_t now) {
    return tickDifferenceSeconds(now, toTicks(time));
}

bool isLater(const SYSTEMTIME& a, const SYSTEMTIME& b) {
    return toTicks(a) > toTicks(b);
}
