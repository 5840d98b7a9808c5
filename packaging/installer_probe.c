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
 *   installer_probe install SETUP SECONDS
 *                                        runs SETUP with its pages: agrees to the licence,
 *                                        and on the finish page prints the caption, the
 *                                        check box's text and its direction (ltr or rtl),
 *                                        unticks it and presses Finish
 *   installer_probe untick|tick SECONDS  on the uninstaller's page prints the caption, the
 *                                        header's title and subtitle, the page's text, the
 *                                        check box's text and its direction, sets the box
 *                                        ("Also remove my profiles") and presses Uninstall
 * READY is a file made once the windows exist. Texts are printed in UTF-8, one a line.
 * Exit 1 when what is sought is not seen. */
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
/* The installer's header, above its pages (NSIS's Modern UI). */
#define HEADER_TITLE 1037
#define HEADER_SUBTITLE 1038
#define PAGE_TEXT_SIZE 1024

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

/* A visible child window of the installer's window, at any depth: a check box, or
 * a control of the given class. */
struct ChildSearch {
    const char* className;
    HWND found;
};

static BOOL CALLBACK matchChild(HWND window, LPARAM lParam) {
    struct ChildSearch* search = (struct ChildSearch*)lParam;
    char className[64];
    if (!IsWindowVisible(window) || GetClassNameA(window, className, sizeof className) == 0)
        return TRUE;
    if (search->className == NULL) {
        const LONG_PTR type = GetWindowLongPtrA(window, GWL_STYLE) & BS_TYPEMASK;
        if (_stricmp(className, "Button") != 0 || (type != BS_CHECKBOX && type != BS_AUTOCHECKBOX))
            return TRUE;
    } else if (_strnicmp(className, search->className, strlen(search->className)) != 0) {
        return TRUE;
    }
    search->found = window;
    return FALSE;
}

static HWND findChild(HWND window, const char* className) {
    struct ChildSearch search = {className, NULL};
    EnumChildWindows(window, matchChild, (LPARAM)&search);
    return search.found;
}

struct WindowSearch {
    DWORD processId; /* 0: any process */
    HWND found;
};

static BOOL CALLBACK matchInstallerWindow(HWND window, LPARAM lParam) {
    struct WindowSearch* search = (struct WindowSearch*)lParam;
    char className[16];
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    if (!IsWindowVisible(window) || (search->processId != 0 && processId != search->processId) ||
        GetClassNameA(window, className, sizeof className) == 0 || strcmp(className, "#32770") != 0)
        return TRUE;
    search->found = window;
    return FALSE;
}

/* The installer's (or uninstaller's) window: its texts are translated, so it is known
 * by its process, or by being the one dialog that shows a check box. */
static HWND findInstallerWindow(DWORD processId) {
    struct WindowSearch search = {processId, NULL};
    EnumWindows(matchInstallerWindow, (LPARAM)&search);
    return search.found;
}

static void printText(HWND window) {
    wchar_t text[PAGE_TEXT_SIZE] = L"";
    char utf8[PAGE_TEXT_SIZE * 3];
    if (window != NULL) GetWindowTextW(window, text, PAGE_TEXT_SIZE);
    if (WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8, sizeof utf8, NULL, NULL) == 0) utf8[0] = 0;
    printf("%s\n", utf8);
}

/* Right to left as Windows draws a control: reading order or a mirrored layout. */
static void printDirection(HWND window) {
    const LONG_PTR exStyle = GetWindowLongPtrA(window, GWL_EXSTYLE);
    printf("%s\n", exStyle & (WS_EX_RTLREADING | WS_EX_LAYOUTRTL) ? "rtl" : "ltr");
}

static int runInstaller(const char* setup, int seconds) {
    char commandLine[MAX_PATH + 2];
    snprintf(commandLine, sizeof commandLine, "\"%s\"", setup);
    STARTUPINFOA startup;
    ZeroMemory(&startup, sizeof startup);
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process;
    if (!CreateProcessA(NULL, commandLine, NULL, NULL, FALSE, 0, NULL, NULL, &startup, &process))
        return 1;
    int status = 1;
    int agreed = 0;
    for (int tries = seconds * 10; tries > 0; --tries) {
        HWND window = findInstallerWindow(process.dwProcessId);
        HWND box = window != NULL ? findChild(window, NULL) : NULL;
        if (box != NULL) {
            printText(window);
            printText(box);
            printDirection(box);
            fflush(stdout);
            SendMessageA(box, BM_SETCHECK, BST_UNCHECKED, 0);
            SendMessageA(GetDlgItem(window, IDOK), BM_CLICK, 0, 0);
            DWORD exitCode = 1;
            if (WaitForSingleObject(process.hProcess, (DWORD)seconds * 1000) == WAIT_OBJECT_0 &&
                GetExitCodeProcess(process.hProcess, &exitCode) && exitCode == 0)
                status = 0;
            break;
        }
        /* Pressed once, on the licence page only: the install page goes on to the
         * finish page by itself, and a press there would finish unseen. */
        if (!agreed && window != NULL && findChild(window, "RichEdit") != NULL) {
            SendMessageA(GetDlgItem(window, IDOK), BM_CLICK, 0, 0);
            agreed = 1;
        }
        Sleep(100);
    }
    if (status != 0) TerminateProcess(process.hProcess, 1);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return status;
}

static int answerUninstallPage(int tick, int seconds) {
    for (int tries = seconds * 10; tries > 0; --tries) {
        HWND window = findInstallerWindow(0);
        HWND box = window != NULL ? findChild(window, NULL) : NULL;
        if (box != NULL) {
            printText(window);
            printText(GetDlgItem(window, HEADER_TITLE));
            printText(GetDlgItem(window, HEADER_SUBTITLE));
            printText(FindWindowExA(GetParent(box), NULL, "Static", NULL));
            printText(box);
            printDirection(box);
            fflush(stdout);
            SendMessageA(box, BM_SETCHECK, tick ? BST_CHECKED : BST_UNCHECKED, 0);
            HWND next = GetDlgItem(window, IDOK);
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
    if (argc == 4 && strcmp(argv[1], "install") == 0) return runInstaller(argv[2], atoi(argv[3]));
    if (argc == 3 && strcmp(argv[1], "tick") == 0) return answerUninstallPage(1, atoi(argv[2]));
    if (argc == 3 && strcmp(argv[1], "untick") == 0) return answerUninstallPage(0, atoi(argv[2]));
    fprintf(stderr, "usage: see the comment at the top of installer_probe.c\n");
    return 2;
}
