// The three message boxes are real windows: their caption, text, buttons, icon and
// answer, read and pressed through the box itself.
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <string>

#include "tests/support/win_test_support.h"
#include "controls/message_box.h"

using testing_support::ModalDriver;
using testing_support::pressButton;

namespace {

constexpr int kTextId = 0xFFFF; // the text static of a message box
constexpr int kIconId = 0x0440; // Wine's icon static of a message box

struct SeenBox {
    bool seen = false;
    std::string caption;
    std::string text;
    int textLength = 0;
    bool ok = false, yes = false, no = false;
    bool icon = false;
    HWND owner = nullptr;
};

// Shows a box through `show`, records what it shows and presses `answer`.
SeenBox runBox(const std::function<void()>& show, int answer) {
    SeenBox seen;
    ModalDriver driver;
    driver.then([&](HWND box) {
        seen.seen = true;
        seen.caption = testing_support::windowText(box);
        seen.text = testing_support::itemText(box, kTextId);
        seen.textLength = GetWindowTextLengthA(GetDlgItem(box, kTextId));
        seen.ok = GetDlgItem(box, IDOK) != nullptr;
        seen.yes = GetDlgItem(box, IDYES) != nullptr;
        seen.no = GetDlgItem(box, IDNO) != nullptr;
        seen.icon = SendDlgItemMessageA(box, kIconId, STM_GETICON, 0, 0) != 0;
        seen.owner = GetWindow(box, GW_OWNER);
        pressButton(box, answer);
    });
    show();
    return seen;
}

TEST(MessageBoxes, EachKindShowsItsFormattedTextButtonsAndIcon) {
    struct Case {
        const char* kind;
        std::function<void()> show;
        int answer;
        bool ok, yesNo, icon;
    } cases[] = {
        {"information", [] { showInformation("Profile %d of %s", 3, "Ann"); }, IDOK, true, false,
         false},
        {"error", [] { showError("Profile %d of %s", 3, "Ann"); }, IDOK, true, false, true},
        {"question", [] { askQuestion("Profile %d of %s", 3, "Ann"); }, IDNO, false, true, true},
    };
    for (const Case& c : cases) {
        const SeenBox seen = runBox(c.show, c.answer);
        ASSERT_TRUE(seen.seen) << c.kind;
        EXPECT_EQ(seen.caption, "Ostrel") << c.kind;
        EXPECT_EQ(seen.text, "Profile 3 of Ann") << c.kind;
        EXPECT_EQ(seen.ok, c.ok) << c.kind;
        EXPECT_EQ(seen.yes, c.yesNo) << c.kind;
        EXPECT_EQ(seen.no, c.yesNo) << c.kind;
        EXPECT_EQ(seen.icon, c.icon) << c.kind;
        EXPECT_EQ(seen.owner, nullptr) << c.kind;
    }
}

TEST(MessageBoxes, QuestionIsTrueOnlyForYes) {
    bool answer = false;
    runBox([&] { answer = askQuestion("Do you want to quit Ostrel?"); }, IDYES);
    EXPECT_TRUE(answer);
    answer = true;
    runBox([&] { answer = askQuestion("Do you want to quit Ostrel?"); }, IDNO);
    EXPECT_FALSE(answer);
}

TEST(MessageBoxes, TextLongerThanTheBufferIsCut) {
    const std::string longText(6000, 'x');
    const SeenBox seen = runBox([&] { showError("%s!", longText.c_str()); }, IDOK);
    ASSERT_TRUE(seen.seen);
    EXPECT_EQ(seen.textLength, 4095);
}

} // namespace
