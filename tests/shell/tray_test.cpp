// The notification-area icon as Wine's shell keeps it, and the popup menu of the
// right button.
#include "tests/shell/main_window_fixture.h"

#include <shellapi.h>

#include <cstring>
#include <string>
#include <vector>

#include "controls/language.h"
#include "core/languages.h"
#include "registry/settings.h"
#include "tests/support/win_test_support.h"

namespace shell_testing {
namespace {

using testing_support::shellHasIcon;

bool shellSpeaksVersion4(HWND window);

void shellForgetsIcon(HWND window) {
    NOTIFYICONDATAA record{};
    record.cbSize = NOTIFYICONDATAA_V1_SIZE;
    record.hWnd = window;
    record.uID = 1;
    Shell_NotifyIconA(NIM_DELETE, &record);
}

struct MenuRow {
    const char* text; // nullptr: separator
    UINT id;
};

// "Language" opens a submenu rather than giving a command.
const MenuRow expectedRows[] = {
    {"Show Ostrel", 2006}, {nullptr, 0}, {"Start with Windows", 2005}, {"Language", 2007},
    {"About...", 2004},    {nullptr, 0}, {"Turn it off!", 2002},
};

// The rows of a menu against the expected ones; `checkedRow` is the one row with a
// check mark, or -1.
void expectMenu(HMENU menu, int rows, int checkedRow) {
    ASSERT_EQ(GetMenuItemCount(menu), rows);
    for (int row = 0; row < rows; ++row) {
        SCOPED_TRACE(row);
        const UINT state = GetMenuState(menu, row, MF_BYPOSITION);
        if (expectedRows[row].text == nullptr) {
            EXPECT_TRUE(state & MF_SEPARATOR);
            continue;
        }
        char text[64] = "";
        GetMenuStringA(menu, row, text, sizeof text, MF_BYPOSITION);
        EXPECT_STREQ(text, expectedRows[row].text);
        if (expectedRows[row].id == IDM_LANGUAGE)
            EXPECT_NE(GetSubMenu(menu, row), nullptr);
        else
            EXPECT_EQ(GetMenuItemID(menu, row), expectedRows[row].id);
        EXPECT_EQ((state & MF_CHECKED) != 0, row == checkedRow);
    }
}

// Each command finds its own row; a separator's 0 and an unknown id find none.
TEST(TrayMenu, EntriesAreFoundByCommand) {
    for (int row = 0; row < kTrayMenuRows; ++row) {
        if (expectedRows[row].text == nullptr) continue;
        EXPECT_EQ(trayMenuEntry(expectedRows[row].id), &trayMenu[row]) << row;
    }
    for (uint32_t id : {0u, 2001u, 2008u, 2100u, static_cast<uint32_t>(IDC_ABOUT)})
        EXPECT_EQ(trayMenuEntry(id), nullptr) << id;
}

TEST(TrayMenu, RowsInTableOrderWithTheCheckMarkOfTheSetting) {
    TrayMenuEntry* start = trayMenuEntry(IDM_START_WITH_WINDOWS);
    ASSERT_NE(start, nullptr);
    for (bool checked : {false, true}) {
        start->checkMark = checked;
        HMENU menu = buildTrayMenu(kTrayMenuRows, trayMenu);
        ASSERT_NE(menu, nullptr);
        expectMenu(menu, kTrayMenuRows, checked ? 2 : -1);
        DestroyMenu(menu);
    }
    start->checkMark = false;
    HMENU firstThree = buildTrayMenu(3, trayMenu);
    expectMenu(firstThree, 3, -1);
    DestroyMenu(firstThree);
}

// The languages' submenu: "Same as Windows", then each language in its own name;
// the round mark on the stored choice, or on "Same as Windows" when the choice names
// no language. The rows above it speak the language in force.
TEST(TrayMenu, LanguagesAreListedInTheirOwnNamesWithTheChoiceMarked) {
    const struct {
        const char* stored;
        int markedRow; // in the submenu
    } cases[] = {{"", 0}, {"xx", 0}, {"en", 2}, {"cs", 9}, {"pt-BR", 7}, {"he", 16}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        std::strcpy(app.settings.language, c.stored);
        HMENU menu = buildTrayMenu(kTrayMenuRows, trayMenu);
        ASSERT_NE(menu, nullptr);
        HMENU languageMenu = GetSubMenu(menu, 3);
        ASSERT_NE(languageMenu, nullptr);
        ASSERT_EQ(GetMenuItemCount(languageMenu), 2 + kLanguageCount);
        for (int row = 0; row < 2 + kLanguageCount; ++row) {
            // The program's code page is UTF-8: the A calls give the names' UTF-8.
            char text[64] = "";
            GetMenuStringA(languageMenu, row, text, sizeof text, MF_BYPOSITION);
            MENUITEMINFOA item{};
            item.cbSize = sizeof item;
            item.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID;
            ASSERT_TRUE(GetMenuItemInfoA(languageMenu, row, TRUE, &item));
            EXPECT_EQ((item.fState & MFS_CHECKED) != 0, row == c.markedRow) << row;
            if (row == 1) {
                EXPECT_TRUE(item.fType & MFT_SEPARATOR);
                continue;
            }
            const int language = row == 0 ? -1 : row - 2;
            EXPECT_EQ(item.wID, static_cast<UINT>(IDM_LANGUAGE_FIRST + (row == 0 ? 0 : row - 1)));
            EXPECT_STREQ(text, language < 0 ? "Same as Windows" : languages[language].ownName);
        }
        DestroyMenu(menu);
    }
    app.settings.language[0] = '\0';
    EXPECT_STREQ(languages[7].ownName, "\xC4\x8C"
                                       "e\xC5\xA1tina"); // Čeština, as listed above

    // In German the rows are German; the languages keep their own names.
    useLanguage(matchLanguage("de"));
    HMENU german = buildTrayMenu(kTrayMenuRows, trayMenu);
    char text[64] = "";
    GetMenuStringA(german, 3, text, sizeof text, MF_BYPOSITION);
    EXPECT_STREQ(text, "Sprache");
    GetMenuStringA(german, 6, text, sizeof text, MF_BYPOSITION);
    EXPECT_STREQ(text, "Ausschalten!");
    GetMenuStringA(GetSubMenu(german, 3), 0, text, sizeof text, MF_BYPOSITION);
    EXPECT_STREQ(text, "Wie Windows");
    GetMenuStringA(GetSubMenu(german, 3), 2 + 1, text, sizeof text, MF_BYPOSITION);
    EXPECT_STREQ(text, "Deutsch");
    DestroyMenu(german);
    useLanguage(kEnglish);
}

TEST_F(MainWindowTest, TheIconIsAddedRemovedAndAddedAgainWhenTheTaskbarReturns) {
    HWND window = open({smoker("s")});
    ASSERT_FALSE(shellHasIcon(window));
    addTrayIcon(windowState.programInstance, window, IDI_OSTREL, TRAY_CALLBACK);
    EXPECT_TRUE(shellHasIcon(window));
    EXPECT_TRUE(shellSpeaksVersion4(window));

    // Explorer restarted: its icons are gone until their programs add them again.
    shellForgetsIcon(window);
    ASSERT_FALSE(shellHasIcon(window));
    PostMessageA(window, RegisterWindowMessageA("TaskbarCreated"), 0, 0);
    EXPECT_TRUE(testing_support::pumpUntil([&] { return shellHasIcon(window); }, 2000));
    // The new shell's icon starts in the first form again: it is asked again.
    EXPECT_TRUE(shellSpeaksVersion4(window));

    removeTrayIcon(window);
    EXPECT_FALSE(shellHasIcon(window));
    removeTrayIcon(window); // a second removal finds nothing to do
}

// The shell refuses the first `refusals` adds, as at log-on before the taskbar is up:
// each NIM_ADD, and the NIM_MODIFY tried after a refused one.
int refusals = 0;
bool addRefused = false;
BOOL refuseWhileCounting(DWORD message, NOTIFYICONDATAA* record) {
    if (message == NIM_ADD) {
        addRefused = refusals > 0;
        if (addRefused) {
            --refusals;
            return FALSE;
        }
    } else if (message == NIM_MODIFY && addRefused) {
        addRefused = false;
        return FALSE;
    }
    return Shell_NotifyIconA(message, record);
}

// What the program asked of the shell, in order; each call is passed on to it.
struct ShellCall {
    DWORD message;
    NOTIFYICONDATAA record;
};
std::vector<ShellCall> shellCalls;
BOOL noteShellCall(DWORD message, NOTIFYICONDATAA* record) {
    shellCalls.push_back({message, *record});
    return Shell_NotifyIconA(message, record);
}
int countShellCalls(DWORD message, UINT flags = 0) {
    int count = 0;
    for (const ShellCall& call : shellCalls)
        if (call.message == message && (call.record.uFlags & flags) == flags) ++count;
    return count;
}

// The icon comes once the shell takes it, tried again on the timer; then no timer is
// left, and the end removes it.
TEST_F(MainWindowTest, AnIconTheShellRefusesIsTriedAgainUntilItIsThere) {
    HWND window = open({smoker("s")});
    refusals = 2;
    setNotifyIconCall(&refuseWhileCounting);
    placeTrayIcon(window);
    EXPECT_FALSE(shellHasIcon(window));
    EXPECT_FALSE(windowState.trayIconAdded);
    EXPECT_TRUE(testing_support::pumpUntil([&] { return shellHasIcon(window); },
                                           4 * kTrayRetryMilliseconds));
    setNotifyIconCall(nullptr);
    EXPECT_EQ(refusals, 0);
    EXPECT_TRUE(windowState.trayIconAdded);
    EXPECT_FALSE(KillTimer(window, kTrayRetryTimer)) << "the retry timer still runs";
    EXPECT_TRUE(shellSpeaksVersion4(window));
    SendMessageA(window, WM_DESTROY, 0, 0);
    EXPECT_FALSE(shellHasIcon(window));
    EXPECT_FALSE(windowState.trayIconAdded);
}

// Refused at the start and again when the taskbar is created: the timer keeps
// trying; the destruction stops it, with no icon to take away.
TEST_F(MainWindowTest, TheRetryTimerEndsWithTheWindow) {
    HWND window = open({smoker("s")});
    refusals = 1000;
    setNotifyIconCall(&refuseWhileCounting);
    placeTrayIcon(window);
    PostMessageA(window, RegisterWindowMessageA("TaskbarCreated"), 0, 0);
    testing_support::pumpUntil([] { return refusals <= 998; }, 1000);
    EXPECT_EQ(refusals, 998);
    SendMessageA(window, WM_DESTROY, 0, 0);
    setNotifyIconCall(nullptr);
    EXPECT_FALSE(KillTimer(window, kTrayRetryTimer));
    EXPECT_FALSE(shellHasIcon(window));
}

// ---- The icon's images ---------------------------------------------------------

// The pixel size of an icon's image, or 0 x 0 when the handle is no icon (any more).
SIZE iconSize(HICON icon) {
    ICONINFO info{};
    if (icon == nullptr || !GetIconInfo(icon, &info)) return {0, 0};
    BITMAP mask{};
    GetObjectA(info.hbmMask, sizeof mask, &mask);
    if (info.hbmColor != nullptr) DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    // A monochrome icon's mask holds the AND and XOR halves one over the other.
    return {mask.bmWidth, info.hbmColor != nullptr ? mask.bmHeight : mask.bmHeight / 2};
}

void expectIconSize(HICON icon, int widthMetric, int heightMetric) {
    const SIZE size = iconSize(icon);
    EXPECT_EQ(size.cx, GetSystemMetrics(widthMetric));
    EXPECT_EQ(size.cy, GetSystemMetrics(heightMetric));
}

TEST_F(MainWindowTest, TrayAndWindowIconsHaveTheSystemSizesAndGoWithTheWindow) {
    HWND window = open({smoker("s")});
    addTrayIcon(windowState.programInstance, window, IDI_OSTREL, TRAY_CALLBACK);
    HICON tray = windowState.trayIcon;
    HICON small = reinterpret_cast<HICON>(SendMessageA(window, WM_GETICON, ICON_SMALL, 0));
    HICON big = reinterpret_cast<HICON>(SendMessageA(window, WM_GETICON, ICON_BIG, 0));
    {
        SCOPED_TRACE("tray");
        expectIconSize(tray, SM_CXSMICON, SM_CYSMICON);
    }
    {
        SCOPED_TRACE("title bar");
        expectIconSize(small, SM_CXSMICON, SM_CYSMICON);
    }
    {
        SCOPED_TRACE("Alt+Tab");
        expectIconSize(big, SM_CXICON, SM_CYICON);
    }
    EXPECT_NE(small, big);

    // Each one is the program's own copy, destroyed when the window goes (a shared
    // icon would survive DestroyIcon and still answer).
    SendMessageA(window, WM_DESTROY, 0, 0);
    EXPECT_EQ(windowState.trayIcon, nullptr);
    for (HICON icon : {tray, small, big})
        EXPECT_EQ(iconSize(icon).cx, 0) << icon;
    EXPECT_EQ(SendMessageA(window, WM_GETICON, ICON_SMALL, 0), 0);
    EXPECT_EQ(SendMessageA(window, WM_GETICON, ICON_BIG, 0), 0);
}

TEST_F(MainWindowTest, TurnItOffRemovesTheIcon) {
    HWND window = open({smoker("s")});
    addTrayIcon(windowState.programInstance, window, IDI_OSTREL, TRAY_CALLBACK);
    ASSERT_TRUE(shellHasIcon(window));
    // WM_DESTROY's handler alone, while the window still exists for the shell.
    SendMessageA(window, WM_DESTROY, 0, 0);
    EXPECT_FALSE(shellHasIcon(window));
}

// ---- The notifications: the menu and the window ---------------------------------

// Watches the main window while it handles the tray's notifications: notes each one
// as it arrives, reads each menu when it opens and closes it as soon as its loop is
// idle; a hook on the thread notes where each menu window is shown (Wine may close a
// menu before its loop is idle, when the system's focus comes back late to a window
// shown and hidden before). The window procedure goes back when the watch ends.
struct TrackedMenu {
    WNDPROC previous = nullptr;
    int opened = 0;
    int rows = -1;
    bool startChecked = false;
    RECT menuRect{}; // of the last menu shown
    bool ended = false;
    std::vector<std::pair<WPARAM, LPARAM>> notifications;
};
TrackedMenu tracked;

LRESULT CALLBACK WatchMenuProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == TRAY_CALLBACK) tracked.notifications.emplace_back(wParam, lParam);
    if (message == WM_INITMENUPOPUP) {
        HMENU menu = reinterpret_cast<HMENU>(wParam);
        ++tracked.opened;
        tracked.ended = false;
        tracked.rows = GetMenuItemCount(menu);
        tracked.startChecked =
            (GetMenuState(menu, IDM_START_WITH_WINDOWS, MF_BYCOMMAND) & MF_CHECKED) != 0;
    } else if (message == WM_ENTERIDLE && wParam == MSGF_MENU && !tracked.ended) {
        tracked.ended = true;
        EndMenu();
    }
    return CallWindowProcA(tracked.previous, window, message, wParam, lParam);
}

