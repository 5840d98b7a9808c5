// The three message boxes are real windows: their caption, text, buttons, icon and
// answer, read and pressed through the box itself.
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/ui/modal_script.h"
#include "controls/message_box.h"

using ui_testing::DialogScript;
using ui_testing::SeenBox;

namespace {

// The one box that `show` shows, answered with `answer`.
SeenBox runBox(const std::function<void()>& show, int answer) {
    // The script hooks window creation, reads the box and presses `answer` on it while `show`
    // runs.
    DialogScript script;
    script.runModal(show, answer);
    // No window other than the box may open, so the list of dialogs stays empty.
    EXPECT_EQ(script.dialogs(), std::vector<std::string>{});
    EXPECT_EQ(script.boxes().size(), 1u);
    // Returning an empty SeenBox avoids indexing an empty vector when no box was seen.
    return script.boxes().empty() ? SeenBox{} : script.boxes()[0];
}

// Each kind formats its text printf-style from the same format and arguments.
TEST(MessageBoxes, EachKindShowsItsFormattedTextButtonsAndIcon) {
    struct Case {
        const char* kind;
        std::function<void()> show;
        int answer;
        std::vector<int> buttons;
        bool icon;
    } cases[] = {
        {"information", [] { showInformation("Profile %d of %s", 3, "Ann"); }, IDOK, {IDOK}, false},
        {"error", [] { showError("Profile %d of %s", 3, "Ann"); }, IDOK, {IDOK}, true},
        {"question", [] { askQuestion("Profile %d of %s", 3, "Ann"); }, IDNO, {IDYES, IDNO}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const SeenBox seen = runBox(c.show, c.answer);
        EXPECT_EQ(seen.caption, "Ostrel");
        EXPECT_EQ(seen.text, "Profile 3 of Ann");
        EXPECT_EQ(seen.buttons, c.buttons);
        EXPECT_EQ(seen.icon, c.icon);
        // None of the boxes has an owner window.
        EXPECT_EQ(seen.owner, nullptr);
    }
}

TEST(MessageBoxes, QuestionIsTrueOnlyForYes) {
    bool answer = false;
    runBox([&] { answer = askQuestion("Do you want to quit Ostrel?"); }, IDYES);
    EXPECT_TRUE(answer);
    // The answer is preset to the opposite value, so only the assignment can make it false.
    answer = true;
    runBox([&] { answer = askQuestion("Do you want to quit Ostrel?"); }, IDNO);
    EXPECT_FALSE(answer);
}

TEST(MessageBoxes, TextLongerThanTheBufferIsCut) {
    // 6000 characters plus "!" are cut to 4095 characters, leaving room for the NUL, so the "!" is
    // lost as well.
    const std::string longText(6000, 'x');
    const SeenBox seen = runBox([&] { showError("%s!", longText.c_str()); }, IDOK);
    EXPECT_EQ(seen.text, std::string(4095, 'x'));
}

} // namespace
