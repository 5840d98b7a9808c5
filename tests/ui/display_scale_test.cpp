// The program at the display's scale: the figures' font and the pictures grow with
// the dots per inch, and every text of the three dialogs fits its control, in every
// language. The suite runs in the test prefix (96) and once more in a prefix per
// scale (120, 144, 192; run_at_dpi.sh), which names the scale it set in
// OSTREL_TEST_DPI.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/shell/main_window_fixture.h"
#include "tests/ui/modal_script.h"
#include "dialogs/about_dialog.h"
#include "controls/display_scale.h"
#include "controls/language.h"
#include "core/figure_format.h"
#include "core/languages.h"
#include "dialogs/profile_dialog.h"

using testing_support::pressButton;
using ui_testing::DialogScript;

namespace {

// The scale the runner set, which the display must have; without a runner, the
// test prefix's own.
int testDpi() {
    const char* named = std::getenv("OSTREL_TEST_DPI");
    return named != nullptr ? std::atoi(named) : kDefaultDpi;
}

// The scale the windows under test are laid out for: the prefix's, until a test
// changes it with WM_DPICHANGED.
int layoutDpi = 0;
int shownDpi() {
    return layoutDpi != 0 ? layoutDpi : testDpi();
}

class DisplayScale : public shell_testing::MainWindowTest {
  public:
    void SetUp() override {
        MainWindowTest::SetUp();
        ASSERT_EQ(displayDpi(), testDpi()) << "the prefix is not at the scale asked for";
    }
};

TEST(DisplayScaleArithmetic, RoundsToTheNearestPixel) {
    struct Case {
        int pixels, dpi, scaled;
    } cases[] = {
        {20, 96, 20},    {20, 120, 25},  {20, 144, 30}, {20, 192, 40},
        {3, 120, 4},     {3, 144, 5},    {35, 120, 44}, // 3.75, 4.5, 43.75
        {150, 144, 225}, {97, 120, 121}, {0, 144, 0},   // 121.25
    };
    for (const Case& c : cases)
        EXPECT_EQ(scaleToDpi(c.pixels, c.dpi), c.scaled) << c.pixels << " at " << c.dpi;
}

// ---- Font and pictures --------------------------------------------------------

SIZE clientSize(HWND control) {
    RECT r{};
    GetClientRect(control, &r);
    return {r.right - r.left, r.bottom - r.top};
}

// The pixel size of a bitmap static's image, and its control's client size.
struct Picture {
    SIZE image;
    SIZE control;
};

Picture pictureOf(HWND control) {
    HBITMAP image = reinterpret_cast<HBITMAP>(SendMessageA(control, STM_GETIMAGE, IMAGE_BITMAP, 0));
    BITMAP b{};
    GetObjectA(image, sizeof b, &b);
    return {{b.bmWidth, b.bmHeight}, clientSize(control)};
}

// The bitmap statics of a dialog in template order.
std::vector<HWND> bitmapStatics(HWND dialog) {
    std::vector<HWND> found;
    for (HWND c = GetWindow(dialog, GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT))
        if ((GetWindowLongPtrA(c, GWL_STYLE) & SS_TYPEMASK) == SS_BITMAP) found.push_back(c);
    return found;
}

void expectPictureAtScale(HWND control, int width, int height) {
    const Picture p = pictureOf(control);
    EXPECT_EQ(p.image.cx, scaleToDpi(width, shownDpi()));
    EXPECT_EQ(p.image.cy, scaleToDpi(height, shownDpi()));
    EXPECT_EQ(p.control.cx, p.image.cx);
    EXPECT_EQ(p.control.cy, p.image.cy);
}

void expectFiguresFontAndPicturesAtScale(HWND window) {
    HFONT font =
        reinterpret_cast<HFONT>(SendDlgItemMessageA(window, IDC_FIGURE_LIFE, WM_GETFONT, 0, 0));
    LOGFONTA face{};
    ASSERT_EQ(GetObjectA(font, sizeof face, &face), static_cast<int>(sizeof face));
    // 20 pixels at 100 %, scaled, unless that is taller than the figures' boxes.
    int boxHeight = INT_MAX;
    for (int id : {IDC_FIGURE_LIFE, IDC_FIGURE_MONEY, IDC_FIGURE_CIGARETTES,
                   IDC_FIGURE_SMOKING_TIME, IDC_PANEL_DAYS, IDC_PANEL_PER_DAY})
        boxHeight = std::min(boxHeight, static_cast<int>(clientSize(GetDlgItem(window, id)).cy));
    EXPECT_EQ(face.lfHeight, std::min(scaleToDpi(20, shownDpi()), boxHeight));
    EXPECT_GE(face.lfHeight, scaleToDpi(20, shownDpi()) - 1) << "boxes far smaller than the font";

    const std::vector<HWND> pictures = bitmapStatics(window);
    ASSERT_EQ(pictures.size(), 5u); // the logo, then four divider lines
    {
        SCOPED_TRACE("logo");
        expectPictureAtScale(pictures[0], 150, 35);
    }
    for (std::size_t i = 1; i < pictures.size(); ++i) {
        SCOPED_TRACE(i);
        expectPictureAtScale(pictures[i], 110, 3);
    }
}

TEST_F(DisplayScale, FiguresFontAndMainWindowPicturesGrowWithTheScale) {
    HWND window = open({shell_testing::smoker("s")});
    expectFiguresFontAndPicturesAtScale(window);
}

TEST_F(DisplayScale, AboutPictureGrowsWithTheScale) {
    DialogScript script;
    script.step([](HWND dialog) {
        const std::vector<HWND> pictures = bitmapStatics(dialog);
        EXPECT_EQ(pictures.size(), 1u);
        if (!pictures.empty()) expectPictureAtScale(pictures[0], 200, 97);
        pressButton(dialog, IDOK);
    });
    script.runModal([] { showAboutDialog(nullptr, GetModuleHandleA(nullptr)); });
    EXPECT_TRUE(script.ranEveryStep());
}

// At a whole factor every pixel of the picture becomes a square of equal pixels.
TEST(DisplayScaleArithmetic, AWholeFactorRepeatsEachPixelExactly) {
    HBITMAP logo = LoadBitmapA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDB_LOGO));
    ASSERT_NE(logo, nullptr);
    HBITMAP doubled = scaledBitmap(logo, 300, 70);
    ASSERT_NE(doubled, nullptr);
    HDC one = CreateCompatibleDC(nullptr);
    HDC two = CreateCompatibleDC(nullptr);
    HGDIOBJ oneBefore = SelectObject(one, logo);
    HGDIOBJ twoBefore = SelectObject(two, doubled);
    int differing = 0;
    for (int y = 0; y < 35; ++y)
        for (int x = 0; x < 150; ++x) {
            const COLORREF want = GetPixel(one, x, y);
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx)
                    differing += GetPixel(two, 2 * x + dx, 2 * y + dy) != want ? 1 : 0;
        }
    EXPECT_EQ(differing, 0);
    SelectObject(one, oneBefore);
    SelectObject(two, twoBefore);
    DeleteDC(one);
    DeleteDC(two);
    DeleteObject(doubled);
    DeleteObject(logo);
}

