// Spans of seconds as days, hours, minutes and seconds; money floored to the cent
// with the next four digits; whole cigarettes. Only fixed-size stack buffers.
#include "core/figure_format.h"

#include <cmath>

#include "base/print_format.h"

namespace {

constexpr int64_t kSecondsPerDay = 86400;
constexpr int64_t kSecondsPerHour = 3600;
constexpr int64_t kSecondsPerMinute = 60;
constexpr int32_t kInt32Max = 2147483647;

// The largest whole-second spans whose days (or hours) still fit a 32-bit int.
constexpr int64_t kDayLimit = kInt32Max * kSecondsPerDay + (kSecondsPerDay - 1);
constexpr int64_t kHourLimit = kInt32Max * kSecondsPerHour + (kSecondsPerHour - 1);

constexpr std::size_t kPartSize = 48; // "-2147483648 days", "+ -2147483648h-59m-59s"
constexpr int kSubunitLimit = 10000;  // four digits

constexpr double kMoneyStep = 0.01;
constexpr double kMoneySubunit = 0.000001;
constexpr double kCigaretteStep = 1.0;
constexpr double kCigaretteSubunit = 0.0001;

// Truncated toward zero and held within ±limit; NaN gives 0. Both limits are
// exactly representable doubles, so the cast below never leaves the 64-bit range.
int64_t wholeSeconds(double seconds, int64_t limit) {
    if (std::isnan(seconds)) return 0;
    const double bound = static_cast<double>(limit);
    if (seconds >= bound) return limit;
    if (seconds <= -bound) return -limit;
    return static_cast<int64_t>(seconds);
}

SplitSpan splitWhole(int64_t w, int64_t days) {
    SplitSpan span{};
    span.days = static_cast<int32_t>(days);
    w -= days * kSecondsPerDay;
    const int64_t hours = w / kSecondsPerHour;
    w -= hours * kSecondsPerHour;
    const int64_t minutes = w / kSecondsPerMinute;
    w -= minutes * kSecondsPerMinute;
    span.hours = static_cast<int32_t>(hours);
    span.minutes = static_cast<int32_t>(minutes);
    span.secs = static_cast<int32_t>(w);
    return span;
}

} // namespace

SplitSpan splitDuration(double seconds) {
    const int64_t w = wholeSeconds(seconds, kDayLimit);
    return splitWhole(w, w / kSecondsPerDay);
}

SplitSpan splitHours(double seconds) {
    return splitWhole(wholeSeconds(seconds, kHourLimit), 0);
}

void formatDays(char* out, std::size_t size, int32_t days, const Catalogue& words) {
    // A translation's form goes by the number of days whatever its sign; English
    // keeps its "-1 days" (only 1 is singular there).
    unsigned long count = static_cast<unsigned long>(days);
    if (days < 0) count = words.pluralRead ? 0UL - count : 2UL;
    printText(out, size, translatePluralFormat(words, nullptr, "%d day", "%d days", count),
              static_cast<int>(days));
}

void formatRemainder(char* out, std::size_t size, int32_t hours, int32_t minutes, int32_t secs,
                     const Catalogue& words) {
    printText(out, size, translateFormat(words, nullptr, "+ %02dh%02dm%02ds"),
              static_cast<int>(hours), static_cast<int>(minutes), static_cast<int>(secs));
}

void formatDuration(char* out, std::size_t size, double seconds, const Catalogue& words) {
    const SplitSpan span = splitDuration(seconds);
    char days[kPartSize * 4]; // a translation's words and their UTF-8
    char rest[kPartSize * 4];
    formatDays(days, sizeof days, span.days, words);
    formatRemainder(rest, sizeof rest, span.hours, span.minutes, span.secs, words);
    printText(out, size, "%s %s", days, rest);
}

unsigned long pluralCount(double whole) {
    if (!(whole == whole)) return 0; // NaN
    const double size = std::fabs(std::floor(whole));
    constexpr double kLimit = 4294967295.0; // unsigned long holds at least this
    if (size <= kLimit) return static_cast<unsigned long>(size);
    if (!std::isfinite(size)) return 1000000UL;
    return static_cast<unsigned long>(std::fmod(size, 1000000.0)) + 1000000UL;
}

void formatFloored(double value, double step, double subunit, const char* format, char* main,
                   std::size_t mainSize, char* sub, std::size_t subSize) {
    if (!std::isfinite(value)) value = 0.0;
    double floored = std::floor(value / step) * step;
    // Near the top of the double range value / step overflows; such a value has no
    // cents to drop.
    if (!std::isfinite(floored)) floored = value;
    if (floored == 0.0) floored = 0.0; // never "-0.00"
    printText(main, mainSize, format, floored);

    // Only 0 to 9,999 is a cast that cannot overflow, and only these are four digits.
    const double digits = (value - floored) / subunit;
    int n = 0;
    if (digits >= 0.0 && digits < kSubunitLimit) n = static_cast<int>(digits);
    printText(sub, subSize, "%04d", n);
}

void formatMoney(double value, char* main, std::size_t mainSize, char* sub, std::size_t subSize) {
    formatFloored(value, kMoneyStep, kMoneySubunit, "%.02f", main, mainSize, sub, subSize);
}

void formatCigarettes(double value, char* main, std::size_t mainSize, char* sub,
                      std::size_t subSize) {
    formatFloored(value, kCigaretteStep, kCigaretteSubunit, "%.0f", main, mainSize, sub, subSize);
}
