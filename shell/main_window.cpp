// The main window's dialog procedure: the show request of a second start, its own
// buttons, the tray's notifications and commands, the refresh tick and the colours
// of tagged statics.
#include "shell/main_window.h"

#include "profiles/settings.h"
#include "resources/resource_ids.h"
#include "shell/app_state.h"
#include "shell/startup_times.h"
#include "shell/tray.h"
#include "stats/program_clock.h"
#include "stats/report.h"
#include "stats/scenario_engine.h"
#include "ui/about_dialog.h"
#include "ui/colour_tags.h"
#include "ui/font.h"

UINT showRequestMessage = 0;
HINSTANCE programInstance = nullptr;
UINT_PTR refreshTimerId = 0;

namespace {

constexpr UINT_PTR kRefreshTimer = 1;
constexpr std::size_t kListTextSize = 100; // a name of 99 characters and the NUL
constexpr std::size_t kReportSize = 4096;  // four lines of at most 1,000 bytes each

// Sent by the shell to every top-level window when the taskbar is created anew
// (Explorer restarted): icons added before are gone and must be added again.
UINT taskbarCreatedMessage = 0;

HFONT bigFont = nullptr; // made at WM_INITDIALOG, deleted at WM_DESTROY

// The figures in the big font, in the order they receive it.
const int bigFontIds[] = {IDC_FIGURE_LIFE,         IDC_FIGURE_MONEY, IDC_FIGURE_CIGARETTES,
                          IDC_FIGURE_SMOKING_TIME, IDC_PANEL_DAYS,   IDC_PANEL_PER_DAY};

// ---- Commands --------------------------------------------------------------

void hideWindow(HWND window) {
    showMainWindow(false, window);
}
void showWindowInFront(HWND window) {
    showMainWindow(true, window);
}
void openAbout(HWND window) {
    showAboutDialog(window, programInstance);
}
void selectScenario1(HWND window) {
    selectScenario(window, 1);
}
void selectScenario2(HWND window) {
    selectScenario(window, 2);
}
void selectScenario3(HWND window) {
    selectScenario(window, 3);
}
void turnOff(HWND window) {
    DestroyWindow(window);
}

void copyReport(HWND window) {
    char report[kReportSize];
    composeReport(report, sizeof report);
    copyToClipboard(window, report);
}

void toggleStartWithWindows(HWND) {
    settings.startWithWindows = !settings.startWithWindows;
    applySettings();
}

struct CommandEntry {
    int id;
    void (*action)(HWND window);
};

// clang-format off
// The window's own buttons (BN_CLICKED).
const CommandEntry windowCommands[] = {
    {IDC_CLOSE, hideWindow},
    {IDC_EDIT_PROFILE, editProfile},
    {IDC_NEW_PROFILE, newProfile},
    {IDC_REMOVE_PROFILE, removeCurrentProfile},
    {IDC_ABOUT, openAbout},
    {IDC_COLOURS, nextColourScheme},
    {IDC_COPY, copyReport},
    {IDC_SCENARIO_1, selectScenario1},
    {IDC_SCENARIO_2, selectScenario2},
    {IDC_SCENARIO_3, selectScenario3},
};

// The tray menu's commands, whatever their notification code.
const CommandEntry trayCommands[] = {
    {IDM_TURN_OFF, turnOff},
    {IDM_EDIT_PROFILE, editProfile},
    {IDM_ABOUT, openAbout},
    {IDM_START_WITH_WINDOWS, toggleStartWithWindows},
    {IDM_SHOW, showWindowInFront},
};
// clang-format on

template <std::size_t N> const CommandEntry* findCommand(const CommandEntry (&table)[N], int id) {
    for (const CommandEntry& entry : table)
        if (entry.id == id) return &entry;
    return nullptr;
}

void selectProfileFromList(HWND window) {
    char name[kListTextSize] = "";
    SendDlgItemMessageA(window, IDC_PROFILE_LIST, WM_GETTEXT, sizeof name,
                        reinterpret_cast<LPARAM>(name));
    selectProfile(window, name);
}

INT_PTR onCommand(HWND window, WPARAM wParam) {
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (code == CBN_SELCHANGE && id == IDC_PROFILE_LIST) {
        selectProfileFromList(window);
        return TRUE;
    }
    if (code == BN_CLICKED && id >= IDC_CLOSE && id <= IDC_SCENARIO_3) {
        if (const CommandEntry* entry = findCommand(windowCommands, id)) {
            entry->action(window);
            return TRUE;
        }
    }
    if (id >= IDM_TURN_OFF && id <= IDM_SHOW) {
        if (const CommandEntry* entry = findCommand(trayCommands, id)) entry->action(window);
    }
    return FALSE;
}

// ---- Creation and destruction ----------------------------------------------

INT_PTR initialiseWindow(HWND window) {
    OSTREL_STARTUP_MARK("controls made");
    SYSTEMTIME opened;
    GetLocalTime(&opened);
    setReferenceTimes(opened);

    bigFont = makeFont("Arial", 20, 600, false, false);
    for (int id : bigFontIds)
        SendDlgItemMessageA(window, id, WM_SETFONT, reinterpret_cast<WPARAM>(bigFont), FALSE);

    tagFigureStatics(window, 3);
    OSTREL_STARTUP_MARK("font+tags");

    // The refresh inside the selection runs only while the flag is set: the window
    // holds complete figures before it is first shown.
    windowVisible = true;
    selectProfile(window, nullptr);
    windowVisible = false;
    OSTREL_STARTUP_MARK("list+refresh");

    taskbarCreatedMessage = RegisterWindowMessageA("TaskbarCreated");
    return TRUE;
}

void destroyWindow(HWND window) {
    KillTimer(window, refreshTimerId);
    removeTrayIcon(window);
    programClock.shutdown();
    tagFigureStatics(window, 0);
    tagPanelStatics(window, 0);
    DeleteObject(bigFont);
    bigFont = nullptr;
    PostQuitMessage(0);
}

// ---- Painting, timer and tray ------------------------------------------------

// Tagged statics take the text colour of their tag; the background stays the default.
INT_PTR paintStatic(HWND window, WPARAM wParam, LPARAM lParam) {
    const LRESULT brush = DefWindowProcA(window, WM_CTLCOLORSTATIC, wParam, lParam);
    const COLORREF colours[] = {currentColours.color1, currentColours.color2,
                                currentColours.color3};
    const int tag = colourTagOf(reinterpret_cast<HWND>(lParam));
    if (tag >= 1 && tag <= 3) SetTextColor(reinterpret_cast<HDC>(wParam), colours[tag - 1]);
    return static_cast<INT_PTR>(brush);
}

void onTimer(HWND window, WPARAM timerId) {
    if (timerId == kRefreshTimer) refreshFigures(window);
}

void onTrayNotification(HWND window, LPARAM mouseMessage) {
    switch (mouseMessage) {
    case WM_LBUTTONDOWN: showMainWindow(!windowVisible, window); break;
    case WM_RBUTTONDOWN: {
        POINT cursor{};
        GetCursorPos(&cursor);
        showTrayMenu(kTrayMenuRows, window, cursor.x, cursor.y, trayMenu);
        break;
    }
    default: // releases, double clicks, moves
        break;
    }
}

void onTaskbarCreated(HWND window) {
    addTrayIcon(programInstance, window, IDI_OSTREL, TRAY_CALLBACK);
}

} // namespace

void showMainWindow(bool show, HWND window) {
    windowVisible = show;
    if (show) {
        ShowWindow(window, SW_SHOW);
        SetForegroundWindow(window);
    } else {
        ShowWindow(window, SW_HIDE);
    }
}

INT_PTR CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Registered numbers are never 0; before registration nothing may match them.
    if (showRequestMessage != 0 && message == showRequestMessage) {
        showMainWindow(true, window);
        return TRUE;
    }
    if (taskbarCreatedMessage != 0 && message == taskbarCreatedMessage) {
        onTaskbarCreated(window);
        return FALSE;
    }
    switch (message) {
    case WM_INITDIALOG: return initialiseWindow(window);
    case WM_COMMAND: return onCommand(window, wParam);
    case WM_TIMER: onTimer(window, wParam); return FALSE;
    case WM_CTLCOLORSTATIC: return paintStatic(window, wParam, lParam);
    case TRAY_CALLBACK: onTrayNotification(window, lParam); return FALSE;
    case WM_CLOSE: showMainWindow(false, window); return TRUE;
    case WM_DESTROY: destroyWindow(window); return TRUE;
    default: return FALSE;
    }
}