LRESULT CALLBACK NoteMenuWindowProc(int code, WPARAM wParam, LPARAM lParam) {
    const CWPRETSTRUCT* call = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
    char className[16] = "";
    if (code == HC_ACTION && call->message == WM_WINDOWPOSCHANGED &&
        (reinterpret_cast<const WINDOWPOS*>(call->lParam)->flags & SWP_SHOWWINDOW) &&
        GetClassNameA(call->hwnd, className, sizeof className) &&
        std::strcmp(className, "#32768") == 0)
        GetWindowRect(call->hwnd, &tracked.menuRect);
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// A backstop: the menu never outlives the test.
void CALLBACK EndMenuLater(HWND, UINT, UINT_PTR, DWORD) {
    tracked.ended = true;
    EndMenu();
}

class MenuWatch {
  public:
    explicit MenuWatch(HWND window) : window_(window) {
        tracked = TrackedMenu{};
        tracked.previous = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(WatchMenuProc)));
        backstop_ = SetTimer(nullptr, 0, 3000, EndMenuLater);
        hook_ =
            SetWindowsHookExA(WH_CALLWNDPROCRET, NoteMenuWindowProc, nullptr, GetCurrentThreadId());
    }
    ~MenuWatch() {
        UnhookWindowsHookEx(hook_);
        KillTimer(nullptr, backstop_);
        SetWindowLongPtrA(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(tracked.previous));
    }
    MenuWatch(const MenuWatch&) = delete;
    MenuWatch& operator=(const MenuWatch&) = delete;

  private:
    HWND window_;
    UINT_PTR backstop_ = 0;
    HHOOK hook_ = nullptr;
};

