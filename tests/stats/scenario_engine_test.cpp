// The scenario spans at tick counts the test chooses, the figures multiplied out of
// them, and the caption texts of both modes: values in, values out, no global state.
#include <gtest/gtest.h>

#include <cstdint>

#include "core/profile.h"
#include "core/program_clock.h"
#include "core/scenario_engine.h"
#include "tests/support/date_time.h"
#include "tests/support/value_printing.h"

namespace {

using testing_support::dateTime;

constexpr int64_t kCountsPerSecond = 10000000; // ticks of a second

// The window opens at `opened`, which is then also the tick count `now_`; the
// profile is a default record. compute() fills the seven spans of the fixture.
class ScenarioEngine : public ::testing::Test {
  protected:
    void SetUp() override { openAt(dateTime(2026, 3, 15, 10, 20, 30)); }

    void openAt(const SYSTEMTIME& opened) {
        now_ = toTicks(opened);
        times_ = referenceTimesAt(opened);
        resetToDefaultsAt(profile_, opened);
        computeRates(profile_, rates_);
    }
    void advance(int64_t ticks) { now_ += static_cast<uint64_t>(ticks); }
    void compute() {
        const Scenarios s = scenariosAt(profile_, rates_, times_, now_);
        sinceStart = s.sinceStart;
        sinceMonthAgo = s.sinceMonthAgo;
        sinceNewYear = s.sinceNewYear;
        perDay = s.perDay;
        sinceQuit = s.sinceQuit;
        nextWeek = s.nextWeek;
        untilYearEnd = s.untilYearEnd;
    }

