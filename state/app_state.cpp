// Process-wide state of the running program.
#include "state/app_state.h"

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
wchar_t programPath[kProgramPathSize];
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

void insertProfile(const Profile& profile) {
    insertProfile(profileStore, profile);
}

void removeProfile(const char* name) {
    removeProfile(profileStore, name);
}

void replaceProfile(const char* oldName, const Profile& profile) {
    replaceProfile(profileStore, oldName, profile);
}

bool containsProfile(const char* name) {
    return containsProfile(profileStore, name);
}

Profile* findProfile(const char* name) {
    return findProfile(profileStore, name);
}

Profile* firstProfile() {
    return firstProfile(profileStore);
}

std::size_t profileCount() {
    return profileStore.size();
}

void setReferenceTimes(const SYSTEMTIME& opened) {
    const ReferenceTimes times = referenceTimesAt(opened);
    windowOpenTime = times.windowOpen;
    yearStart = times.yearStart;
    yearEnd = times.yearEnd;
}

SYSTEMTIME programNow() {
    return clockTime(programClock);
}

double secondsSince(const SYSTEMTIME& time) {
    return secondsFrom(time, programClock.now());
}

namespace {

// The three reference times as scenariosAt takes them.
ReferenceTimes referenceTimes() {
    return ReferenceTimes{windowOpenTime, yearStart, yearEnd};
}

ScenarioFigures* const smokerScenarios[3] = {&sinceStart, &sinceMonthAgo, &sinceNewYear};
ScenarioFigures* const quitterScenarios[3] = {&sinceQuit, &nextWeek, &untilYearEnd};

} // namespace

void computeScenarios() {
    const Scenarios now =
        scenariosAt(currentProfile, currentRates, referenceTimes(), programClock.now());
    sinceStart = now.sinceStart;
    sinceMonthAgo = now.sinceMonthAgo;
    sinceNewYear = now.sinceNewYear;
    perDay = now.perDay;
    if (currentProfile.smoking != 0) return; // smoker mode: the quitter figures keep what they held
    sinceQuit = now.sinceQuit;
    nextWeek = now.nextWeek;
    untilYearEnd = now.untilYearEnd;
}

ScenarioFigures* scenarioFigures(int smoking, int index) {
    if (index < 1 || index > 3) return nullptr;
    return (smoking != 0 ? smokerScenarios : quitterScenarios)[index - 1];
}

const ScenarioFigures& runningFigures(int smoking) {
    return smoking != 0 ? sinceStart : sinceQuit;
}
