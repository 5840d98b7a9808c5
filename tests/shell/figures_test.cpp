// The ten figure texts of the main window for every scenario of both modes, at a
// clock that stands still, worked out by hand from the profile and the dates.
#include "tests/shell/main_window_fixture.h"

#include "desktop/report.h"

namespace shell_testing {
namespace {

struct FigureCase {
    bool smoking;
    int scenario;
    const char* runningDays; // 1046
    const char* runningRest; // 1047
    const char* lifeDays;    // 1029
    const char* lifeRest;    // 1039
    const char* money;       // 1031, before the currency format
    const char* moneyDigits; // 1041
    const char* cigarettes;  // 1034
    const char* timeDays;    // 1035
    const char* timeRest;    // 1044
};

// Clock 2026-01-11 01:02:03. Smoker since 2025-12-01 (3,546,123 s); the window
// opened at 00:41:29 (a month ago plus 1,234 s: 2,593,234 s); New Year 867,723 s.
// Quitter since 2026-01-04 (608,523 s); a week on 1,213,323 s; until 31 December
// 23:59:59, 31,276,799 s. 20 a day, 20 to a pack at 5.00: 20/86,400 cigarettes,
// 5/86,400 money, 300 and 660 seconds a cigarette.
const FigureCase figureCases[] = {
    {true, 1, "41 days", "+ 01h02m03s", "6 days", "+ 06h29m28s", "205.21", "(5451)", "820",
     "2 days", "+ 20h24m18s"},
    {true, 2, "41 days", "+ 01h02m03s", "4 days", "+ 14h03m08s", "150.07", "(1412)", "600",
     "2 days", "+ 02h01m25s"},
    {true, 3, "41 days", "+ 01h02m03s", "1 day", "+ 12h49m28s", "50.21", "(5451)", "200", "0 days",
     "+ 16h44m18s"},
    {false, 1, "7 days", "+ 01h02m03s", "1 day", "+ 01h49m28s", "35.21", "(5451)", "140", "0 days",
     "+ 11h44m18s"},
    {false, 2, "7 days", "+ 01h02m03s", "2 days", "+ 03h29m28s", "70.21", "(5451)", "280", "0 days",
     "+ 23h24m18s"},
    {false, 3, "7 days", "+ 01h02m03s", "55 days", "+ 07h19m59s", "1809.99", "(9942)", "7239",
     "25 days", "+ 03h19m59s"},
};

class FiguresTest : public MainWindowTest {
  public:
    void SetUp() override {
        MainWindowTest::SetUp();
        Profile s = smoker("s");
        s.startTime = dateTime(2025, 12, 1);
        open({s, quitter("t")});
        showMainWindow(true, window_); // sets the reference times from the clock
        setReferenceTimes(dateTime(2026, 1, 11, 0, 41, 29));
    }
};

TEST_F(FiguresTest, EveryScenarioOfBothModes) {
    for (const FigureCase& c : figureCases) {
        SCOPED_TRACE(std::string(c.smoking ? "smoker " : "quitter ") + std::to_string(c.scenario));
        selectProfile(window_, c.smoking ? "s" : "t");
        click(IDC_SCENARIO_1 - 1 + c.scenario); // refreshes at once
        EXPECT_EQ(text(IDC_PANEL_DAYS), c.runningDays);
        EXPECT_EQ(text(IDC_PANEL_DETAIL), c.runningRest);
        EXPECT_EQ(text(IDC_PANEL_PER_DAY), "3h 40min"); // 20 x 11 minutes
        EXPECT_EQ(text(IDC_FIGURE_LIFE), c.lifeDays);
        EXPECT_EQ(text(IDC_DETAIL_LIFE), c.lifeRest);
        EXPECT_EQ(text(IDC_FIGURE_MONEY), currency(c.money));
        EXPECT_EQ(text(IDC_DETAIL_MONEY), c.moneyDigits);
        EXPECT_EQ(text(IDC_FIGURE_CIGARETTES), c.cigarettes);
        EXPECT_EQ(text(IDC_FIGURE_SMOKING_TIME), c.timeDays);
        EXPECT_EQ(text(IDC_DETAIL_SMOKING_TIME), c.timeRest);
    }
}

TEST_F(FiguresTest, TheFiguresMoveWithTheClockAtEveryTick) {
    selectProfile(window_, "t");
    testing_support::FakeCounters::counter += 86400LL * 10000000; // one day later
    tick();
    EXPECT_EQ(text(IDC_PANEL_DAYS), "8 days");
    EXPECT_EQ(text(IDC_FIGURE_CIGARETTES), "160");
    // The end of the year stays where it was: scenario 3 does not move.
    click(IDC_SCENARIO_3);
    EXPECT_EQ(text(IDC_FIGURE_CIGARETTES), "7239");
}

// One day of the habit at whole minutes of life: the rate's rounding error must not
// take a minute off (the default 10 a day read 1h 49min, 20 a day 3h 39min).
TEST_F(FiguresTest, LifePerDayIsWholeMinutesOfTheHabit) {
    const struct {
        double perDay;
        double perPack;
        const char* shown;
    } cases[] = {{10, 20, "1h 50min"},
                 {20, 20, "3h 40min"},
                 {3, 25, "0h 33min"},
                 {100, 20, "18h 20min"},
                 {40, 19, "7h 20min"}};
    for (const auto& c : cases) {
        Profile p = smoker("s");
        p.cigarettesPerDay = c.perDay;
        p.cigarettesPerPack = c.perPack;
        *findProfile("s") = p;
        selectProfile(window_, "s");
        EXPECT_EQ(text(IDC_PANEL_PER_DAY), c.shown) << c.perDay << " a day";
    }
}

TEST_F(FiguresTest, NegativeSpansShowTheirSign) {
    // Started in the future (only a hand-edited registry value can say so).
    Profile p = smoker("s");
    p.startTime = dateTime(2026, 1, 12, 2, 3, 4); // 1 day 01h01m01s ahead
    *findProfile("s") = p;
    selectProfile(window_, "s");
    EXPECT_EQ(text(IDC_PANEL_DAYS), "-1 days");
    EXPECT_EQ(text(IDC_PANEL_DETAIL), "+ -1h-1m-1s"); // "%02d" of -1
}

} // namespace
} // namespace shell_testing