TEST_F(MainWindowTest, TheRightButtonsReleaseOpensTheMenuWithItsCornerAtTheCursor) {
    TrayMenuEntry* start = trayMenuEntry(IDM_START_WITH_WINDOWS);
    ASSERT_NE(start, nullptr);
    HWND window = open({smoker("s")});
    showMainWindow(true, window);
    start->checkMark = true;
    SetCursorPos(700, 600);
    {
        MenuWatch watch(window);
        EXPECT_EQ(SendMessageA(window, TRAY_CALLBACK, 1, WM_RBUTTONUP), FALSE);
    }
    start->checkMark = false;
    EXPECT_EQ(tracked.rows, kTrayMenuRows);
    EXPECT_TRUE(tracked.startChecked);
    POINT cursor{};
    GetCursorPos(&cursor);
    EXPECT_NEAR(tracked.menuRect.right, cursor.x, 2);
    EXPECT_NEAR(tracked.menuRect.bottom, cursor.y, 2);
    EXPECT_GT(tracked.menuRect.right - tracked.menuRect.left, 0);
    // The menu is closed again, and the main window stands as it was.
    HWND popup = FindWindowA("#32768", nullptr);
    EXPECT_TRUE(popup == nullptr || !IsWindowVisible(popup));
    EXPECT_TRUE(IsWindowVisible(window));
}

