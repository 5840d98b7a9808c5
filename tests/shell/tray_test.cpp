// The notification-area icon as Wine's shell keeps it, and the popup menu of the
// right button.
#include "tests/shell/main_window_fixture.h"

#include <shellapi.h>

#include <string>
#include <vector>

#include "tests/support/win_test_support.h"

namespace shell_testing {
namespace {

using testing_support::shellHasIcon;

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

const MenuRow expectedRows[] = {
    {"Show Ostrel", 2006}, {nullptr, 0}, {"Start with Windows", 2005},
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
    for (uint32_t id : {0u, 2001u, 2007u, static_cast<uint32_t>(IDC_ABOUT)})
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

TEST_F(MainWindowTest, TheIconIsAddedRemovedAndAddedAgainWhenTheTaskbarReturns) {
    HWND window = open({smoker("s")});
    ASSERT_FALSE(shellHasIcon(window));
    addTrayIcon(windowState.programInstance, window, IDI_OSTREL, TRAY_CALLBACK);
    EXPECT_TRUE(shellHasIcon(window));

    // Explorer restarted: its icons are gone until their programs add them again.
    shellForgetsIcon(window);
    ASSERT_FALSE(shellHasIcon(window));
    PostMessageA(window, RegisterWindowMessageA("TaskbarCreated"), 0, 0);
    EXPECT_TRUE(testing_support::pumpUntil([&] { return shellHasIcon(window); }, 2000));

    removeTrayIcon(window);
    EXPECT_FALSE(shellHasIcon(window));
    removeTrayIcon(window); // a second removal finds nothing to do
}

// The shell refuses the first `refusals` adds, as at log-on before the taskbar is up.
int refusals = 0;
bool refuseWhileCounting() {
    if (refusals == 0) return true;
    --refusals;
    return false;
}

// The icon comes once the shell takes it, tried again on the timer; then no timer is
// left, and the end removes it.
TEST_F(MainWindowTest, AnIconTheShellRefusesIsTriedAgainUntilItIsThere) {
    HWND window = open({smoker("s")});
    refusals = 2;
    setTrayAddGate(&refuseWhileCounting);
    placeTrayIcon(window);
    EXPECT_FALSE(shellHasIcon(window));
    EXPECT_FALSE(windowState.trayIconAdded);
    EXPECT_TRUE(testing_support::pumpUntil([&] { return shellHasIcon(window); },
                                           4 * kTrayRetryMilliseconds));
    setTrayAddGate(nullptr);
    EXPECT_EQ(refusals, 0);
    EXPECT_TRUE(windowState.trayIconAdded);
    EXPECT_FALSE(KillTimer(window, kTrayRetryTimer)) << "the retry timer still runs";
    SendMessageA(window, WM_DESTROY, 0, 0);
    EXPECT_FALSE(shellHasIcon(window));
    EXPECT_FALSE(windowState.trayIconAdded);
}

// Refused at the start and again when the taskbar is created: the timer keeps
// trying; the destruction stops it, with no icon to take away.
TEST_F(MainWindowTest, TheRetryTimerEndsWithTheWindow) {
    HWND window = open({smoker("s")});
    refusals = 1000;
    setTrayAddGate(&refuseWhileCounting);
    placeTrayIcon(window);
    PostMessageA(window, RegisterWindowMessageA("TaskbarCreated"), 0, 0);
    testing_support::pumpUntil([] { return refusals <= 998; }, 1000);
    EXPECT_EQ(refusals, 998);
    SendMessageA(window, WM_DESTROY, 0, 0);
    setTrayAddGate(nullptr);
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

// ---- The right button: the menu tracked at the cursor ---------------------------

struct TrackedMenu {
    WNDPROC previous = nullptr;
    int rows = -1;
    bool startChecked = false;
    RECT menuRect{};
    bool ended = false;
};
TrackedMenu tracked;

// Watches the main window while the menu runs: reads the menu when it opens, and
// closes it as soon as the menu loop is idle.
LRESULT CALLBACK WatchMenuProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITMENUPOPUP) {
        HMENU menu = reinterpret_cast<HMENU>(wParam);
        tracked.rows = GetMenuItemCount(menu);
        tracked.startChecked =
            (GetMenuState(menu, IDM_START_WITH_WINDOWS, MF_BYCOMMAND) & MF_CHECKED) != 0;
    } else if (message == WM_ENTERIDLE && wParam == MSGF_MENU && !tracked.ended) {
        HWND popup = FindWindowA("#32768", nullptr);
        if (popup != nullptr) GetWindowRect(popup, &tracked.menuRect);
        tracked.ended = true;
        EndMenu();
    }
    return CallWindowProcA(tracked.previous, window, message, wParam, lParam);
}

// A backstop: the menu never outlives the test.
void CALLBACK EndMenuLater(HWND, UINT, UINT_PTR, DWORD) {
    tracked.ended = true;
    EndMenu();
}

TEST_F(MainWindowTest, TheRightButtonsReleaseOpensTheMenuWithItsCornerAtTheCursor) {
    TrayMenuEntry* start = trayMenuEntry(IDM_START_WITH_WINDOWS);
    ASSERT_NE(start, nullptr);
    HWND window = open({smoker("s")});
    showMainWindow(true, window);
    start->checkMark = true;
    tracked = TrackedMenu{};
    tracked.previous = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(WatchMenuProc)));
    const UINT_PTR backstop = SetTimer(nullptr, 0, 3000, EndMenuLater);
    SetCursorPos(700, 600);

    EXPECT_EQ(SendMessageA(window, TRAY_CALLBACK, 1, WM_RBUTTONUP), FALSE);

    KillTimer(nullptr, backstop);
    SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(tracked.previous));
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
