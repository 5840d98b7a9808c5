// The notification-area icon of the main window and the popup menu its right
// button opens.
#include "desktop/tray.h"

#include <cstring>

#include <shellapi.h>

#include "resources/resource_ids.h"
#include "desktop/window_state.h"
#include "controls/language.h"
#include "core/languages.h"
#include "state/app_state.h"

namespace {

// NIF_SHOWTIP keeps the tip "Ostrel": with version 4 the shell shows the standard
// tip only when asked to. Older shells ignore the flag.
constexpr UINT kTrayIconFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP | NIF_SHOWTIP; // 0x87
NotifyIconCall notifyCall = nullptr;

BOOL notifyShell(DWORD message, NOTIFYICONDATAA* record) {
    return notifyCall != nullptr ? notifyCall(message, record) : Shell_NotifyIconA(message, record);
}

const char kTrayHintTitle[] = "Ostrel";
const char kTrayHintText[] = "Ostrel is running here. Click the icon to see your figures; drag it "
                             "to the taskbar to keep it in sight.";

// Right button chooses too; the menu's bottom-right corner sits at the cursor.
constexpr UINT kTrackFlags = TPM_RIGHTBUTTON | TPM_RIGHTALIGN | TPM_BOTTOMALIGN; // 0x2A

// The record in its first form, which every shell understands: 88 bytes on 32 bits.
NOTIFYICONDATAA firstFormRecord(HWND window) {
    NOTIFYICONDATAA record;
    std::memset(&record, 0, sizeof record);
    record.cbSize = NOTIFYICONDATAA_V1_SIZE;
    record.hWnd = window;
    record.uID = kTrayIconId;
    return record;
}

// Version 4: the shell sends WM_CONTEXTMENU for the right button, Shift+F10 and
// the Menu key, NIN_SELECT for a click and NIN_KEYSELECT for Enter or Space on the
// icon, each with its anchor point. Only a record long enough to hold uVersion
// carries it. The shell forgets the version with the icon, so every add asks again.
void askForVersion4(HWND window) {
    NOTIFYICONDATAA record = firstFormRecord(window);
    record.cbSize = NOTIFYICONDATAA_V2_SIZE;
    record.uVersion = NOTIFYICON_VERSION_4;
    notifyShell(NIM_SETVERSION, &record);
}

} // namespace

// The rows of the popup menu, top to bottom. Only the check mark of "Start with
// Windows" ever changes: the settings copy their flag into it.
TrayMenuEntry trayMenu[kTrayMenuRows] = {
    {"Show Ostrel", false, IDM_SHOW},
    {nullptr, false, 0},
    {"Start with Windows", false, IDM_START_WITH_WINDOWS},
    {"Language", false, IDM_LANGUAGE},
    {"About...", false, IDM_ABOUT, "tray menu"},
    {nullptr, false, 0},
    {"Turn it off!", false, IDM_TURN_OFF},
};

TrayMenuEntry* trayMenuEntry(uint32_t id) {
    if (id == 0) return nullptr;
    for (TrayMenuEntry& entry : trayMenu) {
        if (entry.id == id) return &entry;
    }
    return nullptr;
}

void setNotifyIconCall(NotifyIconCall call) {
    notifyCall = call;
}

