// The machine's own counters behind the stopwatch: the performance counter and the
// multimedia timer on Windows, the steady clock natively. ProgramClock::start, which
// reads the local time, lives beside them.
#pragma once

#include "stats/program_clock.h"

// The counters the stopwatch reads until a test puts in its own.
const ClockSource* defaultClockSource();
