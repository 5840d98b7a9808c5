// The person every refresh benchmark shows: a quitter, the mode whose refresh
// computes all seven spans, quit for about twenty years so every figure has its
// full number of digits.
#pragma once

#include <cstring>

#include "profiles/profile.h"
#include "tests/support/date_time.h"

namespace bench {

using testing_support::dateTime;

inline Profile benchProfile() {
    Profile p{};
    p.startTime = dateTime(1990, 5, 18, 0, 0, 0);
    p.quitTime = dateTime(2005, 3, 1, 14, 5, 9);
    p.smoking = 0;
    p.packPrice = 5.0;
    p.cigarettesPerPack = 20.0;
    p.cigarettesPerDay = 10.0;
    p.reserved1 = 5.0;
    p.reserved2 = 4.0;
    p.reserved3 = 0.4;
    std::strncpy(p.name, "Person 001", sizeof p.name - 1);
    return p;
}

} // namespace bench
