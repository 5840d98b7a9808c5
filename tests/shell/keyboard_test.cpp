// The main window from the keyboard: keys struck for real (SendInput) into the
// window in front, through the message loop's dialog keys.
#include "tests/shell/main_window_fixture.h"

#include <string>
#include <vector>

#include "tests/ui/modal_script.h"

namespace shell_testing {
namespace {

using testing_support::strikeKey;

class KeyboardTest : public MainWindowTest {
  protected:
    // Shown, in front, with the refresh timer running as at start-up.
    HWND openInFront() {
        HWND window = open({smoker("Ann"), quitter("Bob")});
        showAndTick();
        SetTimer(window, kRefreshTimer, kRefreshMilliseconds, nullptr);
        pump(100);
        return window;
    }

    // The program's message loop for a while: the keys struck meanwhile arrive.
    void pump(DWORD milliseconds) {
        const DWORD start = GetTickCount();
        do {
            MSG msg;
            while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
                if (handleMainWindowKeys(window_, &msg)) continue;
                TranslateMessage(&msg);
                DispatchMessageA(&msg);
            }
            Sleep(5);
        } while (GetTickCount() - start < milliseconds);
    }

    void strike(WORD key, WORD heldKey = 0) {
        strikeKey(key, heldKey);
        pump(150);
    }

    int focused() const { return GetDlgCtrlID(GetFocus()); }
};

TEST_F(KeyboardTest, AShownWindowHasTheKeyboardOnTheNameList) {
    HWND window = openInFront();
    EXPECT_EQ(GetForegroundWindow(), window);
    EXPECT_EQ(focused(), IDC_PROFILE_LIST);

    // Hidden with the keyboard elsewhere, shown again: back on the list.
    SetFocus(GetDlgItem(window, IDC_COPY));
    click(IDC_CLOSE);
    pump(200);
    EXPECT_EQ(GetFocus(), nullptr);
    showMainWindow(true, window);
    pump(100);
    EXPECT_EQ(focused(), IDC_PROFILE_LIST);
}

// A screen reader names the list by the static just before it (Wine's oleacc
// names a list by its value, so the order itself is what is tested).
TEST_F(KeyboardTest, TheNameListComesJustAfterItsLabel) {
    HWND window = openInFront();
    HWND label = GetWindow(GetDlgItem(window, IDC_PROFILE_LIST), GW_HWNDPREV);
    char kind[32] = "";
    GetClassNameA(label, kind, sizeof kind);
    EXPECT_EQ(lstrcmpiA(kind, "Static"), 0) << kind;
    EXPECT_EQ(testing_support::windowText(label), "Name:");
}

TEST_F(KeyboardTest, TabAndShiftTabGoThroughTheListEveryButtonAndTheCheckedScenario) {
    openInFront();
    const std::vector<int> forward = {IDC_CLOSE,          IDC_EDIT_PROFILE, IDC_NEW_PROFILE,
                                      IDC_REMOVE_PROFILE, IDC_ABOUT,        IDC_COLOURS,
                                      IDC_COPY,           IDC_SCENARIO_1,   IDC_PROFILE_LIST};
    std::vector<int> seen;
    for (size_t i = 0; i < forward.size(); ++i) {
        strike(VK_TAB);
        seen.push_back(focused());
    }
    EXPECT_EQ(seen, forward);

    std::vector<int> backward;
    for (size_t i = 0; i < forward.size(); ++i) {
        strike(VK_TAB, VK_SHIFT);
        backward.push_back(focused());
    }
    EXPECT_EQ(backward, (std::vector<int>{IDC_SCENARIO_1, IDC_COPY, IDC_COLOURS, IDC_ABOUT,
                                          IDC_REMOVE_PROFILE, IDC_NEW_PROFILE, IDC_EDIT_PROFILE,
                                          IDC_CLOSE, IDC_PROFILE_LIST}));
}

TEST_F(KeyboardTest, ArrowKeysMoveWithinTheScenarioButtonsAndSelectEach) {
    HWND window = openInFront();
    strike(VK_TAB, VK_SHIFT); // from the list back to the checked scenario button
    ASSERT_EQ(focused(), IDC_SCENARIO_1);
    const struct {
        WORD key;
        int scenario;
    } steps[] = {{VK_DOWN, 2}, {VK_DOWN, 3}, {VK_DOWN, 1}, {VK_UP, 3}, {VK_LEFT, 2}, {VK_RIGHT, 3}};
    for (const auto& step : steps) {
        strike(step.key);
        const int id = IDC_SCENARIO_1 - 1 + step.scenario;
        EXPECT_EQ(focused(), id) << step.scenario;
        EXPECT_EQ(app.selectedScenario, step.scenario);
        EXPECT_TRUE(isChecked(window, id)) << step.scenario;
    }
    // The tab stop follows the check: Tab away and back lands on scenario 3.
    strike(VK_TAB);
    EXPECT_EQ(focused(), IDC_PROFILE_LIST);
    strike(VK_TAB, VK_SHIFT);
    EXPECT_EQ(focused(), IDC_SCENARIO_3);
}

TEST_F(KeyboardTest, SpaceAndEnterPressTheFocusedButton) {
    openInFront();
    for (int i = 0; i < 6; ++i) // the list, then Close ... Colors
        strike(VK_TAB);
    ASSERT_EQ(focused(), IDC_COLOURS);
    EXPECT_EQ(app.settings.colourScheme, 0);
    strike(VK_SPACE);
    EXPECT_EQ(app.settings.colourScheme, 1);
    strike(VK_RETURN);
    EXPECT_EQ(app.settings.colourScheme, 2);
    EXPECT_EQ(focused(), IDC_COLOURS);
}

TEST_F(KeyboardTest, EscapeHidesTheWindowAsCloseDoes) {
    HWND window = openInFront();
    for (int tabs : {0, 3}) { // from the list, and from "New name"
        showMainWindow(true, window);
        pump(100);
        for (int i = 0; i < tabs; ++i)
            strike(VK_TAB);
        strike(VK_ESCAPE);
        EXPECT_FALSE(IsWindowVisible(window)) << tabs;
        EXPECT_FALSE(app.windowVisible) << tabs;
        EXPECT_TRUE(IsWindow(window));
    }
}

TEST_F(KeyboardTest, EnterOnAboutOpensItAndEscapeClosesIt) {
    openInFront();
    for (int i = 0; i < 5; ++i)
        strike(VK_TAB);
    ASSERT_EQ(focused(), IDC_ABOUT);
    HWND about = nullptr;
    ui_testing::DialogScript script;
    script.step([&](HWND dialog) {
        about = dialog;
        strikeKey(VK_ESCAPE);
    });
    script.runModal([&] {
        strikeKey(VK_RETURN);
        pump(1500); // About's own loop runs inside this one until it closes
    });
    ASSERT_TRUE(script.ranEveryStep());
    EXPECT_EQ(script.dialogs(), std::vector<std::string>{"About..."});
    EXPECT_FALSE(IsWindow(about));
    EXPECT_TRUE(IsWindowVisible(window_)); // Escape went to About, not to the window
}

} // namespace
} // namespace shell_testing
