// Prints every text the program makes of a number, over a table of values that
// takes in the ordinary, the rounding ties, the huge, the tiny and the infinite:
// the registry lines (written and read back), the ten figure texts, the report and
// the spans. Two builds are compared by comparing their output byte for byte.
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "profiles/profile.h"
#include "profiles/profile_line.h"
#include "stats/figure_format.h"
#include "stats/figure_texts.h"
#include "stats/report_text.h"
#include "stats/scenario_engine.h"
#include "tests/support/date_time.h"

namespace {

const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

const double kValues[] = {
    0.0,
    -0.0,
    0.0004,
    0.0005,
    0.0015,
    0.0025,
    0.125,
    0.375,
    1.0 / 3,
    2.675,
    5.0,
    7.25,
    19.999,
    19.9995,
    20.0,
    86399.5,
    86400.0,
    31557600.0,
    631152000.25,
    1e15 + 0.3,
    123456789.0125,
    4503599627370495.5,
    1e21,
    1180591620717411303424.0,
    1e300,
    DBL_MAX,
    DBL_MIN,
    5e-324,
    -1.2345,
    -0.0004,
    -0.0005,
    -1e21,
    -DBL_MAX,
    2147483647.0 * 86400,
    kInf,
    -kInf,
    kNaN,
};

// Lines as they might stand in the registry, written by hand or by another build.
const char* const kLines[] = {
    "Ann 15 3 2025 8 30 0 1 1 2026 0 0 0 1 7.250 20.000 15.000 5.000 4.000 0.400 ",
    "Bob 1 1 2000 0 0 0 15 6 2020 10 0 0 0 7.250 20.000 15.000 5.000 4.000 0.400 ",
    "Big 1 1 2000 0 0 0 15 6 2020 10 0 0 0 1e400 1e-400 0.00049999999999999999 5 4 0.4 ",
    "Odd 1 1 2000 0 0 0 15 6 2020 10 0 0 1 inf -inf nan 1.0000000000000000001 2.675 0.0005 ",
    "Many 1 1 2000 0 0 0 15 6 2020 10 0 0 1 179769313486231570000000000000000000000000000000000"
    "00000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
    "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000.000"
    " 20 10 5 4 0.4 ",
};

void printLine(const Profile& profile) {
    static char line[kProfileLineSize];
    if (formatProfileLine(profile, line, sizeof line))
        std::printf("line [%s]\n", line);
    else
        std::printf("line does not fit\n");
}

void printFigures(const ScenarioFigures& figures) {
    FigureTexts texts;
    makeFigureTexts(texts, figures, figures, figures);
    for (int i = 0; i < kFigureTextCount; ++i)
        std::printf("figure %d [%s]\n", i, texts.text[i]);
    static char report[4 * kReportPieceSize];
    for (int smoking = 0; smoking <= 1; ++smoking) {
        composeReportText(report, sizeof report, smoking, figures, "12.34");
        std::printf("report %d [%s]\n", smoking, report);
    }
    char span[kWindowTextSize];
    formatDuration(span, sizeof span, figures.seconds);
    std::printf("span [%s]\n", span);
    char main[kWindowTextSize], sub[kWindowTextSize];
    formatFloored(figures.money, 0.01, 0.000001, "%.02f", main, sizeof main, sub, sizeof sub);
    std::printf("floored [%s] [%s]\n", main, sub);
}

} // namespace

int main() {
    for (const double value : kValues) {
        std::printf("value %a\n", value);
        Profile p;
        resetToDefaultsAt(p, testing_support::dateTime(2005, 3, 1, 14, 5, 9));
        std::strcpy(p.name, "Person one");
        p.packPrice = p.cigarettesPerPack = p.cigarettesPerDay = value;
        p.reserved1 = value / 3;
        p.reserved2 = value * 7;
        p.reserved3 = -value;
        printLine(p);
        printFigures(ScenarioFigures{value, value, value, value, value});
        printFigures(ScenarioFigures{value / 300, value / 7, value * 300, value * 660, value / 2});
    }
    for (const char* text : kLines) {
        Profile p;
        resetToDefaultsAt(p, testing_support::dateTime(2005, 3, 1, 14, 5, 9));
        const int fields = parseProfileLine(text, p);
        std::printf("read %d fields: %a %a %a %a %a %a\n", fields, p.packPrice, p.cigarettesPerPack,
                    p.cigarettesPerDay, p.reserved1, p.reserved2, p.reserved3);
        printLine(p);
    }
    return 0;
}
