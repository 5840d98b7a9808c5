// Natively, for valgrind's callgrind: the instructions of one refresh tick's own
// work (computeScenarios and the ten figure texts) against ten bare snprintf calls
// that print the same texts from numbers worked out beforehand. Each loop is its own
// function, so that callgrind counts only one of them:
//   valgrind --tool=callgrind --collect-atstart=no --toggle-collect='countRefreshTicks*'
//   valgrind --tool=callgrind --collect-atstart=no --toggle-collect='countSnprintfTicks*'
// The argument is the number of ticks (10,000 by default).
#include <cstdio>
#include <cstdlib>

#include "bench/bench_profile.h"
#include "core/profile.h"
#include "state/app_state.h"
#include "core/figure_format.h"
#include "core/figure_texts.h"
#include "core/program_clock.h"
#include "core/scenario_engine.h"

namespace {

constexpr int kDefaultTicks = 10000;

// The numbers of the ten texts, as the refresh works them out.
struct TextNumbers {
    SplitSpan running;
    SplitSpan app.figures.perDay;
    SplitSpan life;
    double money;
    int moneyDigits;
    double cigarettes;
    SplitSpan smokingTime;
};

FigureTexts texts; // outside the loops, so no call can be dropped as unused
TextNumbers numbers;

} // namespace

__attribute__((noinline)) void countRefreshTicks(int ticks) {
    for (int tick = 0; tick < ticks; ++tick) {
        computeScenarios();
        const ScenarioFigures& running = runningFigures(app.currentProfile.smoking);
        makeFigureTexts(texts, running, app.figures.perDay, *app.selectedFigures);
    }
}

__attribute__((noinline)) void countSnprintfTicks(int ticks) {
    const TextNumbers& n = numbers;
    for (int tick = 0; tick < ticks; ++tick) {
        snprintf(texts.text[kRunningDaysText], kWindowTextSize, "%d days", n.running.days);
        snprintf(texts.text[kRunningDetailText], kWindowTextSize, "+ %02dh%02dm%02ds",
                 n.running.hours, n.running.minutes, n.running.secs);
        snprintf(texts.text[kPerDayText], kWindowTextSize, "%01dh %02dmin", n.perDay.hours,
                 n.perDay.minutes);
        snprintf(texts.text[kLifeDaysText], kWindowTextSize, "%d days", n.life.days);
        snprintf(texts.text[kLifeDetailText], kWindowTextSize, "+ %02dh%02dm%02ds", n.life.hours,
                 n.life.minutes, n.life.secs);
        snprintf(texts.text[kMoneyText], kWindowTextSize, "%.02f", n.money);
        snprintf(texts.text[kMoneyDetailText], kWindowTextSize, "(%04d)", n.moneyDigits);
        snprintf(texts.text[kCigarettesText], kWindowTextSize, "%.0f", n.cigarettes);
        snprintf(texts.text[kSmokingDaysText], kWindowTextSize, "%d days", n.smokingTime.days);
        snprintf(texts.text[kSmokingDetailText], kWindowTextSize, "+ %02dh%02dm%02ds",
                 n.smokingTime.hours, n.smokingTime.minutes, n.smokingTime.secs);
    }
}

int main(int argc, char** argv) {
    const int ticks = argc > 1 ? std::atoi(argv[1]) : kDefaultTicks;
    const SYSTEMTIME opened = bench::dateTime(2026, 6, 15, 12, 0, 0);
    app.currentProfile = bench::benchProfile();
    computeRates(app.currentProfile, app.currentRates);
    setReferenceTimes(opened);
    app.clock.startAt(opened);
    app.selectedFigures = scenarioFigures(app.currentProfile.smoking, 1);

    // One tick's numbers for the bare calls: the same texts, with nothing to work out.
    computeScenarios();
    const ScenarioFigures& shown = *app.selectedFigures;
    numbers.running = splitDuration(app.figures.sinceQuit.seconds);
    numbers.perDay = splitHours(app.figures.perDay.life);
    numbers.life = splitDuration(shown.life);
    numbers.money = static_cast<long long>(shown.money * 100) / 100.0;
    numbers.moneyDigits = static_cast<int>((shown.money - numbers.money) / 0.000001) % 10000;
    numbers.cigarettes = static_cast<double>(static_cast<long long>(shown.cigarettes));
    numbers.smokingTime = splitDuration(shown.smokingTime);

    countRefreshTicks(ticks);
    countSnprintfTicks(ticks);
    printf("%d ticks; last texts: %s %s, %s %s\n", ticks, texts.text[kRunningDaysText],
           texts.text[kRunningDetailText], texts.text[kMoneyText], texts.text[kCigarettesText]);
    app.clock.shutdown();
    return 0;
}
