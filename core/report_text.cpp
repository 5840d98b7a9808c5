// The summary's four lines in the wording of the profile's mode.
#include "core/report_text.h"

#include "core/figure_format.h"
#include "base/print_format.h"

namespace {

// Span, cigarettes, life, money. Lines end in CR LF, as Windows text does: with a
// bare line feed an edit control pastes the four lines as one.
constexpr const char* kSmokerTemplate = "I've been smoking for %s.\r\n"
                                        "I've smoked %s cigarettes.\r\n"
                                        "I've shortened my life by %s.\r\n"
                                        "I've spent on smoking %s.\r\n";
constexpr const char* kQuitterTemplate = "I've been quit for %s.\r\n"
                                         "Cigarettes not smoked: %s.\r\n"
                                         "Life saved: %s.\r\n"
                                         "Money saved: %s.\r\n";

} // namespace

void composeReportText(char* output, std::size_t size, int smoking, const ScenarioFigures& figures,
                       const char* moneyText) {
    char span[kReportPieceSize];
    char cigarettes[kReportPieceSize];
    char cigaretteDigits[kReportPieceSize];
    char life[kReportPieceSize];
    formatDuration(span, sizeof span, figures.seconds);
    formatCigarettes(figures.cigarettes, cigarettes, sizeof cigarettes, cigaretteDigits,
                     sizeof cigaretteDigits);
    formatDuration(life, sizeof life, figures.life);
    printText(output, size, smoking != 0 ? kSmokerTemplate : kQuitterTemplate, span, cigarettes,
              life, moneyText);
}
