// The machine's counters behind the stopwatch, and the local time read at start-up.
#include <windows.h>

#include "stats/program_clock.h"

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

const ClockSource windowsCounters{queryFrequency, queryCounter, tickMilliseconds};

} // namespace

const ClockSource* defaultClockSource() {
    return &windowsCounters;
}

void ProgramClock::start() {
    SYSTEMTIME localNow;
    GetLocalTime(&localNow);
    startAt(localNow);
}