// The tray and the title bar take the system's small size, 16 pixels scaled: the
// icon holds an image of exactly that size, not one to be squeezed or stretched.
TEST_F(DisplayScale, TheIconHoldsAnImageOfTheSmallIconSize) {
    const int small = GetSystemMetrics(SM_CXSMICON);
    EXPECT_EQ(small, scaleToDpi(16, testDpi()));
    HMODULE module = GetModuleHandleA(nullptr);
    HRSRC group = FindResourceA(module, MAKEINTRESOURCEA(IDI_OSTREL), RT_GROUP_ICON);
    ASSERT_NE(group, nullptr);
    auto* directory = static_cast<BYTE*>(LockResource(LoadResource(module, group)));
    const int id = LookupIconIdFromDirectoryEx(directory, TRUE, small, small, LR_DEFAULTCOLOR);
    HRSRC image = FindResourceA(module, MAKEINTRESOURCEA(id), RT_ICON);
    ASSERT_NE(image, nullptr);
    const auto* header =
        static_cast<const BITMAPINFOHEADER*>(LockResource(LoadResource(module, image)));
    EXPECT_EQ(header->biWidth, small);
    EXPECT_EQ(header->biHeight, 2 * small); // the colour and the mask, one over the other
}

// ---- Every text fits ------------------------------------------------------------