// A notification in version 4: the event and the icon's id in lParam.
constexpr LPARAM v4(UINT event) {
    return MAKELPARAM(event, kTrayIconId);
}
constexpr int kCursorX = 700, kCursorY = 600; // where the pointer stands
constexpr int kAnchorX = 640, kAnchorY = 500; // the anchor a version-4 shell sends

// The first form has the icon's id in wParam; version 4 has the anchor there.
WPARAM wParamOf(LPARAM lParam) {
    return HIWORD(lParam) == 0 ? kTrayIconId : MAKEWPARAM(kAnchorX, kAnchorY);
}

struct TrayCase {
    const char* name;
    LPARAM lParam;
    bool shownBefore;
    bool shownAfter;
    bool menuAtCursor; // opens the menu with its corner at the pointer
    bool menuAtAnchor; // ... at the anchor
};

// clang-format off
const TrayCase trayCases[] = {
    // The first form: the mouse message itself.
    {"left press", WM_LBUTTONDOWN, false, true, false, false},
    {"left press, shown", WM_LBUTTONDOWN, true, false, false, false},
    {"left release", WM_LBUTTONUP, false, false, false, false},
    {"left double click", WM_LBUTTONDBLCLK, false, false, false, false},
    {"right press", WM_RBUTTONDOWN, false, false, false, false},
    {"right release", WM_RBUTTONUP, false, false, true, false},
    {"move", WM_MOUSEMOVE, false, false, false, false},
    // Events of version 4 without the icon's id: no shell sends them so.
    {"bare context menu", WM_CONTEXTMENU, false, false, false, false},
    {"bare select", NIN_SELECT, false, false, false, false},
    {"bare key select", NIN_KEYSELECT, false, false, false, false},
    // Version 4: only the meanings act, not the mouse messages before them.
    {"v4 context menu", v4(WM_CONTEXTMENU), false, false, false, true},
    {"v4 select", v4(NIN_SELECT), false, true, false, false},
    {"v4 select, shown", v4(NIN_SELECT), true, false, false, false},
    {"v4 key select", v4(NIN_KEYSELECT), false, true, false, false},
    {"v4 key select, shown", v4(NIN_KEYSELECT), true, true, false, false},
    {"v4 left press", v4(WM_LBUTTONDOWN), false, false, false, false},
    {"v4 left release", v4(WM_LBUTTONUP), false, false, false, false},
    {"v4 right press", v4(WM_RBUTTONDOWN), false, false, false, false},
    {"v4 right release", v4(WM_RBUTTONUP), false, false, false, false},
    {"v4 move", v4(WM_MOUSEMOVE), false, false, false, false},
    // Another icon's.
    {"context menu of icon 2", MAKELPARAM(WM_CONTEXTMENU, 2), false, false, false, false},
    {"select of icon 2", MAKELPARAM(NIN_SELECT, 2), false, false, false, false},
};
// clang-format on

