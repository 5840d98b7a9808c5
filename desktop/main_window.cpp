// The main window's dialog procedure: the show request of a second start, its own
// buttons, the tray's notifications and commands, the refresh tick and the colours
// of tagged statics.
#include "desktop/main_window.h"

#include <initializer_list>

#include <shellapi.h>
#include <windowsx.h>

#include "desktop/settings_window.h"
#include "registry/settings.h"
#include "resources/resource_ids.h"
#include "state/app_state.h"
#include "desktop/profile_commands.h"
#include "desktop/startup_times.h"
#include "desktop/tray.h"
#include "desktop/window_state.h"
#include "core/program_clock.h"
#include "controls/clipboard.h"
#include "desktop/figure_window.h"
#include "desktop/report.h"
#include "core/scenario_engine.h"
#include "desktop/scenario_window.h"
#include "dialogs/about_dialog.h"
#include "controls/colour_tags.h"
#include "controls/display_scale.h"
#include "controls/font.h"
#include "controls/high_contrast.h"
#include "controls/dialog_template.h"
#include "controls/language.h"
#include "controls/message_box.h"
#include "desktop/language_window.h"

namespace {

constexpr std::size_t kReportSize = 4096; // four lines of at most 1,000 bytes each

// Sent by the shell to every top-level window when the taskbar is created anew
// (Explorer restarted): icons added before are gone and must be added again.
// See docs/design.md, the icon is added again on "TaskbarCreated".
UINT taskbarCreatedMessage = 0;

constexpr int kBigFontHeight = 20; // pixels at 96 dots per inch
HFONT bigFont = nullptr;           // made at WM_INITDIALOG, deleted at WM_DESTROY
// The title bar's and Alt+Tab's images of the program's icon, each in the system's
// size; loaded at WM_INITDIALOG (not shared), destroyed at WM_DESTROY.
HICON smallIcon = nullptr;
HICON bigIcon = nullptr;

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
    showAboutDialog(window, windowState.programInstance);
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
    OSTREL_STARTUP_MARK("command");
    DestroyWindow(window);
    OSTREL_STARTUP_MARK("children");
}

// Another program may hold the clipboard for a moment (a clipboard manager, a
// remote desktop): "Copy" tries again every 100 ms for about a second, from the
// timer, so the window goes on working meanwhile, and says so if it never gets it.
constexpr UINT_PTR kClipboardRetryTimer = 3;
constexpr UINT kClipboardRetryMilliseconds = 100;
constexpr int kClipboardTries = 10;
char pendingReport[kReportSize]; // the report "Copy" made, until it is placed
int clipboardTriesLeft = 0;

void tryCopyReport(HWND window) {
    const ClipboardCopy copy = copyToClipboard(window, pendingReport);
    if (copy == ClipboardCopy::busy && --clipboardTriesLeft > 0) {
        SetTimer(window, kClipboardRetryTimer, kClipboardRetryMilliseconds, nullptr);
        return;
    }
    KillTimer(window, kClipboardRetryTimer);
    clipboardTriesLeft = 0;
    if (copy == ClipboardCopy::busy) showError("The clipboard is busy; try again");
    if (copy == ClipboardCopy::failed) showError("The report could not be put on the clipboard.");
}

// A second "Copy" while the first still waits copies the newer report.
void copyReport(HWND window) {
    composeReport(pendingReport, sizeof pendingReport);
    clipboardTriesLeft = kClipboardTries;
    tryCopyReport(window);
}

// A setting that could not be stored stays in force for this run; like every
// registry failure but a profile's, it is not shown (see docs/design.md). The
// choice turns over what the menu showed: a Run value that could not be written
// left the mark off, and choosing the entry again tries again.
void toggleStartWithWindows(HWND) {
    const TrayMenuEntry* entry = trayMenuEntry(IDM_START_WITH_WINDOWS);
    app.settings.startWithWindows =
        entry != nullptr ? !entry->checkMark : !app.settings.startWithWindows;
    applySettings();
}

