// Figures to text: spans split into days, hours, minutes and seconds, money floored
// to the cent with its next four digits, whole cigarettes. No Windows calls.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr std::size_t kWindowTextSize = 1024; // every window text
constexpr std::size_t kReportPieceSize = 1000; // every piece of the report

struct SplitSpan {
    int32_t days;
    int32_t hours;
    int32_t minutes;
    int32_t secs;
};

// Each part truncated toward zero, with its sign. Spans beyond the 32-bit range of
// days, and NaN, give defined results (see the implementation).
SplitSpan splitDuration(double seconds);
SplitSpan splitHours(double seconds); // days stay 0, hours may exceed 23

// "1 day" or "%d days".
void formatDays(char* out, std::size_t size, int32_t days);
// "+ %02dh%02dm%02ds"
void formatRemainder(char* out, std::size_t size, int32_t hours, int32_t minutes, int32_t secs);
// formatDays, a blank, formatRemainder: "3 days + 04h05m06s".
void formatDuration(char* out, std::size_t size, double seconds);

// floor(value / step) * step printed with `format` into `main`; the next digits
// ((value - floored) / subunit, truncated, 0 from 10,000 up) as "%04d" into `sub`.
void formatFloored(double value, double step, double subunit, const char* format, char* main,
                   std::size_t mainSize, char* sub, std::size_t subSize);