TEST_F(MainWindowTest, EachNotificationInEitherFormOpensTheMenuShowsTheWindowOrNothing) {
    HWND window = open({smoker("s")});
    SetCursorPos(kCursorX, kCursorY);
    for (const TrayCase& c : trayCases) {
        SCOPED_TRACE(c.name);
        showMainWindow(c.shownBefore, window);
        {
            MenuWatch watch(window);
            EXPECT_EQ(SendMessageA(window, TRAY_CALLBACK, wParamOf(c.lParam), c.lParam), FALSE);
        }
        EXPECT_EQ(IsWindowVisible(window) != FALSE, c.shownAfter);
        EXPECT_EQ(app.windowVisible, c.shownAfter);
        EXPECT_EQ(tracked.opened, c.menuAtCursor || c.menuAtAnchor ? 1 : 0);
        if (c.menuAtCursor || c.menuAtAnchor) {
            EXPECT_NEAR(tracked.menuRect.right, c.menuAtCursor ? kCursorX : kAnchorX, 2);
            EXPECT_NEAR(tracked.menuRect.bottom, c.menuAtCursor ? kCursorY : kAnchorY, 2);
        }
    }
}

// What the shell sends for one gesture, one notification after the other; the
// window starts hidden.
struct TraySequence {
    const char* name;
    std::vector<LPARAM> notifications;
    int menus;
    bool shownAfter;
    bool focusBack = false; // the keyboard goes back to the icon after the menu
};

