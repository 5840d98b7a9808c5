// Figures to text: spans split into days, hours, minutes and seconds, money floored
// to the cent with its next four digits, whole cigarettes. No Windows calls.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/catalogue.h"

constexpr std::size_t kWindowTextSize = 1024;  // every window text
constexpr std::size_t kReportPieceSize = 1000; // every piece of the report

struct SplitSpan {
    int32_t days;
    int32_t hours;
    int32_t minutes;
    int32_t secs;
};

// Each part truncated toward zero, with its sign. NaN gives all parts 0; a span
// whose days (for splitHours: hours) do not fit 32 bits, infinities included, is
// held at the largest that do: 2147483647 days + 23h59m59s, or its negative.
SplitSpan splitDuration(double seconds);
SplitSpan splitHours(double seconds); // days stay 0, hours may exceed 23

// The texts below are English unless `words` holds another language's catalogue.
// "1 day" or "%d days", the form of the count's plural.
void formatDays(char* out, std::size_t size, int32_t days,
                const Catalogue& words = englishCatalogue);
// "+ %02dh%02dm%02ds"
void formatRemainder(char* out, std::size_t size, int32_t hours, int32_t minutes, int32_t secs,
                     const Catalogue& words = englishCatalogue);
// formatDays, a blank, formatRemainder: "3 days + 04h05m06s".
void formatDuration(char* out, std::size_t size, double seconds,
                    const Catalogue& words = englishCatalogue);

// The count a plural form is chosen by for a whole number shown: its size, and a
// size past the range of unsigned long by the last six digits (kept at least six
// digits long, so a rule reads the same ending). NaN counts as 0.
unsigned long pluralCount(double whole);

// floor(value / step) * step printed with `format` into `main`; the next digits
// ((value - floored) / subunit, truncated, 0 unless within 0 to 9,999) as "%04d"
// into `sub`. Negative values floor toward minus infinity (-1.234567: -1.24 and
// 5433). NaN and infinities count as 0; a value too large to divide by `step`
// prints as it is, with "0000". A zero never prints with a minus sign.
void formatFloored(double value, double step, double subunit, const char* format, char* main,
                   std::size_t mainSize, char* sub, std::size_t subSize);
// The two uses, in the window and in the report alike. Money: floored to the cent
// ("%.02f"), its next digits counted in millionths. Cigarettes: floored to a whole
// one ("%.0f"), the next digits in ten-thousandths.
void formatMoney(double value, char* main, std::size_t mainSize, char* sub, std::size_t subSize);
void formatCigarettes(double value, char* main, std::size_t mainSize, char* sub,
                      std::size_t subSize);
