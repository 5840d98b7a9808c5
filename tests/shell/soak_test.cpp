// A thousand rounds of everything a user does in the main window leave the
// process's GDI and USER objects where the first round left them, and its private
// bytes all but so.
#include <gtest/gtest.h>

#include <windows.h>
#include <psapi.h>

#include "tests/shell/main_window_fixture.h"
#include "tests/support/gui_objects.h"

namespace {

using shell_testing::MainWindowTest;
using shell_testing::quitter;
using shell_testing::smoker;
using testing_support::pressButton;
using ui_testing::DialogScript;

constexpr int kRounds = 1000;
// Wine's own dialog machinery takes about 750 bytes of private memory for every
// dialog it shows and destroys, even one whose procedure does nothing (measured
// with the profile dialog's template), and a round shows two. So private bytes may
// grow by a little over that a round, where the handle counts may not move at all;
// a leaked bitmap, string table or list a round still breaks this bound.
constexpr SIZE_T kPrivateBytesPerRound = 2048;

void CALLBACK EndTrayMenu(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    EndMenu();
}

// Private bytes are the commit charge; Wine reports it as PagefileUsage only (its
// PrivateUsage stays 0), Windows as both.
SIZE_T privateBytes() {
    PROCESS_MEMORY_COUNTERS_EX counters{};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                         sizeof counters);
    return counters.PrivateUsage != 0 ? counters.PrivateUsage : counters.PagefileUsage;
}

class SoakTest : public MainWindowTest {
  protected:
    // One round: switch profile, go through the scenarios, the next colour scheme,
    // the tray menu, the profile dialog (cancelled) and the About dialog.
    void round(HWND window, int number) {
        HWND list = GetDlgItem(window, IDC_PROFILE_LIST);
        SendMessageA(list, CB_SETCURSEL, static_cast<WPARAM>(number % 3), 0);
        SendMessageA(window, WM_COMMAND, MAKEWPARAM(IDC_PROFILE_LIST, CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(list));
        click(IDC_SCENARIO_2);
        click(IDC_SCENARIO_3);
        click(IDC_SCENARIO_1);
        click(IDC_COLOURS);
        SetTimer(nullptr, 0, 1, EndTrayMenu);
        SendMessageA(window, TRAY_CALLBACK, 1, WM_RBUTTONDOWN);
        DialogScript profile;
        profile.step([](HWND dialog) { pressButton(dialog, IDCANCEL); });
        profile.runModal([&] { click(IDC_EDIT_PROFILE); });
        DialogScript about;
        about.step([](HWND dialog) { pressButton(dialog, IDOK); });
        about.runModal([&] { click(IDC_ABOUT); });
        tick();
        ASSERT_TRUE(profile.ranEveryStep() && about.ranEveryStep())
            << "a dialog did not open in round " << number;
    }
};

TEST_F(SoakTest, AThousandRoundsLeakNothing) {
    HWND window = open({smoker("Anna"), quitter("Bert"), smoker("Carla")});
    showAndTick();
    round(window, 0);
    const long gdi = testing_support::gdiObjectCount();
    const long user = testing_support::userObjectCount();
    const SIZE_T bytes = privateBytes();
    ASSERT_GT(gdi, 0);
    ASSERT_GT(user, 0);
    ASSERT_GT(bytes, 0u);

    for (int number = 1; number < kRounds && !HasFatalFailure(); ++number)
        round(window, number);

    EXPECT_EQ(testing_support::gdiObjectCount(), gdi);
    EXPECT_EQ(testing_support::userObjectCount(), user);
    EXPECT_LE(privateBytes(), bytes + kRounds * kPrivateBytesPerRound)
        << "private bytes after the first round: " << bytes;
}

} // namespace
