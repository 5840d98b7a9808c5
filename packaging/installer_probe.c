/* The installer tests' eyes and hands inside the Wine prefix. Usage:
 *   installer_probe lnk FILE             prints the path a shortcut points at
 *   installer_probe version FILE         prints the product version of FILE's version resource
 *   installer_probe text SECONDS         prints the text of a message box titled "Ostrel"
 *   installer_probe mainpid SECONDS      prints the process id of Ostrel's main window,
 *                                        found as a second start finds it
 *   installer_probe decoy READY SECONDS  windows titled "Ostrel" that are not Ostrel's
 *                                        main window; exit 3 if one is told to turn off
 *   installer_probe hung READY SECONDS   a window that looks like Ostrel's main window
 *                                        and answers no message
 *   installer_probe untick|tick SECONDS  on the uninstaller's page, sets "Also remove my
 *                                        profiles" and presses Uninstall
 * READY is a file made once the windows exist. Exit 1 when what is sought is not seen. */
#define COBJMACROS
#include <windows.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* Ostrel's own identifiers (resources/resource_ids.h). */
#define IDC_PROFILE_LIST 1025
#define IDM_TURN_OFF 2002
#define MESSAGE_BOX_TEXT 0xFFFF

static int printShortcutTarget(const char* file) {
    wchar_t wideFile[MAX_PATH];
    char target[MAX_PATH] = "";
    IShellLinkA* link = NULL;
    IPersistFile* persist = NULL;
    int status = 1;
    MultiByteToWideChar(CP_ACP, 0, file, -1, wideFile, MAX_PATH);
    if (FAILED(CoInitialize(NULL))) return 1;
    if (SUCCEEDED(CoCreateInstance(&CLSID_ShellLink, NULL, CLSCTX_INPROC_SERVER, &IID_IShellLinkA,
                                   (void**)&link))) {
        if (SUCCEEDED(IShellLinkA_QueryInterface(link, &IID_IPersistFile, (void**)&persist))) {
            if (SUCCEEDED(IPersistFile_Load(persist, wideFile, STGM_READ)) &&
                SUCCEEDED(IShellLinkA_GetPath(link, target, MAX_PATH, NULL, 0))) {
                printf("%s\n", target);
                status = 0;
            }
            IPersistFile_Release(persist);
        }
        IShellLinkA_Release(link);
    }
    CoUninitialize();
    return status;
}

static int printProductVersion(const char* file) {
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeA(file, &ignored);
    if (size == 0) return 1;
    char* data = malloc(size);
    VS_FIXEDFILEINFO* fixed = NULL;
    UINT length = 0;
    int status = 1;
    if (data != NULL && GetFileVersionInfoA(file, 0, size, data) &&
        VerQueryValueA(data, "\\", (void**)&fixed, &length) && length >= sizeof *fixed) {
        printf("%lu.%lu.%lu.%lu\n", fixed->dwProductVersionMS >> 16,
               fixed->dwProductVersionMS & 0xFFFF, fixed->dwProductVersionLS >> 16,
               fixed->dwProductVersionLS & 0xFFFF);
        status = 0;
    }
    free(data);
    return status;
}

/* Ostrel's main window as its second start judges it: a dialog titled "Ostrel"
 * that holds the profile list. */
static HWND findMainWindow(void) {
    HWND candidate = NULL;
    while ((candidate = FindWindowExA(NULL, candidate, "#32770", "Ostrel")) != NULL)
        if (GetDlgItem(candidate, IDC_PROFILE_LIST) != NULL) return candidate;
    return NULL;
}

static int printMainProcess(int seconds) {
    for (int tries = seconds * 10; tries > 0; --tries) {
        HWND window = findMainWindow();
        if (window != NULL) {
            DWORD processId = 0;
            GetWindowThreadProcessId(window, &processId);
            printf("%lu\n", (unsigned long)processId);
            return 0;
        }
        Sleep(100);
    }
    return 1;
}

static int printMessageBoxText(int seconds) {
    for (int tries = seconds * 10; tries > 0; --tries) {
        HWND candidate = NULL;
        while ((candidate = FindWindowExA(NULL, candidate, "#32770", "Ostrel")) != NULL) {
            char text[512];
            if (GetDlgItemTextA(candidate, MESSAGE_BOX_TEXT, text, sizeof text) > 0) {
                printf("%s\n", text);
                return 0;
            }
        }
        Sleep(100);
    }
    return 1;
}

static void markReady(const char* file) {
    FILE* ready = fopen(file, "w");
    if (ready != NULL) fclose(ready);
}

static WNDPROC dialogProc;
static HWND decoyDialog;

