// A profile reset to its defaults at the local time of now: the window side of
// resetToDefaultsAt, which reads the clock of Windows.
#pragma once

#include "core/profile.h"

// Every field to its default; the local time read once becomes the quit time.
void resetToDefaults(Profile& profile);
