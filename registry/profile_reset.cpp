// A profile reset to its defaults at the local time of now.
#include "registry/profile_reset.h"

#include <windows.h>

void resetToDefaults(Profile& profile) {
    SYSTEMTIME localNow;
    GetLocalTime(&localNow);
    resetToDefaultsAt(profile, localNow);
}