const TraySequence traySequences[] = {
    {"right click", {WM_RBUTTONDOWN, WM_RBUTTONUP}, 1, false},
    {"double click", {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}, 0, true},
    {"v4 right click", {v4(WM_RBUTTONDOWN), v4(WM_RBUTTONUP), v4(WM_CONTEXTMENU)}, 1, false},
    {"v4 click", {v4(WM_LBUTTONDOWN), v4(WM_LBUTTONUP), v4(NIN_SELECT)}, 0, true},
    // Wine follows each release with a NIN_SELECT: a double click counts once.
    {"v4 double click",
     {v4(WM_LBUTTONDOWN), v4(WM_LBUTTONUP), v4(NIN_SELECT), v4(WM_LBUTTONDBLCLK), v4(WM_LBUTTONUP),
      v4(NIN_SELECT)},
     0,
     true},
    {"v4 double click, then a click",
     {v4(WM_LBUTTONDOWN), v4(WM_LBUTTONUP), v4(NIN_SELECT), v4(WM_LBUTTONDBLCLK), v4(WM_LBUTTONUP),
      v4(NIN_SELECT), v4(WM_LBUTTONDOWN), v4(WM_LBUTTONUP), v4(NIN_SELECT)},
     0,
     false},
    // A shell that sends no select after the double click's release: the next click
    // still counts.
    {"v4 double click with one select, then a click",
     {v4(WM_LBUTTONDOWN), v4(WM_LBUTTONUP), v4(NIN_SELECT), v4(WM_LBUTTONDBLCLK), v4(WM_LBUTTONUP),
      v4(WM_LBUTTONDOWN), v4(WM_LBUTTONUP), v4(NIN_SELECT)},
     0,
     false},
    // Windows sends Enter's key select twice.
    {"v4 Enter", {v4(NIN_KEYSELECT), v4(NIN_KEYSELECT)}, 0, true},
    {"v4 Shift+F10", {v4(WM_CONTEXTMENU)}, 1, false, true},
    {"v4 right click, then Shift+F10",
     {v4(WM_RBUTTONDOWN), v4(WM_RBUTTONUP), v4(WM_CONTEXTMENU), v4(WM_CONTEXTMENU)},
     2,
     false,
     true},
    // A click on the notification that tells a new user where the icon is.
    {"click on the notification", {NIN_BALLOONUSERCLICK}, 0, true},
    {"v4 click on the notification", {v4(NIN_BALLOONUSERCLICK)}, 0, true},
};

TEST_F(MainWindowTest, EachGestureActsOnce) {
    HWND window = open({smoker("s")});
    ASSERT_TRUE(addTrayIcon(windowState.programInstance, window, IDI_OSTREL, TRAY_CALLBACK));
    setNotifyIconCall(&noteShellCall);
    for (const TraySequence& sequence : traySequences) {
        SCOPED_TRACE(sequence.name);
        showMainWindow(false, window);
        shellCalls.clear();
        {
            MenuWatch watch(window);
            for (LPARAM lParam : sequence.notifications)
                SendMessageA(window, TRAY_CALLBACK, wParamOf(lParam), lParam);
        }
        EXPECT_EQ(tracked.opened, sequence.menus);
        EXPECT_EQ(IsWindowVisible(window) != FALSE, sequence.shownAfter);
        EXPECT_EQ(countShellCalls(NIM_SETFOCUS), sequence.focusBack ? 1 : 0);
    }
    setNotifyIconCall(nullptr);
}

