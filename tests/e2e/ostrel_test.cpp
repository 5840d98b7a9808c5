// Ostrel.exe started as the user starts it, over profiles written with Wine's own
// `reg` tool: a hidden start, the hand-over to a running copy, the figures on
// screen against a computation of our own, the first run, "Start with Windows" and
// "Turn it off!".
#include <gtest/gtest.h>

#include <windows.h>
#include <tlhelp32.h>

#include <commctrl.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "resources/resource_ids.h"
#include "tests/e2e/ostrel_process.h"
#include "tests/e2e/po_catalogue.h"
#include "tests/support/date_time.h"
#include "tests/support/win_test_support.h"

namespace e2e {
namespace {

using testing_support::dateTime;

using testing_support::regAdd;
using testing_support::regQuery;
using testing_support::regQueryAll;
using testing_support::shellHasIcon;

const char* const kAppKey = "HKCU\\Software\\Ostrel";
const char* const kRunKey = "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Run";

// Smoking since 15 March 2025, 08:30, 15 a day, 20 to a pack at 7.25.
const char* const kSmokerLine =
    "Ann 15 3 2025 8 30 0 1 1 2026 0 0 0 1 7.250 20.000 15.000 5.000 4.000 0.400 ";
// The same habit from 2000, quit on 15 June 2020 at 10:00:00.
const char* const kQuitterLine =
    "Bob 1 1 2000 0 0 0 15 6 2020 10 0 0 0 7.250 20.000 15.000 5.000 4.000 0.400 ";

// Starts Ostrel over one stored smoker: its main window, or null.
HWND startOverASmoker(OstrelProcess& ostrel) {
    if (!regAdd(kAppKey, "name_1", kSmokerLine) || !ostrel.start()) return nullptr;
    return ostrel.waitForMainWindow();
}

class OstrelTest : public ::testing::Test {
  protected:
    testing_support::RegistryScope registry_;
};

// ---- Figures computed here, from the stored numbers and the local time ---------

double secondsSince(const SYSTEMTIME& from, const SYSTEMTIME& to) {
    FILETIME a{};
    FILETIME b{};
    SystemTimeToFileTime(&from, &a);
    SystemTimeToFileTime(&to, &b);
    const auto ticks = [](const FILETIME& f) {
        return static_cast<long long>((static_cast<unsigned long long>(f.dwHighDateTime) << 32) |
                                      f.dwLowDateTime);
    };
    return static_cast<double>(ticks(b) - ticks(a)) / 1e7;
}

SYSTEMTIME localNow() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    return now;
}

// "12 days" and "+ 03h04m05s" back to seconds; false when they do not read so.
bool readSpan(const std::string& daysText, const std::string& restText, long long* seconds) {
    int days = 0;
    char unit[8] = "";
    if (std::sscanf(daysText.c_str(), "%d %7s", &days, unit) != 2) return false;
    if (std::string(unit) != (days == 1 ? "day" : "days")) return false;
    int h = 0;
    int m = 0;
    int s = 0;
    if (std::sscanf(restText.c_str(), "+ %dh%dm%ds", &h, &m, &s) != 3) return false;
    *seconds = days * 86400LL + h * 3600LL + m * 60LL + s;
    return true;
}

std::string currency(double amount) {
    char number[64];
    std::snprintf(number, sizeof number, "%.2f", amount);
    char text[256] = "";
    GetCurrencyFormatA(LOCALE_USER_DEFAULT, 0, number, nullptr, text, sizeof text);
    return text;
}

struct Habit {
    double perDay = 15.0;
    double price = 7.25;
    double perPack = 20.0;
    double cigarettes(double s) const { return s * perDay / 86400.0; }
    double money(double s) const { return cigarettes(s) / perPack * price; }
};

// Every figure of scenario 1 lies where a moment between `lo` and `hi` seconds of
// the span puts it: the window refreshes three times a second, a timer message may
// come late on a busy machine, and the seconds tick while we read.
constexpr double kLateSeconds = 2.5;

void expectScenarioOneFigures(HWND window, const SYSTEMTIME& since, const char* perDayText) {
    const Habit habit;
    const double lo = secondsSince(since, localNow()) - kLateSeconds;
    std::string t[10];
    const int ids[10] = {IDC_PANEL_DAYS,         IDC_PANEL_DETAIL,      IDC_PANEL_PER_DAY,
                         IDC_FIGURE_LIFE,        IDC_DETAIL_LIFE,       IDC_FIGURE_MONEY,
                         IDC_DETAIL_MONEY,       IDC_FIGURE_CIGARETTES, IDC_FIGURE_SMOKING_TIME,
                         IDC_DETAIL_SMOKING_TIME};
    for (int i = 0; i < 10; ++i)
        t[i] = itemTextOf(window, ids[i]);
    const double hi = secondsSince(since, localNow()) + 0.5;

    long long span = 0;
    ASSERT_TRUE(readSpan(t[0], t[1], &span)) << t[0] << " " << t[1];
    EXPECT_GE(span, std::floor(lo));
    EXPECT_LE(span, std::floor(hi));

    EXPECT_EQ(t[2], perDayText);

    long long life = 0;
    ASSERT_TRUE(readSpan(t[3], t[4], &life)) << t[3] << " " << t[4];
    EXPECT_GE(life, std::floor(habit.cigarettes(lo) * 660) - 1);
    EXPECT_LE(life, std::floor(habit.cigarettes(hi) * 660) + 1);

    // The amount floored to the cent in the user's format, its next four digits in
    // brackets.
    bool matched = false;
    for (double cents = std::floor(habit.money(lo) * 100);
         cents <= std::floor(habit.money(hi) * 100); ++cents) {
        if (t[5] != currency(cents / 100)) continue;
        int digits = -1;
        ASSERT_EQ(std::sscanf(t[6].c_str(), "(%4d)", &digits), 1) << t[6];
        const double shown = cents / 100 + digits * 1e-6;
        EXPECT_GE(shown, habit.money(lo) - 1e-6);
        EXPECT_LE(shown, habit.money(hi) + 1e-6);
        matched = true;
    }
    EXPECT_TRUE(matched) << t[5] << " for " << habit.money(lo) << " to " << habit.money(hi);

    const double cigarettes = std::atof(t[7].c_str());
    EXPECT_GE(cigarettes, std::floor(habit.cigarettes(lo)));
    EXPECT_LE(cigarettes, std::floor(habit.cigarettes(hi)));

    long long smoking = 0;
    ASSERT_TRUE(readSpan(t[8], t[9], &smoking)) << t[8] << " " << t[9];
    EXPECT_GE(smoking, std::floor(habit.cigarettes(lo) * 300) - 1);
    EXPECT_LE(smoking, std::floor(habit.cigarettes(hi) * 300) + 1);
}

// ---- Start and hand-over ---------------------------------------------------------

TEST_F(OstrelTest, StartsHiddenInTheTrayWithTheFirstProfile) {
    ASSERT_TRUE(regAdd(kAppKey, "name_1", kQuitterLine)); // "Bob"
    ASSERT_TRUE(regAdd(kAppKey, "name_2", kSmokerLine));  // "Ann" comes first
    OstrelProcess ostrel;
    ASSERT_TRUE(ostrel.start());
    HWND window = ostrel.waitForMainWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(FindWindowA(nullptr, "Ostrel"), window);
    EXPECT_FALSE(IsWindowVisible(window));
    EXPECT_EQ(itemTextOf(window, IDC_PROFILE_LIST), "Ann");
    EXPECT_TRUE(shellHasIcon(window));
    // A first start turns autostart on for this executable.
    std::string run;
    EXPECT_TRUE(regQuery(kRunKey, "Ostrel", &run));
    EXPECT_EQ(run, "\"" + ostrelPath() + "\"");
}

// Whether the shell shows a notification balloon: a visible tooltip window of a
// process other than this one (Wine's shell draws the balloon as one; nothing else
// here shows a tooltip, since nothing moves the pointer).
BOOL CALLBACK NoteBalloon(HWND window, LPARAM found) {
    char name[32] = "";
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process != GetCurrentProcessId() && IsWindowVisible(window) &&
        GetClassNameA(window, name, sizeof name) && lstrcmpiA(name, TOOLTIPS_CLASSA) == 0)
        *reinterpret_cast<bool*>(found) = true;
    return TRUE;
}

