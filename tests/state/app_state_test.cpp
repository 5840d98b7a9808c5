// The shells over the process-wide state: computeScenarios() and what it keeps,
// the one reading of the program clock it takes, and the table of the instances.
// The arithmetic under them is tested without globals in scenario_engine_test.cpp.
#include <gtest/gtest.h>

#include <cstdint>

#include "state/app_state.h"
#include "tests/stats/fake_clock.h"
#include "tests/support/date_time.h"
#include "tests/support/value_printing.h"

namespace {

using testing_support::dateTime;
using testing_support::FakeCounters;

constexpr int64_t kCountsPerSecond = 10000000; // FakeCounters' frequency

const ScenarioFigures kUntouched{-1.0, -2.0, -3.0, -4.0, -5.0};

// The program starts and its window opens at 15 March 2026, 10:20:30 with a default
// current profile. The process-wide state is put back afterwards.
class ComputeScenarios : public ::testing::Test {
  protected:
    void SetUp() override {
        savedProfile_ = app.currentProfile;
        savedRates_ = app.currentRates;
        FakeCounters::counter = 0;
        app.clock.startAt(kOpened);
        setReferenceTimes(kOpened);
        resetToDefaultsAt(app.currentProfile, kOpened);
        computeRates(app.currentProfile, app.currentRates);
    }
    void TearDown() override {
        app.currentProfile = savedProfile_;
        app.currentRates = savedRates_;
    }

    const SYSTEMTIME kOpened = dateTime(2026, 3, 15, 10, 20, 30);
    FakeCounters counters_;
    Profile savedProfile_;
    ProfileRates savedRates_;
};

// Each instance holds its span of what scenariosAt gives for the current profile at
// the clock's one reading; in smoker mode (any flag but 0) the quitter ones keep what
// they held, and once the profile is a quitter's they are computed again.
TEST_F(ComputeScenarios, InstancesTakeTheCoresFiguresAndSmokerModeKeepsTheQuitterOnes) {
    FakeCounters::counter = 90 * kCountsPerSecond;
    app.currentProfile.quitTime = dateTime(2026, 3, 15, 10, 0, 30);
    const struct {
        int smoking;
        bool quitterFiguresKept;
    } cases[] = {{1, true}, {7, true}, {-1, true}, {0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.smoking);
        for (ScenarioFigures* f :
             {&app.figures.sinceStart, &app.figures.sinceMonthAgo, &app.figures.sinceNewYear,
              &app.figures.perDay, &app.figures.sinceQuit, &app.figures.nextWeek,
              &app.figures.untilYearEnd})
            *f = kUntouched;
        app.currentProfile.smoking = c.smoking;
        computeScenarios();
        const Scenarios core = scenariosAt(app.currentProfile, app.currentRates,
                                           referenceTimesAt(kOpened), app.clock.now());
        EXPECT_EQ(app.figures.sinceStart, core.sinceStart);
        EXPECT_EQ(app.figures.sinceMonthAgo, core.sinceMonthAgo);
        EXPECT_EQ(app.figures.sinceNewYear, core.sinceNewYear);
        EXPECT_EQ(app.figures.perDay, core.perDay);
        EXPECT_EQ(app.figures.sinceQuit, c.quitterFiguresKept ? kUntouched : core.sinceQuit);
        EXPECT_EQ(app.figures.nextWeek, c.quitterFiguresKept ? kUntouched : core.nextWeek);
        EXPECT_EQ(app.figures.untilYearEnd, c.quitterFiguresKept ? kUntouched : core.untilYearEnd);
    }
}

// A counter that moves on by one second and a bit at every reading: the spans then
// show how often computeScenarios reads the clock.
struct SteppingCounter {
    static inline int64_t next = 0;
    static inline int readings = 0;
    static int64_t read() {
        ++readings;
        const int64_t value = next;
        next += kCountsPerSecond + 1234567;
        return value;
    }
    static inline const ClockSource source{FakeCounters::queryFrequency, read,
                                           FakeCounters::tickMilliseconds, nullptr};
};

TEST_F(ComputeScenarios, ReadsTheClockOnceForEverySpanThatEndsNow) {
    SteppingCounter::next = 0;
    setClockSource(&SteppingCounter::source);
    app.clock.startAt(kOpened); // first reading: 0
    app.currentProfile.startTime = kOpened;
    app.currentProfile.smoking = 0;
    app.currentProfile.quitTime = kOpened;
    const double step = 1.1234567;

    for (int smoking : {0, 1}) {
        app.currentProfile.smoking = smoking;
        SteppingCounter::readings = 0;
        computeScenarios();
        EXPECT_EQ(SteppingCounter::readings, 1) << smoking;
    }
    // The second refresh read the clock once more, at two steps from the start.
    EXPECT_NEAR(app.figures.sinceStart.seconds, 2 * step, 1e-6);
    EXPECT_NEAR(app.figures.sinceMonthAgo.seconds - 2592000.0, app.figures.sinceStart.seconds,
                1e-6);
    EXPECT_NEAR(app.figures.sinceNewYear.seconds -
                    secondsBetween(app.referenceTimes.yearStart, kOpened),
                app.figures.sinceStart.seconds, 1e-6);
    EXPECT_NEAR(app.figures.sinceQuit.seconds, step, 1e-6); // from the first, quitter, refresh
    EXPECT_EQ(app.figures.nextWeek.seconds - app.figures.sinceQuit.seconds, 604800.0);
    EXPECT_EQ(app.figures.untilYearEnd.seconds,
              secondsBetween(kOpened, app.referenceTimes.yearEnd));
    setClockSource(&FakeCounters::source);
}

TEST_F(ComputeScenarios, ProgramNowReadsTheProgramClock) {
    FakeCounters::counter = 90 * kCountsPerSecond;
    EXPECT_EQ(toTicks(programNow()), toTicks(dateTime(2026, 3, 15, 10, 22, 0)));
}

TEST(ScenarioFiguresOfMode, TheTableOfBothModes) {
    EXPECT_EQ(scenarioFigures(1, 1), &app.figures.sinceStart);
    EXPECT_EQ(scenarioFigures(1, 2), &app.figures.sinceMonthAgo);
    EXPECT_EQ(scenarioFigures(1, 3), &app.figures.sinceNewYear);
    EXPECT_EQ(scenarioFigures(7, 2), &app.figures.sinceMonthAgo);
    EXPECT_EQ(scenarioFigures(0, 1), &app.figures.sinceQuit);
    EXPECT_EQ(scenarioFigures(0, 2), &app.figures.nextWeek);
    EXPECT_EQ(scenarioFigures(0, 3), &app.figures.untilYearEnd);
    for (int index : {0, 4, -1, 1000})
        for (int smoking : {0, 1}) {
            EXPECT_EQ(scenarioFigures(smoking, index), nullptr) << smoking << " " << index;
        }
}

// The panel's running span is scenario 1 of the same mode, hand-edited flags included.
TEST(ScenarioFiguresOfMode, TheRunningSpanIsScenarioOneOfTheMode) {
    for (int smoking : {1, 0, 2, -1})
        EXPECT_EQ(&runningFigures(smoking), scenarioFigures(smoking, 1)) << smoking;
}

} // namespace