namespace {

// The icon at the size the shell asks for its notification area (LoadIconMetric,
// from Windows Vista: the image made for the size, or the nearest larger one scaled
// down), else the image of the system's small icon size. Not shared: the caller
// destroys it.
HICON loadTrayIcon(HINSTANCE instance, int iconId) {
    using LoadIconMetricCall = HRESULT(WINAPI*)(HINSTANCE, PCWSTR, int, HICON*);
    HMODULE controls = GetModuleHandleA("comctl32.dll");
    const auto loadIconMetric =
        controls != nullptr ? reinterpret_cast<LoadIconMetricCall>(reinterpret_cast<void (*)()>(
                                  GetProcAddress(controls, "LoadIconMetric")))
                            : nullptr;
    constexpr int kSmallMetric = 0; // LIM_SMALL
    HICON icon = nullptr;
    if (loadIconMetric != nullptr &&
        SUCCEEDED(loadIconMetric(instance, MAKEINTRESOURCEW(iconId), kSmallMetric, &icon)) &&
        icon != nullptr)
        return icon;
    return static_cast<HICON>(LoadImageA(instance, MAKEINTRESOURCEA(iconId), IMAGE_ICON,
                                         GetSystemMetrics(SM_CXSMICON),
                                         GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
}

} // namespace

bool addTrayIcon(HINSTANCE instance, HWND window, int iconId, UINT callbackMessage) {
    // The image made for the tray's size (16 x 16 at 100 %, 24 x 24 at 150 %), not the
    // 32 x 32 one squeezed. Adding again (after the taskbar was re-created) reuses the
    // icon already held.
    if (windowState.trayIcon == nullptr) windowState.trayIcon = loadTrayIcon(instance, iconId);
    NOTIFYICONDATAA record = firstFormRecord(window);
    record.uFlags = kTrayIconFlags;
    record.uCallbackMessage = callbackMessage;
    record.hIcon = windowState.trayIcon;
    std::strncpy(record.szTip, "Ostrel", sizeof record.szTip - 1);
    // A shell that already holds the icon refuses to add it again, and takes it as
    // a change instead.
    windowState.trayIconAdded = notifyShell(NIM_ADD, &record) || notifyShell(NIM_MODIFY, &record);
    if (windowState.trayIconAdded) askForVersion4(window);
    return windowState.trayIconAdded;
}

void removeTrayIcon(HWND window) {
    NOTIFYICONDATAA record = firstFormRecord(window);
    if (windowState.trayIconAdded) notifyShell(NIM_DELETE, &record);
    windowState.trayIconAdded = false;
    if (windowState.trayIcon != nullptr) {
        DestroyIcon(windowState.trayIcon);
        windowState.trayIcon = nullptr;
    }
}

bool showTrayHint(HWND window) {
    if (!windowState.trayIconAdded) return false;
    NOTIFYICONDATAA record = firstFormRecord(window);
    record.cbSize = NOTIFYICONDATAA_V2_SIZE; // the first form has no notification
    record.uFlags = NIF_INFO;
    char directed[sizeof record.szInfo];
    std::strncpy(record.szInfo, directedText(localText(kTrayHintText), directed, sizeof directed),
                 sizeof record.szInfo - 1);
    std::strncpy(record.szInfoTitle, kTrayHintTitle, sizeof record.szInfoTitle - 1);
    record.dwInfoFlags = NIIF_INFO;
    return notifyShell(NIM_MODIFY, &record) != FALSE;
}

void focusTrayIcon(HWND window) {
    if (!windowState.trayIconAdded) return;
    NOTIFYICONDATAA record = firstFormRecord(window);
    record.cbSize = NOTIFYICONDATAA_V2_SIZE;
    notifyShell(NIM_SETFOCUS, &record);
}

namespace {

// "Same as Windows", then every language in its own name; the stored choice has the
// round mark, "Same as Windows" when it names no language.
HMENU buildLanguageMenu() {
    HMENU menu = CreatePopupMenu();
    if (menu == nullptr) return nullptr;
    char directed[128];
    AppendMenuA(menu, MF_STRING, IDM_LANGUAGE_FIRST,
                directedText(localText("Same as Windows"), directed, sizeof directed));
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    for (int i = 0; i < kLanguageCount; ++i)
        AppendMenuA(menu, MF_STRING, IDM_LANGUAGE_FIRST + 1 + i, languages[i].ownName);
    const int chosen = matchLanguage(app.settings.language);
    const UINT marked = IDM_LANGUAGE_FIRST + (chosen >= 0 ? 1 + chosen : 0);
    CheckMenuRadioItem(menu, IDM_LANGUAGE_FIRST, IDM_LANGUAGE_FIRST + kLanguageCount, marked,
                       MF_BYCOMMAND);
    return menu;
}

} // namespace

HMENU buildTrayMenu(int rows, const TrayMenuEntry* table) {
    HMENU menu = CreatePopupMenu();
    if (menu == nullptr) return nullptr;
    // Each row goes in at the top, so inserting from the last row up leaves them in
    // table order.
    for (int row = rows - 1; row >= 0; --row) {
        const TrayMenuEntry& entry = table[row];
        if (entry.text == nullptr) {
            InsertMenuA(menu, 0, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
            continue;
        }
        char directed[256];
        const char* text =
            directedText(localTextIn(entry.context, entry.text), directed, sizeof directed);
        HMENU languageMenu = entry.id == IDM_LANGUAGE ? buildLanguageMenu() : nullptr;
        if (languageMenu != nullptr) {
            // The menu owns its submenu from here: DestroyMenu destroys both.
            InsertMenuA(menu, 0, MF_BYPOSITION | MF_STRING | MF_POPUP,
                        reinterpret_cast<UINT_PTR>(languageMenu), text);
        } else {
            const UINT checked = entry.checkMark ? MF_CHECKED : MF_UNCHECKED;
            InsertMenuA(menu, 0, MF_BYPOSITION | MF_STRING | checked, entry.id, text);
        }
    }
    return menu;
}

void showTrayMenu(int rows, HWND owner, int x, int y, const TrayMenuEntry* table) {
    if (rows < 1) return;
    HMENU menu = buildTrayMenu(rows, table);
    if (menu == nullptr) return;
    // Without the foreground the menu would not close when the user clicks elsewhere.
    SetForegroundWindow(owner);
    TrackPopupMenuEx(menu, kTrackFlags | (rightToLeft() ? TPM_LAYOUTRTL : 0), x, y, owner, nullptr);
    // As Windows asks: the switch to the owner's task makes the menu work the next
    // time too.
    PostMessageA(owner, WM_NULL, 0, 0);
    DestroyMenu(menu);
}
