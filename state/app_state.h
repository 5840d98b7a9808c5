// The process-wide state of the running program: the profile store, the current
// profile and its rates, the settings in force and their colours, the main
// window's two flags, the reference times, the program's path, the program clock,
// the scenarios' figures with the one selected, and the window side's handles.
// It names no Windows type: the handles' struct is complete in shell/window_state.h.
// Beside the state are the shells that read and write it under the names the
// design gives them (computeScenarios, secondsSince, programNow, ...): each is one
// call of a core function that takes what it reads and returns what it computes.
//
// Two things live with their own code instead: the tray menu's rows (tray.h), a
// table of resource ids whose one changing member is the check mark the settings
// copy; and state that one file keeps to itself between its own calls, such as the
// main window's font and icons or the clock's counter source.
#pragma once

#include "profiles/profile.h"
#include "profiles/profile_store.h"
#include "profiles/settings_values.h"
#include "stats/program_clock.h"
#include "stats/scenario_engine.h"
#include "stats/system_time.h"

// Any path Windows can start a program from: 32767 UTF-16 units and the NUL.
constexpr unsigned kProgramPathSize = 32768;

// Every profile, empty before start-up loads it.
extern ProfileStore profileStore;
// The store's functions (profile_store.h) on profileStore.
void insertProfile(const Profile& profile);
void removeProfile(const char* name);
void replaceProfile(const char* oldName, const Profile& profile);
bool containsProfile(const char* name);
Profile* findProfile(const char* name);
Profile* firstProfile();
std::size_t profileCount();

extern Profile currentProfile; // a copy of one record of the store
extern ProfileRates currentRates;

extern Settings settings;           // as loaded, then as the menu changes them
extern ColourScheme currentColours; // the row of colourSchemeTable in force

extern bool windowVisible; // the main window is shown
extern bool dialogOpen;    // the profile dialog is open on the main window's behalf

// Set when the main window is created and whenever it is shown from hidden.
extern SYSTEMTIME windowOpenTime;
extern SYSTEMTIME yearStart; // 1 January 00:00:00 of that year
extern SYSTEMTIME yearEnd;   // 31 December 23:59:59 of that year

// windowOpenTime = opened; yearStart and yearEnd made from it (referenceTimesAt).
void setReferenceTimes(const SYSTEMTIME& opened);

// The executable's full path in UTF-16, as Windows gives it: no code page can lose a
// letter of it. Empty when it could not be read whole.
extern wchar_t programPath[kProgramPathSize];

// The program's now: the local time read at start-up, advanced by its stopwatch.
extern ProgramClock programClock;
// programClock's time as a local date-time: what "now" means to the figures and to
// the quit-time clamp alike. The wall clock while the clock has not started.
SYSTEMTIME programNow();
// Seconds from `time` to programClock's now.
double secondsSince(const SYSTEMTIME& time);

// The seven spans and their figures, recomputed whenever the figures are drawn or
// copied.
extern ScenarioFigures sinceStart;    // smoker 1
extern ScenarioFigures sinceMonthAgo; // smoker 2
extern ScenarioFigures sinceNewYear;  // smoker 3
extern ScenarioFigures perDay;        // both modes: one day
extern ScenarioFigures sinceQuit;     // quitter 1
extern ScenarioFigures nextWeek;      // quitter 2
extern ScenarioFigures untilYearEnd;  // quitter 3

extern int selectedScenario;             // 1 to 3; 0 before the first selection
extern ScenarioFigures* selectedFigures; // the instance the figure column shows

// Recomputes the seven from currentProfile, currentRates, the reference times and
// one reading of programClock (scenariosAt); in smoker mode the quitter ones keep
// what they last held.
void computeScenarios();
// The instance of scenario `index` (1 to 3) in the mode of `smoking`, or nullptr.
ScenarioFigures* scenarioFigures(int smoking, int index);
// Since starting for a smoker (`smoking` nonzero), since quitting otherwise: the span
// of the panel and of the report, whichever scenario is selected.
const ScenarioFigures& runningFigures(int smoking);

// The program's instance, the registered show request, the refresh timer and the
// tray icon (shell/window_state.h).
struct WindowState;
extern WindowState windowState;
