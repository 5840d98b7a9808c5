// The seven spans of time and their figures, multiplied out from a profile's rates,
// and the caption texts of the two modes.
#include "core/scenario_engine.h"

#include "core/program_clock.h"

namespace {

// A month is counted as a fixed 30 days, whatever the calendar month, so the month-ago span is
// always the window's own span plus 2,592,000 seconds.
constexpr double kMonthSeconds = 2592000.0; // 30 days
constexpr double kDaySeconds = 86400.0;
constexpr double kWeekSeconds = 604800.0;

ScenarioFigures figuresOf(double seconds, const ProfileRates& rates) {
    return ScenarioFigures{seconds * rates.cigarettesPerSecond, seconds * rates.moneyPerSecond,
                           seconds * rates.smokingTimePerSecond, seconds * rates.lifePerSecond,
                           seconds};
}

// Zero or a negative span gives 0. A NaN also gives 0, because every comparison with it is false.
double notNegative(double seconds) {
    return seconds > 0.0 ? seconds : 0.0;
}

} // namespace

// All three start as copies of `opened`, so they keep its year. Only the month, day and
// time-of-day fields are overwritten.
ReferenceTimes referenceTimesAt(const SYSTEMTIME& opened) {
    ReferenceTimes times{opened, opened, opened};
    times.yearStart.wMonth = 1;
    times.yearStart.wDay = 1;
    times.yearStart.wHour = 0;
    times.yearStart.wMinute = 0;
    times.yearStart.wSecond = 0;
    times.yearEnd.wMonth = 12;
    times.yearEnd.wDay = 31;
    times.yearEnd.wHour = 23;
    times.yearEnd.wMinute = 59;
    times.yearEnd.wSecond = 59;
    return times;
}

Scenarios scenariosAt(const Profile& profile, const ProfileRates& rates,
                      const ReferenceTimes& times, uint64_t now) {
    // The value-initialisation zeroes all seven spans, so the smoker-mode return below leaves the
    // three quitter spans at zero.
    Scenarios result{};
    result.sinceStart = figuresOf(secondsFrom(profile.startTime, now), rates);
    // The span from when the window was opened to now, plus 30 days. A window opened 10 minutes
    // ago gives 600 + 2,592,000 = 2,592,600 seconds.
    result.sinceMonthAgo = figuresOf(secondsFrom(times.windowOpen, now) + kMonthSeconds, rates);
    // This span is not clamped: it is measured from the first second of the year the window was
    // opened in.
    result.sinceNewYear = figuresOf(secondsFrom(times.yearStart, now), rates);
    result.perDay = figuresOf(kDaySeconds, rates);
    if (profile.smoking != 0) return result;
    // A quit time ahead of the clock (entered as now before the wall clock was set
    // back) counts as now: no figure is ever negative. See docs/design.md.
    const double quitSpan = notNegative(secondsFrom(profile.quitTime, now));
    result.sinceQuit = figuresOf(quitSpan, rates);
    // The quit span plus one week. Quit two days ago gives 172,800 + 604,800 = 777,600 seconds.
    result.nextWeek = figuresOf(quitSpan + kWeekSeconds, rates);
    // Measured from the quit time to the reference year's last second, not from now. A quit time
    // after that second is clamped to 0.
    result.untilYearEnd =
        figuresOf(notNegative(secondsBetween(profile.quitTime, times.yearEnd)), rates);
    return result;
}

// The texts are in CaptionSet's order: the three radio buttons, then five figure captions for each
// scenario, then the three panels.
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
