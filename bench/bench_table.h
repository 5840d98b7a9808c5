// One row of the benchmark table: a figure for Ostrel and for the baseline measured
// in the same run, their ratio, and the target with whether it was met.
#pragma once

#include <cstddef>
#include <cstdio>

namespace bench {

constexpr std::size_t kCellSize = 64;

// `maxRatio` 0 reports the ratio with no target; `ratio` below 0 is ostrel / baseline.
inline void printRow(const char* figure, double ostrel, double baseline, const char* unit,
                     int decimals, double maxRatio, double givenRatio = -1) {
    char ostrelCell[kCellSize];
    char baselineCell[kCellSize];
    char ratioCell[kCellSize] = "n/a";
    char targetCell[kCellSize] = "report";
    std::snprintf(ostrelCell, sizeof ostrelCell, "%.*f %s", decimals, ostrel, unit);
    std::snprintf(baselineCell, sizeof baselineCell, "%.*f %s", decimals, baseline, unit);
    const bool hasRatio = givenRatio >= 0 || baseline > 0;
    const double ratio = givenRatio >= 0 ? givenRatio : hasRatio ? ostrel / baseline : 0;
    if (hasRatio) std::snprintf(ratioCell, sizeof ratioCell, "%.2f x", ratio);
    if (maxRatio > 0)
        std::snprintf(targetCell, sizeof targetCell, "<= %.2f x: %s", maxRatio,
                      hasRatio && ratio <= maxRatio ? "met" : "missed");
    std::printf("| %s | %s | %s | %s | %s |\n", figure, ostrelCell, baselineCell, ratioCell,
                targetCell);
    std::fflush(stdout);
}

// A figure that should not grow at all (memory from one tick count to a later one).
inline void printGrowthRow(const char* figure, double ostrel, double baseline, const char* unit) {
    std::printf("| %s | %+.0f %s | %+.0f %s | n/a | none: %s |\n", figure, ostrel, unit, baseline,
                unit, ostrel <= 0 ? "met" : "missed");
    std::fflush(stdout);
}

} // namespace bench
