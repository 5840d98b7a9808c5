// The machine's counters behind the stopwatch and its local time, and the seam that
// lets a test put in its own.
#include "base/clock_source.h"

namespace {

// The machine's own counters and local time.
const ClockSource* defaultClockSource();

const ClockSource* activeSource = nullptr;

} // namespace

void setClockSource(const ClockSource* newSource) {
    activeSource = newSource;
}

const ClockSource& clockSource() {
    if (activeSource == nullptr) activeSource = defaultClockSource();
    return *activeSource;
}

SYSTEMTIME wallClockNow() {
    SYSTEMTIME now{};
    const ClockSource& reading =
        clockSource().localTime != nullptr ? clockSource() : *defaultClockSource();
    reading.localTime(&now);
    return now;
}

#ifdef _WIN32

// The system's own services only (kernel32): the core sees no window API.
#include <windef.h>
#include <winbase.h>

namespace {

bool queryFrequency(int64_t* countsPerSecond) {
    LARGE_INTEGER value;
    if (!QueryPerformanceFrequency(&value)) return false;
    *countsPerSecond = value.QuadPart;
    return true;
}

int64_t queryCounter() {
    LARGE_INTEGER value;
    QueryPerformanceCounter(&value);
    return value.QuadPart;
}

// The multimedia timer serves only when there is no performance counter, so its
// library is loaded on the first reading rather than with the program. Should it
// be missing, the system's millisecond count stands in.
using TimeGetTime = DWORD(WINAPI*)();

uint32_t tickMilliseconds() {
    static TimeGetTime timeGetTime = nullptr;
    if (timeGetTime == nullptr) {
        HMODULE winmm = LoadLibraryA("winmm.dll");
        FARPROC found = winmm != nullptr ? GetProcAddress(winmm, "timeGetTime") : nullptr;
        // A function pointer of another type: the cast goes through a generic one.
        timeGetTime = found != nullptr
                          ? reinterpret_cast<TimeGetTime>(reinterpret_cast<void (*)()>(found))
                          : &GetTickCount;
    }
    return timeGetTime();
}

void localTime(SYSTEMTIME* now) {
    GetLocalTime(now);
}

const ClockSource windowsCounters{queryFrequency, queryCounter, tickMilliseconds, localTime};

const ClockSource* defaultClockSource() {
    return &windowsCounters;
}

} // namespace

#else

#include <chrono>
#include <ctime>

namespace {

// Natively (sanitizer and fuzz builds) the machine's steady clock stands in for the counter.
const ClockSource* defaultClockSource() {
    static const ClockSource steady{
        [](int64_t* countsPerSecond) {
            *countsPerSecond = 1000000000;
            return true;
        },
        [] {
            return static_cast<int64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                            std::chrono::steady_clock::now().time_since_epoch())
                                            .count());
        },
        [] {
            return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                             std::chrono::steady_clock::now().time_since_epoch())
                                             .count());
        },
        [](SYSTEMTIME* now) {
            const std::time_t seconds = std::time(nullptr);
            std::tm local{};
            localtime_r(&seconds, &local);
            *now = SYSTEMTIME{};
            now->wYear = static_cast<WORD>(local.tm_year + 1900);
            now->wMonth = static_cast<WORD>(local.tm_mon + 1);
            now->wDay = static_cast<WORD>(local.tm_mday);
            now->wDayOfWeek = static_cast<WORD>(local.tm_wday);
            now->wHour = static_cast<WORD>(local.tm_hour);
            now->wMinute = static_cast<WORD>(local.tm_min);
            now->wSecond = static_cast<WORD>(local.tm_sec);
        }};
    return &steady;
}

} // namespace

#endif