std::string className(HWND control) {
    char name[32] = "";
    GetClassNameA(control, name, sizeof name);
    return name;
}

// Where a control draws its text, in client coordinates, and how: a push button
// inside its frame and focus rectangle, a check box beside its box, a static on its
// whole client area. False for a control that shows no text of its own.
bool textArea(HWND control, RECT* area, UINT* format) {
    const LONG_PTR style = GetWindowLongPtrA(control, GWL_STYLE);
    const std::string kind = className(control);
    GetClientRect(control, area);
    const int dpi = shownDpi();
    if (lstrcmpiA(kind.c_str(), "Static") == 0) {
        const LONG_PTR type = style & SS_TYPEMASK;
        if (type != SS_LEFT && type != SS_CENTER && type != SS_RIGHT) return false;
        *format = (style & SS_CENTERIMAGE) ? DT_SINGLELINE : DT_WORDBREAK;
        return true;
    }
    if (lstrcmpiA(kind.c_str(), "Button") == 0) {
        const LONG_PTR type = style & BS_TYPEMASK;
        if (type == BS_GROUPBOX) return false;
        const bool pushLike =
            type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON || (style & BS_PUSHLIKE) != 0;
        *format = (style & BS_MULTILINE) ? DT_WORDBREAK : DT_SINGLELINE;
        if (pushLike) {
            // Inside the 3-D edge and the focus rectangle's line.
            InflateRect(area, -(GetSystemMetrics(SM_CXEDGE) + 1),
                        -(GetSystemMetrics(SM_CYEDGE) + 1));
        } else {
            // The check box (13 pixels at 100 %) and the gap before the text.
            area->left += scaleToDpi(13 + 4, dpi);
        }
        return true;
    }
    return false;
}

// The texts a list or a picker can show, and the room it shows them in: a
// drop-down list every entry beside its button, a date picker the dates and a time
// picker the times of its format beside its button or arrows, each inside the 3-D
// edge with a pixel of margin on either side. False for any other control.
bool fieldTexts(HWND control, std::vector<std::string>* texts, RECT* area) {
    const std::string kind = className(control);
    GetClientRect(control, area);
    if (lstrcmpiA(kind.c_str(), "ComboBox") == 0) {
        const LRESULT count = SendMessageA(control, CB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < count; ++i) {
            char entry[256] = "";
            if (SendMessageA(control, CB_GETLBTEXTLEN, i, 0) < LRESULT{sizeof entry})
                SendMessageA(control, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(entry));
            texts->push_back(entry);
        }
        area->right -= GetSystemMetrics(SM_CXVSCROLL);
    } else if (lstrcmpiA(kind.c_str(), DATETIMEPICK_CLASSA) == 0) {
        const LONG_PTR style = GetWindowLongPtrA(control, GWL_STYLE);
        const bool time = (style & DTS_TIMEFORMAT) == DTS_TIMEFORMAT;
        // Two digits in every field, morning and afternoon: the widest of each.
        const SYSTEMTIME samples[] = {{2000, 12, 0, 28, 0, 0, 0, 0},
                                      {2000, 10, 0, 20, 12, 0, 0, 0},
                                      {2000, 11, 0, 22, 22, 58, 58, 0},
                                      {2000, 9, 0, 30, 10, 40, 48, 0}};
        for (const SYSTEMTIME& sample : samples) {
            char text[128] = "";
            if (time)
                GetTimeFormatA(LOCALE_USER_DEFAULT, 0, &sample, nullptr, text, sizeof text);
            else
                GetDateFormatA(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &sample, nullptr, text,
                               sizeof text);
            texts->push_back(text);
        }
        // The arrows of a time picker are a child window; a date picker's button is
        // a scroll bar wide.
        HWND arrows = FindWindowExA(control, nullptr, UPDOWN_CLASSA, nullptr);
        RECT arrowsBox{};
        if (arrows != nullptr && GetWindowRect(arrows, &arrowsBox))
            area->right -= arrowsBox.right - arrowsBox.left;
        else
            area->right -= GetSystemMetrics(SM_CXVSCROLL);
    } else {
        return false;
    }
    // The picker's edge lies outside its client area, the list's inside it.
    const int edge = lstrcmpiA(kind.c_str(), "ComboBox") == 0 ? GetSystemMetrics(SM_CXEDGE) : 0;
    InflateRect(area, -(edge + 1), 0);
    return true;
}

