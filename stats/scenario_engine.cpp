// The seven spans of time and their figures, multiplied out from the current
// profile's rates, and the caption texts of the two modes.
#include "stats/scenario_engine.h"

#include "shell/app_state.h"
#include "stats/program_clock.h"

namespace {

constexpr double kMonthSeconds = 2592000.0; // 30 days
constexpr double kDaySeconds = 86400.0;
constexpr double kWeekSeconds = 604800.0;

ScenarioFigures* const smokerScenarios[3] = {&sinceStart, &sinceMonthAgo, &sinceNewYear};
ScenarioFigures* const quitterScenarios[3] = {&sinceQuit, &nextWeek, &untilYearEnd};

void fill(ScenarioFigures& figures, double seconds, const ProfileRates& rates) {
    figures.cigarettes = seconds * rates.cigarettesPerSecond;
    figures.money = seconds * rates.moneyPerSecond;
    figures.smokingTime = seconds * rates.smokingTimePerSecond;
    figures.life = seconds * rates.lifePerSecond;
    figures.seconds = seconds;
}

} // namespace

// Each secondsSince reads the clock afresh; the order of the readings is part of
// what the figures mean (nextWeek reuses the reading of sinceQuit).
void computeScenarios() {
    const Profile& profile = currentProfile;
    const ProfileRates& rates = currentRates;
    fill(sinceStart, secondsSince(profile.startTime), rates);
    fill(sinceMonthAgo, secondsSince(windowOpenTime) + kMonthSeconds, rates);
    fill(sinceNewYear, secondsSince(yearStart), rates);
    fill(perDay, kDaySeconds, rates);
    if (profile.smoking != 0) return; // smoker mode: the quitter figures keep what they last held
    // A quit time ahead of the clock (entered as now before the wall clock was set
    // back) counts as now: no figure is ever negative. See docs/design.md.
    const double sinceQuitTime = secondsSince(profile.quitTime);
    const double quitSpan = sinceQuitTime > 0.0 ? sinceQuitTime : 0.0;
    fill(sinceQuit, quitSpan, rates);
    fill(nextWeek, quitSpan + kWeekSeconds, rates);
    const double toYearEnd = secondsBetween(profile.quitTime, yearEnd);
    fill(untilYearEnd, toYearEnd > 0.0 ? toYearEnd : 0.0, rates);
}

ScenarioFigures* scenarioFigures(int smoking, int index) {
    if (index < 1 || index > 3) return nullptr;
    return (smoking != 0 ? smokerScenarios : quitterScenarios)[index - 1];
}

const ScenarioFigures& runningFigures(int smoking) {
    return smoking != 0 ? sinceStart : sinceQuit;
}

const CaptionSet smokerCaptions = {
    {"Since you started smoking ...", "If you'd quit a month ago ...",
     "If you'd quit\non last New Year's Day ..."},
    {
        {"...you've shortened your life by", "You've spent on smoking", "You've smoked",
         "cigarettes. It's taken", "of your precious time..."},
        {"...you'd prolonged your life by", "You'd have saved", "You wouldn't have smoked",
         "cigarettes, so for", "you'd have been able to do something else!"},
        {"...your life would be longer by", "You'd have saved", "You wouldn't have smoked",
         "fags, which means that you'd have gained", "without inhaling this poison!"},
    },
    {"You've been smoking for", "Each day of smoking\nmakes your life", "shorter."},
};

const CaptionSet quitterCaptions = {
    {"Since you stopped smoking ...", "If you keep going\nfor another week ...",
     "If you manage not to smoke\ntill the end of the year"},
    {
        {"...you've prolonged your life by", "You've saved", "You haven't smoked",
         "cigarettes, so you've gained", "for doing something else..."},
        {"...your life will be longer by", "Your savings will increase to", "You won't have smoked",
         "fags, which means that for", "you'll be doing something better."},
        {"...you'll prolong your life by", "You'll save", "You won't have smoked",
         "cigarettes, so you'll save", "of your precious time."},
    },
    {"You've been quit for", "Every day without\nsmoking saves you", "of your life."},
};