bool balloonShown() {
    bool found = false;
    EnumWindows(NoteBalloon, reinterpret_cast<LPARAM>(&found));
    return found;
}

// The first hidden start tells the user where the icon is, in a balloon from the
// icon, and stores that it did; a start that finds it stored stays silent. (A first
// run, which shows the window, leaves it for the next hidden start: see
// AFirstRunCompletedShowsTheWindowWithTheNewProfile.)
TEST_F(OstrelTest, AHiddenStartTellsTheUserOnceWhereTheIconIs) {
    ASSERT_TRUE(regAdd(kAppKey, "name_1", kSmokerLine));
    for (const char* before : {"", "1"}) {
        SCOPED_TRACE(std::string("hint before: '") + before + "'");
        if (*before != '\0') {
            ASSERT_TRUE(regAdd(kAppKey, "hint", before));
        }
        ASSERT_TRUE(testing_support::pumpUntil([] { return !balloonShown(); }));
        {
            OstrelProcess ostrel;
            ASSERT_TRUE(ostrel.start());
            ASSERT_NE(ostrel.waitForMainWindow(), nullptr);
            const bool told = testing_support::pumpUntil(balloonShown, 3000);
            EXPECT_EQ(told, *before == '\0');
            std::string hint;
            EXPECT_TRUE(regQuery(kAppKey, "hint", &hint));
            EXPECT_EQ(hint, "1");
        }
    }
}