void stepColours(HWND window) {
    nextColourScheme(window);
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
    {IDC_COLOURS, stepColours},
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
    char name[kProfileNameSize] = ""; // the list holds the store's names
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
    // Escape, through the dialog keys of the message loop: as "Close".
    if (code == BN_CLICKED && id == IDCANCEL) {
        hideWindow(window);
        return TRUE;
    }
    // The tables are the only guard: a command added to one is dispatched, whatever
    // its number.
    if (code == BN_CLICKED) {
        if (const CommandEntry* entry = findCommand(windowCommands, id)) {
            entry->action(window);
            return TRUE;
        }
    }
    if (const CommandEntry* entry = findCommand(trayCommands, id)) {
        entry->action(window);
        return TRUE;
    }
    if (id >= IDM_LANGUAGE_FIRST && id <= IDM_LANGUAGE_FIRST + kLanguageCount) {
        chooseLanguageRow(window, id - IDM_LANGUAGE_FIRST);
        return TRUE;
    }
    return FALSE;
}

// ---- Creation and destruction ----------------------------------------------

// The template holds scenario button 3 apart from the other two. The dialog keys
// move through the children in their z-order and the arrow keys within a group
// (from a WS_GROUP control to the next): the three buttons go first, one after the
// other from the top down, and form the group that button 1 starts.
void orderScenarioButtons(HWND window) {
    constexpr UINT kOrderOnly = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOREDRAW;
    HWND previous = HWND_TOP;
    for (int id : {IDC_SCENARIO_1, IDC_SCENARIO_2, IDC_SCENARIO_3}) {
        HWND button = GetDlgItem(window, id);
        SetWindowPos(button, previous, 0, 0, 0, 0, kOrderOnly);
        previous = button;
    }
}

// 20 pixels at 100 %, grown with the window's scale, but never taller than the
// boxes it fills: they grow with the dialog's font, which does not keep exactly in
// step (13 dialog units are 39 pixels at 200 % under Wine).
int bigFontHeight(HWND window, int dpi) {
    int height = scaleToDpi(kBigFontHeight, dpi);
    for (int id : bigFontIds) {
        RECT box{};
        if (GetClientRect(GetDlgItem(window, id), &box) && box.bottom > 0 && box.bottom < height)
            height = box.bottom;
    }
    return height;
}

HICON loadProgramIcon(int widthMetric, int heightMetric) {
    return static_cast<HICON>(LoadImageA(windowState.programInstance, MAKEINTRESOURCEA(IDI_OSTREL),
                                         IMAGE_ICON, GetSystemMetrics(widthMetric),
                                         GetSystemMetrics(heightMetric), LR_DEFAULTCOLOR));
}

void setWindowIcons(HWND window) {
    smallIcon = loadProgramIcon(SM_CXSMICON, SM_CYSMICON);
    bigIcon = loadProgramIcon(SM_CXICON, SM_CYICON);
    SendMessageA(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon));
    SendMessageA(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(bigIcon));
}

// The window lets go of its icons before they are destroyed.
void destroyWindowIcons(HWND window) {
    SendMessageA(window, WM_SETICON, ICON_SMALL, 0);
    SendMessageA(window, WM_SETICON, ICON_BIG, 0);
    if (smallIcon != nullptr) DestroyIcon(smallIcon);
    if (bigIcon != nullptr) DestroyIcon(bigIcon);
    smallIcon = nullptr;
    bigIcon = nullptr;
}

// The figures' font for `dpi`, given to the six big figures; the one it replaces is
// deleted once they have let go of it.
void setBigFont(HWND window, int dpi) {
    HFONT previous = bigFont;
    bigFont = makeFont("Arial", bigFontHeight(window, dpi), 600, false, false);
    for (int id : bigFontIds)
        SendDlgItemMessageA(window, id, WM_SETFONT, reinterpret_cast<WPARAM>(bigFont), FALSE);
    if (previous != nullptr) DeleteObject(previous);
}

