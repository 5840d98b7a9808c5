// The process-wide state of the running program, as one named struct: every use
// reads `app.<piece>`, so a reader sees at once where process-wide state is touched.
// It names no Windows type; the window side's handles are `windowState`
// (desktop/window_state.h). Beside it are the shells that read and write it under the
// names the design gives them (computeScenarios, programNow, insertProfile, ...):
// each is one call of a core function that takes what it reads and returns what it
// computes.
//
// Two things live with their own code instead: the tray menu's rows (tray.h), a
// table of resource ids whose one changing member is the check mark the settings
// copy; and state that one file keeps to itself between its own calls, such as the
// main window's font and icons or the clock's counter source.
#pragma once

#include "core/catalogue.h"
#include "core/languages.h"
#include "core/profile.h"
#include "core/profile_store.h"
#include "core/settings_values.h"
#include "core/program_clock.h"
#include "core/scenario_engine.h"
#include "base/system_time.h"

// Any path Windows can start a program from: 32767 UTF-16 units and the NUL.
constexpr unsigned kProgramPathSize = 32768;

// Each piece says who writes it.
struct AppState {
    // Every profile: start-up loads it; the profile commands and dialog change it.
    ProfileStore profiles;
    // A copy of one record of the store, and its rates: the main window's selection
    // and the profile dialog's Save.
    Profile currentProfile;
    ProfileRates currentRates;
    // As loaded, then as the menu changes them (readSettings, applySettings), and the
    // row of colourSchemeTable in force.
    Settings settings;
    ColourScheme colours;
    // The main window is shown: showMainWindow alone.
    bool windowVisible = false;
    // The profile dialog is open on the main window's behalf: runProfileDialog alone
    // (desktop/profile_commands.cpp), for "Profile.." and "New name".
    bool dialogOpen = false;
    // When the main window was created or last shown from hidden, and that year's
    // first and last second: setReferenceTimes.
    ReferenceTimes referenceTimes{};
    // The program's now: the local time read at start-up, advanced by its stopwatch;
    // started by start-up and showMainWindow, shut down at WM_DESTROY.
    ProgramClock clock;
    // The seven spans and their figures, recomputed whenever the figures are drawn or
    // copied (computeScenarios); the selected scenario (1 to 3; 0 before the first
    // selection) and the instance the figure column shows (selectScenario).
    Scenarios figures{};
    int selectedScenario = 0;
    ScenarioFigures* selectedFigures = nullptr;
    // The language the program speaks (an index of `languages`) and its catalogue,
    // empty for English: useLanguage alone (controls/language.cpp).
    int language = kEnglish;
    Catalogue words;
    // The executable's full path in UTF-16, as Windows gives it: no code page can lose
    // a letter of it. Empty when it could not be read whole. Start-up.
    wchar_t programPath[kProgramPathSize];
};

extern AppState app;

// The store's functions (profile_store.h) on app.profiles.
void insertProfile(const Profile& profile);
void removeProfile(const char* name);
void replaceProfile(const char* oldName, const Profile& profile);
bool containsProfile(const char* name);
Profile* findProfile(const char* name);
Profile* firstProfile();
std::size_t profileCount();

// app.referenceTimes made from `opened` (referenceTimesAt).
void setReferenceTimes(const SYSTEMTIME& opened);

// app.clock's time as a local date-time: what "now" means to the figures and to the
// quit-time clamp alike. The wall clock while the clock has not started.
SYSTEMTIME programNow();

// Recomputes app.figures from the current profile, its rates, the reference times and
// one reading of app.clock (scenariosAt); in smoker mode the quitter ones keep what
// they last held.
void computeScenarios();
// The instance of scenario `index` (1 to 3) in the mode of `smoking`, or nullptr.
ScenarioFigures* scenarioFigures(int smoking, int index);
// Since starting for a smoker (`smoking` nonzero), since quitting otherwise: the span
// of the panel and of the report, whichever scenario is selected.
const ScenarioFigures& runningFigures(int smoking);
