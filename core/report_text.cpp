// The summary's four lines in the wording of the profile's mode.
#include "core/report_text.h"

#include <cmath>

#include "core/figure_format.h"
#include "base/print_format.h"

namespace {

// Span, cigarettes, life, money: each line its own text, so a translation builds its
// sentence around its one figure. Lines end in CR LF, as Windows text does: with a
// bare line feed an edit control pastes the four lines as one.
constexpr const char* kSmokerLines[4] = {"I've been smoking for %s.", "I've smoked %s cigarettes.",
                                         "I've shortened my life by %s.",
                                         "I've spent on smoking %s."};
constexpr const char* kQuitterLines[4] = {"I've been quit for %s.", "Cigarettes not smoked: %s.",
                                          "Life saved: %s.", "Money saved: %s."};
constexpr int kCigaretteLine = 1;
constexpr char kRightToLeftMark[] = "\xE2\x80\x8F"; // U+200F in UTF-8
constexpr std::size_t kLineSize = kReportPieceSize * 2;

} // namespace

void composeReportText(char* output, std::size_t size, int smoking, const ScenarioFigures& figures,
                       const char* moneyText, const Catalogue& words, bool rightToLeft) {
    char span[kReportPieceSize];
    char cigarettes[kReportPieceSize];
    char cigaretteDigits[kReportPieceSize];
    char life[kReportPieceSize];
    formatDuration(span, sizeof span, figures.seconds, words);
    formatCigarettes(figures.cigarettes, cigarettes, sizeof cigarettes, cigaretteDigits,
                     sizeof cigaretteDigits);
    formatDuration(life, sizeof life, figures.life, words);

    const char* const* english = smoking != 0 ? kSmokerLines : kQuitterLines;
    const char* const pieces[4] = {span, cigarettes, life, moneyText};
    const char* const mark = rightToLeft ? kRightToLeftMark : "";
    char lines[4][kLineSize];
    for (int i = 0; i < 4; ++i) {
        // English has one form of the cigarette line for every count.
        const char* format =
            i == kCigaretteLine && smoking != 0
                ? translatePluralFormat(words, nullptr, english[i], english[i],
                                        pluralCount(std::floor(figures.cigarettes)))
                : translateFormat(words, nullptr, english[i]);
        char line[kLineSize];
        printText(line, sizeof line, format, pieces[i]);
        printText(lines[i], sizeof lines[i], "%s%s%s\r\n", mark, line, mark);
    }
    printText(output, size, "%s%s%s%s", lines[0], lines[1], lines[2], lines[3]);
}