// Whether a library is loaded in another process, by its file name.
bool processHasModule(DWORD processId, const char* name) {
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPMODULE | TH32CS_SNAPMODULE32, processId);
    EXPECT_NE(snapshot, INVALID_HANDLE_VALUE);
    if (snapshot == INVALID_HANDLE_VALUE) return false;
    MODULEENTRY32 module{};
    module.dwSize = sizeof module;
    bool found = false;
    for (BOOL more = Module32First(snapshot, &module); more && !found;
         more = Module32Next(snapshot, &module))
        found = lstrcmpiA(module.szModule, name) == 0;
    CloseHandle(snapshot);
    return found;
}

// The multimedia library serves only a machine without a performance counter.
TEST_F(OstrelTest, RunsWithoutTheMultimediaLibrary) {
    OstrelProcess ostrel;
    ASSERT_NE(startOverASmoker(ostrel), nullptr);
    EXPECT_TRUE(processHasModule(ostrel.id(), "user32.dll"));
    EXPECT_FALSE(processHasModule(ostrel.id(), "winmm.dll"));
}

TEST_F(OstrelTest, ASecondStartShowsTheRunningCopyAndChangesNothing) {
    ASSERT_TRUE(regAdd(kAppKey, "name_1", kSmokerLine));
    ASSERT_TRUE(regAdd(kAppKey, "sww", "0"));
    OstrelProcess first;
    ASSERT_TRUE(first.start());
    HWND window = first.waitForMainWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_FALSE(IsWindowVisible(window));
    const std::string before = regQueryAll(kAppKey);

    OstrelProcess second;
    ASSERT_TRUE(second.start());
    EXPECT_EQ(second.waitForExit(), 0);
    EXPECT_TRUE(IsWindowVisible(window));
    // In front, with the keyboard: the second start handed over its right to the
    // foreground before it asked.
    EXPECT_TRUE(testing_support::pumpUntil([&] { return GetForegroundWindow() == window; }));
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    ASSERT_TRUE(GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info));
    EXPECT_TRUE(info.hwndFocus != nullptr && IsChild(window, info.hwndFocus));
    EXPECT_EQ(regQueryAll(kAppKey), before);
    EXPECT_FALSE(regQuery(kRunKey, "Ostrel", nullptr));
}

// While the mutex is taken, only a dialog titled "Ostrel" that holds the name list
// is asked to show itself; any other window of that title is passed over, and
// without the one window the start ends silently. Either way nothing is stored.
UINT showRequestsSeen = 0;
WNDPROC dialogClassProc = nullptr;

LRESULT CALLBACK StandInProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == RegisterWindowMessageA("hymytpbpii") && wParam == 0 && lParam == 0)
        ++showRequestsSeen;
    if (dialogClassProc != nullptr && GetClassLongPtrA(window, GCW_ATOM) == 32770)
        return CallWindowProcA(dialogClassProc, window, message, wParam, lParam);
    return DefWindowProcA(window, message, wParam, lParam);
}

void registerStandIn() {
    WNDCLASSA standIn{};
    standIn.lpfnWndProc = StandInProc;
    standIn.hInstance = GetModuleHandleA(nullptr);
    standIn.lpszClassName = "OstrelTestStandIn";
    RegisterClassA(&standIn);
}