// The first hidden start after an install (or an upgrade from a version that never
// told the user) shows one notification from the icon, and stores that it did; it
// waits for an icon the shell refused at first, and never comes again.
TEST_F(MainWindowTest, TheHintComesOnceWithTheIconAndIsStored) {
    HWND window = open({smoker("s")});
    ASSERT_FALSE(trayHintShown());
    refusals = 1;
    setNotifyIconCall(&refuseWhileCounting);
    windowState.trayHintDue = true; // what start-up decides at a hidden start
    placeTrayIcon(window);
    EXPECT_FALSE(trayHintShown()); // no icon yet: no notification
    setNotifyIconCall(&noteShellCall);
    shellCalls.clear();
    EXPECT_TRUE(testing_support::pumpUntil([&] { return shellHasIcon(window); },
                                           4 * kTrayRetryMilliseconds));
    ASSERT_EQ(countShellCalls(NIM_MODIFY, NIF_INFO), 1);
    for (const ShellCall& call : shellCalls) {
        if (!(call.record.uFlags & NIF_INFO)) continue;
        EXPECT_GE(call.record.cbSize, static_cast<DWORD>(NOTIFYICONDATAA_V2_SIZE));
        EXPECT_EQ(call.record.hWnd, window);
        EXPECT_EQ(call.record.uID, kTrayIconId);
        EXPECT_STREQ(call.record.szInfoTitle, "Ostrel");
        EXPECT_STREQ(call.record.szInfo,
                     "Ostrel is running here. Click the icon to see your figures; drag it to the "
                     "taskbar to keep it in sight.");
    }
    EXPECT_TRUE(trayHintShown());
    EXPECT_FALSE(windowState.trayHintDue);
    // The taskbar re-created: the icon comes back, the notification does not.
    shellCalls.clear();
    SendMessageA(window, RegisterWindowMessageA("TaskbarCreated"), 0, 0);
    EXPECT_TRUE(shellHasIcon(window));
    EXPECT_EQ(countShellCalls(NIM_MODIFY, NIF_INFO), 0);
    setNotifyIconCall(nullptr);
}

// A tray command the window handled says so to the dialog manager; others do not.
TEST_F(MainWindowTest, TrayCommandsAreReportedAsHandled) {
    HWND window = open({smoker("s")});
    EXPECT_EQ(MainWindowProc(window, WM_COMMAND, MAKEWPARAM(IDM_SHOW, 0), 0), TRUE);
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_EQ(MainWindowProc(window, WM_COMMAND, MAKEWPARAM(IDM_START_WITH_WINDOWS, 0), 0), TRUE);
    EXPECT_EQ(MainWindowProc(window, WM_COMMAND, MAKEWPARAM(IDM_START_WITH_WINDOWS, 0), 0), TRUE);
    EXPECT_EQ(MainWindowProc(window, WM_COMMAND, MAKEWPARAM(2001, 0), 0), FALSE);
}

// The anchor's coordinates are signed: a screen left of the primary one has negative
// ones, and the menu then stands at the primary screen's left edge, where the system
// moves it, not at its right edge.
TEST_F(MainWindowTest, AnAnchorLeftOfThePrimaryScreenIsNotTakenForOneFarRight) {
    HWND window = open({smoker("s")});
    {
        MenuWatch watch(window);
        SendMessageA(window, TRAY_CALLBACK, MAKEWPARAM(-5, kAnchorY), v4(WM_CONTEXTMENU));
    }
    ASSERT_EQ(tracked.opened, 1);
    EXPECT_LT(tracked.menuRect.right, GetSystemMetrics(SM_CXSCREEN) / 2);
    EXPECT_NEAR(tracked.menuRect.bottom, kAnchorY, 2);
}

// ---- Through Wine's own shell ------------------------------------------------------

// The icon window of the shell that notifies `window`, found by a move of the mouse
// posted to each; nullptr when none does. `notification` receives what it sent.
HWND shellIconOf(HWND window, std::pair<WPARAM, LPARAM>* notification) {
    MenuWatch watch(window);
    for (HWND icon : testing_support::shellIconWindows()) {
        PostMessageA(icon, WM_MOUSEMOVE, 0, MAKELPARAM(3, 4));
        if (testing_support::pumpUntil([] { return !tracked.notifications.empty(); }, 1000)) {
            *notification = tracked.notifications.front();
            return icon;
        }
    }
    return nullptr;
}

// Whether the shell notifies in version 4: the move with the icon's id beside it.
bool shellSpeaksVersion4(HWND window) {
    std::pair<WPARAM, LPARAM> notification{};
    if (shellIconOf(window, &notification) == nullptr) return false;
    return notification.second == v4(WM_MOUSEMOVE);
}

// A click of the shell's icon window at (3, 4) of its client area, posted as the
// mouse would bring it; returns the notifications that reached `window`.
std::vector<std::pair<WPARAM, LPARAM>> clickThroughShell(HWND window, HWND icon,
                                                         std::initializer_list<UINT> messages) {
    MenuWatch watch(window);
    for (UINT message : messages)
        PostMessageA(icon, message, 0, MAKELPARAM(3, 4));
    // The shell follows each release with its meaning.
    std::size_t expected = messages.size();
    for (UINT message : messages)
        if (message == WM_LBUTTONUP || message == WM_RBUTTONUP) ++expected;
    testing_support::pumpUntil([&] { return tracked.notifications.size() >= expected; }, 2000);
    testing_support::pumpPending();
    return tracked.notifications;
}

