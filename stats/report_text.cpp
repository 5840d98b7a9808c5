// The summary's four lines in the wording of the profile's mode.
#include "stats/report_text.h"

#include <cstdio>

#include "stats/figure_format.h"

namespace {

// Span, cigarettes, life, money.
constexpr const char* kSmokerTemplate = "I've been smoking for %s.\n"
                                        "I've smoked %s cigarettes.\n"
                                        "I've shortened my life by %s.\n"
                                        "I've spent on smoking %s.\n";
// Takes the same four pieces in the same order as the smoker template, so a single snprintf fills
// either one.
constexpr const char* kQuitterTemplate = "I've been quit for %s.\n"
                                         "Cigarettes not smoked: %s.\n"
                                         "Life saved: %s.\n"
                                         "Money saved: %s.\n";

} // namespace

// Fills the four summary lines from one set of figures: the span and the life as day-and-time
// texts, the cigarettes as a floored whole count, and moneyText placed as the caller formatted it;
// snprintf cuts the result to `size`.
void composeReportText(char* output, std::size_t size, int smoking, const ScenarioFigures& figures,
                       const char* moneyText) {
    char span[kReportPieceSize];
    char cigarettes[kReportPieceSize];
    char cigaretteDigits[kReportPieceSize];
    char life[kReportPieceSize];
    formatDuration(span, sizeof span, figures.seconds);
    // A step of 1.0 floors the count before printing, so 16.7 cigarettes reads "16" rather than a
    // rounded "17".
    formatFloored(figures.cigarettes, 1.0, 0.0001, "%.0f", cigarettes, sizeof cigarettes,
                  cigaretteDigits, sizeof cigaretteDigits);
    formatDuration(life, sizeof life, figures.life);
    // Any nonzero `smoking` selects the smoker wording.
    std::snprintf(output, size, smoking != 0 ? kSmokerTemplate : kQuitterTemplate, span, cigarettes,
                  life, moneyText);
}
