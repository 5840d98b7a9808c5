// The main window in another language: the choice from the tray menu, rewritten at
// once and stored; the caption whose form follows the cigarettes shown; the mirrored
// layout of a right-to-left language, and English back exactly as it was.
#include "tests/shell/main_window_fixture.h"

#include <algorithm>
#include <map>
#include <string>

#include "controls/language.h"
#include "core/languages.h"
#include "registry/registry.h"

namespace shell_testing {
namespace {

struct Child {
    std::string text;
    RECT place; // in the window's client area, counted from its leading edge
    LONG exStyle;
};

// Every child of the window by its handle: text, place and extended style.
std::map<HWND, Child> childrenOf(HWND window) {
    std::map<HWND, Child> children;
    for (HWND child = GetWindow(window, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        RECT place{};
        GetWindowRect(child, &place);
        MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&place), 2);
        children[child] = {testing_support::windowText(child), place,
                           GetWindowLongA(child, GWL_EXSTYLE)};
    }
    return children;
}

std::string storedLanguage() {
    char text[32] = "";
    uint32_t size = sizeof text - 1;
    if (!readAppValue("language", text, &size)) return "(none)";
    text[size] = '\0';
    return text;
}

int row(const char* tag) {
    return IDM_LANGUAGE_FIRST + 1 + matchLanguage(tag);
}

class LanguageWindowTest : public MainWindowTest {
  public:
    void TearDown() override {
        MainWindowTest::TearDown();
        useLanguage(kEnglish);
        app.settings.language[0] = '\0';
    }
};

TEST_F(LanguageWindowTest, AChoiceFromTheMenuRewritesTheWindowAtOnceAndIsStored) {
    HWND window = open({smoker("Anna")});
    showAndTick();
    const std::map<HWND, Child> english = childrenOf(window);
    ASSERT_EQ(text(IDC_COPY), "Copy");

    command(row("cs"));
    EXPECT_EQ(storedLanguage(), "cs");
    EXPECT_STREQ(app.settings.language, "cs");
    EXPECT_EQ(text(IDC_COPY), "Kopie");
    EXPECT_EQ(text(IDC_REMOVE_PROFILE), "Odebrat");
    EXPECT_EQ(text(IDC_SCENARIO_1), localText("Since you started smoking ..."));
    EXPECT_NE(text(IDC_SCENARIO_1), "Since you started smoking ...");
    // 10 days since 1 January 2026: the Czech "other" form.
    EXPECT_EQ(text(IDC_PANEL_DAYS), "10 dní");
    EXPECT_EQ(text(IDC_PROFILE_LIST), "Anna"); // what the user typed stays as it is

    // English again: every text and place exactly as before.
    command(row("en"));
    EXPECT_EQ(storedLanguage(), "en");
    tick();
    const std::map<HWND, Child> back = childrenOf(window);
    for (const auto& [child, before] : english) {
        SCOPED_TRACE(before.text);
        const Child& now = back.at(child);
        EXPECT_EQ(now.text, before.text);
        EXPECT_TRUE(EqualRect(&now.place, &before.place));
    }

    // "Same as Windows": the value emptied, the display language (the test prefix's,
    // English) in force.
    command(IDM_LANGUAGE_FIRST);
    EXPECT_EQ(storedLanguage(), "");
    EXPECT_EQ(app.language, languageFor(""));
}

TEST_F(LanguageWindowTest, RightToLeftMirrorsTheWindowButNotItsPictures) {
    HWND window = open({quitter("Tom")});
    showAndTick();
    RECT client{};
    GetClientRect(window, &client);
    const std::map<HWND, Child> before = childrenOf(window);

    command(row("he"));
    EXPECT_TRUE(GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_LAYOUTRTL);
    const std::map<HWND, Child> mirrored = childrenOf(window);
    int pictures = 0;
    for (const auto& [child, was] : before) {
        SCOPED_TRACE(was.text);
        const Child& now = mirrored.at(child);
        char className[16] = "";
        GetClassNameA(child, className, sizeof className);
        const bool picture = lstrcmpiA(className, "Static") == 0 &&
                             (GetWindowLongA(child, GWL_STYLE) & SS_TYPEMASK) == SS_BITMAP;
        pictures += picture ? 1 : 0;
        EXPECT_EQ((now.exStyle & WS_EX_LAYOUTRTL) != 0, !picture);
        // Mapped into the mirrored window, a place counts from the right edge: the
        // same numbers stand mirrored on the screen.
        const LONG left = std::min(now.place.left, now.place.right);
        const LONG right = std::max(now.place.left, now.place.right);
        EXPECT_EQ(left, was.place.left);
        EXPECT_EQ(right, was.place.right);
        RECT screen{};
        GetWindowRect(child, &screen);
        POINT origin{0, 0};
        ClientToScreen(window, &origin); // the client area's top right corner
        EXPECT_EQ(origin.x - screen.right, was.place.left);
    }
    EXPECT_EQ(pictures, 5); // the logo and four dividers

    command(row("en"));
    EXPECT_FALSE(GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_LAYOUTRTL);
    const std::map<HWND, Child> back = childrenOf(window);
    for (const auto& [child, was] : before) {
        SCOPED_TRACE(was.text);
        EXPECT_TRUE(EqualRect(&back.at(child).place, &was.place));
        EXPECT_EQ(back.at(child).exStyle, was.exStyle);
    }
}

// In a right-to-left language every line of a shown text stands between two
// right-to-left marks, whatever ends it; in any other the text is left as it is.
TEST_F(LanguageWindowTest, RightToLeftTextsAreMarkedLineByLine) {
    const std::string m = "\xE2\x80\x8F";
    const struct {
        const char* text;
        std::string marked;
    } cases[] = {
        {"\xD7\xA9\xD7\x9D:", m + "\xD7\xA9\xD7\x9D:" + m},
        {"12 a\nb", m + "12 a" + m + "\n" + m + "b" + m},
        {"a\r\n\r\nb", m + "a" + m + "\r\n" + m + m + "\r\n" + m + "b" + m},
        {"", m + m},
    };
    char buffer[64];
    for (const auto& c : cases) {
        useLanguage(kEnglish);
        EXPECT_EQ(directedText(c.text, buffer, sizeof buffer), c.text);
        useLanguage(matchLanguage("he"));
        EXPECT_EQ(std::string(directedText(c.text, buffer, sizeof buffer)), c.marked);
    }
    // Cut to the buffer, always ended.
    EXPECT_EQ(std::string(directedText("abcdef", buffer, 6)), m + "ab");
}

// The caption after the cigarette figure takes the Czech form of the whole number
// shown, and changes it as the count grows: 1 (one), 3 (few), 5 (other).
TEST_F(LanguageWindowTest, TheCaptionAfterTheCigarettesFollowsTheCount) {
    Profile p = smoker("Eva");
    // 20 a day: one every 72 minutes. Started 1 h 30 min before the clock's start.
    p.startTime = dateTime(2026, 1, 10, 23, 32, 3);
    useLanguage(matchLanguage("cs"));
    open({p});
    showAndTick();
    const struct {
        int64_t seconds; // after the clock's start
        const char* count;
        const char* caption;
    } steps[] = {
        {0, "1", "vykouřenou cigaretu. Zabralo vám to"},
        {3 * 72 * 60, "4", "vykouřené cigarety. Zabralo vám to"},
        {5 * 72 * 60, "6", "vykouřených cigaret. Zabralo vám to"},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.count);
        testing_support::FakeCounters::counter =
            s.seconds * testing_support::FakeCounters::frequency;
        tick();
        EXPECT_EQ(text(IDC_FIGURE_CIGARETTES), s.count);
        EXPECT_EQ(text(IDC_LABEL_4), s.caption);
    }
}

} // namespace
} // namespace shell_testing