// What a text (UTF-8, as the program's ANSI calls have it) needs in a control's font:
// width and height. Measured in UTF-16, as the controls draw it: GDI's ANSI calls read
// text in the font's code page, not in the process's UTF-8.
SIZE neededFor(HWND control, const std::string& text, int width, UINT format) {
    std::wstring wide(text.size() + 1, L'\0');
    wide.resize(
        MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, &wide[0], static_cast<int>(wide.size())));
    HDC dc = GetDC(control);
    HGDIOBJ before =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0)));
    RECT needed = {0, 0, width, 0};
    DrawTextW(dc, wide.c_str(), -1, &needed, format | DT_CALCRECT | DT_EXPANDTABS);
    SelectObject(dc, before);
    ReleaseDC(control, dc);
    return {needed.right, needed.bottom};
}

std::string cutText(HWND control, const std::string& text, SIZE needed, const RECT& area) {
    const int width = area.right - area.left, height = area.bottom - area.top;
    if (needed.cx <= width && needed.cy <= height) return "";
    return "\"" + text + "\" (id " + std::to_string(GetDlgCtrlID(control)) + ") needs " +
           std::to_string(needed.cx) + " x " + std::to_string(needed.cy) + ", has " +
           std::to_string(width) + " x " + std::to_string(height);
}

// Every static, button, list and picker of a dialog whose text needs more room than
// it has, described for the failure message.
std::vector<std::string> cutTexts(HWND dialog) {
    std::vector<std::string> cut;
    for (HWND c = GetWindow(dialog, GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT)) {
        if (!IsWindowVisible(c)) continue;
        RECT area{};
        UINT format = 0;
        std::vector<std::string> texts;
        if (fieldTexts(c, &texts, &area)) {
            format = DT_SINGLELINE;
        } else {
            const std::string text = testing_support::windowText(c);
            if (text.empty() || !textArea(c, &area, &format)) continue;
            texts.push_back(text);
        }
        for (const std::string& text : texts) {
            const std::string why =
                cutText(c, text, neededFor(c, text, area.right - area.left, format), area);
            if (!why.empty()) cut.push_back(why);
        }
    }
    return cut;
}

void expectEveryTextFits(HWND dialog) {
    for (const std::string& text : cutTexts(dialog))
        ADD_FAILURE() << "cut at " << shownDpi() << " dpi: " << text;
}

// A text the control may show in place of the one it has.
void expectFits(HWND window, int id, const std::string& text) {
    HWND control = GetDlgItem(window, id);
    RECT area{};
    UINT format = 0;
    ASSERT_TRUE(textArea(control, &area, &format)) << "id " << id;
    const std::string why =
        cutText(control, text, neededFor(control, text, area.right - area.left, format), area);
    if (!why.empty()) ADD_FAILURE() << "cut at " << shownDpi() << " dpi: " << why;
}