TEST_F(MainWindowTest, ThroughTheShellAClickTogglesOnceAndARightClickOpensTheMenuOnceAtItsAnchor) {
    HWND window = open({smoker("s")});
    ASSERT_TRUE(addTrayIcon(windowState.programInstance, window, IDI_OSTREL, TRAY_CALLBACK));
    std::pair<WPARAM, LPARAM> move{};
    HWND icon = shellIconOf(window, &move);
    ASSERT_NE(icon, nullptr) << "Wine's shell draws no icon window of its own";
    ASSERT_EQ(move.second, v4(WM_MOUSEMOVE)) << "the shell took no version 4";
    POINT anchor{3, 4};
    ClientToScreen(icon, &anchor);
    EXPECT_EQ(move.first, MAKEWPARAM(anchor.x, anchor.y));

    auto events = clickThroughShell(window, icon, {WM_RBUTTONDOWN, WM_RBUTTONUP});
    const std::vector<std::pair<WPARAM, LPARAM>> rightClick = {
        {move.first, v4(WM_RBUTTONDOWN)},
        {move.first, v4(WM_RBUTTONUP)},
        {move.first, v4(WM_CONTEXTMENU)},
    };
    EXPECT_EQ(events, rightClick);
    EXPECT_EQ(tracked.opened, 1);
    EXPECT_FALSE(IsWindowVisible(window));

    clickThroughShell(window, icon, {WM_LBUTTONDOWN, WM_LBUTTONUP});
    EXPECT_EQ(tracked.opened, 0);
    EXPECT_TRUE(IsWindowVisible(window));
    events = clickThroughShell(window, icon,
                               {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP});
    EXPECT_EQ(events.size(), 6u);
    EXPECT_FALSE(IsWindowVisible(window)) << "the double click toggled twice";
    removeTrayIcon(window);
}

// A click of the right button on the icon, with real input: the press, then the
// release two pixels up and to the left, each followed by the shell's notification.
// Were the menu opened on the press, the release would fall on its last row, "Turn
// it off!". The program runs on and no command is chosen.
struct RightClick {
    WNDPROC previous = nullptr;
    bool released = false;
    int idles = 0;
    std::vector<int> commands;
};
RightClick rightClick;

void sendRightButton(DWORD flags, int x, int y) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = x * 65535 / (GetSystemMetrics(SM_CXSCREEN) - 1);
    input.mi.dy = y * 65535 / (GetSystemMetrics(SM_CYSCREEN) - 1);
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | flags;
    SendInput(1, &input, sizeof input);
}

void releaseRightButton() {
    sendRightButton(MOUSEEVENTF_RIGHTUP, 698, 598);
    rightClick.released = true;
}

LRESULT CALLBACK WatchClickProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND && lParam == 0) { // a menu's, not a control's
        rightClick.commands.push_back(LOWORD(wParam));
        return 0; // recorded, not carried out
    }
    if (message == WM_ENTERIDLE && wParam == MSGF_MENU) {
        // A menu open before the release gets it now; otherwise it closes.
        if (!rightClick.released)
            releaseRightButton();
        else if (++rightClick.idles > 1)
            EndMenu();
    }
    return CallWindowProcA(rightClick.previous, window, message, wParam, lParam);
}

TEST_F(MainWindowTest, ARightClickWithTheReleaseAPixelAwayChoosesNothing) {
    HWND window = open({smoker("s")});
    rightClick = RightClick{};
    rightClick.previous = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(WatchClickProc)));
    const UINT_PTR backstop = SetTimer(nullptr, 0, 3000, EndMenuLater);

    sendRightButton(MOUSEEVENTF_RIGHTDOWN, 700, 600);
    testing_support::pumpUntil([] { return false; }, 100);
    SendMessageA(window, TRAY_CALLBACK, 1, WM_RBUTTONDOWN);
    if (!rightClick.released) releaseRightButton();
    testing_support::pumpUntil([] { return false; }, 100);
    SendMessageA(window, TRAY_CALLBACK, 1, WM_RBUTTONUP);
    testing_support::pumpUntil([] { return false; }, 100);

    KillTimer(nullptr, backstop);
    SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(rightClick.previous));
    EXPECT_TRUE(rightClick.commands.empty()) << "command " << rightClick.commands.front();
    EXPECT_GT(rightClick.idles, 0) << "the menu opened on the release";
    EXPECT_TRUE(IsWindow(window));
}

} // namespace
} // namespace shell_testing
