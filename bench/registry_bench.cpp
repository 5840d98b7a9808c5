// Reading and writing the fifty profile values of a start-up, each value with its own
// open and close of the program's key (as every single read and write does) against
// one open key for the whole series (as loading does), under Wine where each registry
// call is a round trip to the server. Prints table rows: the medians and the median
// of the pairs' ratios.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "bench/bench_table.h"
#include "core/profile_store.h"
#include "registry/profile_values.h"
#include "registry/registry.h"
#include "state/app_state.h"

namespace {

constexpr int kProfiles = 50;
constexpr int kRuns = 41;
constexpr int kWarmUpRuns = 3;
constexpr std::size_t kLabelSize = 128;
constexpr std::size_t kLineSize = 256;

char lines[kProfiles + 1][kLineSize];
char names[kProfiles + 2][kValueNameSize];

double microseconds(LARGE_INTEGER from, LARGE_INTEGER to) {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(to.QuadPart - from.QuadPart) * 1e6 /
           static_cast<double>(frequency.QuadPart);
}

template <typename Work> double timed(Work work) {
    LARGE_INTEGER t0, t1;
    QueryPerformanceCounter(&t0);
    work();
    QueryPerformanceCounter(&t1);
    return microseconds(t0, t1);
}

// The series as loading reads it: name_1 to name_50, then the missing name_51.
void readEachOnItsOwn() {
    for (int n = 1; n <= kProfiles + 1; ++n) {
        char line[kLineSize];
        uint32_t size = kLineSize - 1;
        queryAppValue(names[n], line, &size, nullptr);
    }
}

void readThroughOneKey() {
    const AppKeyReader key;
    for (int n = 1; n <= kProfiles + 1; ++n) {
        char line[kLineSize];
        uint32_t size = kLineSize - 1;
        key.query(names[n], line, &size, nullptr);
    }
}

void writeEachOnItsOwn() {
    for (int n = 1; n <= kProfiles; ++n)
        writeAppValue(names[n], lines[n]);
}

void writeThroughOneKey() {
    HKEY key;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Ostrel", 0, nullptr, 0, KEY_ALL_ACCESS,
                        nullptr, &key, nullptr) != ERROR_SUCCESS)
        return;
    for (int n = 1; n <= kProfiles; ++n)
        RegSetValueExA(key, names[n], 0, REG_SZ, reinterpret_cast<const BYTE*>(lines[n]),
                       static_cast<DWORD>(std::strlen(lines[n]) + 1));
    RegCloseKey(key);
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double pairedRatio(const std::vector<double>& a, const std::vector<double>& b) {
    std::vector<double> ratios;
    for (size_t i = 0; i < a.size(); ++i)
        ratios.push_back(a[i] / b[i]);
    return median(ratios);
}

template <typename Today, typename OneKey>
void compare(const char* what, Today today, OneKey oneKey) {
    std::vector<double> todays, oneKeys;
    for (int run = 0; run < kWarmUpRuns + kRuns; ++run) {
        const double t = timed(today);
        const double o = timed(oneKey);
        if (run < kWarmUpRuns) continue;
        todays.push_back(t);
        oneKeys.push_back(o);
    }
    char label[kLabelSize];
    std::snprintf(label, sizeof label,
                  "%s %d profile values through one open key (baseline: a key opened for each; "
                  "median of %d)",
                  what, kProfiles, kRuns);
    bench::printRow(label, median(oneKeys), median(todays), "us", 0, 0,
                    pairedRatio(oneKeys, todays));
}

} // namespace

int main() {
    RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Ostrel");
    for (int n = 1; n <= kProfiles + 1; ++n)
        seriesValueName(kProfileSeries, n, names[n]);
    for (int n = 1; n <= kProfiles; ++n)
        std::snprintf(lines[n], kLineSize,
                      "Person_%03d 18 5 1990 0 0 0 1 3 2005 14 5 9 %d 5.000 20.000 10.000 5.000 "
                      "4.000 0.400 ",
                      n, n % 2);
    writeEachOnItsOwn();
    compare("reading", readEachOnItsOwn, readThroughOneKey);
    compare("writing", writeEachOnItsOwn, writeThroughOneKey);
    // The whole load as start-up does it, parsing and the store included.
    std::vector<double> loads;
    for (int run = 0; run < kWarmUpRuns + kRuns; ++run) {
        app.profiles.clear();
        const double t = timed(loadAllProfiles);
        if (run >= kWarmUpRuns) loads.push_back(t);
    }
    char label[kLabelSize];
    std::snprintf(label, sizeof label, "loadAllProfiles, %d profiles (median of %d; loaded %d)",
                  kProfiles, kRuns, static_cast<int>(app.profiles.size()));
    bench::printRow(label, median(loads), 0, "us", 0, 0);
    RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Ostrel");
    return app.profiles.size() == kProfiles ? 0 : 1;
}
