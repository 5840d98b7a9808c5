// The clipboard summary's wording, spans and counts, given the figures and the
// money already in the user's currency format.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/figure_format.h"
#include "core/report_text.h"

namespace {

// 273,906 s at the default 10 a day: 31.70 cigarettes, 20,923.375 s of life.
const ScenarioFigures kThreeDays{31.7020833, 7.9255, 9510.625, 20923.375, 273906.0};

// The four lines of each mode; any flag but 0 reads as a smoker, and a quit time
// ahead of the clock gives negative spans, each part with its sign.
TEST(ReportText, TheLinesOfEachMode) {
    const char* const smokerLines = "I've been smoking for 3 days + 04h05m06s.\r\n"
                                    "I've smoked 31 cigarettes.\r\n"
                                    "I've shortened my life by 0 days + 05h48m43s.\r\n"
                                    "I've spent on smoking $7.92.\r\n";
    const struct {
        int smoking;
        ScenarioFigures figures;
        const char* money;
        const char* lines;
    } cases[] = {
        {1, kThreeDays, "$7.92", smokerLines},
        {7, kThreeDays, "$7.92", smokerLines},
        {0,
         {12.9999, 0.0, 0.0, 86409.0, 172799.9},
         "1.234,50 EUR",
         "I've been quit for 1 day + 23h59m59s.\r\n"
         "Cigarettes not smoked: 12.\r\n"
         "Life saved: 1 day + 00h00m09s.\r\n"
         "Money saved: 1.234,50 EUR.\r\n"},
        {0,
         {-12.3, 0.0, 0.0, -59.99, -90061.0},
         "-$1.24",
         "I've been quit for -1 days + -1h-1m-1s.\r\n"
         "Cigarettes not smoked: -13.\r\n"
         "Life saved: 0 days + 00h00m-59s.\r\n"
         "Money saved: -$1.24.\r\n"},
    };
    for (const auto& c : cases) {
        char text[kReportPieceSize];
        composeReportText(text, sizeof text, c.smoking, c.figures, c.money);
        EXPECT_STREQ(text, c.lines) << c.smoking << ", " << c.money;
    }
}

TEST(ReportText, CutToTheCallersBuffer) {
    char text[64];
    std::memset(text, 'x', sizeof text);
    composeReportText(text, 20, 1, kThreeDays, "$7.92");
    EXPECT_STREQ(text, "I've been smoking f");
    EXPECT_EQ(text[20], 'x');

    // The longest pieces still make a whole report in the window's buffer.
    const ScenarioFigures huge{1e300, 1e300, 1e300, 1e300, 1e300};
    const std::string money(998, '9');
    char full[4 * kReportPieceSize];
    composeReportText(full, sizeof full, 1, huge, money.c_str());
    const std::string report = full;
    const std::string lastLine = "I've spent on smoking " + money + ".\r\n";
    ASSERT_GT(report.size(), lastLine.size());
    EXPECT_EQ(report.substr(report.size() - lastLine.size()), lastLine);
    EXPECT_EQ(report.rfind("I've been smoking for 2147483647 days + 23h59m59s.\r\n", 0), 0u);
}

} // namespace