static LRESULT CALLBACK decoyProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND && LOWORD(wParam) == IDM_TURN_OFF) ExitProcess(3);
    if (window == decoyDialog && dialogProc != NULL)
        return CallWindowProcA(dialogProc, window, message, wParam, lParam);
    return DefWindowProcA(window, message, wParam, lParam);
}

/* A window of its own class titled "Ostrel" (a folder of that name, say) and a
 * dialog titled "Ostrel" without the profile list (a message box of Ostrel's). */
static int runDecoys(const char* ready, int seconds) {
    WNDCLASSA windowClass = {0};
    windowClass.lpfnWndProc = decoyProc;
    windowClass.hInstance = GetModuleHandleA(NULL);
    windowClass.lpszClassName = "OstrelDecoy";
    if (RegisterClassA(&windowClass) == 0) return 1;
    HWND other = CreateWindowExA(0, "OstrelDecoy", "Ostrel", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                                 200, 100, NULL, NULL, windowClass.hInstance, NULL);
    HWND dialog = CreateWindowExA(0, "#32770", "Ostrel", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 220, 0,
                                  200, 100, NULL, NULL, windowClass.hInstance, NULL);
    if (other == NULL || dialog == NULL) return 1;
    decoyDialog = dialog;
    dialogProc = (WNDPROC)SetWindowLongPtrA(dialog, GWLP_WNDPROC, (LONG_PTR)decoyProc);
    markReady(ready);
    SetTimer(NULL, 0, (UINT)seconds * 1000, NULL);
    MSG msg;
    while (GetMessageA(&msg, NULL, 0, 0) > 0) {
        if (msg.message == WM_TIMER) break;
        DispatchMessageA(&msg);
    }
    return 0;
}

static int runHung(const char* ready, int seconds) {
    HINSTANCE instance = GetModuleHandleA(NULL);
    HWND dialog = CreateWindowExA(0, "#32770", "Ostrel", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                                  300, 200, NULL, NULL, instance, NULL);
    if (dialog == NULL) return 1;
    if (CreateWindowExA(0, "COMBOBOX", "", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, 10, 10, 200,
                        100, dialog, (HMENU)(INT_PTR)IDC_PROFILE_LIST, instance, NULL) == NULL)
        return 1;
    markReady(ready);
    Sleep((DWORD)seconds * 1000); /* no message is taken from the queue */
    return 0;
}

struct ButtonSearch {
    const char* text;
    HWND found;
};

static BOOL CALLBACK matchButton(HWND window, LPARAM lParam) {
    struct ButtonSearch* search = (struct ButtonSearch*)lParam;
    char text[128];
    GetWindowTextA(window, text, sizeof text);
    if (strcmp(text, search->text) != 0) return TRUE;
    search->found = window;
    return FALSE;
}

static int answerUninstallPage(int tick, int seconds) {
    for (int tries = seconds * 10; tries > 0; --tries) {
        HWND page = FindWindowA("#32770", "Ostrel Uninstall");
        struct ButtonSearch search = {"Also remove my profiles", NULL};
        if (page != NULL) EnumChildWindows(page, matchButton, (LPARAM)&search);
        if (search.found != NULL && IsWindowVisible(search.found)) {
            SendMessageA(search.found, BM_SETCHECK, tick ? BST_CHECKED : BST_UNCHECKED, 0);
            HWND next = GetDlgItem(page, IDOK);
            if (next == NULL) return 1;
            SendMessageA(next, BM_CLICK, 0, 0);
            return 0;
        }
        Sleep(100);
    }
    return 1;
}

int main(int argc, char** argv) {
    if (argc == 3 && strcmp(argv[1], "lnk") == 0) return printShortcutTarget(argv[2]);
    if (argc == 3 && strcmp(argv[1], "version") == 0) return printProductVersion(argv[2]);
    if (argc == 3 && strcmp(argv[1], "text") == 0) return printMessageBoxText(atoi(argv[2]));
    if (argc == 3 && strcmp(argv[1], "mainpid") == 0) return printMainProcess(atoi(argv[2]));
    if (argc == 4 && strcmp(argv[1], "decoy") == 0) return runDecoys(argv[2], atoi(argv[3]));
    if (argc == 4 && strcmp(argv[1], "hung") == 0) return runHung(argv[2], atoi(argv[3]));
    if (argc == 3 && strcmp(argv[1], "tick") == 0) return answerUninstallPage(1, atoi(argv[2]));
    if (argc == 3 && strcmp(argv[1], "untick") == 0) return answerUninstallPage(0, atoi(argv[2]));
    fprintf(stderr, "usage: see the comment at the top of installer_probe.c\n");
    return 2;
}
