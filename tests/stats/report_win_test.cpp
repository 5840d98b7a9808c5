// The clipboard summary of the current profile, with the clock's readings set by
// the test and the money in the locale of the run.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <string>

#include "core/profile.h"
#include "state/app_state.h"
#include "core/figure_format.h"
#include "core/program_clock.h"
#include "controls/currency.h"
#include "desktop/report.h"
#include "core/scenario_engine.h"
#include "tests/stats/fake_clock.h"
#include "tests/support/date_time.h"

namespace {

using testing_support::dateTime;

using testing_support::FakeCounters;

// Gives the expected money text for a plain number by passing it through formatCurrency, so the
// expected lines follow the locale of the run instead of a fixed symbol or separator.
std::string currency(const char* number) {
    char text[kReportPieceSize];
    std::snprintf(text, sizeof text, "%s", number);
    return formatCurrency(text, kCurrencyCapacity);
}

// Each test works on the global app, so SetUp saves the profile and rates that TearDown puts back,
// and sets the clock and reference times to one opening moment.
class ComposeReport : public ::testing::Test {
  protected:
    void SetUp() override {
        savedProfile_ = app.currentProfile;
        savedRates_ = app.currentRates;
        const SYSTEMTIME opened = dateTime(2026, 3, 15, 10, 20, 30);
        app.clock.startAt(opened);
        setReferenceTimes(opened);
        // The default record is reset at the same moment, and computeRates comes after it so the
        // rates are those of that record.
        resetToDefaultsAt(app.currentProfile, opened);
        computeRates(app.currentProfile, app.currentRates);
        // The window shows another scenario: the report still describes scenario 1.
        app.selectedScenario = 2;
        app.selectedFigures = &app.figures.sinceMonthAgo;
    }
    // The selection goes back to none, so no later test reads the fixture's pointer to its
    // figures.
    void TearDown() override {
        app.currentProfile = savedProfile_;
        app.currentRates = savedRates_;
        app.selectedScenario = 0;
        app.selectedFigures = nullptr;
    }
    // Held for each test's life; QuitterSinceQuitting sets its static counter, which the comment
    // there reads as 0.999 s.
    FakeCounters counters_;
    Profile savedProfile_;
    ProfileRates savedRates_;
};

TEST_F(ComposeReport, SmokerSinceStarting) {
    // 3 days and 04:05:06 before the opening makes 3 × 86,400 + 14,706 = 273,906 s.
    app.currentProfile.startTime = dateTime(2026, 3, 12, 6, 15, 24); // 273,906 s ago
    char text[kReportPieceSize];
    composeReport(text, sizeof text);
    // 10 a day at 2.50: 31.70 cigarettes, 7.9255 spent, 20,923 s of life.
    EXPECT_EQ(std::string(text), "I've been smoking for 3 days + 04h05m06s.\r\n"
                                 "I've smoked 31 cigarettes.\r\n"
                                 "I've shortened my life by 0 days + 05h48m43s.\r\n"
                                 "I've spent on smoking " +
                                     currency("7.92") + ".\r\n");
}

// Two days quit at the default 10 a day and 2.50 a day give 20 cigarettes, 5.00 saved, and 2 ×
// 6,600 s = 13,200 s = 03h40m00s of life; the start time in 2000 shows up nowhere.
TEST_F(ComposeReport, QuitterSinceQuitting) {
    app.currentProfile.smoking = 0;
    app.currentProfile.startTime = dateTime(2000, 1, 1, 0, 0, 0);
    app.currentProfile.quitTime = dateTime(2026, 3, 13, 10, 20, 30); // two days ago
    FakeCounters::counter = 9990000;                                 // and 0.999 s
    char text[kReportPieceSize];
    composeReport(text, sizeof text);
    // The clock's extra 0.999 s leaves the span at 00h00m00s, so the seconds are not rounded up.
    EXPECT_EQ(std::string(text), "I've been quit for 2 days + 00h00m00s.\r\n"
                                 "Cigarettes not smoked: 20.\r\n"
                                 "Life saved: 0 days + 03h40m00s.\r\n"
                                 "Money saved: " +
                                     currency("5.00") + ".\r\n");
}

} // namespace
