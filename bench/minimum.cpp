// The least a program with Ostrel's duties must do, the second baseline of the
// start-up benchmark: Ostrel's own compiled resources (the main dialog template,
// manifest, icon and bitmaps), the same common control classes, the main dialog
// created hidden and titled "Ostrel", a tray icon added and removed, the same
// system libraries (the multimedia library among them, which Ostrel loaded before
// it took the timer only when the performance counter is missing), and a dialog
// procedure that does nothing else. Built with OSTREL_STARTUP_TIMES, it marks the
// steps of its exit as Ostrel does.
#include <windows.h>
#include <commctrl.h>
#include <mmsystem.h>
#include <shellapi.h>

#include <cstring>

#include "resources/resource_ids.h"
#include "desktop/startup_times.h"

namespace {

constexpr WORD kTurnOff = 2002;
constexpr UINT kTrayIconId = 1;
constexpr UINT kTrayCallback = 23412;
constexpr DWORD kControlClasses = 0x3FF;

UINT showRequest = 0;
HICON trayIcon = nullptr;

NOTIFYICONDATAA trayRecord(HWND window) {
    NOTIFYICONDATAA record;
    std::memset(&record, 0, sizeof record);
    record.cbSize = NOTIFYICONDATAA_V1_SIZE;
    record.hWnd = window;
    record.uID = kTrayIconId;
    return record;
}

void addTrayIcon(HINSTANCE instance, HWND window) {
    trayIcon = static_cast<HICON>(LoadImageA(instance, MAKEINTRESOURCEA(IDI_OSTREL), IMAGE_ICON,
                                             GetSystemMetrics(SM_CXSMICON),
                                             GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
    NOTIFYICONDATAA record = trayRecord(window);
    record.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    record.uCallbackMessage = kTrayCallback;
    record.hIcon = trayIcon;
    std::strncpy(record.szTip, "Ostrel", sizeof record.szTip - 1);
    Shell_NotifyIconA(NIM_ADD, &record);
}

INT_PTR CALLBACK MinimumProc(HWND window, UINT message, WPARAM wParam, LPARAM) {
    if (message == showRequest) {
        ShowWindow(window, SW_SHOW);
        SetForegroundWindow(window);
        return TRUE;
    }
    switch (message) {
    case WM_INITDIALOG: return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == kTurnOff) {
            OSTREL_STARTUP_MARK("command");
            DestroyWindow(window);
            OSTREL_STARTUP_MARK("children");
        }
        return TRUE;
    case WM_CLOSE: ShowWindow(window, SW_HIDE); return TRUE;
    case WM_DESTROY: {
        OSTREL_STARTUP_MARK("destroy");
        NOTIFYICONDATAA record = trayRecord(window);
        Shell_NotifyIconA(NIM_DELETE, &record);
        DestroyIcon(trayIcon);
        OSTREL_STARTUP_MARK("tray");
        PostQuitMessage(0);
        return TRUE;
    }
    }
    return FALSE;
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    // Read once, so the multimedia library is imported and loaded as it was by Ostrel.
    volatile DWORD started = timeGetTime();
    (void)started;
    showRequest = RegisterWindowMessageA("hymytpbpii");
    INITCOMMONCONTROLSEX classes{};
    classes.dwSize = sizeof classes;
    classes.dwICC = kControlClasses;
    if (!InitCommonControlsEx(&classes)) return 0;
    HWND window = CreateDialogParamA(instance, MAKEINTRESOURCEA(IDD_MAIN), nullptr, MinimumProc, 0);
    if (window == nullptr) return 0;
    addTrayIcon(instance, window);
    SetWindowTextA(window, "Ostrel");
    MSG msg;
    BOOL got;
    while ((got = GetMessageA(&msg, nullptr, 0, 0)) != 0) {
        if (got == -1) continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    OSTREL_STARTUP_MARK("loop-end");
    OSTREL_EXIT_WRITE();
    return 1;
}
