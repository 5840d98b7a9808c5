// The scenario engine: the seven spans of time and their figures at a given moment,
// and the two caption sets. It reads no process-wide state: the program's instances,
// the selected one and computeScenarios() over them are in state/app_state.h.
#pragma once

#include <cstdint>

#include "core/profile.h"
#include "base/system_time.h"

struct ScenarioFigures {
    double cigarettes;
    double money;
    double smokingTime; // seconds spent smoking
    double life;        // seconds of life
    double seconds;     // length of the span
};

// The moments the spans are measured from: when the window was (last) shown, and
// that year's first and last second.
struct ReferenceTimes {
    SYSTEMTIME windowOpen;
    SYSTEMTIME yearStart; // 1 January 00:00:00 of that year
    SYSTEMTIME yearEnd;   // 31 December 23:59:59 of that year
};

// The reference times of a window shown at `opened` (day of week and milliseconds
// kept as given).
ReferenceTimes referenceTimesAt(const SYSTEMTIME& opened);

// The figures of the seven spans.
struct Scenarios {
    ScenarioFigures sinceStart;    // smoker 1
    ScenarioFigures sinceMonthAgo; // smoker 2
    ScenarioFigures sinceNewYear;  // smoker 3
    ScenarioFigures perDay;        // both modes: one day
    ScenarioFigures sinceQuit;     // quitter 1
    ScenarioFigures nextWeek;      // quitter 2
    ScenarioFigures untilYearEnd;  // quitter 3
};

// The figures of `profile` with its `rates` at the tick count `now`, every span that
// ends now measured to that one reading. The quitter spans are computed only in
// quitter mode (`profile.smoking` 0) and are zero otherwise.
Scenarios scenariosAt(const Profile& profile, const ProfileRates& rates,
                      const ReferenceTimes& times, uint64_t now);

// 21 texts: the three radio buttons; for scenarios 1, 2, 3 the five figure
// captions; the three panel captions. scenario_window.h names the controls.
struct CaptionSet {
    const char* radio[3];
    const char* figure[3][5];
    const char* panel[3];
};

extern const CaptionSet smokerCaptions;
extern const CaptionSet quitterCaptions;
