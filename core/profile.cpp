// Defaults of a profile record and its per-second rates.
#include "core/profile.h"

#include <cmath>
#include <cstring>

namespace {

// The double nearest to 1/86400: the rates multiply by it rather than divide.
constexpr double kPerSecondOfDay = 1.1574074074074073e-05;
constexpr double kSmokingSecondsPerCigarette = 300.0;
constexpr double kLifeSecondsPerCigarette = 660.0;

constexpr ProfileRates kNoRates{0.0, 0.0, 0.0, 0.0};

bool allFinite(const ProfileRates& r) {
    return std::isfinite(r.cigarettesPerSecond) && std::isfinite(r.moneyPerSecond) &&
           std::isfinite(r.smokingTimePerSecond) && std::isfinite(r.lifePerSecond);
}

} // namespace

void resetToDefaultsAt(Profile& profile, const SYSTEMTIME& now) {
    std::memset(&profile, 0, sizeof profile);
    profile.startTime.wYear = 1990;
    profile.startTime.wMonth = 5;
    profile.startTime.wDay = 18;
    profile.quitTime = now;
    profile.smoking = 1;
    profile.packPrice = 5.0;
    profile.cigarettesPerPack = 20.0;
    profile.cigarettesPerDay = 10.0;
    profile.reserved1 = 5.0;
    profile.reserved2 = 4.0;
    profile.reserved3 = 0.4;
}

void computeRates(const Profile& profile, ProfileRates& rates) {
    const double perDay = profile.cigarettesPerDay;
    const double perPack = profile.cigarettesPerPack;
    const double price = profile.packPrice;
    // Only a hand-edited registry value can hold such numbers.
    if (!std::isfinite(perDay) || !std::isfinite(price) || !std::isfinite(perPack) ||
        !(perPack > 0.0)) {
        rates = kNoRates;
        return;
    }
    const double packsPerSecond = perDay / perPack * kPerSecondOfDay;
    rates.cigarettesPerSecond = packsPerSecond * perPack;
    rates.moneyPerSecond = packsPerSecond * price;
    rates.smokingTimePerSecond = rates.cigarettesPerSecond * kSmokingSecondsPerCigarette;
    rates.lifePerSecond = kLifeSecondsPerCigarette * rates.cigarettesPerSecond;
    if (!allFinite(rates)) rates = kNoRates; // huge stored numbers that overflow
}
