// Opening and closing the profile dialog and the About dialog many times leaves the
// process's GDI and USER objects where they were: every font, window and hook that
// an opening makes is released by its closing.
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>

#include "core/profile_store.h"
#include "registry/profile_reset.h"
#include "resources/resource_ids.h"
#include "state/app_state.h"
#include "core/program_clock.h"
#include "tests/support/gui_objects.h"
#include "tests/support/win_test_support.h"
#include "tests/ui/modal_script.h"
#include "tests/ui/ui_test_support.h"
#include "dialogs/about_dialog.h"
#include "dialogs/profile_dialog.h"

using testing_support::pressButton;
using ui_testing::DialogScript;

namespace {

constexpr int kOpenings = 500;

struct Counts {
    long gdi;
    long user;
};

Counts counts() {
    return {testing_support::gdiObjectCount(), testing_support::userObjectCount()};
}

// Runs `openOnce` a few times to let every class and cache settle, then kOpenings
// times, and compares the counts before and after.
void expectNoLeak(const std::function<void(int)>& openOnce) {
    for (int i = 0; i < 3; ++i)
        openOnce(i);
    const Counts before = counts();
    ASSERT_GT(before.gdi, 0) << "no GDI count on this system";
    ASSERT_GT(before.user, 0) << "no USER count on this system";
    for (int i = 0; i < kOpenings; ++i)
        openOnce(i);
    const Counts after = counts();
    EXPECT_EQ(after.gdi, before.gdi);
    EXPECT_EQ(after.user, before.user);
}

TEST(DialogHandles, ProfileDialogOpenedAndClosedManyTimesLeaksNothing) {
    testing_support::RegistryScope registry;
    app.clock.start();
    app.profiles.clear();
    Profile ann;
    resetToDefaults(ann);
    snprintf(ann.name, sizeof ann.name, "%s", "Ann");
    insertProfile(ann);
    app.currentProfile = ann;
    expectNoLeak([](int i) {
        DialogScript script;
        script.step([i](HWND dialog) {
            // Alternately saved (with a refused price first) and cancelled.
            if (i % 2 == 0) {
                pressButton(dialog, IDCANCEL);
                return;
            }
            SetDlgItemTextA(dialog, IDC_PRICE, "x");
            pressButton(dialog, IDOK);
        });
        if (i % 2 != 0) {
            script.step([](HWND dialog) {
                SetDlgItemTextA(dialog, IDC_PRICE, "4.5");
                pressButton(dialog, IDOK);
            });
        }
        script.run();
    });
    app.profiles.clear();
    resetToDefaults(app.currentProfile);
    app.clock.shutdown();
}

TEST(DialogHandles, AboutDialogOpenedAndClosedManyTimesLeaksNothing) {
    expectNoLeak([](int) {
        DialogScript script;
        script.step([](HWND dialog) {
            // Hovered, so that the underline font is in use when the dialog goes.
            SendDlgItemMessageA(dialog, IDC_LINK, WM_MOUSEMOVE, 0, MAKELPARAM(2, 2));
            pressButton(dialog, IDOK);
        });
        script.runModal([] { showAboutDialog(nullptr, GetModuleHandleA(nullptr)); });
    });
}

} // namespace