// Moved to a monitor of another scale, or the scale changed while it runs: the
// window, its controls, fonts and pictures follow the new scale, and the figures'
// font is made again for it.
void onDpiChanged(HWND window, WPARAM wParam, LPARAM lParam) {
    const int dpi = LOWORD(wParam);
    followDpiChange(window, dpi, reinterpret_cast<const RECT*>(lParam));
    setBigFont(window, dpi);
}

INT_PTR initialiseWindow(HWND window) {
    OSTREL_STARTUP_MARK("controls made");
    orderScenarioButtons(window);
    // Made in the language in force (createMainWindow): only its pictures keep their
    // way round in a mirrored window.
    if (rightToLeft()) mirrorDialog(window);

    // The program clock, started at start-up, is what every figure measures against.
    setReferenceTimes(programNow());

    keepDialogLayout(window);
    const int dpi = windowDpi(window);
    setBigFont(window, dpi);

    tagFigureStatics(window, kFigureTag);
    setWindowIcons(window);
    scaleBitmapStatics(window, dpi);
    OSTREL_STARTUP_MARK("font+tags+icons+bitmaps");

    // The refresh inside the selection does nothing while the window is hidden: the
    // figures are drawn once more, so the window holds complete figures before it is
    // first shown.
    selectProfile(window, nullptr);
    drawFigures(window);
    OSTREL_STARTUP_MARK("list+refresh");

    taskbarCreatedMessage = RegisterWindowMessageA("TaskbarCreated");
    return TRUE;
}

void destroyWindow(HWND window) {
    OSTREL_STARTUP_MARK("destroy");
    KillTimer(window, windowState.refreshTimerId);
    windowState.refreshTimerId = 0;
    KillTimer(window, kTrayRetryTimer);
    KillTimer(window, kClipboardRetryTimer);
    clipboardTriesLeft = 0;
    OSTREL_STARTUP_MARK("timer");
    removeTrayIcon(window);
    OSTREL_STARTUP_MARK("tray");
    app.clock.shutdown();
    OSTREL_STARTUP_MARK("clock");
    tagFigureStatics(window, kNoColourTag);
    tagPanelStatics(window, kNoColourTag);
    OSTREL_STARTUP_MARK("tags");
    DeleteObject(bigFont);
    bigFont = nullptr;
    OSTREL_STARTUP_MARK("font");
    destroyWindowIcons(window);
    OSTREL_STARTUP_MARK("icons");
    releaseBitmapStatics(window);
    releaseDialogLayout(window);
    OSTREL_STARTUP_MARK("bitmaps");
    PostQuitMessage(0);
}

// ---- Painting and timer ------------------------------------------------------

// Tagged statics take the text colour of their tag; the background stays the default.
// Under high contrast every text keeps the theme's colours (the default's), whatever
// the scheme: the schemes' colours could vanish on the theme's background.
INT_PTR paintStatic(HWND window, WPARAM wParam, LPARAM lParam) {
    const LRESULT brush = DefWindowProcA(window, WM_CTLCOLORSTATIC, wParam, lParam);
    const COLORREF colours[] = {app.colours.color1, app.colours.color2, app.colours.color3};
    const int tag = colourTagOf(reinterpret_cast<HWND>(lParam));
    if (tag >= 1 && tag <= kColourTags && !highContrastOn())
        SetTextColor(reinterpret_cast<HDC>(wParam), colours[tag - 1]);
    return static_cast<INT_PTR>(brush);
}

void onTimer(HWND window, WPARAM timerId) {
    if (timerId == kRefreshTimer) refreshFigures(window);
    if (timerId == kTrayRetryTimer) placeTrayIcon(window);
    if (timerId == kClipboardRetryTimer) tryCopyReport(window);
}

// ---- The tray icon's notifications -------------------------------------------

