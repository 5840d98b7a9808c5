// One person's record of the smoking habit, its defaults, and the per-second rates
// every figure is multiplied out from.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/name_text.h"
#include "base/system_time.h"

// 99 characters of up to four bytes each (UTF-8) and the NUL.
constexpr std::size_t kProfileNameSize = kMaxNameCharacters * 4 + 1;

struct Profile {
    SYSTEMTIME startTime;
    SYSTEMTIME quitTime;
    int32_t smoking; // 1 still smoking, 0 quit
    double packPrice;
    double cigarettesPerPack;
    double cigarettesPerDay;
    double reserved1;
    double reserved2;
    double reserved3;
    char name[kProfileNameSize];
};

struct ProfileRates {
    double cigarettesPerSecond;
    double moneyPerSecond;
    double smokingTimePerSecond; // 300 s of smoking per cigarette
    double lifePerSecond;        // 660 s of life per cigarette
};

// Every field to its default; `now` becomes the quit time.
void resetToDefaultsAt(Profile& profile, const SYSTEMTIME& now);

// The four rates of a profile. A record that no dialog can produce (a pack count of
// zero or below, a count or price that is not a finite number) gets rates of zero,
// so no figure of it can become infinite or NaN.
void computeRates(const Profile& profile, ProfileRates& rates);
