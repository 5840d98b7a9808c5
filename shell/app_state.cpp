// Process-wide state of the running program.
#include "shell/app_state.h"

// Defines the running program's shared state in one place, all starting empty or zero until
// start-up and the main window fill them, and setReferenceTimes turns the window's opening time
// into that year's first and last second.
ProfileStore profileStore;
Profile currentProfile;
ProfileRates currentRates;
Settings settings;
ColourScheme currentColours;
bool windowVisible = false;
bool dialogOpen = false;
SYSTEMTIME windowOpenTime;
SYSTEMTIME yearStart;
SYSTEMTIME yearEnd;
char programPath[kProgramPathSize];
ProgramClock programClock;
ScenarioFigures sinceStart;
ScenarioFigures sinceMonthAgo;
ScenarioFigures sinceNewYear;
ScenarioFigures perDay;
ScenarioFigures sinceQuit;
ScenarioFigures nextWeek;
ScenarioFigures untilYearEnd;
int selectedScenario = 0;
ScenarioFigures* selectedFigures = nullptr;

// Only month, day, hour, minute and second are overwritten, so both bounds keep the year of
// `opened`; a window opened in March gets 1 January 00:00:00 and 31 December 23:59:59 of that same
// year.
void setReferenceTimes(const SYSTEMTIME& opened) {
    windowOpenTime = opened;
    yearStart = opened;
    yearStart.wMonth = 1;
    yearStart.wDay = 1;
    yearStart.wHour = 0;
    yearStart.wMinute = 0;
    yearStart.wSecond = 0;
    yearEnd = opened;
    yearEnd.wMonth = 12;
    yearEnd.wDay = 31;
    yearEnd.wHour = 23;
    yearEnd.wMinute = 59;
    yearEnd.wSecond = 59;
}
