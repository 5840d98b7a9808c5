// The real main window, created from dialog 109 with MainWindowProc, over a store
// of test profiles, a clock that stands still and the test prefix's registry.
#pragma once

#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>

#include "core/profile_store.h"
#include "desktop/settings_window.h"
#include "resources/resource_ids.h"
#include "state/app_state.h"
#include "desktop/main_window.h"
#include "desktop/profile_commands.h"
#include "desktop/tray.h"
#include "desktop/window_state.h"
#include "core/program_clock.h"
#include "desktop/figure_window.h"
#include "desktop/report.h"
#include "core/scenario_engine.h"
#include "desktop/scenario_window.h"
#include "tests/stats/fake_clock.h"
#include "tests/support/date_time.h"
#include "tests/support/win_test_support.h"
#include "tests/ui/modal_script.h"

namespace shell_testing {

using testing_support::dateTime;
using ui_testing::DialogScript;

// A smoker since 1 January 2026, 20 a day, 20 to a pack at 5.00.
inline Profile smoker(const char* name) {
    Profile p;
    resetToDefaultsAt(p, testing_support::fakeWallClockStart());
    p.startTime = dateTime(2026, 1, 1);
    p.cigarettesPerDay = 20.0;
    p.cigarettesPerPack = 20.0;
    p.packPrice = 5.0;
    std::strncpy(p.name, name, sizeof p.name - 1);
    return p;
}

// The same person, quit on 4 January 2026 at midnight.
inline Profile quitter(const char* name) {
    Profile p = smoker(name);
    p.smoking = 0;
    p.quitTime = dateTime(2026, 1, 4);
    return p;
}

// The amount in the user's own currency format, as Windows writes it.
inline std::string currency(const char* amount) {
    char text[256] = "";
    GetCurrencyFormatA(LOCALE_USER_DEFAULT, 0, amount, nullptr, text, sizeof text);
    return text;
}

inline bool isChecked(HWND window, int id) {
    return IsDlgButtonChecked(window, id) == BST_CHECKED;
}

// The first dialog item whose text is `text` (for controls with no id of their own).
inline HWND childWithText(HWND window, const char* text) {
    return FindWindowExA(window, nullptr, nullptr, text);
}

class MainWindowTest : public ::testing::Test {
  public:
    void SetUp() override {
        windowState.programInstance = GetModuleHandleA(nullptr);
        windowState.showRequestMessage = RegisterWindowMessageA("hymytpbpii");
        app.settings.startWithWindows = false;
        app.settings.colourScheme = 0;
        applySettings();
        app.profiles.clear();
        app.windowVisible = false;
        app.dialogOpen = false;
        clock_ = std::make_unique<testing_support::FakeCounters>();
        app.clock.startAt(testing_support::fakeWallClockStart());
    }

    void TearDown() override {
        if (window_ != nullptr && IsWindow(window_)) DestroyWindow(window_);
        // Nothing posted during the test may reach the next one: not the destroy
        // handler's WM_QUIT, which would end the next modal loop, nor a modal action
        // posted for a window activated at the end.
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&msg);
        clock_.reset();
        app.profiles.clear();
        app.windowVisible = false;
        app.dialogOpen = false;
    }

    HWND open(std::initializer_list<Profile> profiles) {
        for (const Profile& p : profiles)
            insertProfile(p);
        window_ = createMainWindow(GetModuleHandleA(nullptr));
        EXPECT_NE(window_, nullptr);
        return window_;
    }

    // Brings the window up and lets one refresh tick through.
    void showAndTick() {
        showMainWindow(true, window_);
        tick();
    }
    void tick() { SendMessageA(window_, WM_TIMER, kRefreshTimer, 0); }

    void click(int id) {
        SendMessageA(window_, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(window_, id)));
    }
    void command(int id) { SendMessageA(window_, WM_COMMAND, MAKEWPARAM(id, 0), 0); }

    std::string text(int id) const { return testing_support::itemText(window_, id); }

  protected:
    testing_support::RegistryScope registry_;
    std::unique_ptr<testing_support::FakeCounters> clock_;
    HWND window_ = nullptr;
};

} // namespace shell_testing
