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

// 21 texts: radio buttons 1100-1102; for scenarios 1, 2, 3 the captions of 1026,
// 1030, 1036, 1037, 1038; the panel captions of 1045, 1048, 1050.
struct CaptionSet {
    const char* radio[3];
    const char* figure[3][5];
    const char* panel[3];
};

extern const CaptionSet smokerCaptions;
extern const CaptionSet quitterCaptions;

// Control ids the captions go to, in the order of the set.
extern const int radioCaptionIds[3];
extern const int figureCaptionIds[5];
extern const int panelCaptionIds[3];

#ifdef _WIN32
// The window side, writing into the main window.
void resetScenario(HWND window);
void selectScenario(HWND window, int index);
void applyCaptions(HWND window);
#endif
