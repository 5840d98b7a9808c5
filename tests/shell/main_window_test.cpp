// The main window as the user meets it: the profile it starts with, the list, the
// scenario buttons and their captions, the letters of every language in its fonts,
// showing and hiding, the colours, "Copy" and "Remove name".
#include "tests/shell/main_window_fixture.h"

#include "startup/startup.h"

#include <cstdio>
#include <memory>

#include <string>
#include <vector>

#include "core/languages.h"
#include "registry/profile_values.h"
#include "desktop/report.h"
#include "tests/ui/ui_test_support.h"
#include "controls/colour_tags.h"

namespace shell_testing {
namespace {

using testing_support::clipboardText;
using testing_support::putOnClipboard;
using testing_support::regQuery;

const char* const kAppKey = "HKCU\\Software\\Ostrel";

std::string listText(HWND window) {
    return testing_support::itemText(window, IDC_PROFILE_LIST);
}

std::vector<std::string> listItems(HWND window) {
    std::vector<std::string> items;
    const LRESULT count = SendDlgItemMessageA(window, IDC_PROFILE_LIST, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        char text[256] = "";
        SendDlgItemMessageA(window, IDC_PROFILE_LIST, CB_GETLBTEXT, i,
                            reinterpret_cast<LPARAM>(text));
        items.push_back(text);
    }
    return items;
}

// The user picks a name in the drop-down list (the item of exactly that text: the
// list's own search ignores case).
void chooseInList(HWND window, const char* name) {
    const std::vector<std::string> items = listItems(window);
    LRESULT item = 0;
    while (item < static_cast<LRESULT>(items.size()) && items[item] != name)
        ++item;
    ASSERT_LT(item, static_cast<LRESULT>(items.size())) << name;
    SendDlgItemMessageA(window, IDC_PROFILE_LIST, CB_SETCURSEL, item, 0);
    SendMessageA(window, WM_COMMAND, MAKEWPARAM(IDC_PROFILE_LIST, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(GetDlgItem(window, IDC_PROFILE_LIST)));
}

// ---- Start ------------------------------------------------------------------

TEST_F(MainWindowTest, OpensHiddenOnTheFirstProfileInByteOrderWithItsFigures) {
    // Upper case sorts before lower case, whatever the list shows.
    HWND window = open({smoker("bob"), smoker("Zed"), smoker("alice")});
    EXPECT_STREQ(app.currentProfile.name, "Zed");
    EXPECT_EQ(listText(window), "Zed");
    EXPECT_EQ(listItems(window).size(), 3u);
    EXPECT_EQ(app.selectedScenario, 1);
    EXPECT_TRUE(isChecked(window, IDC_SCENARIO_1));
    EXPECT_FALSE(IsWindowVisible(window));
    EXPECT_FALSE(app.windowVisible);
    // Filled while still hidden, so the first showing has no empty figures.
    EXPECT_EQ(text(IDC_PANEL_DAYS), "10 days");
    EXPECT_EQ(text(IDC_FIGURE_CIGARETTES), "200");
}

TEST_F(MainWindowTest, BigFontGoesToTheSixMainFiguresOnly) {
    HWND window = open({smoker("a")});
    const int big[] = {IDC_FIGURE_LIFE,         IDC_FIGURE_MONEY, IDC_FIGURE_CIGARETTES,
                       IDC_FIGURE_SMOKING_TIME, IDC_PANEL_DAYS,   IDC_PANEL_PER_DAY};
    HFONT font = reinterpret_cast<HFONT>(SendDlgItemMessageA(window, big[0], WM_GETFONT, 0, 0));
    ASSERT_NE(font, nullptr);
    LOGFONTA face{};
    ASSERT_EQ(GetObjectA(font, sizeof face, &face), static_cast<int>(sizeof face));
    EXPECT_STREQ(face.lfFaceName, "Arial");
    EXPECT_EQ(face.lfHeight, 20);
    EXPECT_EQ(face.lfWeight, 600);
    for (int id : big)
        EXPECT_EQ(SendDlgItemMessageA(window, id, WM_GETFONT, 0, 0),
                  reinterpret_cast<LRESULT>(font))
            << id;
    for (int id : {IDC_LABEL_1, IDC_DETAIL_LIFE, IDC_PANEL_DETAIL, IDC_PANEL_CAPTION_1})
        EXPECT_NE(SendDlgItemMessageA(window, id, WM_GETFONT, 0, 0),
                  reinterpret_cast<LRESULT>(font))
            << id;
}

// ---- Letters of every language ----------------------------------------------------

// The letters of `text` (blanks aside) that `font` does not draw: each letter alone,
// as ExtTextOutW draws it (a right-to-left one through Wine's shaping), that comes out
// blank or as the face's missing-letter box (its glyph 0).
std::wstring lettersNotDrawn(HFONT font, const char* text) {
    wchar_t letters[64] = L"";
    const int count = MultiByteToWideChar(CP_UTF8, 0, text, -1, letters, 64) - 1;
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ oldFont = SelectObject(dc, font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = 3 * metrics.tmHeight;
    info.bmiHeader.biHeight = -2 * metrics.tmHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    const size_t pixels = static_cast<size_t>(3 * metrics.tmHeight) * 2 * metrics.tmHeight;
    const RECT all = {0, 0, 3 * metrics.tmHeight, 2 * metrics.tmHeight};
    auto picture = [&](const wchar_t* what, UINT flags) {
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        ExtTextOutW(dc, metrics.tmHeight / 2, metrics.tmHeight / 2, flags, nullptr, what, 1,
                    nullptr);
        GdiFlush();
        const DWORD* first = static_cast<const DWORD*>(bits);
        return std::vector<DWORD>(first, first + pixels);
    };
    const wchar_t glyphZero = 0;
    const std::vector<DWORD> blank(pixels, 0x00FFFFFF);
    const std::vector<DWORD> box = picture(&glyphZero, ETO_GLYPH_INDEX);
    std::wstring missing;
    for (int i = 0; i < count; ++i) {
        if (letters[i] == L' ') continue;
        const std::vector<DWORD> image = picture(&letters[i], 0);
        if (image == blank || image == box) missing += letters[i];
    }
    SelectObject(dc, oldBitmap);
    SelectObject(dc, oldFont);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return missing;
}

// Every language's own name, as the Language menu lists it, in the letters of that
// language: the window's dialog font, its figures' font and the menus' font draw
// them all (the test prefix links a CJK font to its dialog font, as Windows does).
TEST_F(MainWindowTest, ItsFontsAndTheMenusDrawTheLettersOfEveryLanguage) {
    HWND window = open({smoker("a")});
    NONCLIENTMETRICSW system{};
    system.cbSize = sizeof system;
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof system, &system, 0));
    HFONT menuFont = CreateFontIndirectW(&system.lfMenuFont);
    ASSERT_NE(menuFont, nullptr);
    const struct {
        const char* what;
        HFONT font;
    } fonts[] = {
        {"dialog", ui_testing::fontOf(window)},
        {"figures", ui_testing::fontOf(GetDlgItem(window, IDC_FIGURE_LIFE))},
        {"menu", menuFont},
    };
    for (const auto& f : fonts) {
        ASSERT_NE(f.font, nullptr) << f.what;
        for (const Language& language : languages)
            EXPECT_EQ(lettersNotDrawn(f.font, language.ownName), L"")
                << f.what << " font, " << language.tag;
    }
    DeleteObject(menuFont);
}

// ---- The list ---------------------------------------------------------------

TEST_F(MainWindowTest, ChoosingANameInTheListSelectsItAndReturnsToScenarioOne) {
    HWND window = open({smoker("anna"), quitter("bert")});
    click(IDC_SCENARIO_3);
    ASSERT_EQ(app.selectedScenario, 3);

    chooseInList(window, "bert");
    EXPECT_STREQ(app.currentProfile.name, "bert");
    EXPECT_EQ(app.currentProfile.smoking, 0);
    EXPECT_EQ(app.selectedScenario, 1);
    EXPECT_TRUE(isChecked(window, IDC_SCENARIO_1));
    EXPECT_FALSE(isChecked(window, IDC_SCENARIO_3));
    EXPECT_EQ(text(IDC_SCENARIO_1), "Since you stopped smoking ...");
    // The rates follow the new profile.
    ProfileRates expected{};
    computeRates(quitter("bert"), expected);
    EXPECT_EQ(app.currentRates.moneyPerSecond, expected.moneyPerSecond);
}

TEST_F(MainWindowTest, NamesThatDifferOnlyInCaseShowTheRightOneSelected) {
    HWND window = open({smoker("Anna"), quitter("anna")});
    selectProfile(window, "anna");
    EXPECT_STREQ(app.currentProfile.name, "anna");
    EXPECT_EQ(listText(window), "anna");
    chooseInList(window, "Anna");
    EXPECT_STREQ(app.currentProfile.name, "Anna");
    EXPECT_EQ(listText(window), "Anna");
}

TEST_F(MainWindowTest, ANameOfTheFullNinetyNineCharactersCanBeChosen) {
    const std::string longName(99, 'x');
    HWND window = open({smoker("a"), quitter(longName.c_str())});
    ASSERT_STREQ(app.currentProfile.name, "a");
    chooseInList(window, longName.c_str());
    EXPECT_EQ(std::string(app.currentProfile.name), longName);
}

TEST_F(MainWindowTest, AnUnknownNameFallsBackToTheFirstProfile) {
    HWND window = open({smoker("b"), quitter("c")});
    showAndTick();
    EXPECT_TRUE(selectProfile(window, "c"));
    ASSERT_EQ(text(IDC_PANEL_DAYS), "7 days");
    EXPECT_TRUE(selectProfile(window, "nobody"));
    EXPECT_STREQ(app.currentProfile.name, "b");
    EXPECT_EQ(listText(window), "b");
    // The whole window follows the fallback: the smoker's words and figures.
    EXPECT_EQ(text(IDC_SCENARIO_1), "Since you started smoking ...");
    EXPECT_EQ(app.selectedFigures, &app.figures.sinceStart);
    EXPECT_EQ(text(IDC_PANEL_DAYS), "10 days");
    // With no profile at all nothing can be selected, and nothing changes.
    app.profiles.clear();
    EXPECT_FALSE(selectProfile(window, "c"));
    EXPECT_STREQ(app.currentProfile.name, "b");
    EXPECT_EQ(text(IDC_PANEL_DAYS), "10 days");
}

// ---- Scenarios and captions ---------------------------------------------------

struct ScenarioCase {
    bool smoking;
    int index;
    const char* radio;  // caption of the button of the scenario
    const char* label1; // 1026
    const char* panel1; // 1045
    int panelTag;
};

const ScenarioCase scenarioCases[] = {
    {true, 1, "Since you started smoking ...", "...you've shortened your life by",
     "You've been smoking for", 1},
    {true, 2, "If you'd quit a month ago ...", "...you'd prolonged your life by",
     "You've been smoking for", 1},
    {true, 3, "If you'd quit\non last New Year's Day ...", "...your life would be longer by",
     "You've been smoking for", 1},
    {false, 1, "Since you stopped smoking ...", "...you've prolonged your life by",
     "You've been quit for", 2},
    {false, 2, "If you keep going\nfor another week ...", "...your life will be longer by",
     "You've been quit for", 2},
    {false, 3, "If you manage not to smoke\ntill the end of the year",
     "...you'll prolong your life by", "You've been quit for", 2},
};

TEST_F(MainWindowTest, ScenarioButtonsSelectTheirScenarioAndCaptions) {
    HWND window = open({smoker("s"), quitter("t")});
    for (const ScenarioCase& c : scenarioCases) {
        SCOPED_TRACE(std::string(c.smoking ? "smoker " : "quitter ") + std::to_string(c.index));
        selectProfile(window, c.smoking ? "s" : "t");
        click(IDC_SCENARIO_1 - 1 + c.index);
        EXPECT_EQ(app.selectedScenario, c.index);
        for (int i = 1; i <= 3; ++i)
            EXPECT_EQ(isChecked(window, IDC_SCENARIO_1 - 1 + i), i == c.index);
        EXPECT_EQ(app.selectedFigures, scenarioFigures(c.smoking ? 1 : 0, c.index));
        EXPECT_EQ(text(IDC_SCENARIO_1 - 1 + c.index), c.radio);
        EXPECT_EQ(text(IDC_LABEL_1), c.label1);
        EXPECT_EQ(text(IDC_PANEL_CAPTION_1), c.panel1);
        for (int id : panelStaticIds)
            EXPECT_EQ(colourTagOf(GetDlgItem(window, id)), c.panelTag) << id;
        for (int id : figureStaticIds)
            EXPECT_EQ(colourTagOf(GetDlgItem(window, id)), 3) << id;
    }
}

TEST_F(MainWindowTest, AHandEditedSmokingFlagCountsAsSmokingUnderTheQuittersWords) {
    Profile odd = smoker("odd");
    odd.smoking = 2;
    HWND window = open({odd});
    showAndTick();
    EXPECT_EQ(text(IDC_SCENARIO_1), "Since you stopped smoking ...");
    EXPECT_EQ(colourTagOf(GetDlgItem(window, IDC_PANEL_DAYS)), 1);
    EXPECT_EQ(app.selectedFigures, &app.figures.sinceStart);
    EXPECT_EQ(text(IDC_PANEL_DAYS), "10 days"); // days since starting, not since quitting
}

TEST_F(MainWindowTest, AScenarioOutsideTheThreeButtonsChangesNothing) {
    HWND window = open({smoker("s")});
    click(IDC_SCENARIO_2);
    for (int index : {0, 4, -1}) {
        selectScenario(window, index);
        EXPECT_EQ(app.selectedScenario, 2);
        EXPECT_TRUE(isChecked(window, IDC_SCENARIO_2));
        EXPECT_EQ(text(IDC_LABEL_1), "...you'd prolonged your life by");
    }
}

// ---- Showing and hiding -------------------------------------------------------

TEST_F(MainWindowTest, ShowRequestShowsAndClosingOrCloseHides) {
    HWND window = open({smoker("s")});
    const struct {
        const char* how;
        void (*act)(MainWindowTest& t, HWND w);
        bool shown;
    } steps[] = {
        {"show request",
         [](MainWindowTest&, HWND w) { SendMessageA(w, windowState.showRequestMessage, 0, 0); },
         true},
        {"WM_CLOSE", [](MainWindowTest&, HWND w) { SendMessageA(w, WM_CLOSE, 0, 0); }, false},
        {"Show Ostrel", [](MainWindowTest& t, HWND) { t.command(IDM_SHOW); }, true},
        {"Close", [](MainWindowTest& t, HWND) { t.click(IDC_CLOSE); }, false},
        {"left button",
         [](MainWindowTest&, HWND w) { SendMessageA(w, TRAY_CALLBACK, 1, WM_LBUTTONDOWN); }, true},
        {"left button again",
         [](MainWindowTest&, HWND w) { SendMessageA(w, TRAY_CALLBACK, 1, WM_LBUTTONDOWN); }, false},
    };
    for (const auto& step : steps) {
        step.act(*this, window);
        EXPECT_EQ(IsWindowVisible(window) != FALSE, step.shown) << step.how;
        EXPECT_EQ(app.windowVisible, step.shown) << step.how;
    }
    EXPECT_TRUE(IsWindow(window)); // closing only ever hides
}

// The right button's release opens the menu (see the tray tests); its press does not.
TEST_F(MainWindowTest, OnlyThePressOfTheLeftButtonShowsTheWindow) {
    HWND window = open({smoker("s")});
    for (LPARAM ignored : {WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_MOUSEMOVE, WM_RBUTTONDOWN}) {
        EXPECT_EQ(SendMessageA(window, TRAY_CALLBACK, 1, ignored), FALSE);
        EXPECT_FALSE(IsWindowVisible(window)) << ignored;
    }
}

TEST_F(MainWindowTest, AShownWindowComesWithUpToDateFigures) {
    HWND window = open({smoker("s")});
    setItemText(window, IDC_PANEL_DAYS, "stale");
    tick(); // hidden: nothing moves
    EXPECT_EQ(text(IDC_PANEL_DAYS), "stale");
    SendMessageA(window, WM_TIMER, kRefreshTimer + 1, 0); // not the refresh timer
    EXPECT_EQ(text(IDC_PANEL_DAYS), "stale");
    showMainWindow(true, window); // refreshed at once, before the first tick
    EXPECT_EQ(text(IDC_PANEL_DAYS), "10 days");
}

TEST_F(MainWindowTest, FiguresStandStillWhileTheProfileDialogIsOpen) {
    HWND window = open({smoker("s")});
    showAndTick();
    setItemText(window, IDC_PANEL_DAYS, "stale");
    app.dialogOpen = true;
    tick();
    EXPECT_EQ(text(IDC_PANEL_DAYS), "stale");
    app.dialogOpen = false;
    tick();
    EXPECT_EQ(text(IDC_PANEL_DAYS), "10 days");
}

TEST_F(MainWindowTest, NoSecondProfileDialogWhileOneIsOpen) {
    open({smoker("s")});
    app.dialogOpen = true;
    DialogScript script;
    script.runModal([&] {
        click(IDC_EDIT_PROFILE);
        command(IDM_EDIT_PROFILE);
        click(IDC_NEW_PROFILE);
        // A dialog or box would have opened (and been closed) inside the calls above.
        testing_support::pumpPending();
    });
    EXPECT_EQ(script.dialogs(), std::vector<std::string>{});
    EXPECT_TRUE(script.boxes().empty());
    EXPECT_EQ(profileCount(), 1u); // no placeholder left behind
    EXPECT_TRUE(app.dialogOpen);
}

// ---- Colours ----------------------------------------------------------------

// The text colour the window sets for one static, painted into a memory DC.
COLORREF paintedColour(HWND window, HWND control, LRESULT* brush = nullptr) {
    HDC dc = CreateCompatibleDC(nullptr);
    SetTextColor(dc, RGB(1, 2, 3));
    const LRESULT result = SendMessageA(window, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                        reinterpret_cast<LPARAM>(control));
    if (brush != nullptr) *brush = result;
    const COLORREF colour = GetTextColor(dc);
    DeleteDC(dc);
    return colour;
}

TEST_F(MainWindowTest, TaggedStaticsAreDrawnInTheirColourOfTheScheme) {
    HWND window = open({smoker("s"), quitter("t")});
    EXPECT_EQ(paintedColour(window, GetDlgItem(window, IDC_FIGURE_MONEY)), app.colours.color3);
    EXPECT_EQ(paintedColour(window, GetDlgItem(window, IDC_PANEL_DAYS)), app.colours.color1);
    selectProfile(window, "t");
    EXPECT_EQ(paintedColour(window, GetDlgItem(window, IDC_PANEL_DAYS)), app.colours.color2);

    // The background stays the default one, and untagged texts get the default colour.
    HDC dc = CreateCompatibleDC(nullptr);
    HWND label = childWithText(window, "Name:");
    ASSERT_NE(label, nullptr);
    const LRESULT defaultBrush = DefWindowProcA(
        window, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(label));
    const COLORREF defaultColour = GetTextColor(dc);
    DeleteDC(dc);
    LRESULT brush = 0;
    EXPECT_EQ(paintedColour(window, label, &brush), defaultColour);
    EXPECT_EQ(brush, defaultBrush);
    paintedColour(window, GetDlgItem(window, IDC_FIGURE_MONEY), &brush);
    EXPECT_EQ(brush, defaultBrush);
}

TEST_F(MainWindowTest, ColorsGoesThroughTheFourSchemesAndStoresEach) {
    HWND window = open({smoker("s")});
    HWND figure = GetDlgItem(window, IDC_FIGURE_LIFE);
    HWND panel = GetDlgItem(window, IDC_PANEL_CAPTION_1);
    for (int expected : {1, 2, 3, 0}) {
        click(IDC_COLOURS);
        EXPECT_EQ(app.settings.colourScheme, expected);
        EXPECT_EQ(paintedColour(window, figure), colourSchemeTable[expected].color3);
        EXPECT_EQ(paintedColour(window, panel), colourSchemeTable[expected].color1);
        std::string stored;
        EXPECT_TRUE(regQuery(kAppKey, "cs", &stored));
        EXPECT_EQ(stored, std::to_string(expected));
    }
}

// Under high contrast the figures, captions and panel keep the theme's text colour
// on the dialog's own background, and the scheme button changes nothing visible.
TEST_F(MainWindowTest, UnderHighContrastEveryTextHasTheThemesColoursWhateverTheScheme) {
    HWND window = open({smoker("s"), quitter("t")});
    ui_testing::HighContrastScope contrast;
    HDC dc = CreateCompatibleDC(nullptr);
    const LRESULT defaultBrush =
        DefWindowProcA(window, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                       reinterpret_cast<LPARAM>(GetDlgItem(window, IDC_FIGURE_LIFE)));
    DeleteDC(dc);
    std::vector<int> ids(std::begin(figureStaticIds), std::end(figureStaticIds));
    ids.insert(ids.end(), std::begin(panelStaticIds), std::end(panelStaticIds));
    for (const char* name : {"s", "t"}) {
        selectProfile(window, name);
        for (int scheme : {1, 2, 3, 0}) {
            click(IDC_COLOURS);
            EXPECT_EQ(app.settings.colourScheme, scheme); // still stepped and stored
            for (int id : ids) {
                LRESULT brush = 0;
                EXPECT_EQ(paintedColour(window, GetDlgItem(window, id), &brush),
                          GetSysColor(COLOR_WINDOWTEXT))
                    << name << ", scheme " << scheme << ", id " << id;
                EXPECT_EQ(brush, defaultBrush);
            }
        }
    }
}

// The theme's switch (WM_SETTINGCHANGE, WM_SYSCOLORCHANGE) while the window is up
// repaints every text at once: in the theme's colours once high contrast is on, in
// the scheme's again once it is off.
TEST_F(MainWindowTest, SwitchingTheThemeRepaintsTheWholeWindowAtOnce) {
    HWND window = open({smoker("s")});
    showAndTick();
    HWND money = GetDlgItem(window, IDC_FIGURE_MONEY);
    auto contrast = std::make_unique<ui_testing::HighContrastScope>();
    for (bool on : {true, false}) {
        if (!on) contrast.reset();
        for (UINT message : {WM_SETTINGCHANGE, WM_SYSCOLORCHANGE}) {
            SCOPED_TRACE(std::string(on ? "on, " : "off, ") + std::to_string(message));
            RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
            ASSERT_FALSE(GetUpdateRect(money, nullptr, FALSE));
            SendMessageA(window, message, SPI_SETHIGHCONTRAST, 0);
            for (int id : figureStaticIds)
                EXPECT_TRUE(GetUpdateRect(GetDlgItem(window, id), nullptr, FALSE)) << "id " << id;
            EXPECT_EQ(paintedColour(window, money),
                      on ? GetSysColor(COLOR_WINDOWTEXT) : app.colours.color3);
        }
    }
}

// ---- Copy ---------------------------------------------------------------------

TEST_F(MainWindowTest, CopyPutsTheReportOfScenarioOneOnTheClipboard) {
    open({smoker("s")});
    ASSERT_TRUE(putOnClipboard("something else"));
    click(IDC_SCENARIO_2); // the report describes scenario 1 all the same
    click(IDC_COPY);
    const std::string copied = clipboardText();
    char expected[4096];
    composeReport(expected, sizeof expected);
    EXPECT_EQ(copied, expected);
    EXPECT_EQ(copied.rfind("I've been smoking for 10 days + 01h02m03s.\r\nI've smoked 200 "
                           "cigarettes.\r\nI've shortened my life by 1 day + 12h49m28s.\r\n",
                           0),
              0u)
        << copied;
}

// An edit control takes a line break only as CR LF: pasted there, the report reads
// as its four lines.
TEST_F(MainWindowTest, TheCopiedReportPastesAsFourLinesIntoAMultiLineEdit) {
    const struct {
        Profile profile;
        const char* starts[4];
    } cases[] = {
        {smoker("s"),
         {"I've been smoking for 10 days + 01h02m03s.", "I've smoked 200 cigarettes.",
          "I've shortened my life by 1 day + 12h49m28s.", "I've spent on smoking "}},
        {quitter("q"),
         {"I've been quit for 7 days + 01h02m03s.", "Cigarettes not smoked: 140.",
          "Life saved: 1 day + ", "Money saved: "}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.profile.name);
        app.profiles.clear();
        open({c.profile});
        click(IDC_COPY);
        HWND edit = CreateWindowA("EDIT", "", WS_POPUP | ES_MULTILINE | ES_AUTOVSCROLL, 0, 0, 400,
                                  200, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(edit, nullptr);
        SendMessageA(edit, WM_PASTE, 0, 0);
        // Four lines and the empty one after the last line break.
        EXPECT_EQ(SendMessageA(edit, EM_GETLINECOUNT, 0, 0), 5);
        for (int i = 0; i < 4; ++i) {
            char line[1024] = "";
            *reinterpret_cast<WORD*>(line) = sizeof line - 1;
            const LRESULT length =
                SendMessageA(edit, EM_GETLINE, i, reinterpret_cast<LPARAM>(line));
            ASSERT_GT(length, 0);
            line[length] = '\0';
            EXPECT_EQ(std::string(line).rfind(c.starts[i], 0), 0u) << line;
            EXPECT_EQ(line[length - 1], '.') << line;
        }
        DestroyWindow(edit);
        DestroyWindow(window_);
        window_ = nullptr;
    }
}

// ---- Remove name ----------------------------------------------------------------

TEST_F(MainWindowTest, TheLastProfileCannotBeRemoved) {
    open({smoker("only")});
    DialogScript script;
    script.runModal([&] {
        click(IDC_REMOVE_PROFILE);
        // A box would have opened (and been answered) inside the call above.
        testing_support::pumpPending();
    });
    EXPECT_TRUE(script.boxes().empty()); // a beep, no question
    EXPECT_EQ(profileCount(), 1u);
    EXPECT_STREQ(app.currentProfile.name, "only");
}

TEST_F(MainWindowTest, RemovingAsksFirstAndNoKeepsTheProfile) {
    HWND window = open({smoker("a"), smoker("b")});
    selectProfile(window, "b");
    DialogScript script;
    script.runModal([&] { click(IDC_REMOVE_PROFILE); }, IDNO);
    ASSERT_EQ(script.boxes().size(), 1u);
    EXPECT_EQ(script.boxes()[0].text, "Are you sure you want to remove \"b\"?");
    EXPECT_EQ(profileCount(), 2u);
    EXPECT_STREQ(app.currentProfile.name, "b");
    EXPECT_FALSE(regQuery(kAppKey, "name_1", nullptr)); // nothing written
}

TEST_F(MainWindowTest, RemovingOnYesShowsTheFirstProfileAndStoresTheRemoval) {
    HWND window = open({smoker("a"), smoker("b"), quitter("c")});
    saveAllProfiles();
    selectProfile(window, "c");
    click(IDC_SCENARIO_2);
    DialogScript script;
    script.runModal([&] { click(IDC_REMOVE_PROFILE); }, IDYES);
    EXPECT_EQ(script.boxes().size(), 1u);
    EXPECT_FALSE(containsProfile("c"));
    EXPECT_STREQ(app.currentProfile.name, "a");
    EXPECT_EQ(app.selectedScenario, 1);
    EXPECT_EQ(listItems(window), (std::vector<std::string>{"a", "b"}));
    // Stored at once: the next start does not bring "c" back.
    std::string line;
    ASSERT_TRUE(regQuery(kAppKey, "name_2", &line));
    EXPECT_EQ(line.rfind("b ", 0), 0u) << line;
    EXPECT_FALSE(regQuery(kAppKey, "name_3", nullptr));
    app.profiles.clear();
    loadAllProfiles();
    EXPECT_EQ(profileCount(), 2u);
    EXPECT_FALSE(containsProfile("c"));
}

// ---- The clock after weeks in the tray -------------------------------------------

using testing_support::FakeCounters;

// The fake machine's clocks moved on by `seconds`, the wall clock set off by `shift`.
void advance(int64_t seconds, int64_t shift = 0) {
    FakeCounters::counter += seconds * FakeCounters::frequency;
    FakeCounters::wallClockShift += shift;
}

uint64_t wallTicks() {
    return toTicks(wallClockNow());
}

std::string timeText(const SYSTEMTIME& t) {
    char text[32];
    std::snprintf(text, sizeof text, "%04u-%02u-%02u %02u:%02u:%02u", t.wYear, t.wMonth, t.wDay,
                  t.wHour, t.wMinute, t.wSecond);
    return text;
}

// Each case runs the shown window for a while, hides it, lets days or a clock change
// pass, and shows it again: the clock is the wall clock's again and the reference
// times are those of the moment it was shown.
TEST_F(MainWindowTest, ShownAgainTheClockAndReferenceTimesAreRenewed) {
    const struct {
        const char* what;
        SYSTEMTIME wallClock;
        int64_t hidden, shift;
        const char *opened, *newYear, *yearEnd;
    } cases[] = {
        {"90 days in the tray", dateTime(2026, 1, 11, 1, 2, 3), 90 * 86400, 0,
         "2026-04-11 01:03:03", "2026-01-01 00:00:00", "2026-12-31 23:59:59"},
        {"over New Year", dateTime(2026, 12, 31, 23, 0, 0), 2 * 3600, 0, "2027-01-01 01:01:00",
         "2027-01-01 00:00:00", "2027-12-31 23:59:59"},
        {"clock forward an hour", dateTime(2026, 3, 29, 1, 30, 0), 600, 3600, "2026-03-29 02:41:00",
         "2026-01-01 00:00:00", "2026-12-31 23:59:59"},
        {"clock back an hour", dateTime(2026, 10, 25, 2, 30, 0), 600, -3600, "2026-10-25 01:41:00",
         "2026-01-01 00:00:00", "2026-12-31 23:59:59"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FakeCounters::counter = 0;
        FakeCounters::wallClockShift = 0;
        FakeCounters::wallClock = c.wallClock;
        app.clock.start();
        HWND window = open({smoker("s")});
        showMainWindow(true, window);
        advance(60);
        showMainWindow(false, window);
        advance(c.hidden, c.shift);
        showMainWindow(true, window);
        EXPECT_EQ(app.clock.now(), wallTicks());
        EXPECT_EQ(timeText(app.referenceTimes.windowOpen), c.opened);
        EXPECT_EQ(timeText(app.referenceTimes.yearStart), c.newYear);
        EXPECT_EQ(timeText(app.referenceTimes.yearEnd), c.yearEnd);
        // "If you'd quit a month ago": 30 days, not 30 plus the time in the tray.
        computeScenarios();
        EXPECT_DOUBLE_EQ(app.figures.sinceMonthAgo.seconds, 30 * 86400.0);
        // While it stays shown the clock runs on by itself, a wall-clock change or not.
        advance(5, 3600);
        showMainWindow(true, window);
        EXPECT_EQ(app.clock.now(), wallTicks() - 3600 * 10000000ull);
        DestroyWindow(window);
        window_ = nullptr;
        app.profiles.clear();
        app.windowVisible = false;
    }
}

// Someone who quits "now" just after New Year, or just after the clock was set
// forward: every figure is zero or more, whatever the wall clock did.
TEST_F(MainWindowTest, AQuitTimeOfNowNeverGivesANegativeFigure) {
    FakeCounters::wallClock = dateTime(2026, 12, 31, 23, 59, 0);
    app.clock.start();
    Profile q = quitter("q");
    HWND window = open({q});
    showMainWindow(false, window);
    advance(7200);                // past New Year, while hidden
    showMainWindow(true, window); // the year's end is 31 December 2027
    advance(600, 3600);           // shown; the wall clock springs an hour forward
    q.quitTime = wallClockNow();  // entered as now: 03:09
    // The profile dialog clamps it to the program clock's now.
    const SYSTEMTIME now = programNow();
    if (isLater(q.quitTime, now)) q.quitTime = now;
    EXPECT_EQ(timeText(q.quitTime), "2027-01-01 02:09:00");
    replaceProfile("q", q);
    app.currentProfile = q;
    computeScenarios();
    for (const ScenarioFigures* f :
         {&app.figures.sinceQuit, &app.figures.nextWeek, &app.figures.untilYearEnd}) {
        EXPECT_GE(f->seconds, 0.0);
        EXPECT_GE(f->money, 0.0);
    }
    EXPECT_NEAR(app.figures.untilYearEnd.seconds, 364 * 86400.0 + 21 * 3600 + 50 * 60 + 59, 1.0);
    // The wall clock set back an hour and the window shown again: the quit time is
    // now ahead of the clock, and counts as now.
    showMainWindow(false, window);
    advance(60, -7200);
    showMainWindow(true, window);
    computeScenarios();
    EXPECT_EQ(app.figures.sinceQuit.seconds, 0.0);
    EXPECT_EQ(app.figures.sinceQuit.money, 0.0);
}

// ---- The refresh timer ---------------------------------------------------------

// Whether the refresh timer's message comes within a little more than one tick.
bool refreshTicks(HWND window) {
    Sleep(kRefreshMilliseconds + 150);
    MSG tick;
    return PeekMessageA(&tick, window, WM_TIMER, WM_TIMER, PM_NOREMOVE) != FALSE &&
           tick.wParam == kRefreshTimer;
}

// Hidden, the program is not woken at all; shown, it ticks again, and the figures
// are refreshed at once.
TEST_F(MainWindowTest, TheRefreshTimerRunsOnlyWhileTheWindowIsShown) {
    HWND window = open({smoker("s")});
    showMainWindow(true, window);
    EXPECT_TRUE(refreshTicks(window));
    showMainWindow(false, window);
    MSG drop;
    while (PeekMessageA(&drop, window, WM_TIMER, WM_TIMER, PM_REMOVE)) {
    }
    EXPECT_FALSE(refreshTicks(window));
    EXPECT_EQ(windowState.refreshTimerId, 0u);
    SetDlgItemTextA(window, IDC_FIGURE_MONEY, "");
    showMainWindow(true, window);
    EXPECT_NE(testing_support::itemText(window, IDC_FIGURE_MONEY), "");
    EXPECT_TRUE(refreshTicks(window));
}

// ---- Destruction ----------------------------------------------------------------

TEST_F(MainWindowTest, DestroyingReleasesWhatTheWindowMadeAndEndsTheLoop) {
    HWND window = open({smoker("s")});
    windowState.refreshTimerId = SetTimer(window, kRefreshTimer, kRefreshMilliseconds, nullptr);
    HGDIOBJ font =
        reinterpret_cast<HGDIOBJ>(SendDlgItemMessageA(window, IDC_FIGURE_LIFE, WM_GETFONT, 0, 0));
    ASSERT_EQ(GetObjectType(font), static_cast<DWORD>(OBJ_FONT));
    // The logo's and the divider lines' pictures: the static control deletes none.
    std::vector<HGDIOBJ> pictures;
    for (HWND c = GetWindow(window, GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT))
        if ((GetWindowLongPtrA(c, GWL_STYLE) & SS_TYPEMASK) == SS_BITMAP)
            pictures.push_back(
                reinterpret_cast<HGDIOBJ>(SendMessageA(c, STM_GETIMAGE, IMAGE_BITMAP, 0)));
    ASSERT_EQ(pictures.size(), 5u);
    // The handler alone, so that the controls can still be looked at afterwards.
    SendMessageA(window, WM_DESTROY, 0, 0);
    EXPECT_FALSE(KillTimer(window, kRefreshTimer)); // already killed
    EXPECT_EQ(GetObjectType(font), 0u);             // deleted
    for (HGDIOBJ picture : pictures)
        EXPECT_EQ(GetObjectType(picture), 0u) << picture;
    EXPECT_EQ(app.clock.stopwatch, nullptr);
    for (int id : figureStaticIds)
        EXPECT_EQ(colourTagOf(GetDlgItem(window, id)), 0) << id;
    for (int id : panelStaticIds)
        EXPECT_EQ(colourTagOf(GetDlgItem(window, id)), 0) << id;
    MSG quit;
    ASSERT_TRUE(PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(quit.wParam, 0u);
}

// A queue that cannot be read ends the loop at once with its own exit code, and the
// window goes with its tray icon: the loop does not spin on the failure.
TEST_F(MainWindowTest, AQueueThatCannotBeReadEndsTheProgram) {
    HWND window = open({smoker("s")});
    placeTrayIcon(window);
    ASSERT_TRUE(testing_support::shellHasIcon(window));
    static int reads;
    reads = 0;
    setMessageReader([](MSG*) -> BOOL {
        ++reads;
        return -1;
    });
    const int code = runMessageLoop(window);
    setMessageReader(nullptr);
    EXPECT_EQ(code, kExitQueueFailed);
    EXPECT_EQ(reads, 1);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_FALSE(testing_support::shellHasIcon(window));
    window_ = nullptr;
}

TEST_F(MainWindowTest, TurnItOffDestroysTheWindow) {
    HWND window = open({smoker("s")});
    command(IDM_TURN_OFF);
    EXPECT_FALSE(IsWindow(window));
    MSG quit;
    EXPECT_TRUE(PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

TEST_F(MainWindowTest, StartWithWindowsTurnsOverAndIsStored) {
    open({smoker("s")});
    std::wcscpy(app.programPath, L"C:\\Programs\\Ostrel.exe");
    const char* const runKey = "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Run";
    ASSERT_FALSE(app.settings.startWithWindows);
    command(IDM_START_WITH_WINDOWS);
    EXPECT_TRUE(app.settings.startWithWindows);
    EXPECT_TRUE(trayMenuEntry(IDM_START_WITH_WINDOWS)->checkMark);
    std::string value;
    EXPECT_TRUE(regQuery(runKey, "Ostrel", &value));
    EXPECT_EQ(value, "\"C:\\Programs\\Ostrel.exe\"");
    EXPECT_TRUE(regQuery(kAppKey, "sww", &value));
    EXPECT_EQ(value, "1");
    command(IDM_START_WITH_WINDOWS);
    EXPECT_FALSE(app.settings.startWithWindows);
    EXPECT_FALSE(trayMenuEntry(IDM_START_WITH_WINDOWS)->checkMark);
    EXPECT_FALSE(regQuery(runKey, "Ostrel", nullptr));
    EXPECT_TRUE(regQuery(kAppKey, "sww", &value));
    EXPECT_EQ(value, "0");
    app.programPath[0] = L'\0';
}

} // namespace
} // namespace shell_testing
