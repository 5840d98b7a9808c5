// The ten figure texts of the main window: spans split into days and the rest,
// life per day in whole minutes, money floored to the cent, whole cigarettes.
#include "core/figure_texts.h"

#include <cmath>

#include "base/print_format.h"

namespace {

constexpr std::size_t kSubUnitSize = 16; // "%04d" of a number below 10,000

// Whole days into one text, hours, minutes and seconds into the next.
void spanTexts(FigureTexts& texts, int daysText, double seconds, const Catalogue& words) {
    const SplitSpan span = splitDuration(seconds);
    formatDays(texts.text[daysText], kWindowTextSize, span.days, words);
    formatRemainder(texts.text[daysText + 1], kWindowTextSize, span.hours, span.minutes, span.secs,
                    words);
}

} // namespace

void makeFigureTexts(FigureTexts& texts, const ScenarioFigures& running, const ScenarioFigures& day,
                     const ScenarioFigures& shown, const Catalogue& words) {
    spanTexts(texts, kRunningDaysText, running.seconds, words);

    // A day of the habit costs whole seconds (11 minutes a cigarette), but the
    // per-second rate carries a rounding error: 20 a day come to 13,199.999999999998 s,
    // which would read 3h 39min. Rounded to the second it reads 3h 40min.
    // See docs/design.md, rounding of the per-day figure.
    const SplitSpan perDaySpan = splitHours(std::round(day.life));
    printText(texts.text[kPerDayText], kWindowTextSize,
              translateFormat(words, nullptr, "%01dh %02dmin"), static_cast<int>(perDaySpan.hours),
              static_cast<int>(perDaySpan.minutes));

    spanTexts(texts, kLifeDaysText, shown.life, words);

    char subUnit[kSubUnitSize];
    formatMoney(shown.money, texts.text[kMoneyText], kWindowTextSize, subUnit, sizeof subUnit);
    printText(texts.text[kMoneyDetailText], kWindowTextSize, "(%s)", subUnit);

    formatCigarettes(shown.cigarettes, texts.text[kCigarettesText], kWindowTextSize, subUnit,
                     sizeof subUnit);

    spanTexts(texts, kSmokingDaysText, shown.smokingTime, words);
}