// Counts that take every plural form of the languages (one, two, few, many, other),
// among them the five digits of a habit of decades.
const unsigned long kFormCounts[] = {1,     2,     3,     5,     11,    10000,
                                     10001, 10002, 10005, 10011, 10021, 10022};

// The caption after the cigarette figure (IDC_LABEL_4): its form follows the count.
constexpr int kAfterCigarettes = 3;

// The texts whose words follow a count, in each form, whatever count the figures have
// now: the days in the big font and the caption after the cigarettes of the scenario
// shown.
void expectEveryCountedFormFits(HWND window) {
    const CaptionSet& captions = app.currentProfile.smoking == 1 ? smokerCaptions : quitterCaptions;
    const char* afterCigarettes = captions.figure[app.selectedScenario - 1][kAfterCigarettes];
    for (unsigned long count : kFormCounts) {
        SCOPED_TRACE(count);
        char days[kWindowTextSize];
        formatDays(days, sizeof days, static_cast<int32_t>(count), app.words);
        for (int id : {IDC_PANEL_DAYS, IDC_FIGURE_LIFE, IDC_FIGURE_SMOKING_TIME})
            expectFits(window, id, days);
        expectFits(window, IDC_LABEL_4, localPlural(afterCigarettes, afterCigarettes, count));
    }
}

// The texts in each language, English first. The catalogue must be put in force: a
// language that fell back to English would measure only English. Each test leaves
// English in force for the tests after it.
class EveryTextFits : public DisplayScale, public testing::WithParamInterface<int> {
  public:
    void SetUp() override {
        DisplayScale::SetUp();
        useLanguage(GetParam());
        ASSERT_EQ(app.language, GetParam()) << "the catalogue was not put in force";
    }
    void TearDown() override {
        useLanguage(kEnglish);
        DisplayScale::TearDown();
    }
};

// A smoker of long standing at the most a day the list offers (the hours of a day's
// figure in two digits) and a quitter, in each of the three scenarios: the longest
// figures and every caption the window shows.
TEST_P(EveryTextFits, InTheMainWindow) {
    Profile longSmoker = shell_testing::smoker("Anna");
    longSmoker.startTime = shell_testing::dateTime(1980, 5, 18, 7, 30, 0);
    longSmoker.cigarettesPerDay = 80.0;
    longSmoker.packPrice = 12.5;
    HWND window = open({longSmoker, shell_testing::quitter("Tom")});
    showAndTick();
    char shown[64];
    EXPECT_EQ(text(IDC_CLOSE), directedText(localText("Close"), shown, sizeof shown))
        << "the window in another language";
    for (const char* name : {"Anna", "Tom"}) {
        selectProfile(window, name);
        for (int id : {IDC_SCENARIO_1, IDC_SCENARIO_2, IDC_SCENARIO_3}) {
            SCOPED_TRACE(std::string(name) + ", scenario " +
                         std::to_string(id - IDC_SCENARIO_1 + 1));
            click(id);
            tick();
            expectEveryTextFits(window);
            expectEveryCountedFormFits(window);
        }
    }
}

TEST_P(EveryTextFits, InTheProfileDialog) {
    app.currentProfile = shell_testing::smoker("Anna");
    insertProfile(app.currentProfile);
    DialogScript script;
    script.step([](HWND dialog) {
        char shown[64];
        EXPECT_EQ(testing_support::itemText(dialog, IDCANCEL),
                  directedText(localText("Cancel"), shown, sizeof shown))
            << "the dialog in another language";
        expectEveryTextFits(dialog);
        // The quit date's line, enabled.
        CheckDlgButton(dialog, IDC_QUITTED, BST_CHECKED);
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_QUITTED, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDC_QUITTED)));
        expectEveryTextFits(dialog);
        pressButton(dialog, IDCANCEL);
    });
    script.run();
    EXPECT_TRUE(script.ranEveryStep());
}

