// Prints every text the program makes of a number, over a table of values that
// takes in the ordinary, the rounding ties, the huge, the tiny and the infinite:
// the registry lines (written and read back), the ten figure texts, the report and
// the spans, and the dialog's and other texts through printText and readDecimal.
// Built twice: with the program's own conversions (number_texts_dump), and with
// the C library's behind the same names (number_texts_library_dump, see
// library_number_texts.cpp); the test number_texts compares the two outputs byte
// for byte.
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <limits>

#include "core/profile.h"
#include "core/profile_line.h"
#include "base/decimal_number.h"
#include "core/figure_format.h"
#include "core/figure_texts.h"
#include "base/print_format.h"
#include "core/report_text.h"
#include "core/scenario_engine.h"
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
    "Hex 1 1 2000 0 0 0 15 6 2020 10 0 0 1 0x1.8p1 0X.8 0x1.fffffffffffff8p1023 0x1p-1074 0x1p-1075"
    " 0x1.00000000000008p0 ",
    "Ties 1 1 2000 0 0 0 15 6 2020 10 0 0 1 9007199254740993 9007199254740993.0000001 1e23"
    " 2.4703282292062327e-324 2.4703282292062328e-324 8.98846567431158e307 ",
    "Edge 1 1 2000 0 0 0 15 6 2020 10 0 0 1 1.7976931348623158e308 1.7976931348623159e308"
    " 2.2250738585072011e-308 4.9e-324 .5e1 00000.00001e+5x ",
};

// The dialog's own texts: the price with two decimals and the shortest of "%.*g"
// that reads back.
void printDialogTexts(double value) {
    char text[400];
    printText(text, sizeof text, "%.2lf", value);
    std::printf("price [%s]\n", text);
    for (int digits = 6; digits <= 17; ++digits) {
        printText(text, sizeof text, "%.*g", digits, value);
        std::printf("g%d [%s]\n", digits, text);
    }
}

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

// A fixed sequence (64-bit LCG), the same in every build.
std::uint64_t nextRandom() {
    static std::uint64_t state = 0x2545F4914F6CDD1Dull;
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    return state;
}

double randomDouble() {
    const std::uint64_t bits = nextRandom();
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Many doubles of every size, and every kind of the program's number texts of them;
// then decimal and hexadecimal digit strings read as the line reader reads them.
void printRandomTexts() {
    char text[400];
    const double specials[] = {-kNaN,       std::copysign(kNaN, -1.0),
                               DBL_MIN / 4, -DBL_MIN / 3,
                               9.5,         0.5,
                               1.5,         2.5,
                               -2.5,        0.05,
                               0.005,       999999.5,
                               9.9999995};
    for (const double value : specials) {
        printText(text, sizeof text, "%.3f|%.2lf|%.0f|%.17g|%.6g|%.1g|%.0g|%g|%f", value, value,
                  value, value, value, value, value, value, value);
        std::printf("special [%s]\n", text);
    }
    printText(text, sizeof text, "[%5d|%-5d|%05d|%+d|% d|%x|%X|%u|%ld|%lld|%hd|%c|%3c|%-3c|%%]",
              -42, 42, -42, 7, 7, 255u, 255u, 4000000000u, -123456789L, -1234567890123ll, 70000,
              'a', 'b', 'c');
    std::printf("integers %s\n", text);
    printText(text, sizeof text, "[%8.3f|%-8.2f|%08.3f|%+.1f|% .1f|%10.4g|%-10g|%010g|%8.3f]",
              3.14159, -2.5, -3.14159, 2.25, 2.25, 1234.5678, 1e-5, -1e-5, -kInf);
    std::printf("widths %s\n", text);
    printText(text, sizeof text, "[%s|%.3s|%6s|%-6s|%.*s|%*d|%-*d|%.*f]", "text", "abcdef", "ab",
              "ab", 2, "xyz", 4, 5, 4, 5, 2, 0.125);
    std::printf("strings %s\n", text);
    const int cut = printText(text, 5, "%d", 1234567);
    std::printf("cut %d [%s]\n", cut, text);
    for (int i = 0; i < 1500; ++i) {
        const double any = randomDouble();
        // Prices and counts: thousandths and halves of cents, where the ties are.
        const double price = static_cast<double>(nextRandom() % 2000000) / 2000;
        const double scaled = price * 1e-6 * static_cast<double>(nextRandom() % 1000000);
        for (const double value : {any, price, scaled}) {
            printText(text, sizeof text, "%.3f|%.2lf|%.0f|%.17g|%.6g|%.*g", value, value, value,
                      value, value, static_cast<int>(nextRandom() % 17) + 1, value);
            std::printf("random [%s]\n", text);
        }
    }
    for (int i = 0; i < 1500; ++i) {
        char digits[64];
        const int length = 1 + static_cast<int>(nextRandom() % 40);
        for (int k = 0; k < length; ++k)
            digits[k] = static_cast<char>('0' + nextRandom() % 10);
        digits[length] = '\0';
        const long exponent = static_cast<long>(nextRandom() % 700) - 360;
        printText(text, sizeof text, "%se%ld", digits, exponent);
        std::printf("strtod %s %a\n", text, readDecimal(text, nullptr));
        const char* const hex = "0123456789abcdef";
        for (int k = 0; k < length; ++k)
            digits[k] = hex[nextRandom() % 16];
        printText(text, sizeof text, "0x%sp%ld", digits, exponent * 3);
        std::printf("strtod %s %a\n", text, readDecimal(text, nullptr));
    }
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
        printDialogTexts(value);
        printDialogTexts(value / 7);
    }
    for (const char* text : kLines) {
        Profile p;
        resetToDefaultsAt(p, testing_support::dateTime(2005, 3, 1, 14, 5, 9));
        const int fields = parseProfileLine(text, p);
        std::printf("read %d fields: %a %a %a %a %a %a\n", fields, p.packPrice, p.cigarettesPerPack,
                    p.cigarettesPerDay, p.reserved1, p.reserved2, p.reserved3);
        printLine(p);
    }
    printRandomTexts();
    return 0;
}