// A top-level window titled "Ostrel": of another class, or of the dialog class with
// or without a name list (a combo box of the list's id). Visible and in front when asked.
HWND makeWindowTitledOstrel(bool dialogClass, bool withList, bool inFront) {
    HWND window = CreateWindowExA(0, dialogClass ? "#32770" : "OstrelTestStandIn", "Ostrel",
                                  WS_POPUP | WS_CAPTION, 0, 0, 200, 100, nullptr, nullptr,
                                  GetModuleHandleA(nullptr), nullptr);
    if (window == nullptr) return nullptr;
    if (dialogClass) {
        dialogClassProc = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(StandInProc)));
    }
    if (withList) {
        CreateWindowExA(0, "ComboBox", "", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, 5, 5, 100, 80,
                        window, reinterpret_cast<HMENU>(IDC_PROFILE_LIST),
                        GetModuleHandleA(nullptr), nullptr);
    }
    if (inFront) {
        ShowWindow(window, SW_SHOW);
        SetForegroundWindow(window);
    }
    return window;
}

TEST_F(OstrelTest, WhileTheMutexIsTakenOnlyADialogWithTheNameListIsAskedToShowItself) {
    HANDLE mutex = CreateMutexA(nullptr, TRUE, "OstrelMutex");
    ASSERT_NE(mutex, nullptr);
    registerStandIn();
    const struct {
        const char* what;
        bool window, dialogClass, withList;
        unsigned requests;
    } cases[] = {
        {"no window titled Ostrel", false, false, false, 0},
        {"a window of another class", true, false, false, 0},
        {"a dialog without the name list", true, true, false, 0},
        {"a dialog with the name list", true, true, true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        HWND window = c.window ? makeWindowTitledOstrel(c.dialogClass, c.withList, false) : nullptr;
        ASSERT_EQ(window != nullptr, c.window);
        showRequestsSeen = 0;
        OstrelProcess ostrel;
        ASSERT_TRUE(ostrel.start());
        // The request is sent, not posted: it waits for this thread to take it.
        EXPECT_TRUE(testing_support::pumpUntil([&] { return !ostrel.running(); }, 15000));
        EXPECT_EQ(ostrel.waitForExit(0), 0);
        EXPECT_EQ(showRequestsSeen, c.requests);
        EXPECT_FALSE(regQuery(kAppKey, "sww", nullptr));
        EXPECT_FALSE(regQuery(kRunKey, "Ostrel", nullptr));
        if (window != nullptr) DestroyWindow(window);
    }
    CloseHandle(mutex);
}

TEST_F(OstrelTest, ASecondStartPassesOverAnotherProgramsWindowTitledOstrelInFront) {
    OstrelProcess first;
    HWND window = startOverASmoker(first);
    ASSERT_NE(window, nullptr);
    ASSERT_FALSE(IsWindowVisible(window));

    registerStandIn();
    HWND decoy = makeWindowTitledOstrel(false, false, true);
    ASSERT_NE(decoy, nullptr);
    ASSERT_EQ(FindWindowA(nullptr, "Ostrel"), decoy); // the first that a search by title meets
    showRequestsSeen = 0;

    OstrelProcess second;
    ASSERT_TRUE(second.start());
    EXPECT_TRUE(testing_support::pumpUntil([&] { return !second.running(); }, 15000));
    EXPECT_EQ(second.waitForExit(0), 0);
    EXPECT_EQ(showRequestsSeen, 0u);
    EXPECT_TRUE(IsWindowVisible(window));
    DestroyWindow(decoy);
}

// A window titled "Ostrel" whose thread never takes a message: made by a thread
// that then only waits for the end of the test.
struct HungWindow {
    HANDLE made = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HANDLE release = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HWND window = nullptr;
    HANDLE thread = nullptr;

    static DWORD WINAPI run(void* self) {
        auto* hung = static_cast<HungWindow*>(self);
        hung->window = makeWindowTitledOstrel(true, true, true);
        SetEvent(hung->made);
        WaitForSingleObject(hung->release, INFINITE);
        DestroyWindow(hung->window);
        return 0;
    }
    HungWindow() {
        thread = CreateThread(nullptr, 0, run, this, 0, nullptr);
        WaitForSingleObject(made, 10000);
    }
    ~HungWindow() {
        SetEvent(release);
        WaitForSingleObject(thread, 10000);
        CloseHandle(thread);
        CloseHandle(made);
        CloseHandle(release);
    }
};

TEST_F(OstrelTest, ASecondStartGivesUpAWindowTitledOstrelThatDoesNotAnswer) {
    OstrelProcess first;
    HWND window = startOverASmoker(first);
    ASSERT_NE(window, nullptr);
    ASSERT_FALSE(IsWindowVisible(window));

    HungWindow hung; // a dialog with a name list, even
    ASSERT_NE(hung.window, nullptr);
    ASSERT_EQ(FindWindowA(nullptr, "Ostrel"), hung.window);

    OstrelProcess second;
    ASSERT_TRUE(second.start());
    EXPECT_EQ(second.waitForExit(10000), 0); // -1: still waiting for the hung window
    EXPECT_TRUE(IsWindowVisible(window));
}

// The program's own message loop takes the window's dialog keys: struck on the
// keyboard into the window that a second start brought to the front.
TEST_F(OstrelTest, TheWindowInFrontTakesTabAndEscapeFromTheKeyboard) {
    OstrelProcess first;
    HWND window = startOverASmoker(first);
    ASSERT_NE(window, nullptr);
    OstrelProcess second;
    ASSERT_TRUE(second.start());
    EXPECT_EQ(second.waitForExit(), 0);
    ASSERT_TRUE(IsWindowVisible(window));

    const DWORD thread = GetWindowThreadProcessId(window, nullptr);
    const auto focused = [thread] {
        GUITHREADINFO info{};
        info.cbSize = sizeof info;
        if (!GetGUIThreadInfo(thread, &info) || info.hwndFocus == nullptr) return 0;
        return GetDlgCtrlID(info.hwndFocus);
    };
    EXPECT_TRUE(testing_support::pumpUntil([&] { return focused() == IDC_PROFILE_LIST; }))
        << focused();
    testing_support::strikeKey(VK_TAB);
    EXPECT_TRUE(testing_support::pumpUntil([&] { return focused() == IDC_CLOSE; })) << focused();
    testing_support::strikeKey(VK_ESCAPE);
    EXPECT_TRUE(testing_support::pumpUntil([&] { return !IsWindowVisible(window); }));
    EXPECT_TRUE(first.running());
}

// ---- The figures on screen ----------------------------------------------------------

TEST_F(OstrelTest, TheFiguresOnScreenAgreeWithTheStoredProfileAndTheTime) {
    const struct {
        const char* line;
        SYSTEMTIME since;
        const char* firstCaption;
    } cases[] = {
        {kSmokerLine, dateTime(2025, 3, 15, 8, 30), "Since you started smoking ..."},
        {kQuitterLine, dateTime(2020, 6, 15, 10, 0), "Since you stopped smoking ..."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        testing_support::clearProgramRegistry();
        ASSERT_TRUE(regAdd(kAppKey, "name_1", c.line));
        OstrelProcess ostrel;
        ASSERT_TRUE(ostrel.start());
        HWND window = ostrel.waitForMainWindow();
        ASSERT_NE(window, nullptr);
        // The show request of a second start, sent as that start sends it.
        SendMessageA(window, RegisterWindowMessageA("hymytpbpii"), 0, 0);
        ASSERT_TRUE(IsWindowVisible(window));
        EXPECT_EQ(itemTextOf(window, IDC_SCENARIO_1), c.firstCaption);
        for (int reading = 0; reading < 2; ++reading) {
            Sleep(reading == 0 ? 500 : 1100);                      // the next refresh ticks come
            expectScenarioOneFigures(window, c.since, "2h 45min"); // 15 x 11 minutes
        }
    }
}

// ---- The first run -----------------------------------------------------------------

// A window of the other process answers a command as if its button was pressed.
void press(HWND window, int id) {
    PostMessageA(window, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
}

bool holdsText(HWND box, const char* text) {
    return FindWindowExA(box, nullptr, "Static", text) != nullptr;
}

TEST_F(OstrelTest, AFirstRunGivenUpEndsWithNothingStored) {
    OstrelProcess ostrel;
    ASSERT_TRUE(ostrel.start());
    HWND welcome = ostrel.waitForWindow("Ostrel");
    ASSERT_NE(welcome, nullptr);
    EXPECT_TRUE(holdsText(welcome, "This is the first run of Ostrel..\n\nClick OK, and fill up "
                                   "the following form."));
    press(welcome, IDOK);
    for (int answer : {IDNO, IDYES}) {
        HWND dialog = ostrel.waitForWindow("Ostrel, profile...");
        ASSERT_NE(dialog, nullptr);
        if (answer == IDNO) {
            // A second start meanwhile finds no window titled "Ostrel" and ends.
            OstrelProcess second;
            ASSERT_TRUE(second.start());
            EXPECT_EQ(second.waitForExit(), 0);
            EXPECT_TRUE(IsWindowVisible(dialog));
            EXPECT_EQ(findMainWindow(ostrel.id()), nullptr);
        }
        press(dialog, IDCANCEL);
        HWND question = ostrel.waitForWindow("Ostrel");
        ASSERT_NE(question, nullptr);
        EXPECT_TRUE(holdsText(question, "Do you want to quit Ostrel?"));
        press(question, answer); // No opens the form again
    }
    EXPECT_EQ(ostrel.waitForExit(), 0);
    // As the registry was before: no program key, no Run value, so the next log-on
    // does not start a first run again.
    HKEY key;
    EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Ostrel", 0, KEY_READ, &key),
              ERROR_FILE_NOT_FOUND);
    EXPECT_FALSE(regQuery(kRunKey, "Ostrel", nullptr));
}

TEST_F(OstrelTest, AFirstRunCompletedShowsTheWindowWithTheNewProfile) {
    OstrelProcess ostrel;
    ASSERT_TRUE(ostrel.start());
    HWND welcome = ostrel.waitForWindow("Ostrel");
    ASSERT_NE(welcome, nullptr);
    press(welcome, IDOK);
    HWND dialog = ostrel.waitForWindow("Ostrel, profile...");
    ASSERT_NE(dialog, nullptr);
    SendMessageA(GetDlgItem(dialog, IDC_NAME), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("Cleo"));
    press(dialog, IDOK);
    HWND window = ostrel.waitForMainWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_EQ(itemTextOf(window, IDC_PROFILE_LIST), "Cleo");
    EXPECT_EQ(GetForegroundWindow(), window) << "shown in front";
    std::string line;
    ASSERT_TRUE(regQuery(kAppKey, "name_1", &line));
    EXPECT_EQ(line.rfind("Cleo ", 0), 0u) << line;
    std::string startWithWindows, scheme, runValue;
    EXPECT_TRUE(regQuery(kAppKey, "sww", &startWithWindows));
    EXPECT_EQ(startWithWindows, "1");
    EXPECT_TRUE(regQuery(kAppKey, "cs", &scheme));
    EXPECT_EQ(scheme, "0");
    ASSERT_TRUE(regQuery(kRunKey, "Ostrel", &runValue));
    EXPECT_EQ(runValue, "\"" + ostrelPath() + "\"");
    EXPECT_FALSE(regQuery(kAppKey, "hint", nullptr)); // the window is in sight already
}

// ---- Tray commands ----------------------------------------------------------------

TEST_F(OstrelTest, StartWithWindowsTurnsTheSettingAndTheRunValueOver) {
    ASSERT_TRUE(regAdd(kAppKey, "name_1", kSmokerLine));
    ASSERT_TRUE(regAdd(kAppKey, "sww", "0"));
    OstrelProcess ostrel;
    ASSERT_TRUE(ostrel.start());
    HWND window = ostrel.waitForMainWindow();
    ASSERT_NE(window, nullptr);
    for (const char* expected : {"1", "0", "1"}) {
        DWORD_PTR ignored = 0;
        ASSERT_TRUE(SendMessageTimeoutA(window, WM_COMMAND, IDM_START_WITH_WINDOWS, 0,
                                        SMTO_ABORTIFHUNG, 5000, &ignored));
        std::string sww;
        EXPECT_TRUE(regQuery(kAppKey, "sww", &sww));
        EXPECT_EQ(sww, expected);
        std::string run;
        const bool hasRun = regQuery(kRunKey, "Ostrel", &run);
        EXPECT_EQ(hasRun, std::string(expected) == "1");
        if (hasRun) {
            EXPECT_EQ(run, "\"" + ostrelPath() + "\"");
        }
    }
}

// From a folder whose path holds a blank the Run value is still one command: the
// path in double quotes. Started the way log-on starts it, it reaches this very
// program, which finds itself running and shows the running copy.
TEST_F(OstrelTest, TheRunValueFromAFolderWithABlankIsQuotedAndStartsThisProgram) {
    const std::string folder = testing_support::executableFolder() + "Program Files";
    const std::string copy = folder + "\\Ostrel.exe";
    CreateDirectoryA(folder.c_str(), nullptr);
    ASSERT_TRUE(CopyFileA(ostrelPath().c_str(), copy.c_str(), FALSE));
    ASSERT_TRUE(regAdd(kAppKey, "name_1", kSmokerLine));
    ASSERT_TRUE(regAdd(kRunKey, "Ostrel", copy)); // as written before it was quoted
    {
        OstrelProcess ostrel;
        ASSERT_TRUE(ostrel.start(copy));
        HWND window = ostrel.waitForMainWindow();
        ASSERT_NE(window, nullptr);
        ASSERT_FALSE(IsWindowVisible(window));
        std::string run;
        ASSERT_TRUE(regQuery(kRunKey, "Ostrel", &run));
        EXPECT_EQ(run, "\"" + copy + "\"");
        EXPECT_EQ(testing_support::runProcess(run), 0);
        EXPECT_TRUE(testing_support::pumpUntil([&] { return IsWindowVisible(window) != FALSE; }));
    }
    DeleteFileA(copy.c_str());
    RemoveDirectoryA(folder.c_str());
}

std::wstring wide(const std::string& text, UINT codePage = CP_ACP) {
    std::wstring result(text.size() + 1, L'\0');
    result.resize(static_cast<std::size_t>(
        MultiByteToWideChar(codePage, 0, text.c_str(), static_cast<int>(text.size()), &result[0],
                            static_cast<int>(result.size()))));
    return result;
}

std::wstring wideRunValue() {
    wchar_t data[4096] = L"";
    DWORD size = sizeof data;
    RegGetValueW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Run", L"Ostrel",
                 RRF_RT_REG_SZ, nullptr, data, &size);
    return data;
}

// Ostrel.exe copied to `copy`, with its manifest's UTF-8 code page renamed to an
// element Windows before 1903 (and Wine) does not know: the program then runs in the
// system's code page, as it does on such a Windows.
bool copyWithoutUtf8CodePage(const std::wstring& from, const std::wstring& copy) {
    HANDLE in = CreateFileW(from.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0,
                            nullptr);
    if (in == INVALID_HANDLE_VALUE) return false;
    std::string bytes(GetFileSize(in, nullptr), '\0');
    DWORD read = 0;
    ReadFile(in, &bytes[0], static_cast<DWORD>(bytes.size()), &read, nullptr);
    CloseHandle(in);
    int renamed = 0;
    for (std::size_t at = bytes.find("activeCodePage"); at != std::string::npos;
         at = bytes.find("activeCodePage", at + 1)) {
        bytes[at + 13] = 'X';
        ++renamed;
    }
    if (renamed != 2) return false; // the opening and the closing tag
    HANDLE out = CreateFileW(copy.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (out == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    WriteFile(out, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(out);
    return written == bytes.size();
}

// From a folder named with letters outside the system's code page (this test runs
// with the system's one) the Run value holds the true path, quoted, and that command
// starts this very program, which finds itself running and shows the running copy:
// as built, and run in the system's code page, as a Windows before 1903 runs it.
TEST_F(OstrelTest, TheRunValueFromAFolderNamedInOtherScriptsHoldsItsTruePath) {
    const std::wstring folder = wide(testing_support::executableFolder()) +
                                L"\u0141ukasz \u03A9\u043C\u0435\u0433\u0430 \u795E";
    const std::wstring copy = folder + L"\\Ostrel.exe";
    CreateDirectoryW(folder.c_str(), nullptr);
    for (bool utf8 : {true, false}) {
        SCOPED_TRACE(utf8 ? "as built" : "in the system's code page");
        testing_support::clearProgramRegistry();
        if (utf8) {
            ASSERT_TRUE(CopyFileW(wide(ostrelPath()).c_str(), copy.c_str(), FALSE));
        } else {
            ASSERT_TRUE(copyWithoutUtf8CodePage(wide(ostrelPath()), copy));
        }
        ASSERT_TRUE(regAdd(kAppKey, "name_1", kSmokerLine));
        OstrelProcess ostrel;
        ASSERT_TRUE(ostrel.start(copy));
        HWND window = ostrel.waitForMainWindow();
        ASSERT_NE(window, nullptr);
        ASSERT_FALSE(IsWindowVisible(window));
        std::wstring run = wideRunValue();
        EXPECT_EQ(run, L"\"" + copy + L"\"");
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION second{};
        ASSERT_TRUE(CreateProcessW(nullptr, &run[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                                   &startup, &second));
        WaitForSingleObject(second.hProcess, 15000);
        CloseHandle(second.hThread);
        CloseHandle(second.hProcess);
        EXPECT_TRUE(testing_support::pumpUntil([&] { return IsWindowVisible(window) != FALSE; }));
    }
    DeleteFileW(copy.c_str());
    RemoveDirectoryW(folder.c_str());
}

// Text in this process's code page, the system's (this test has no UTF-8 manifest).
std::string inSystemCodePage(const std::wstring& text) {
    const int bytes =
        WideCharToMultiByte(CP_ACP, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string converted(bytes > 0 ? static_cast<std::size_t>(bytes) : 1u, '\0');
    WideCharToMultiByte(CP_ACP, 0, text.c_str(), -1, &converted[0], bytes, nullptr, nullptr);
    return converted.c_str();
}

// The report reaches another program as Unicode text, and as CF_TEXT in the code
// page such a program reads it with, the system's: never as the program's own UTF-8,
// which a program reading CF_TEXT on a German system would show as "â‚¬". The
// e2e_de_DE entry runs it on a German system: German formats, code page 1252 and
// German words.
TEST_F(OstrelTest, TheReportIsOnTheClipboardAsUnicodeAndInTheSystemsCodePage) {
    OstrelProcess ostrel;
    HWND window = startOverASmoker(ostrel);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(copyReportOf(window));
    std::wstring unicode;
    std::string bytes;
    ASSERT_TRUE(OpenClipboard(nullptr));
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        unicode = static_cast<const wchar_t*>(GlobalLock(data));
        GlobalUnlock(data);
    }
    if (HANDLE data = GetClipboardData(CF_TEXT)) {
        bytes = static_cast<const char*>(GlobalLock(data));
        GlobalUnlock(data);
    }
    CloseClipboard();
    PoCatalogue words;
    if (std::strcmp(displayLanguage(), "en") != 0) {
        ASSERT_TRUE(words.read(displayLanguage()));
    }
    const std::wstring firstLine = words.text("I've been smoking for %s.");
    EXPECT_EQ(unicode.rfind(firstLine.substr(0, firstLine.find(L"%s")), 0), 0u) << bytes;
    EXPECT_EQ(bytes, inSystemCodePage(unicode));
    wchar_t symbol[64] = L"";
    ASSERT_NE(GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SCURRENCY, symbol, 64), 0);
    EXPECT_NE(unicode.find(symbol), std::wstring::npos) << bytes;
    if (GetACP() == 1252 && std::wstring(symbol) == L"\u20AC") {
        EXPECT_NE(bytes.find('\x80'), std::string::npos) << bytes;
    }
    EXPECT_EQ(bytes.find("\xE2\x82\xAC"), std::string::npos) << bytes; // no UTF-8 euro
}

// Another program holds the clipboard while "Copy" is clicked. For a moment: the
// report is placed once it lets go. For longer: the user is told, and what the
// clipboard held stays.
TEST_F(OstrelTest, CopyWaitsForAClipboardHeldAMomentAndSaysSoWhenHeldLonger) {
    OstrelProcess ostrel;
    HWND window = startOverASmoker(ostrel);
    ASSERT_NE(window, nullptr);
    const struct {
        DWORD heldMs;
        bool copied;
    } cases[] = {{300, true}, {3000, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.heldMs);
        ASSERT_TRUE(testing_support::putOnClipboard("what the user had"));
        ASSERT_TRUE(OpenClipboard(nullptr));
        PostMessageA(window, WM_COMMAND, MAKEWPARAM(IDC_COPY, BN_CLICKED), 0);
        Sleep(c.heldMs);
        CloseClipboard();
        if (c.copied) {
            EXPECT_TRUE(testing_support::pumpUntil([] {
                return testing_support::clipboardText().rfind("I've been smoking for ", 0) == 0;
            })) << testing_support::clipboardText();
            EXPECT_EQ(ostrel.waitForWindow("Ostrel", 500), nullptr);
        } else {
            HWND box = ostrel.waitForWindow("Ostrel");
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(itemTextOf(box, 0xFFFF), "The clipboard is busy; try again");
            EXPECT_EQ(testing_support::clipboardText(), "what the user had");
            PostMessageA(box, WM_COMMAND, IDOK, 0);
            EXPECT_TRUE(testing_support::pumpUntil([&] { return !IsWindow(box); }));
        }
    }
}

TEST_F(OstrelTest, TurnItOffEndsTheProgramWithOneAndTakesTheIconAway) {
    OstrelProcess ostrel;
    HWND window = startOverASmoker(ostrel);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(shellHasIcon(window));
    PostMessageA(window, WM_COMMAND, IDM_TURN_OFF, 0);
    EXPECT_EQ(ostrel.waitForExit(), 1);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_FALSE(shellHasIcon(window));
    EXPECT_EQ(FindWindowA(nullptr, "Ostrel"), nullptr);
}

} // namespace
} // namespace e2e
