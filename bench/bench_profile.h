// The person every refresh benchmark shows: a quitter, the mode whose refresh
// computes all seven spans, quit for about twenty years so every figure has its
// full number of digits.
#pragma once

#include <cstring>

#include "core/profile.h"
#include "tests/support/date_time.h"

namespace bench {

using testing_support::dateTime;

// The defaults (born to smoke on 18 May 1990, 10 a day, 20 a pack at 5.00), quit on
// 1 March 2005.
inline Profile benchProfile() {
    Profile p;
    resetToDefaultsAt(p, dateTime(2005, 3, 1, 14, 5, 9));
    p.smoking = 0;
    std::strncpy(p.name, "Person 001", sizeof p.name - 1);
    return p;
}

} // namespace bench
