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
        savedProfile_ = currentProfile;
        savedRates_ = currentRates;
        FakeCounters::counter = 0;
        programClock.startAt(kOpened);
        setReferenceTimes(kOpened);
        resetToDefaultsAt(currentProfile, kOpened);
        computeRates(currentProfile, currentRates);
    }
    void TearDown() override {
        currentProfile = savedProfile_;
        currentRates = savedRates_;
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
    currentProfile.quitTime = dateTime(2026, 3, 15, 10, 0, 30);
    const struct {
        int smoking;
        bool quitterFiguresKept;
    } cases[] = {{1, true}, {7, true}, {-1, true}, {0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.smoking);
        for (ScenarioFigures* f : {&sinceStart, &sinceMonthAgo, &sinceNewYear, &perDay, &sinceQuit,
                                   &nextWeek, &untilYearEnd})
            *f = kUntouched;
        currentProfile.smoking = c.smoking;
        computeScenarios();
        const Scenarios core = scenariosAt(currentProfile, currentRates, referenceTimesAt(kOpened),
                                           programClock.now());
        EXPECT_EQ(sinceStart, core.sinceStart);
        EXPECT_EQ(sinceMonthAgo, core.sinceMonthAgo);
        EXPECT_EQ(sinceNewYear, core.sinceNewYear);
        EXPECT_EQ(perDay, core.perDay);
        EXPECT_EQ(sinceQuit, c.quitterFiguresKept ? kUntouched : core.sinceQuit);
        EXPECT_EQ(nextWeek, c.quitterFiguresKept ? kUntouched : core.nextWeek);
        EXPECT_EQ(untilYearEnd, c.quitterFiguresKept ? kUntouched : core.untilYearEnd);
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
    programClock.startAt(kOpened); // first reading: 0
    currentProfile.startTime = kOpened;
    currentProfile.smoking = 0;
    currentProfile.quitTime = kOpened;
    const double step = 1.1234567;

    for (int smoking : {0, 1}) {
        currentProfile.smoking = smoking;
        SteppingCounter::readings = 0;
        computeScenarios();
        EXPECT_EQ(SteppingCounter::readings, 1) << smoking;
    }
    // The second refresh read the clock once more, at two steps from the start.
    EXPECT_NEAR(sinceStart.seconds, 2 * step, 1e-6);
    EXPECT_NEAR(sinceMonthAgo.seconds - 2592000.0, sinceStart.seconds, 1e-6);
    EXPECT_NEAR(sinceNewYear.seconds - secondsBetween(yearStart, kOpened), sinceStart.seconds,
                1e-6);
    EXPECT_NEAR(sinceQuit.seconds, step, 1e-6); // from the first, quitter, refresh
    EXPECT_EQ(nextWeek.seconds - sinceQuit.seconds, 604800.0);
    EXPECT_EQ(untilYearEnd.seconds, secondsBetween(kOpened, yearEnd));
    setClockSource(&FakeCounters::source);
}

TEST_F(ComputeScenarios, SecondsSinceAndProgramNowReadTheProgramClock) {
    FakeCounters::counter = 90 * kCountsPerSecond;
    EXPECT_EQ(secondsSince(kOpened), 90.0);
    EXPECT_EQ(secondsSince(dateTime(2026, 3, 15, 10, 30, 30)), -510.0);
    EXPECT_EQ(toTicks(programNow()), toTicks(dateTime(2026, 3, 15, 10, 22, 0)));
}

TEST(ScenarioFiguresOfMode, TheTableOfBothModes) {
    EXPECT_EQ(scenarioFigures(1, 1), &sinceStart);
    EXPECT_EQ(scenarioFigures(1, 2), &sinceMonthAgo);
    EXPECT_EQ(scenarioFigures(1, 3), &sinceNewYear);
    EXPECT_EQ(scenarioFigures(7, 2), &sinceMonthAgo);
    EXPECT_EQ(scenarioFigures(0, 1), &sinceQuit);
    EXPECT_EQ(scenarioFigures(0, 2), &nextWeek);
    EXPECT_EQ(scenarioFigures(0, 3), &untilYearEnd);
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
