// Ostrel.exe in the user's language, seen from outside: Czech (three plural forms),
// Japanese and Hebrew (right to left), picked by the stored "language" value or by
// Windows' display language. The main window, the tray menu, a message box and the
// summary on the clipboard are read back against the catalogues of po/, a second start
// shows the running copy as it is, and a language chosen from the tray menu changes the
// window at once.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "desktop/tray.h"
#include "resources/resource_ids.h"
#include "tests/e2e/ostrel_process.h"
#include "tests/e2e/po_catalogue.h"
#include "tests/profiles/registry_values.h"
#include "tests/support/win_test_support.h"

namespace e2e {
namespace {

using registry_values::appValue;
using registry_values::putAppText;

// Every language of the Language submenu, in its order, in its own name.
const struct {
    const char* tag;
    const wchar_t* ownName;
} menuLanguages[] = {
    {"en", L"English"},
    {"de", L"Deutsch"},
    {"fr", L"Fran\u00E7ais"},
    {"es", L"Espa\u00F1ol"},
    {"it", L"Italiano"},
    {"pt-BR", L"Portugu\u00EAs (Brasil)"},
    {"pl", L"Polski"},
    {"cs", L"\u010Ce\u0161tina"},
    {"ru", L"\u0420\u0443\u0441\u0441\u043A\u0438\u0439"},
    {"uk", L"\u0423\u043A\u0440\u0430\u0457\u043D\u0441\u044C\u043A\u0430"},
    {"tr", L"T\u00FCrk\u00E7e"},
    {"ja", L"\u65E5\u672C\u8A9E"},
    {"zh-CN", L"\u4E2D\u6587(\u7B80\u4F53)"},
    {"ko", L"\uD55C\uAD6D\uC5B4"},
    {"he", L"\u05E2\u05D1\u05E8\u05D9\u05EA"},
};
constexpr int kFirstLanguageRow = 2; // after "Same as Windows" and a separator

// The submenu row of a language, 0 ("Same as Windows") for none.
int menuRowOf(const char* tag) {
    for (int i = 0; i < static_cast<int>(sizeof menuLanguages / sizeof menuLanguages[0]); ++i)
        if (std::strcmp(menuLanguages[i].tag, tag) == 0) return kFirstLanguageRow + i;
    return 0;
}

struct PluralForm {
    unsigned long count;
    int form;
};

// A language under test, with the plural form its rule gives each count the tests
// show: the days 0, 1, 2 and 5, and 16 cigarettes.
struct Speaker {
    const char* tag; // as stored in "language", and the name of its catalogue
    bool rightToLeft;
    PluralForm forms[5];
};

const Speaker czech{"cs", false, {{0, 2}, {1, 0}, {2, 1}, {5, 2}, {16, 2}}};
const Speaker japanese{"ja", false, {{0, 0}, {1, 0}, {2, 0}, {5, 0}, {16, 0}}};
const Speaker hebrew{"he", true, {{0, 2}, {1, 0}, {2, 1}, {5, 2}, {16, 2}}};
const Speaker speakers[] = {czech, japanese, hebrew};

int formOf(const Speaker& speaker, unsigned long count) {
    for (const PluralForm& form : speaker.forms)
        if (form.count == count) return form.form;
    ADD_FAILURE() << "no plural form of " << count << " for " << speaker.tag;
    return 0;
}

// A text as the program shows it: in a right-to-left language each line between two
// right-to-left marks (U+200F), so it reads from the right in any control.
std::wstring directed(const std::wstring& text, bool rightToLeft) {
    if (!rightToLeft) return text;
    std::wstring shown = L"\u200F";
    for (wchar_t c : text)
        shown += c == L'\n' ? std::wstring(L"\u200F\n\u200F") : std::wstring(1, c);
    return shown + L"\u200F";
}

// The text without its right-to-left marks.
std::wstring unmarked(std::wstring text) {
    text.erase(std::remove(text.begin(), text.end(), L'\u200F'), text.end());
    return text;
}

// The catalogue of a language; English (none) for "en".
PoCatalogue catalogueOf(const char* tag) {
    PoCatalogue words;
    if (std::strcmp(tag, "en") != 0) {
        EXPECT_TRUE(words.read(tag)) << "po/" << tag << ".po";
    }
    return words;
}

// ---- The stored smokers -----------------------------------------------------------

// Three smokers of 15 a day, 20 to a pack at 7.25, who started 1, 2 and 5 days and two
// hours ago: their days read 1, 2 and 5 for hours, and the first has smoked 16
// cigarettes (the 17th comes after three hours), which cost 0 days of life.
const struct {
    const char* name;
    int days;
} smokers[] = {{"Ann", 1}, {"Ben", 2}, {"Cleo", 5}};
constexpr unsigned long kFirstSmokersCigarettes = 16;

std::string smokerLine(const char* name, int days) {
    SYSTEMTIME now;
    GetLocalTime(&now);
    FILETIME time;
    SystemTimeToFileTime(&now, &time);
    ULARGE_INTEGER ticks{};
    ticks.LowPart = time.dwLowDateTime;
    ticks.HighPart = time.dwHighDateTime;
    ticks.QuadPart -= (days * 86400ULL + 7200ULL) * 10000000ULL;
    time.dwLowDateTime = ticks.LowPart;
    time.dwHighDateTime = ticks.HighPart;
    SYSTEMTIME start;
    FileTimeToSystemTime(&time, &start);
    char line[160];
    std::snprintf(line, sizeof line,
                  "%s %d %d %d %d %d %d 1 1 2026 0 0 0 1 7.250 20.000 15.000 5.000 4.000 0.400 ",
                  name, start.wDay, start.wMonth, start.wYear, start.wHour, start.wMinute,
                  start.wSecond);
    return line;
}

// Starts Ostrel over the three smokers, with "language" stored when `language` is not
// null: its main window, hidden, or null.
HWND startOverSmokers(OstrelProcess& ostrel, const char* language) {
    for (int i = 0; i < 3; ++i)
        putAppText(("name_" + std::to_string(i + 1)).c_str(),
                   smokerLine(smokers[i].name, smokers[i].days));
    putAppText("hint", "1"); // no notification
    if (language != nullptr) putAppText("language", language);
    if (!ostrel.start()) return nullptr;
    return ostrel.waitForMainWindow();
}

// The show request of a second start, sent as that start sends it.
void showWindow(HWND window) {
    SendMessageA(window, RegisterWindowMessageA("hymytpbpii"), 0, 0);
}

void selectProfile(HWND window, int index) {
    HWND list = GetDlgItem(window, IDC_PROFILE_LIST);
    SendMessageA(list, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    SendMessageA(window, WM_COMMAND, MAKEWPARAM(IDC_PROFILE_LIST, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(list));
}

// ---- What the main window says --------------------------------------------------

struct ShownText {
    int id;
    const char* context;
    const char* english;
};

// The window's labels and buttons, and a smoker's captions in scenario 1 but the one
// after the cigarettes, which has plural forms.
const ShownText windowTexts[] = {
    {IDC_LIST_LABEL, nullptr, "Name:"},
    {IDC_EDIT_PROFILE, nullptr, "Profile.."},
    {IDC_NEW_PROFILE, nullptr, "New name"},
    {IDC_REMOVE_PROFILE, nullptr, "Remove name"},
    {IDC_ABOUT, "main window button", "About..."},
    {IDC_COLOURS, nullptr, "Colors"},
    {IDC_COPY, nullptr, "Copy"},
    {IDC_CLOSE, nullptr, "Close"},
    {IDC_SCENARIO_1, nullptr, "Since you started smoking ..."},
    {IDC_SCENARIO_2, nullptr, "If you'd quit a month ago ..."},
    {IDC_SCENARIO_3, nullptr, "If you'd quit\non last New Year's Day ..."},
    {IDC_LABEL_1, nullptr, "...you've shortened your life by"},
    {IDC_LABEL_2, nullptr, "You've spent on smoking"},
    {IDC_LABEL_3, nullptr, "You've smoked"},
    {IDC_LABEL_5, nullptr, "of your precious time..."},
    {IDC_PANEL_CAPTION_1, nullptr, "You've been smoking for"},
    {IDC_PANEL_CAPTION_2, nullptr, "Each day of smoking\nmakes your life"},
    {IDC_PANEL_CAPTION_3, nullptr, "shorter."},
};
const char kCigaretteCaption[] = "cigarettes. It's taken";

void expectWindowTexts(HWND window, const PoCatalogue& words, bool rightToLeft) {
    for (const ShownText& text : windowTexts)
        EXPECT_EQ(wideItemTextOf(window, text.id),
                  directed(words.text(text.english, text.context), rightToLeft))
            << text.english;
}

std::wstring daysText(const PoCatalogue& words, const Speaker& speaker, unsigned long days) {
    return directed(
        filled(words.plural("%d day", "%d days", formOf(speaker, days)), {std::to_wstring(days)}),
        speaker.rightToLeft);
}

// The first smoker's figures of scenario 1 and the panel.
void expectFirstSmokersFigures(HWND window, const PoCatalogue& words, const Speaker& speaker) {
    const bool rtl = speaker.rightToLeft;
    const std::wstring rest = words.text("+ %02dh%02dm%02ds");
    EXPECT_EQ(wideItemTextOf(window, IDC_PANEL_DAYS), daysText(words, speaker, 1));
    const std::wstring detail = wideItemTextOf(window, IDC_PANEL_DETAIL);
    EXPECT_EQ(detail, directed(unmarked(detail), rtl));
    EXPECT_TRUE(matchesFormat(unmarked(detail), rest)) << detail;
    EXPECT_EQ(wideItemTextOf(window, IDC_PANEL_PER_DAY),
              directed(filled(words.text("%01dh %02dmin"), {L"2", L"45"}), rtl)); // 15 x 11 min
    EXPECT_EQ(wideItemTextOf(window, IDC_FIGURE_LIFE), daysText(words, speaker, 0));
    EXPECT_TRUE(matchesFormat(unmarked(wideItemTextOf(window, IDC_DETAIL_LIFE)), rest));
    EXPECT_EQ(wideItemTextOf(window, IDC_FIGURE_CIGARETTES), directed(L"16", rtl));
    EXPECT_EQ(wideItemTextOf(window, IDC_LABEL_4),
              directed(words.plural(kCigaretteCaption, kCigaretteCaption,
                                    formOf(speaker, kFirstSmokersCigarettes)),
                       rtl));
}

bool isPicture(HWND control) {
    char className[16] = "";
    GetClassNameA(control, className, sizeof className);
    return lstrcmpiA(className, "Static") == 0 &&
           (GetWindowLongA(control, GWL_STYLE) & SS_TYPEMASK) == SS_BITMAP;
}

bool mirrored(HWND window) {
    return (GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_LAYOUTRTL) != 0;
}

// A right-to-left language mirrors the window and its controls, but not the pictures,
// which would read backwards.
void expectLayout(HWND window, bool rightToLeft) {
    EXPECT_EQ(mirrored(window), rightToLeft);
    int pictures = 0;
    for (HWND child = GetWindow(window, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        const bool picture = isPicture(child);
        pictures += picture ? 1 : 0;
        EXPECT_EQ(mirrored(child), rightToLeft && !picture) << "control " << GetDlgCtrlID(child);
    }
    EXPECT_GT(pictures, 0);
}

// The expected texts are only as good as the reading of the catalogues and the
// matching of the figures' formats: both over a small catalogue of their own.
TEST(LanguageCatalogues, AreReadAsMsgfmtCompilesThem) {
    const char po[] = "# Czech.\n"
                      "msgid \"\"\n"
                      "msgstr \"\"\n"
                      "\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
                      "\n"
                      "msgctxt \"tray menu\"\n"
                      "msgid \"About...\"\n"
                      "msgstr \"O programu\"\n"
                      "\n"
                      "msgid \"About...\"\n"
                      "msgstr \"Info\"\n"
                      "#, fuzzy\n"
                      "msgid \"Copy\"\n"
                      "msgstr \"Kopie\"\n"
                      "\n"
                      "msgid \"Close\"\n"
                      "msgstr \"\"\n"
                      "\n"
                      "#, c-format\n"
                      "msgid \"\"\n"
                      "\"Two\\n\"\n"
                      "\"\\\"lines\\\"\"\n"
                      "msgstr \"\"\n"
                      "\"Dva\\n\"\n"
                      "\"\\\"\u0159\u00E1dky\\\"\"\n"
                      "\n"
                      "msgid \"%d day\"\n"
                      "msgid_plural \"%d days\"\n"
                      "msgstr[0] \"%d den\"\n"
                      "msgstr[1] \"%d dny\"\n"
                      "msgstr[2] \"%d dn\u00ED\"\n";
    char folder[MAX_PATH] = "";
    GetTempPathA(MAX_PATH, folder);
    const std::string path = std::string(folder) + "ostrel-e2e-test.po";
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fputs(po, file);
    std::fclose(file);
    PoCatalogue words;
    ASSERT_TRUE(words.readFile(path));
    std::remove(path.c_str());

    EXPECT_EQ(words.text("About...", "tray menu"), L"O programu");
    EXPECT_EQ(words.text("About..."), L"Info");
    EXPECT_EQ(words.text("Copy"), L"Copy");   // fuzzy: left out
    EXPECT_EQ(words.text("Close"), L"Close"); // untranslated
    EXPECT_EQ(words.text("Two\n\"lines\""), L"Dva\n\"\u0159\u00E1dky\"");
    EXPECT_EQ(words.plural("%d day", "%d days", 2), L"%d dn\u00ED");
    EXPECT_EQ(words.plural("%d day", "%d days", 0), L"%d den");
    const PoCatalogue english;
    EXPECT_EQ(english.plural("%d day", "%d days", 1), L"%d days");
    EXPECT_EQ(english.text("About...", "tray menu"), L"About...");
    EXPECT_FALSE(PoCatalogue().read("xx"));
}

TEST(LanguageCatalogues, FormatsAreFilledAndMatched) {
    EXPECT_EQ(filled(L"%01dh %02dmin, 100%%", {L"2", L"45"}), L"2h 45min, 100%");
    const struct {
        const wchar_t* text;
        const wchar_t* format;
        bool matches;
    } cases[] = {
        {L"+ 04h05m06s", L"+ %02dh%02dm%02ds", true},
        {L"+ 4h05m06s", L"+ %02dh%02dm%02ds", false},
        {L"+ 04h05m", L"+ %02dh%02dm%02ds", false},
        {L"-3 dny", L"%d dny", true},
        {L"Spent 1.234,56 \u20AC.", L"Spent %s.", true},
        {L"Spent 1.234,56 \u20AC", L"Spent %s.", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(matchesFormat(c.text, c.format), c.matches) << c.text << " " << c.format;
}

class LanguageTest : public ::testing::Test {
  protected:
    testing_support::RegistryScope registry_;
};

TEST_F(LanguageTest, TheWindowShowsTheCataloguesTextsAndEachDayCountInItsForm) {
    for (const Speaker& speaker : speakers) {
        SCOPED_TRACE(speaker.tag);
        testing_support::clearProgramRegistry();
        const PoCatalogue words = catalogueOf(speaker.tag);
        OstrelProcess ostrel;
        HWND window = startOverSmokers(ostrel, speaker.tag);
        ASSERT_NE(window, nullptr);
        showWindow(window);
        EXPECT_EQ(wideTextOf(window), L"Ostrel");
        expectWindowTexts(window, words, speaker.rightToLeft);
        expectFirstSmokersFigures(window, words, speaker);
        for (int i = 1; i < 3; ++i) {
            selectProfile(window, i);
            EXPECT_EQ(wideItemTextOf(window, IDC_PANEL_DAYS),
                      daysText(words, speaker, static_cast<unsigned long>(smokers[i].days)));
        }
        expectLayout(window, speaker.rightToLeft);
    }
}

// A second start brings the running copy forward as it is, in its language and layout,
// whatever it would say itself, and stores nothing.
TEST_F(LanguageTest, ASecondStartShowsTheRunningCopyInItsLanguage) {
    for (const Speaker* speaker : {&czech, &hebrew}) {
        SCOPED_TRACE(speaker->tag);
        testing_support::clearProgramRegistry();
        OstrelProcess first;
        HWND window = startOverSmokers(first, speaker->tag);
        ASSERT_NE(window, nullptr);
        ASSERT_FALSE(IsWindowVisible(window));
        const auto before = registry_values::appValues();

        OstrelProcess second;
        ASSERT_TRUE(second.start());
        EXPECT_EQ(second.waitForExit(), 0);
        EXPECT_TRUE(IsWindowVisible(window));
        EXPECT_TRUE(testing_support::pumpUntil([&] { return GetForegroundWindow() == window; }));
        const PoCatalogue words = catalogueOf(speaker->tag);
        expectWindowTexts(window, words, speaker->rightToLeft);
        expectFirstSmokersFigures(window, words, *speaker);
        expectLayout(window, speaker->rightToLeft);
        EXPECT_EQ(registry_values::appValues(), before);
    }
}

// ---- The summary on the clipboard ---------------------------------------------------

std::wstring clipboardUnicode() {
    std::wstring text;
    if (!OpenClipboard(nullptr)) return text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* units = static_cast<const wchar_t*>(GlobalLock(data))) text = units;
        GlobalUnlock(data);
    }
    CloseClipboard();
    return text;
}

std::vector<std::wstring> linesOf(const std::wstring& text) {
    std::vector<std::wstring> lines;
    std::size_t from = 0;
    for (std::size_t end; (end = text.find(L"\r\n", from)) != std::wstring::npos; from = end + 2)
        lines.push_back(text.substr(from, end - from));
    lines.push_back(text.substr(from));
    return lines;
}

// Each line of the summary in the words of its entry; in a right-to-left language it
// starts and ends with a right-to-left mark, so that another program shows the line
// in that direction whatever its own.
TEST_F(LanguageTest, TheSummaryOnTheClipboardIsInTheLanguageLineByLine) {
    for (const Speaker& speaker : speakers) {
        SCOPED_TRACE(speaker.tag);
        testing_support::clearProgramRegistry();
        const PoCatalogue words = catalogueOf(speaker.tag);
        OstrelProcess ostrel;
        HWND window = startOverSmokers(ostrel, speaker.tag);
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(copyReportOf(window));
        const std::wstring summary = clipboardUnicode();
        ASSERT_FALSE(summary.empty());
        const std::vector<std::wstring> lines = linesOf(summary);

        const std::wstring mark = speaker.rightToLeft ? L"\u200F" : L"";
        const std::wstring rest = words.text("+ %02dh%02dm%02ds");
        const char smoked[] = "I've smoked %s cigarettes.";
        const std::wstring expected[] = {
            filled(words.text("I've been smoking for %s."),
                   {unmarked(daysText(words, speaker, 1)) + L" " + rest}),
            filled(words.plural(smoked, smoked, formOf(speaker, kFirstSmokersCigarettes)), {L"16"}),
            filled(words.text("I've shortened my life by %s."),
                   {unmarked(daysText(words, speaker, 0)) + L" " + rest}),
            words.text("I've spent on smoking %s."), // in the user's currency format
        };
        ASSERT_EQ(lines.size(), 5u); // each line ends in CR LF
        for (int i = 0; i < 4; ++i)
            EXPECT_TRUE(matchesFormat(lines[i], mark + expected[i] + mark))
                << "line " << i + 1 << ": " << lines[i] << "\nformat: " << expected[i];
        EXPECT_EQ(lines[4], L"");
    }
}

// ---- The tray menu ----------------------------------------------------------------

// The right button on the icon, as a shell of version 4 reports it.
void openTrayMenu(HWND window) {
    PostMessageA(window, TRAY_CALLBACK, MAKEWPARAM(600, 500),
                 MAKELPARAM(WM_CONTEXTMENU, kTrayIconId));
}

struct MenuText {
    const char* english; // nullptr: a separator
    const char* context;
    UINT id; // 0: the row that opens the languages
};

const MenuText trayRows[] = {
    {"Show Ostrel", nullptr, IDM_SHOW},
    {nullptr, nullptr, 0},
    {"Start with Windows", nullptr, IDM_START_WITH_WINDOWS},
    {"Language", nullptr, 0},
    {"About...", "tray menu", IDM_ABOUT},
    {nullptr, nullptr, 0},
    {"Turn it off!", nullptr, IDM_TURN_OFF},
};

// The rows of the tray menu in the catalogue's words, and the languages' submenu:
// "Same as Windows", then each language in its own name, `markedRow` with the round
// mark.
void expectTrayMenu(const std::vector<MenuRow>& rows, const PoCatalogue& words, int markedRow,
                    bool rightToLeft) {
    std::vector<MenuRow> top;
    std::vector<MenuRow> languages;
    for (const MenuRow& row : rows)
        (row.depth == 0 ? top : languages).push_back(row);
    ASSERT_EQ(top.size(), sizeof trayRows / sizeof trayRows[0]);
    for (std::size_t i = 0; i < top.size(); ++i) {
        SCOPED_TRACE(i);
        const MenuText& expected = trayRows[i];
        EXPECT_EQ((top[i].type & MFT_SEPARATOR) != 0, expected.english == nullptr);
        if (expected.english == nullptr) continue;
        EXPECT_EQ(top[i].text,
                  directed(words.text(expected.english, expected.context), rightToLeft));
        EXPECT_EQ(top[i].opensSubmenu, expected.id == 0);
        if (expected.id != 0) {
            EXPECT_EQ(top[i].id, expected.id);
        }
    }
    const int count = static_cast<int>(sizeof menuLanguages / sizeof menuLanguages[0]);
    ASSERT_EQ(languages.size(), static_cast<std::size_t>(kFirstLanguageRow + count));
    EXPECT_EQ(languages[0].text, directed(words.text("Same as Windows"), rightToLeft));
    EXPECT_EQ(languages[0].id, static_cast<UINT>(IDM_LANGUAGE_FIRST));
    EXPECT_TRUE(languages[1].type & MFT_SEPARATOR);
    for (int i = 0; i < count; ++i) {
        EXPECT_EQ(languages[kFirstLanguageRow + i].text, std::wstring(menuLanguages[i].ownName));
        EXPECT_EQ(languages[kFirstLanguageRow + i].id,
                  static_cast<UINT>(IDM_LANGUAGE_FIRST + 1 + i));
    }
    for (int row = 0; row < kFirstLanguageRow + count; ++row) {
        const bool marked = (languages[row].state & MFS_CHECKED) != 0;
        EXPECT_EQ(marked, row == markedRow) << "row " << row;
        if (marked) {
            EXPECT_TRUE(languages[row].type & MFT_RADIOCHECK) << "row " << row;
        }
    }
}

TEST_F(LanguageTest, TheTrayMenuSpeaksTheLanguageAndNamesEachLanguageInItsOwn) {
    for (const Speaker& speaker : speakers) {
        SCOPED_TRACE(speaker.tag);
        testing_support::clearProgramRegistry();
        const PoCatalogue words = catalogueOf(speaker.tag);
        OstrelProcess ostrel;
        HWND window = startOverSmokers(ostrel, speaker.tag);
        ASSERT_NE(window, nullptr);
        MenuReader reader(window);
        ASSERT_TRUE(reader.ready());
        openTrayMenu(window);
        std::vector<MenuRow> rows;
        ASSERT_TRUE(reader.nextMenu(&rows));
        expectTrayMenu(rows, words, menuRowOf(speaker.tag), speaker.rightToLeft);
        ASSERT_TRUE(testing_support::pumpUntil([&] { return openMenuOf(ostrel.id()) != nullptr; }));
        testing_support::strikeKey(VK_ESCAPE);
        EXPECT_TRUE(testing_support::pumpUntil([&] { return openMenuOf(ostrel.id()) == nullptr; }));
    }
}

// ---- A message box ----------------------------------------------------------------

TEST_F(LanguageTest, TheQuestionBeforeRemovingAProfileIsInTheLanguage) {
    for (const Speaker& speaker : speakers) {
        SCOPED_TRACE(speaker.tag);
        testing_support::clearProgramRegistry();
        const PoCatalogue words = catalogueOf(speaker.tag);
        OstrelProcess ostrel;
        HWND window = startOverSmokers(ostrel, speaker.tag);
        ASSERT_NE(window, nullptr);
        PostMessageA(window, WM_COMMAND, MAKEWPARAM(IDC_REMOVE_PROFILE, BN_CLICKED), 0);
        HWND box = ostrel.waitForWindow("Ostrel"); // the main window stays hidden
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(wideItemTextOf(box, 0xFFFF),
                  directed(filled(words.text("Are you sure you want to remove \"%s\"?"), {L"Ann"}),
                           speaker.rightToLeft));
        EXPECT_EQ(mirrored(box), speaker.rightToLeft);
        PostMessageA(box, WM_COMMAND, IDNO, 0);
        EXPECT_TRUE(testing_support::pumpUntil([&] { return !IsWindow(box); }));
        EXPECT_TRUE(appValue("name_1").present);
    }
}

// ---- The stored choice and Windows' display language --------------------------------

TEST_F(LanguageTest, TheStoredLanguageElseWindowsDisplayLanguage) {
    const char* const display = displayLanguage();
    const struct {
        const char* stored; // nullptr: no value
        const char* speaks;
    } cases[] = {
        {"cs", "cs"}, {"en", "en"}, {"xx", display}, {"", display}, {nullptr, display},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored != nullptr ? std::string("\"") + c.stored + "\"" : "no value");
        testing_support::clearProgramRegistry();
        const PoCatalogue words = catalogueOf(c.speaks);
        OstrelProcess ostrel;
        HWND window = startOverSmokers(ostrel, c.stored);
        ASSERT_NE(window, nullptr);
        expectWindowTexts(window, words, std::strcmp(c.speaks, "he") == 0);
        // The start leaves the choice as it found it.
        const auto stored = appValue("language");
        EXPECT_EQ(stored.present, c.stored != nullptr);
        if (c.stored != nullptr) {
            EXPECT_EQ(stored.bytes, std::string(c.stored) + '\0');
        }
    }
}

// ---- A choice from the tray menu ----------------------------------------------------

// Each control's place within the window's frame, in the order of the controls.
std::vector<RECT> placesOf(HWND window) {
    RECT frame;
    GetWindowRect(window, &frame);
    std::vector<RECT> places;
    for (HWND child = GetWindow(window, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        RECT r;
        GetWindowRect(child, &r);
        places.push_back(
            {r.left - frame.left, r.top - frame.top, r.right - frame.left, r.bottom - frame.top});
    }
    return places;
}

// Every control of the window as a line: its id, class, layout, place and text. The
// texts that tick (the seconds, the money) are left out.
std::vector<std::wstring> lookOf(HWND window) {
    const std::vector<RECT> places = placesOf(window);
    std::vector<std::wstring> look;
    std::size_t i = 0;
    for (HWND child = GetWindow(window, GW_CHILD); child != nullptr && i < places.size();
         child = GetWindow(child, GW_HWNDNEXT), ++i) {
        const int id = GetDlgCtrlID(child);
        wchar_t className[32] = L"";
        GetClassNameW(child, className, 32);
        const bool ticks = id == IDC_PANEL_DETAIL || id == IDC_DETAIL_LIFE ||
                           id == IDC_FIGURE_MONEY || id == IDC_DETAIL_MONEY ||
                           id == IDC_DETAIL_SMOKING_TIME;
        const RECT& r = places[i];
        wchar_t line[128];
        std::swprintf(line, 128, L"%d %ls %lx (%ld %ld %ld %ld) ", id, className,
                      static_cast<unsigned long>(GetWindowLongW(child, GWL_EXSTYLE)), r.left, r.top,
                      r.right, r.bottom);
        look.push_back(line + (ticks ? L"(ticks)" : wideTextOf(child)));
    }
    return look;
}

// Under a mirrored layout each control stands as far from the window's right edge as
// it stood from the left edge, at the same height and width.
void expectMirroredPlaces(HWND window, const std::vector<RECT>& leftToRight) {
    RECT frame;
    GetWindowRect(window, &frame);
    const std::vector<RECT> places = placesOf(window);
    ASSERT_EQ(places.size(), leftToRight.size());
    for (std::size_t i = 0; i < places.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ((frame.right - frame.left) - places[i].right, leftToRight[i].left);
        EXPECT_EQ(places[i].top, leftToRight[i].top);
        EXPECT_EQ(places[i].right - places[i].left, leftToRight[i].right - leftToRight[i].left);
    }
}

// Chooses submenu row `row` of the open tray menu with the keyboard, as a user does:
// down to "Language", Enter opens the submenu on its first row, down to the row, Enter.
void chooseLanguageRow(int row) {
    for (int i = 0; i < 3; ++i)
        testing_support::strikeKey(VK_DOWN);
    testing_support::strikeKey(VK_RETURN);
    for (int i = 0; i < (row == 0 ? 0 : row - 1); ++i) // the separator is passed over
        testing_support::strikeKey(VK_DOWN);
    testing_support::strikeKey(VK_RETURN);
}

TEST_F(LanguageTest, AChoiceFromTheTrayMenuTakesEffectAtOnceAndIsStored) {
    OstrelProcess ostrel;
    HWND window = startOverSmokers(ostrel, nullptr);
    ASSERT_NE(window, nullptr);
    showWindow(window);
    ASSERT_TRUE(IsWindowVisible(window));
    const std::vector<std::wstring> english = lookOf(window);
    const std::vector<RECT> englishPlaces = placesOf(window);
    MenuReader reader(window);
    ASSERT_TRUE(reader.ready());

    const struct {
        const char* chosen; // "" for "Same as Windows"
        const Speaker* speaker;
    } steps[] = {{"cs", &czech}, {"he", &hebrew}, {"en", nullptr}, {"", nullptr}};
    PoCatalogue shown; // English, the display language
    bool shownRightToLeft = false;
    int markedRow = 0;
    for (const auto& step : steps) {
        SCOPED_TRACE(std::string("choosing \"") + step.chosen + "\"");
        openTrayMenu(window);
        std::vector<MenuRow> rows;
        ASSERT_TRUE(reader.nextMenu(&rows));
        expectTrayMenu(rows, shown, markedRow, shownRightToLeft);
        ASSERT_TRUE(testing_support::pumpUntil([&] { return openMenuOf(ostrel.id()) != nullptr; }));
        const int row = menuRowOf(step.chosen);
        chooseLanguageRow(row);

        // Stored, and the menu closed; then the window has handled the command.
        const std::string stored = std::string(step.chosen) + '\0';
        EXPECT_TRUE(testing_support::pumpUntil([&] {
            return appValue("language").bytes == stored && openMenuOf(ostrel.id()) == nullptr;
        })) << appValue("language").bytes;
        DWORD_PTR answer = 0;
        ASSERT_TRUE(SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &answer));

        const PoCatalogue words = catalogueOf(step.speaker != nullptr ? step.speaker->tag : "en");
        if (step.speaker != nullptr) {
            expectWindowTexts(window, words, step.speaker->rightToLeft);
            expectFirstSmokersFigures(window, words, *step.speaker);
            expectLayout(window, step.speaker->rightToLeft);
            if (step.speaker->rightToLeft) expectMirroredPlaces(window, englishPlaces);
        } else {
            EXPECT_EQ(lookOf(window), english); // English as it was, byte for byte
        }
        shown = words;
        shownRightToLeft = step.speaker != nullptr && step.speaker->rightToLeft;
        markedRow = row;
    }
}

} // namespace
} // namespace e2e
