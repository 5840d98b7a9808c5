// Process-wide state of the running program.
#include "state/app_state.h"

// The single instance of the program's state; every wrapper below reads or writes one of its
// members.
AppState app;

void insertProfile(const Profile& profile) {
    insertProfile(app.profiles, profile);
}

void removeProfile(const char* name) {
    removeProfile(app.profiles, name);
}

void replaceProfile(const char* oldName, const Profile& profile) {
    replaceProfile(app.profiles, oldName, profile);
}

bool containsProfile(const char* name) {
    return containsProfile(app.profiles, name);
}

Profile* findProfile(const char* name) {
    return findProfile(app.profiles, name);
}

Profile* firstProfile() {
    return firstProfile(app.profiles);
}

std::size_t profileCount() {
    return app.profiles.size();
}

void setReferenceTimes(const SYSTEMTIME& opened) {
    app.referenceTimes = referenceTimesAt(opened);
}

SYSTEMTIME programNow() {
    return clockTime(app.clock);
}

void computeScenarios() {
    Scenarios now =
        scenariosAt(app.currentProfile, app.currentRates, app.referenceTimes, app.clock.now());
    if (app.currentProfile.smoking != 0) {
        // Smoker mode: the quitter figures, which scenariosAt leaves at zero, keep what
        // they held.
        now.sinceQuit = app.figures.sinceQuit;
        now.nextWeek = app.figures.nextWeek;
        now.untilYearEnd = app.figures.untilYearEnd;
    }
    // The struct is assigned in place, so pointers into app.figures, such as those scenarioFigures
    // returns, keep naming the same member and see the new values.
    app.figures = now;
}

// Example: smoking 0 and index 2 give &f.nextWeek, while smoking 1 and index 2 give
// &f.sinceMonthAgo. Index 0 or 4 gives nullptr.
ScenarioFigures* scenarioFigures(int smoking, int index) {
    if (index < 1 || index > 3) return nullptr;
    Scenarios& f = app.figures;
    ScenarioFigures* const smoker[3] = {&f.sinceStart, &f.sinceMonthAgo, &f.sinceNewYear};
    ScenarioFigures* const quitter[3] = {&f.sinceQuit, &f.nextWeek, &f.untilYearEnd};
    return (smoking != 0 ? smoker : quitter)[index - 1];
}

// The reference points into app.figures, so it reflects each later computeScenarios without being
// fetched again.
const ScenarioFigures& runningFigures(int smoking) {
    return smoking != 0 ? app.figures.sinceStart : app.figures.sinceQuit;
}
