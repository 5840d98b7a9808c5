// "Profile.." and "New name" through the real profile dialog, driven by its own
// controls: what the main window shows and keeps afterwards.
#include "tests/shell/main_window_fixture.h"

#include <string>
#include <vector>

namespace shell_testing {
namespace {

using testing_support::pressButton;
using testing_support::regQuery;

const char* const kAppKey = "HKCU\\Software\\Ostrel";

void clickQuitted(HWND dialog) {
    SendDlgItemMessageA(dialog, IDC_QUITTED, BM_CLICK, 0, 0);
}

int listCount(HWND window) {
    return static_cast<int>(SendDlgItemMessageA(window, IDC_PROFILE_LIST, CB_GETCOUNT, 0, 0));
}

TEST_F(MainWindowTest, AnEditThatChangesTheModeReturnsToScenarioOneAndShowsTheWindow) {
    HWND window = open({smoker("s"), smoker("t")});
    click(IDC_SCENARIO_3);
    DialogScript script;
    script.step([](HWND dialog) {
        clickQuitted(dialog);
        pressButton(dialog, IDOK);
    });
    script.runModal([&] { click(IDC_EDIT_PROFILE); });
    EXPECT_TRUE(script.ranEveryStep());
    EXPECT_EQ(app.currentProfile.smoking, 0);
    EXPECT_EQ(findProfile("s")->smoking, 0);
    EXPECT_EQ(app.selectedScenario, 1);
    EXPECT_TRUE(isChecked(window, IDC_SCENARIO_1));
    EXPECT_FALSE(isChecked(window, IDC_SCENARIO_3));
    EXPECT_EQ(text(IDC_SCENARIO_1), "Since you stopped smoking ...");
    EXPECT_EQ(app.selectedFigures, &app.figures.sinceQuit);
    // Saved while hidden: the window comes up to show the result.
    EXPECT_TRUE(app.windowVisible);
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_FALSE(app.dialogOpen);
    EXPECT_EQ(listCount(window), 2);
    EXPECT_TRUE(regQuery(kAppKey, "name_1", nullptr));
}

TEST_F(MainWindowTest, AnEditThatKeepsTheModeKeepsTheScenario) {
    HWND window = open({smoker("s")});
    click(IDC_SCENARIO_3);
    DialogScript script;
    script.step([](HWND dialog) {
        SendDlgItemMessageA(dialog, IDC_PRICE, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("7.5"));
        pressButton(dialog, IDOK);
    });
    script.runModal([&] { command(IDM_EDIT_PROFILE); });
    EXPECT_EQ(app.currentProfile.packPrice, 7.5);
    EXPECT_EQ(app.selectedScenario, 3);
    EXPECT_TRUE(isChecked(window, IDC_SCENARIO_3));
    EXPECT_EQ(app.selectedFigures, &app.figures.sinceNewYear);
    // The rates follow the new price.
    ProfileRates expected{};
    computeRates(app.currentProfile, expected);
    EXPECT_EQ(app.currentRates.moneyPerSecond, expected.moneyPerSecond);
    EXPECT_TRUE(IsWindowVisible(window));
}

// A save that brings the hidden window up: "Profile.." from the tray while it is
// hidden, or the window hidden from the tray while the dialog is open. Either way it
// comes up with the clock and reference times of now, the refresh timer running and
// the new price's money.
TEST_F(MainWindowTest, ASaveThatShowsTheWindowShowsLiveFiguresOfTheNewValues) {
    const struct {
        const char* what;
        bool shownBefore;
    } cases[] = {{"from the tray while hidden", false}, {"hidden while the dialog is open", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::FakeCounters::counter = 0;
        app.clock.start();
        HWND window = open({smoker("s")});
        if (c.shownBefore) showAndTick();
        DialogScript script;
        script.step([&](HWND dialog) {
            // A click on the tray icon hides the window behind the dialog.
            if (c.shownBefore) SendMessageA(window, TRAY_CALLBACK, 1, WM_LBUTTONDOWN);
            EXPECT_FALSE(IsWindowVisible(window));
            testing_support::FakeCounters::counter += 3600LL * 10000000; // an hour later
            SendDlgItemMessageA(dialog, IDC_PRICE, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("10"));
            pressButton(dialog, IDOK);
        });
        script.runModal([&] {
            if (c.shownBefore)
                click(IDC_EDIT_PROFILE);
            else
                command(IDM_EDIT_PROFILE);
        });
        EXPECT_TRUE(script.ranEveryStep());
        EXPECT_TRUE(IsWindowVisible(window));
        EXPECT_TRUE(app.windowVisible);
        EXPECT_NE(windowState.refreshTimerId, 0u);
        EXPECT_EQ(app.referenceTimes.windowOpen.wHour, 2); // the clock of the moment it came up
        // 10 days 2h02m03s at 10.00 a pack of 20, 20 a day: 100.84.
        EXPECT_EQ(text(IDC_FIGURE_MONEY), currency("100.84"));
        // The refresh timer moves the figures on by itself.
        const std::string before = text(IDC_DETAIL_LIFE);
        testing_support::FakeCounters::counter += 5LL * 10000000;
        EXPECT_TRUE(
            testing_support::pumpUntil([&] { return text(IDC_DETAIL_LIFE) != before; }, 3000))
            << before;
        DestroyWindow(window);
        window_ = nullptr;
        app.profiles.clear();
        app.windowVisible = false;
    }
}

TEST_F(MainWindowTest, WhileTheDialogIsOpenTheWindowNeitherRefreshesNorOpensAnother) {
    HWND window = open({smoker("s")});
    showAndTick();
    bool flagSet = false;
    std::string during;
    DialogScript script;
    script.step([&](HWND dialog) {
        flagSet = app.dialogOpen;
        setItemText(window, IDC_PANEL_DAYS, "stale");
        SendMessageA(window, WM_TIMER, kRefreshTimer, 0);
        SendMessageA(window, WM_COMMAND, MAKEWPARAM(IDM_EDIT_PROFILE, 0), 0); // refused
        during = testing_support::itemText(window, IDC_PANEL_DAYS);
        pressButton(dialog, IDCANCEL);
    });
    script.runModal([&] { click(IDC_EDIT_PROFILE); });
    EXPECT_TRUE(flagSet);
    EXPECT_EQ(during, "stale");
    EXPECT_EQ(script.dialogs(), std::vector<std::string>{"Ostrel, profile..."}); // not a second
    EXPECT_FALSE(app.dialogOpen);
    tick();
    EXPECT_EQ(text(IDC_PANEL_DAYS), "10 days");
    EXPECT_FALSE(regQuery(kAppKey, "name_1", nullptr)); // cancelled: nothing stored
}

TEST_F(MainWindowTest, NewNameCancelledLeavesEverythingAsItWas) {
    HWND window = open({smoker("a"), quitter("b")});
    selectProfile(window, "b");
    click(IDC_SCENARIO_2);
    setItemText(window, IDC_FIGURE_MONEY, "as it was");
    std::string nameInDialog = "?";
    DialogScript script;
    script.step([&](HWND dialog) {
        nameInDialog = testing_support::itemText(dialog, IDC_NAME);
        SendDlgItemMessageA(dialog, IDC_NAME, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("c"));
        pressButton(dialog, IDCANCEL);
    });
    script.runModal([&] { click(IDC_NEW_PROFILE); });
    EXPECT_EQ(nameInDialog, ""); // a fresh profile
    EXPECT_EQ(profileCount(), 2u);
    EXPECT_FALSE(containsProfile(""));
    EXPECT_STREQ(app.currentProfile.name, "b");
    EXPECT_EQ(app.currentProfile.smoking, 0);
    EXPECT_EQ(app.selectedScenario, 2);
    EXPECT_EQ(listCount(window), 2);
    EXPECT_EQ(testing_support::itemText(window, IDC_PROFILE_LIST), "b");
    EXPECT_EQ(text(IDC_FIGURE_MONEY), "as it was");
    EXPECT_FALSE(app.dialogOpen);
}

TEST_F(MainWindowTest, NewNameSavedBecomesTheCurrentProfileAtScenarioOne) {
    HWND window = open({smoker("a"), quitter("b")});
    selectProfile(window, "b");
    click(IDC_SCENARIO_3);
    DialogScript script;
    script.step([](HWND dialog) {
        SendDlgItemMessageA(dialog, IDC_NAME, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("carl"));
        pressButton(dialog, IDOK);
    });
    script.runModal([&] { click(IDC_NEW_PROFILE); });
    EXPECT_STREQ(app.currentProfile.name, "carl");
    EXPECT_EQ(app.currentProfile.smoking, 1);
    EXPECT_EQ(profileCount(), 3u);
    EXPECT_FALSE(containsProfile(""));
    EXPECT_EQ(listCount(window), 3);
    EXPECT_EQ(testing_support::itemText(window, IDC_PROFILE_LIST), "carl");
    EXPECT_EQ(app.selectedScenario, 1);
    EXPECT_EQ(text(IDC_SCENARIO_1), "Since you started smoking ...");
    std::string line;
    ASSERT_TRUE(regQuery(kAppKey, "name_3", &line));
    EXPECT_EQ(line.rfind("carl ", 0), 0u) << line;
    EXPECT_FALSE(app.dialogOpen);
}

} // namespace
} // namespace shell_testing