TEST_P(EveryTextFits, InTheAboutDialog) {
    DialogScript script;
    script.step([](HWND dialog) {
        char shown[64];
        EXPECT_EQ(testing_support::itemText(dialog, IDOK),
                  directedText(localText("Close"), shown, sizeof shown))
            << "the dialog in another language";
        expectEveryTextFits(dialog);
        pressButton(dialog, IDOK);
    });
    script.runModal([] { showAboutDialog(nullptr, GetModuleHandleA(nullptr)); });
    EXPECT_TRUE(script.ranEveryStep());
}

// Named by the language's tag: "DisplayScale/EveryTextFits.InTheAboutDialog/pt_BR".
INSTANTIATE_TEST_SUITE_P(DisplayScale, EveryTextFits, testing::Range(0, kLanguageCount),
                         [](const testing::TestParamInfo<int>& language) {
                             std::string name = languages[language.param].tag;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

// ---- The scale changed while it runs ------------------------------------------------

// Where every control of a dialog stands, in its client coordinates.
std::vector<RECT> controlRects(HWND dialog) {
    std::vector<RECT> rects;
    for (HWND c = GetWindow(dialog, GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT)) {
        RECT r{};
        GetWindowRect(c, &r);
        MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
        rects.push_back(r);
    }
    return rects;
}

int fontHeight(HWND control) {
    LOGFONTA face{};
    GetObjectA(reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0)), sizeof face,
               &face);
    return face.lfHeight;
}

