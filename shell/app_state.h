// Process-wide state owned by the main window and read by the statistics and the
// dialogs: the current profile and its rates, the two flags, the reference times,
// and what start-up keeps (program path, instance handle).
#pragma once

#include "profiles/profile.h"
#include "stats/system_time.h"

constexpr unsigned kProgramPathSize = 260; // MAX_PATH

extern Profile currentProfile; // a copy of one record of the store
extern ProfileRates currentRates;

extern bool windowVisible; // the main window is shown
extern bool dialogOpen;    // the profile dialog is open on the main window's behalf

// Captured once when the main window is created, never renewed while the program runs.
extern SYSTEMTIME windowOpenTime;
extern SYSTEMTIME yearStart; // 1 January 00:00:00 of that year
extern SYSTEMTIME yearEnd;   // 31 December 23:59:59 of that year

// windowOpenTime = opened; yearStart and yearEnd made from it (day of week and
// milliseconds kept as captured).
void setReferenceTimes(const SYSTEMTIME& opened);

extern char programPath[kProgramPathSize]; // full path of the executable
