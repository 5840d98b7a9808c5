// The profile dialog for a screen reader and the keyboard: the name each field is
// announced by, and the order Tab walks.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>
#include <oleacc.h>

#include <functional>
#include <string>
#include <vector>

#include "registry/profile_reset.h"
#include "core/profile_store.h"
#include "resources/resource_ids.h"
#include "state/app_state.h"
#include "core/program_clock.h"
#include "tests/support/win_test_support.h"
#include "tests/ui/modal_script.h"
#include "tests/ui/ui_test_support.h"

using testing_support::pressButton;
using ui_testing::DialogScript;

namespace {

// What oleacc answers for the control's own name.
std::string accessibleName(HWND control) {
    IAccessible* object = nullptr;
    // The interface's id from its declaration: the import library's IID_IAccessible
    // is a symbol of oleacc.dll, which the 64-bit link reads as its import entry.
    if (FAILED(AccessibleObjectFromWindow(control, OBJID_CLIENT, __uuidof(IAccessible),
                                          reinterpret_cast<void**>(&object))))
        return "<no accessible object>";
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    std::string result = "<no name>";
    if (object->get_accName(self, &name) == S_OK && name != nullptr) {
        char text[256] = "";
        WideCharToMultiByte(CP_ACP, 0, name, -1, text, sizeof text, nullptr, nullptr);
        result = text;
    }
    SysFreeString(name);
    object->Release();
    return result;
}

// The window just before the control in the dialog's order, when it is a static: the
// label a screen reader names the control by.
std::string labelBefore(HWND control) {
    HWND previous = GetWindow(control, GW_HWNDPREV);
    char kind[32] = "";
    GetClassNameA(previous, kind, sizeof kind);
    if (previous == nullptr || lstrcmpiA(kind, "Static") != 0) return "<no label>";
    return testing_support::windowText(previous);
}

struct Named {
    int id;
    const char* name;
};

class ProfileDialogAccessTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { comReady_ = SUCCEEDED(CoInitialize(nullptr)); }
    static void TearDownTestSuite() {
        if (comReady_) CoUninitialize();
    }
    void SetUp() override {
        app.clock.start();
        app.profiles.clear();
        resetToDefaults(app.currentProfile);
        snprintf(app.currentProfile.name, sizeof app.currentProfile.name, "%s", "Ann");
        app.currentProfile.smoking = 0; // a quitter: the quit controls are enabled
        insertProfile(app.currentProfile);
    }
    void TearDown() override {
        app.profiles.clear();
        resetToDefaults(app.currentProfile);
        app.clock.shutdown();
    }

    testing_support::RegistryScope registry_;
    static bool comReady_;
};

bool ProfileDialogAccessTest::comReady_ = false;

// Edit controls are named by oleacc itself from the static before them. Wine's
// oleacc names lists and pickers by their value instead, so for those the label's
// place just before the control is what is tested; the quit time's label is hidden.
TEST_F(ProfileDialogAccessTest, EveryFieldIsNamedByTheLabelBeforeIt) {
    const Named edits[] = {
        {IDC_NAME, "Name:"},
        {IDC_PRICE, "Average price of pack of cigarettes:"},
    };
    const Named others[] = {
        {IDC_START_DATE, "When did you start smoking?"},
        {IDC_PER_DAY, "How many cigarettes per day? (average)"},
        {IDC_PER_PACK, "How many cigarettes in a pack?"},
        {IDC_QUIT_DATE, "When?"},
        {IDC_QUIT_TIME, "At what time?"},
    };
    DialogScript script;
    script.step([&](HWND dialog) {
        for (const Named& field : edits) {
            EXPECT_EQ(accessibleName(GetDlgItem(dialog, field.id)), field.name) << field.id;
            EXPECT_EQ(labelBefore(GetDlgItem(dialog, field.id)), field.name) << field.id;
        }
        for (const Named& field : others)
            EXPECT_EQ(labelBefore(GetDlgItem(dialog, field.id)), field.name) << field.id;
        // The check box carries its own text.
        EXPECT_EQ(accessibleName(GetDlgItem(dialog, IDC_QUITTED)), "I've already quitted!");
        // The hidden label is not drawn but goes with the quit controls.
        HWND hidden = GetDlgItem(dialog, IDC_QUIT_TIME_LABEL);
        EXPECT_FALSE(IsWindowVisible(hidden));
        EXPECT_TRUE(IsWindowEnabled(hidden));
        pressButton(dialog, IDCANCEL);
    });
    script.run();
    EXPECT_TRUE(script.ranEveryStep());
}

// Strikes Tab `strikes` times (Shift+Tab when `backwards`), noting the focused
// control's id before each and after the last, then runs `done`.
void walk(int strikes, bool backwards, std::vector<int>* seen, std::function<void()> done) {
    seen->push_back(GetDlgCtrlID(GetFocus()));
    if (strikes == 0) {
        done();
        return;
    }
    testing_support::strikeKey(VK_TAB, backwards ? VK_SHIFT : 0);
    ui_testing::runLater(150, [=] { walk(strikes - 1, backwards, seen, done); });
}

TEST_F(ProfileDialogAccessTest, TabFollowsTheScreenFromTheNameDownToSaveAndCancel) {
    std::vector<int> forward, backward;
    DWORD selectionStart = 1, selectionEnd = 0;
    DialogScript script;
    script.step([&](HWND dialog) {
        SetForegroundWindow(dialog);
        SendDlgItemMessageA(dialog, IDC_NAME, EM_GETSEL, reinterpret_cast<WPARAM>(&selectionStart),
                            reinterpret_cast<LPARAM>(&selectionEnd));
        walk(10, false, &forward, [&, dialog] {
            walk(2, true, &backward, [dialog] { pressButton(dialog, IDCANCEL); });
        });
    });
    script.run();
    EXPECT_TRUE(script.ranEveryStep());
    const std::vector<int> screenOrder = {
        IDC_NAME,      IDC_START_DATE, IDC_PER_DAY, IDC_PRICE, IDC_PER_PACK, IDC_QUITTED,
        IDC_QUIT_DATE, IDC_QUIT_TIME,  IDOK,        IDCANCEL,  IDC_NAME};
    EXPECT_EQ(forward, screenOrder);
    EXPECT_EQ(backward, (std::vector<int>{IDC_NAME, IDCANCEL, IDOK}));
    // The name's whole text is selected when the dialog opens.
    EXPECT_EQ(selectionStart, 0u);
    EXPECT_EQ(selectionEnd, 3u);
}

// Typing at once replaces the selected name, and Enter saves (Save is the default
// button); Escape is tested with the dialog's other ways out.
TEST_F(ProfileDialogAccessTest, TypingReplacesTheNameAndEnterSaves) {
    DialogScript script;
    script.step([](HWND dialog) {
        SetForegroundWindow(dialog);
        testing_support::typeOnKeyboard("Zoe");
        testing_support::strikeKey(VK_RETURN);
    });
    EXPECT_TRUE(script.run());
    EXPECT_TRUE(script.ranEveryStep());
    EXPECT_STREQ(app.currentProfile.name, "Zoe");
    EXPECT_EQ(findProfile("Ann"), nullptr);
}

} // namespace