// What Windows sends when the window moves to a monitor of `dpi` or the user changes
// the scale: WM_GETDPISCALEDSIZE, which the window answers with the size it wants
// there, then WM_DPICHANGED with the new scale and a rectangle of that size. Returns
// the rectangle.
RECT changeDpi(HWND dialog, int dpi) {
    RECT now{};
    GetWindowRect(dialog, &now);
    SIZE size = {MulDiv(now.right - now.left, dpi, shownDpi()),
                 MulDiv(now.bottom - now.top, dpi, shownDpi())};
    EXPECT_EQ(SendMessageA(dialog, kGetDpiScaledSize, MAKEWPARAM(dpi, dpi),
                           reinterpret_cast<LPARAM>(&size)),
              TRUE);
    const RECT suggested = {now.left + 3, now.top + 2, now.left + 3 + size.cx,
                            now.top + 2 + size.cy};
    SendMessageA(dialog, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
    layoutDpi = dpi;
    return suggested;
}

// The window stands where the suggested rectangle does (its size the one the window
// asked for, corrected where Wine's frame does not follow the scale) and the dialog's
// font has its 8 points at the new scale; every control lies whole inside the client
// area (a list's shut field); back at the scale it was made at, every control and the
// client area are exactly as they were.
void expectLaidOutAt(HWND dialog, const RECT& suggested, const std::vector<RECT>& made,
                     const RECT& madeClient, HWND sample) {
    RECT window{};
    GetWindowRect(dialog, &window);
    EXPECT_EQ(window.left, suggested.left);
    EXPECT_EQ(window.top, suggested.top);
    EXPECT_EQ(fontHeight(sample), -MulDiv(8, shownDpi(), 72));
    RECT client{};
    GetClientRect(dialog, &client);
    const std::vector<RECT> now = controlRects(dialog);
    ASSERT_EQ(now.size(), made.size());
    std::size_t i = 0;
    for (HWND c = GetWindow(dialog, GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT), ++i) {
        SCOPED_TRACE("control " + std::to_string(GetDlgCtrlID(c)) + " " + className(c));
        if (!IsWindowVisible(c)) continue;
        RECT inside{};
        EXPECT_TRUE(IntersectRect(&inside, &now[i], &client) && EqualRect(&inside, &now[i]))
            << now[i].left << "," << now[i].top << " - " << now[i].right << "," << now[i].bottom
            << " in " << client.right << " x " << client.bottom;
        if (shownDpi() == testDpi()) {
            EXPECT_TRUE(EqualRect(&now[i], &made[i]));
        }
    }
    if (shownDpi() == testDpi()) {
        EXPECT_TRUE(EqualRect(&client, &madeClient));
    }
}

// The scales a window meets: a laptop's 150 %, a monitor's 125 %, 200 % and 100 %,
// and back to the one it was made at (where every control stands exactly where it
// did). Wine keeps the system metrics of its own scale (a picker's button, the
// frame), so below the prefix's scale a picker's text would be cut by a button that
// does not shrink: only the scales from the prefix's up are met.
std::vector<int> dpiChanges() {
    std::vector<int> changes;
    for (int dpi : {144, 120, 192, 96})
        if (dpi >= testDpi()) changes.push_back(dpi);
    changes.push_back(testDpi());
    return changes;
}

TEST_F(DisplayScale, TheMainWindowFollowsAChangeOfScale) {
    Profile longSmoker = shell_testing::smoker("Anna");
    longSmoker.startTime = shell_testing::dateTime(1980, 5, 18, 7, 30, 0);
    longSmoker.cigarettesPerDay = 40.0;
    HWND window = open({longSmoker, shell_testing::quitter("Tom")});
    showAndTick();
    const std::vector<RECT> made = controlRects(window);
    RECT madeClient{};
    GetClientRect(window, &madeClient);
    HWND sample = GetDlgItem(window, IDC_COPY);
    for (int dpi : dpiChanges()) {
        SCOPED_TRACE(std::to_string(dpi) + " dpi");
        const RECT suggested = changeDpi(window, dpi);
        expectLaidOutAt(window, suggested, made, madeClient, sample);
        expectFiguresFontAndPicturesAtScale(window);
        for (const char* name : {"Anna", "Tom"}) {
            selectProfile(window, name);
            click(IDC_SCENARIO_3);
            tick();
            expectEveryTextFits(window);
        }
    }
    layoutDpi = 0;
}

TEST_F(DisplayScale, TheDialogsFollowAChangeOfScale) {
    app.currentProfile = shell_testing::smoker("Anna");
    insertProfile(app.currentProfile);
    // Each dialog once at every scale: its layout, its texts, and the About box's
    // picture and link (whose underlined font follows the dialog's).
    const auto followEveryScale = [](HWND dialog) {
        const std::vector<RECT> made = controlRects(dialog);
        RECT madeClient{};
        GetClientRect(dialog, &madeClient);
        HWND sample = GetDlgItem(dialog, IDOK);
        HWND link = GetDlgItem(dialog, IDC_LINK);
        for (int dpi : dpiChanges()) {
            SCOPED_TRACE(std::to_string(dpi) + " dpi");
            const RECT suggested = changeDpi(dialog, dpi);
            expectLaidOutAt(dialog, suggested, made, madeClient, sample);
            expectEveryTextFits(dialog);
            if (link != nullptr) {
                EXPECT_EQ(fontHeight(link), fontHeight(sample));
                const std::vector<HWND> pictures = bitmapStatics(dialog);
                ASSERT_EQ(pictures.size(), 1u);
                expectPictureAtScale(pictures[0], 200, 97);
            }
        }
        layoutDpi = 0;
        pressButton(dialog, IDCANCEL);
    };
    DialogScript profile;
    profile.step(followEveryScale);
    profile.run();
    EXPECT_TRUE(profile.ranEveryStep());
    DialogScript about;
    about.step(followEveryScale);
    about.runModal([] { showAboutDialog(nullptr, GetModuleHandleA(nullptr)); });
    EXPECT_TRUE(about.ranEveryStep());
}

} // namespace