// The shell speaks in one of two forms. The first puts the mouse message itself in
// lParam. Version 4, which addTrayIcon asks for, puts the event in lParam's low word
// and the icon's id in its high word, and the anchor point in wParam; it still sends
// the mouse messages, followed by their meaning: NIN_SELECT after the left button's
// release, WM_CONTEXTMENU after the right one's. Each form acts once per click. See
// docs/design.md, the tray icon speaks version 4.
enum class TrayForm { first, version4 };

// Version 4 follows the second release of a double click with a NIN_SELECT too (Wine
// does): that one does not toggle the window back. The next press forgets the mark.
bool secondClickOfDoubleClick = false;

void toggleWindow(HWND window, POINT) {
    showMainWindow(!app.windowVisible, window);
}
// On the release, not the press: opened on the press, with its last row "Turn it
// off!" at the cursor, the menu took the release a pixel away as a choice.
void openMenuAtCursor(HWND window, POINT) {
    POINT cursor{};
    GetCursorPos(&cursor);
    showTrayMenu(kTrayMenuRows, window, cursor.x, cursor.y, trayMenu);
}
// Version 4 sends the right button's release before its WM_CONTEXTMENU; Shift+F10
// and the Menu key send WM_CONTEXTMENU alone.
bool rightButtonReleased = false;

void noteRightRelease(HWND, POINT) {
    rightButtonReleased = true;
}

// The right button's release, Shift+F10 or the Menu key: at the point the shell
// gives, the cursor or the icon, in the coordinates of the icon's own monitor. Opened
// from the keyboard, the menu gives the keyboard back to the icon when it closes.
void openMenuAtAnchor(HWND window, POINT anchor) {
    const bool fromKeyboard = !rightButtonReleased;
    rightButtonReleased = false;
    showTrayMenu(kTrayMenuRows, window, anchor.x, anchor.y, trayMenu);
    if (fromKeyboard) focusTrayIcon(window);
}
void selectWithMouse(HWND window, POINT anchor) {
    if (secondClickOfDoubleClick)
        secondClickOfDoubleClick = false;
    else
        toggleWindow(window, anchor);
}
// Enter or Space on the icon. It shows and never hides: Windows sends Enter's
// NIN_KEYSELECT twice, and a toggle would hide the window again at once.
void selectWithKey(HWND window, POINT) {
    showMainWindow(true, window);
}
void notePress(HWND, POINT) {
    secondClickOfDoubleClick = false;
    rightButtonReleased = false;
}
// A click on the notification that tells a new user where the icon is.
void showFromHint(HWND window, POINT) {
    showMainWindow(true, window);
}
void noteDoubleClick(HWND, POINT) {
    secondClickOfDoubleClick = true;
}

struct TrayEventEntry {
    TrayForm form;
    UINT event;
    void (*action)(HWND window, POINT anchor);
};

// clang-format off
// Everything else (moves, the other presses and releases, double clicks of the first
// form) does nothing.
const TrayEventEntry trayEvents[] = {
    {TrayForm::first, WM_LBUTTONDOWN, toggleWindow},
    {TrayForm::first, WM_RBUTTONUP, openMenuAtCursor},
    {TrayForm::first, NIN_BALLOONUSERCLICK, showFromHint},
    {TrayForm::version4, NIN_SELECT, selectWithMouse},
    {TrayForm::version4, NIN_KEYSELECT, selectWithKey},
    {TrayForm::version4, WM_CONTEXTMENU, openMenuAtAnchor},
    {TrayForm::version4, WM_LBUTTONDOWN, notePress},
    {TrayForm::version4, WM_LBUTTONDBLCLK, noteDoubleClick},
    {TrayForm::version4, WM_RBUTTONUP, noteRightRelease},
    {TrayForm::version4, NIN_BALLOONUSERCLICK, showFromHint},
};
// clang-format on