    Profile profile_;
    ProfileRates rates_;
    ReferenceTimes times_;
    uint64_t now_ = 0;
    ScenarioFigures sinceStart, sinceMonthAgo, sinceNewYear, perDay, sinceQuit, nextWeek,
        untilYearEnd;
};

TEST_F(ScenarioEngine, SmokerSpansRightAfterTheWindowOpensAndWhileItRuns) {
    profile_.startTime = dateTime(2026, 3, 12, 6, 15, 24); // 273,906 s before
    compute();
    EXPECT_EQ(sinceStart.seconds, 273906.0);
    EXPECT_EQ(sinceMonthAgo.seconds, 2592000.0);
    // 1 January to 15 March 10:20:30: 73 days and 37,230 s.
    EXPECT_EQ(sinceNewYear.seconds, 73 * 86400.0 + 37230.0);
    EXPECT_EQ(perDay.seconds, 86400.0);

    advance(kCountsPerSecond * 3 / 2);
    compute();
    EXPECT_EQ(sinceStart.seconds, 273907.5);
    EXPECT_EQ(sinceMonthAgo.seconds, 2592001.5);
    EXPECT_EQ(sinceNewYear.seconds, 73 * 86400.0 + 37231.5);
    EXPECT_EQ(perDay.seconds, 86400.0);
}

TEST_F(ScenarioEngine, FiguresAreTheSpanTimesEachRate) {
    // Defaults: 10 a day, 20 a pack at 5.0: 2.5 a day, 50 min smoking, 110 min of life.
    profile_.startTime = dateTime(2026, 3, 12, 6, 15, 24);
    compute();
    EXPECT_NEAR(perDay.cigarettes, 10.0, 1e-12);
    EXPECT_NEAR(perDay.money, 2.5, 1e-12);
    EXPECT_NEAR(perDay.smokingTime, 3000.0, 1e-9);
    EXPECT_NEAR(perDay.life, 6600.0, 1e-9);
    const double days = 273906.0 / 86400.0;
    EXPECT_NEAR(sinceStart.cigarettes, 10.0 * days, 1e-9);
    EXPECT_NEAR(sinceStart.money, 2.5 * days, 1e-9);
    EXPECT_NEAR(sinceStart.smokingTime, 3000.0 * days, 1e-7);
    EXPECT_NEAR(sinceStart.life, 6600.0 * days, 1e-7);
    EXPECT_NEAR(sinceMonthAgo.cigarettes, 300.0, 1e-9);
    EXPECT_NEAR(sinceMonthAgo.money, 75.0, 1e-9);
}

TEST_F(ScenarioEngine, LifeOfOneDayIs660SecondsPerCigarette) {
    for (double perDayCount : {1.0, 10.0, 20.0, 100.0, 0.5}) {
        profile_.cigarettesPerDay = perDayCount;
        computeRates(profile_, rates_);
        compute();
        EXPECT_NEAR(perDay.life, perDayCount * 660.0, perDayCount * 1e-12) << perDayCount;
        EXPECT_NEAR(perDay.cigarettes, perDayCount, perDayCount * 1e-14) << perDayCount;
    }
}

TEST_F(ScenarioEngine, QuitterSpans) {
    profile_.smoking = 0;
    profile_.quitTime = dateTime(2026, 2, 1, 12, 0, 0);
    compute();
    // 1 February 12:00:00 to 15 March 10:20:30: 41 days and 80,430 s.
    const double quit = 41 * 86400.0 + 80430.0;
    EXPECT_EQ(sinceQuit.seconds, quit);
    EXPECT_EQ(nextWeek.seconds, quit + 604800.0);
    // To 31 December 23:59:59: 333 days and 43,199 s, whatever the time now.
    const double toYearEnd = 333 * 86400.0 + 43199.0;
    EXPECT_EQ(untilYearEnd.seconds, toYearEnd);
    EXPECT_NEAR(untilYearEnd.cigarettes, 10.0 * toYearEnd / 86400.0, 1e-8);

    // Steps of whole and half seconds keep every span an exact double.
    for (int64_t step : {kCountsPerSecond / 2, kCountsPerSecond, 86400 * kCountsPerSecond}) {
        advance(step);
        compute();
        EXPECT_EQ(nextWeek.seconds - sinceQuit.seconds, 604800.0);
        EXPECT_EQ(untilYearEnd.seconds, toYearEnd);
    }
}

TEST_F(ScenarioEngine, UntilYearEndFromAnEarlierYearAndToTheMillisecond) {
    openAt(dateTime(2026, 7, 1, 9, 0, 0, 250));
    profile_.smoking = 0;
    profile_.quitTime = dateTime(2024, 6, 1);
    compute();
    EXPECT_GT(untilYearEnd.seconds, 2 * 365 * 86400.0);
    // The year's end keeps the milliseconds of the moment the window opened.
    profile_.quitTime = dateTime(2026, 12, 31, 23, 59, 59, 0);
    compute();
    EXPECT_EQ(untilYearEnd.seconds, 0.25);
}

TEST_F(ScenarioEngine, ARunAcrossNewYearKeepsTheYearOfTheWindow) {
    openAt(dateTime(2026, 12, 31, 23, 59, 0));
    profile_.smoking = 0;
    profile_.quitTime = dateTime(2026, 12, 31, 23, 58, 50);
    compute();
    EXPECT_EQ(untilYearEnd.seconds, 69.0);
    EXPECT_EQ(sinceNewYear.seconds, 365 * 86400.0 - 60.0);

    advance(120 * kCountsPerSecond); // now 1 January 2027, 00:01:00
    compute();
    EXPECT_EQ(sinceNewYear.seconds, 365 * 86400.0 + 60.0);
    EXPECT_EQ(sinceQuit.seconds, 130.0);
    EXPECT_EQ(untilYearEnd.seconds, 69.0);

    // A quit time past the window's year end counts none of it, never a negative
    // span (the window shown again takes the new year's end).
    profile_.quitTime = dateTime(2027, 1, 1, 0, 0, 30);
    compute();
    EXPECT_EQ(untilYearEnd.seconds, 0.0);
    EXPECT_EQ(untilYearEnd.money, 0.0);
    EXPECT_EQ(sinceQuit.seconds, 30.0);

    // A quit time ahead of the clock counts as now.
    profile_.quitTime = dateTime(2027, 1, 1, 0, 2, 0);
    compute();
    EXPECT_EQ(sinceQuit.seconds, 0.0);
    EXPECT_EQ(nextWeek.seconds, 7 * 86400.0);
}

TEST_F(ScenarioEngine, SmokerModeComputesNoQuitterFigures) {
    for (int smoking : {1, 7, -1}) { // any nonzero flag is a smoker
        profile_.smoking = smoking;
        compute();
        EXPECT_GT(sinceStart.seconds, 0.0) << smoking;
        EXPECT_EQ(sinceQuit, ScenarioFigures{}) << smoking;
        EXPECT_EQ(nextWeek, ScenarioFigures{}) << smoking;
        EXPECT_EQ(untilYearEnd, ScenarioFigures{}) << smoking;
    }
    profile_.smoking = 0;
    profile_.quitTime = dateTime(2026, 3, 15, 10, 0, 30);
    compute();
    EXPECT_EQ(sinceQuit.seconds, 1200.0);
    EXPECT_EQ(nextWeek.seconds, 606000.0);
    EXPECT_GT(untilYearEnd.seconds, 0.0);
}

// The texts as the window must show them, typed out here once more.
struct CaptionTexts {
    const char* radio[3];
    const char* figure[3][5];
    const char* panel[3];
};

const CaptionTexts expectedSmoker = {
    {"Since you started smoking ...", "If you'd quit a month ago ...",
     "If you'd quit\non last New Year's Day ..."},
    {{"...you've shortened your life by", "You've spent on smoking", "You've smoked",
      "cigarettes. It's taken", "of your precious time..."},
     {"...you'd prolonged your life by", "You'd have saved", "You wouldn't have smoked",
      "cigarettes, so for", "you'd have been able to do something else!"},
     {"...your life would be longer by", "You'd have saved", "You wouldn't have smoked",
      "fags, which means that you'd have gained", "without inhaling this poison!"}},
    {"You've been smoking for", "Each day of smoking\nmakes your life", "shorter."},
};

const CaptionTexts expectedQuitter = {
    {"Since you stopped smoking ...", "If you keep going\nfor another week ...",
     "If you manage not to smoke\ntill the end of the year"},
    {{"...you've prolonged your life by", "You've saved", "You haven't smoked",
      "cigarettes, so you've gained", "for doing something else..."},
     {"...your life will be longer by", "Your savings will increase to", "You won't have smoked",
      "fags, which means that for", "you'll be doing something better."},
     {"...you'll prolong your life by", "You'll save", "You won't have smoked",
      "cigarettes, so you'll save", "of your precious time."}},
    {"You've been quit for", "Every day without\nsmoking saves you", "of your life."},
};

void expectCaptions(const CaptionSet& set, const CaptionTexts& texts, const char* mode) {
    for (int i = 0; i < 3; ++i) {
        EXPECT_STREQ(set.radio[i], texts.radio[i]) << mode << " radio " << i;
        EXPECT_STREQ(set.panel[i], texts.panel[i]) << mode << " panel " << i;
        for (int j = 0; j < 5; ++j)
            EXPECT_STREQ(set.figure[i][j], texts.figure[i][j])
                << mode << " scenario " << i + 1 << " caption " << j;
    }
}

TEST(Captions, EveryTextOfBothSets) {
    expectCaptions(smokerCaptions, expectedSmoker, "smoker");
    expectCaptions(quitterCaptions, expectedQuitter, "quitter");
}

} // namespace
