// The scenario engine: the seven spans of time and their figures, the selected
// scenario, and the two caption sets.
#pragma once

#include "stats/system_time.h"

struct ScenarioFigures {
    double cigarettes;
    double money;
    double smokingTime; // seconds spent smoking
    double life;        // seconds of life
    double seconds;     // length of the span
};

// Recomputes the instances from the current profile, its rates, the reference
// times and the program clock; the quitter ones only in quitter mode.
void computeScenarios();

// The instance of scenario `index` (1 to 3) in the mode of `smoking`, or nullptr.
ScenarioFigures* scenarioFigures(int smoking, int index);
// Since starting for a smoker (`smoking` nonzero), since quitting otherwise: the span
// of the panel and of the report, whichever scenario is selected.
const ScenarioFigures& runningFigures(int smoking);

// 21 texts: the three radio buttons; for scenarios 1, 2, 3 the five figure
// captions; the three panel captions. scenario_window.h names the controls.
struct CaptionSet {
    const char* radio[3];
    const char* figure[3][5];
    const char* panel[3];
};

extern const CaptionSet smokerCaptions;
extern const CaptionSet quitterCaptions;