void onTrayNotification(HWND window, WPARAM wParam, LPARAM lParam) {
    // A mouse message is below 0x10000: the first form has 0 in the high word.
    const UINT iconId = HIWORD(lParam);
    if (iconId != 0 && iconId != kTrayIconId) return;
    const TrayForm form = iconId == 0 ? TrayForm::first : TrayForm::version4;
    const UINT event = LOWORD(lParam);
    // Signed: a screen left of or above the primary one has negative coordinates.
    const POINT anchor{GET_X_LPARAM(wParam), GET_Y_LPARAM(wParam)};
    for (const TrayEventEntry& entry : trayEvents) {
        if (entry.form == form && entry.event == event) {
            entry.action(window, anchor);
            return;
        }
    }
}

void onTaskbarCreated(HWND window) {
    placeTrayIcon(window);
}

} // namespace

void placeTrayIcon(HWND window) {
    if (!addTrayIcon(windowState.programInstance, window, IDI_OSTREL, TRAY_CALLBACK)) {
        SetTimer(window, kTrayRetryTimer, kTrayRetryMilliseconds, nullptr);
        return;
    }
    KillTimer(window, kTrayRetryTimer);
    // Once only, and only once the shell has shown it: a notification that did not
    // come is tried again with the icon. Not being able to store that it came only
    // means it may come once more.
    if (windowState.trayHintDue && showTrayHint(window)) {
        windowState.trayHintDue = false;
        storeTrayHintShown();
    }
}

void showMainWindow(bool show, HWND window) {
    // Shown from hidden: the clock takes the wall-clock time again and the reference
    // times follow it, so weeks in the tray, a new year or a clock set forward or back
    // leave no stale figure. While shown, nothing is renewed and the figures tick on
    // smoothly. See docs/design.md.
    if (show && !app.windowVisible) {
        app.clock.start();
        setReferenceTimes(programNow());
    }
    app.windowVisible = show;
    if (show) {
        ShowWindow(window, SW_SHOW);
        SetForegroundWindow(window);
        // The keyboard starts on the name list, whichever control had it last.
        SendMessageA(window, WM_NEXTDLGCTL,
                     reinterpret_cast<WPARAM>(GetDlgItem(window, IDC_PROFILE_LIST)), TRUE);
        // The refresh tick runs only while the window is shown: hidden for months in
        // the tray, the program is not woken three times a second for nothing.
        refreshFigures(window);
        windowState.refreshTimerId = SetTimer(window, kRefreshTimer, kRefreshMilliseconds, nullptr);
    } else {
        ShowWindow(window, SW_HIDE);
        if (windowState.refreshTimerId != 0) KillTimer(window, windowState.refreshTimerId);
        windowState.refreshTimerId = 0;
    }
}

bool handleMainWindowKeys(HWND window, MSG* message) {
    if (window == nullptr) return false;
    if (message->hwnd != window && !IsChild(window, message->hwnd)) return false;
    return IsDialogMessageA(window, message) != FALSE;
}

HWND createMainWindow(HINSTANCE instance) {
    // The button's English is also the tray menu's and About's caption.
    static const ControlContext contexts[] = {{IDC_ABOUT, "main window button"}};
    return createLocalDialog(instance, IDD_MAIN, nullptr, MainWindowProc, 0, contexts, 1);
}

INT_PTR CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Registered numbers are never 0; before registration nothing may match them.
    if (windowState.showRequestMessage != 0 && message == windowState.showRequestMessage) {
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
    case kGetDpiScaledSize: return answerDpiScaledSize(window, wParam, lParam);
    case WM_DPICHANGED: onDpiChanged(window, wParam, lParam); return TRUE;
    case WM_SYSCOLORCHANGE: // a high contrast theme switched on or off
    case WM_SETTINGCHANGE: repaintWithChildren(window); return FALSE;
    case TRAY_CALLBACK: onTrayNotification(window, wParam, lParam); return FALSE;
    case WM_CLOSE: showMainWindow(false, window); return TRUE;
    case WM_DESTROY: destroyWindow(window); return TRUE;
    default: return FALSE;
    }
}
