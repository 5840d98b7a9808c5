// Start-up and exit step times, for the benchmark build alone (OSTREL_STARTUP_TIMES):
// each mark reads the performance counter; the write after the last one appends a
// line of the steps' microseconds to the file the environment variable
// OSTREL_STARTUP_TIMES names, and starts the next series. The start-up line begins
// with the time from the process's creation to its first mark; the exit line with
// the performance counter at its first and at its last mark, so that the benchmark
// driver places the steps between its turn-off request and the process's end.
// Mark names are single words. In the product every mark is empty.
#pragma once

#include <windows.h>

#ifdef OSTREL_STARTUP_TIMES
#include <cstdio>

namespace startup_times {

constexpr int kMaxMarks = 16;
inline LARGE_INTEGER marks[kMaxMarks];
inline const char* names[kMaxMarks];
inline int count = 0;
inline double sinceCreation = 0; // microseconds

inline void mark(const char* name) {
    if (count == 0) {
        FILETIME created, exited, kernel, user, now;
        GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
        GetSystemTimeAsFileTime(&now);
        const auto ticks = [](const FILETIME& t) {
            return (static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
        };
        sinceCreation = static_cast<double>(ticks(now) - ticks(created)) / 10.0;
    }
    if (count == kMaxMarks) return;
    QueryPerformanceCounter(&marks[count]);
    names[count++] = name;
}

inline void write(bool exitSeries) {
    const int marked = count;
    count = 0;
    char path[MAX_PATH];
    if (marked == 0 || GetEnvironmentVariableA("OSTREL_STARTUP_TIMES", path, MAX_PATH) == 0) return;
    FILE* file = std::fopen(path, "a");
    if (file == nullptr) return;
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    if (exitSeries)
        std::fprintf(file, "exit %lld %lld", static_cast<long long>(marks[0].QuadPart),
                     static_cast<long long>(marks[marked - 1].QuadPart));
    else
        std::fprintf(file, "creation %.0f", sinceCreation);
    for (int i = 1; i < marked; ++i)
        std::fprintf(file, " %s %.0f", names[i],
                     static_cast<double>(marks[i].QuadPart - marks[i - 1].QuadPart) * 1e6 /
                         static_cast<double>(frequency.QuadPart));
    std::fprintf(file, "\n");
    std::fclose(file);
}

} // namespace startup_times

#define OSTREL_STARTUP_MARK(name) startup_times::mark(name)
#define OSTREL_STARTUP_WRITE() startup_times::write(false)
#define OSTREL_EXIT_WRITE() startup_times::write(true)
#else
#define OSTREL_STARTUP_MARK(name) ((void)0)
#define OSTREL_STARTUP_WRITE() ((void)0)
#define OSTREL_EXIT_WRITE() ((void)0)
#endif
