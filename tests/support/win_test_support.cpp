// Helpers for tests that run against the real Win32 API under Wine.
#include "tests/support/win_test_support.h"

#include <shellapi.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace testing_support {

// HWND_MESSAGE as the parent makes the window message-only. It is never shown and is not listed by
// EnumWindows, yet messages posted or sent to it still reach the class procedure.
HWND createMessageOnlyWindow(const char* className, WNDPROC procedure) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = procedure;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = className;
    RegisterClassA(&wc);
    return CreateWindowA(className, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance,
                         nullptr);
}

// The time check comes first, so once limitMs has passed no further message is removed. A queue
// that empties sooner ends the loop at once. Unsigned subtraction of tick counts stays right
// across GetTickCount's wraparound.
void pumpPending(DWORD limitMs) {
    const DWORD start = GetTickCount();
    MSG msg;
    while (GetTickCount() - start < limitMs && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

// The queue is drained before every check, so done sees the effect of everything dispatched so
// far. A condition met on the last pass still returns true, because done is checked before the
// timeout. Sleep(1) keeps an empty queue from spinning the loop.
bool pumpUntil(const std::function<bool()>& done, DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    for (;;) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        if (done()) return true;
        if (GetTickCount() - start >= timeoutMs) return false;
        Sleep(1);
    }
}

std::string windowText(HWND window) {
    // The buffer starts empty, so a call that copies nothing, such as one on the null handle
    // GetDlgItem gives for an unknown id, returns "". Longer texts are cut to 4095 characters.
    char buffer[4096] = "";
    GetWindowTextA(window, buffer, sizeof buffer);
    return buffer;
}

std::string itemText(HWND dialog, int id) {
    return windowText(GetDlgItem(dialog, id));
}

// The strokes are queued as held key down, key down, key up, held key up. They go in one SendInput
// call, so no other input can fall between the held key's press and its release.
void strikeKey(WORD virtualKey, WORD heldKey) {
    std::vector<INPUT> inputs;
    auto add = [&inputs](WORD key, bool up) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = key;
        input.ki.wScan = static_cast<WORD>(MapVirtualKeyA(key, MAPVK_VK_TO_VSC));
        input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
        inputs.push_back(input);
    };
    if (heldKey != 0) add(heldKey, false);
    add(virtualKey, false);
    add(virtualKey, true);
    if (heldKey != 0) add(heldKey, true);
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

// Each byte becomes one KEYEVENTF_UNICODE press and release whose wScan is the code unit. Going
// through unsigned char keeps bytes above 127 from sign-extending, so byte 0xE9 is sent as U+00E9
// whatever the code page.
void typeOnKeyboard(const std::string& text) {
    for (char c : text) {
        INPUT inputs[2]{};
        for (INPUT& input : inputs) {
            input.type = INPUT_KEYBOARD;
            input.ki.wScan = static_cast<unsigned char>(c);
            input.ki.dwFlags = KEYEVENTF_UNICODE;
        }
        // Only the second event of each pair is the release.
        inputs[1].ki.dwFlags |= KEYEVENTF_KEYUP;
        SendInput(2, inputs, sizeof(INPUT));
    }
}

// One press and release per UTF-16 unit, so a surrogate pair goes out as two strokes.
void typeUnicode(const std::wstring& text) {
    for (wchar_t unit : text) {
        INPUT inputs[2]{};
        for (INPUT& input : inputs) {
            input.type = INPUT_KEYBOARD;
            input.ki.wScan = static_cast<WORD>(unit);
            input.ki.dwFlags = KEYEVENTF_UNICODE;
        }
        inputs[1].ki.dwFlags |= KEYEVENTF_KEYUP;
        SendInput(2, inputs, sizeof(INPUT));
    }
}

// The message is posted, not sent, so the dialog's own loop handles it after the caller returns.
// lParam carries the button's handle, as a real BN_CLICKED does.
void pressButton(HWND dialog, int id) {
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

// Neither result is checked, so a registry that holds nothing of the program's passes quietly. The
// key itself is then deleted by RegDeleteKeyA as well.
void clearProgramRegistry() {
    RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Ostrel");
    RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\Ostrel");
    HKEY run;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Microsoft\\Windows\\CurrentVersion\\Run", 0,
                      KEY_ALL_ACCESS, &run) == ERROR_SUCCESS) {
        RegDeleteValueA(run, "Ostrel");
        RegCloseKey(run);
    }
}

int runProcess(const std::string& commandLine, std::string* output, DWORD timeoutMs) {
    // The pipe's handles are created inheritable. The read end is then made non-inheritable, so
    // the child holds only the write end.
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    if (output != nullptr) {
        if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0)) return -1;
        SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    }
    STARTUPINFOA si{};
    si.cb = sizeof si;
    if (output != nullptr) {
        si.dwFlags = STARTF_USESTDHANDLES;
        si.hStdOutput = writeEnd;
        si.hStdError = writeEnd;
        // STARTF_USESTDHANDLES takes all three handles, so standard input is passed through from
        // this process.
        si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    }
    PROCESS_INFORMATION pi{};
    // CreateProcessA may write into its command line, so it gets a writable, NUL-terminated copy.
    std::vector<char> line(commandLine.begin(), commandLine.end());
    line.push_back('\0');
    const BOOL started = CreateProcessA(nullptr, line.data(), nullptr, nullptr, output != nullptr,
                                        0, nullptr, nullptr, &si, &pi);
    // This process drops its copy of the write end at once. The pipe then breaks when the child
    // and whatever inherited from it have exited, which ends the ReadFile loop instead of blocking
    // it.
    if (writeEnd != nullptr) CloseHandle(writeEnd);
    if (!started) {
        if (readEnd != nullptr) CloseHandle(readEnd);
        return -1;
    }
    if (output != nullptr) {
        output->clear();
        char chunk[4096];
        DWORD got = 0;
        // Output is drained before the wait, so a child that fills the pipe's buffer is never left
        // blocked on it. The timeout counts only from the moment the pipe closes.
        while (ReadFile(readEnd, chunk, sizeof chunk, &got, nullptr) && got > 0)
            output->append(chunk, got);
        CloseHandle(readEnd);
    }
    // A timed-out child is terminated and this stays -1, which is what the caller receives.
    DWORD code = static_cast<DWORD>(-1);
    if (WaitForSingleObject(pi.hProcess, timeoutMs) != WAIT_OBJECT_0)
        TerminateProcess(pi.hProcess, 1);
    else
        GetExitCodeProcess(pi.hProcess, &code);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return static_cast<int>(code);
}

namespace {

// One run of `reg query`: 1 when reg says the value is not there, 0 when its line was
// read (and parsed into `data` and `type`), and anything else when the tool itself
// failed: it did not start or end, or it ended well without printing the line.
int regQueryOnce(const std::string& key, const std::string& value, std::string* data,
                 std::string* type, std::string* out) {
    const int code = runProcess("reg query \"" + key + "\" /v \"" + value + "\"", out);
    // reg's own exit code (1 for a value that is not there) and runProcess's -1 are passed on
    // unchanged.
    if (code != 0) return code;
    // A line reads: 4 blanks, name, 4 blanks, type, 4 blanks, data.
    const std::string head = "    " + value + "    ";
    size_t at = out->find(head);
    // -2 marks a run that exited with 0 but printed no such line; regQuery counts it as a failed
    // run.
    if (at == std::string::npos) return -2;
    at += head.size();
    const size_t typeEnd = out->find("    ", at);
    if (typeEnd == std::string::npos) return -2;
    if (type != nullptr) *type = out->substr(at, typeEnd - at);
    const size_t dataStart = typeEnd + 4;
    size_t dataEnd = out->find_first_of("\r\n", dataStart);
    if (dataEnd == std::string::npos) dataEnd = out->size();
    if (data != nullptr) *data = out->substr(dataStart, dataEnd - dataStart);
    return 0;
}

} // namespace

// The tool is not what is tested: a run of it that failed is reported and made again,
// so that only reg's own "not there" reads as a missing value.
bool regQuery(const std::string& key, const std::string& value, std::string* data,
              std::string* type) {
    int code = 0;
    // Only 0 or 1 ends the loop early. After three failed runs the result is false, exactly as for
    // a missing value, and data and type may be untouched.
    for (int attempt = 1; attempt <= 3; ++attempt) {
        std::string out;
        code = regQueryOnce(key, value, data, type, &out);
        if (code == 0 || code == 1) return code == 0;
        std::fprintf(stderr, "reg query %s /v %s failed (%d), attempt %d; its output: [%s]\n",
                     key.c_str(), value.c_str(), code, attempt, out.c_str());
    }
    return false;
}

std::string regQueryAll(const std::string& key) {
    std::string out;
    // The exit code is ignored; the result is whatever the tool printed, or empty if it never
    // started.
    runProcess("reg query \"" + key + "\"", &out);
    return out;
}

bool regAdd(const std::string& key, const std::string& value, const std::string& data) {
    // Passing a string captures reg's report in the pipe instead of leaving it on the test's
    // console.
    std::string report; // "reg: The operation completed successfully"
    return runProcess("reg add \"" + key + "\" /v \"" + value + "\" /t REG_SZ /d \"" + data +
                          "\" /f",
                      &report) == 0;
}

bool readClipboardText(std::string* text) {
    if (!OpenClipboard(nullptr)) return false;
    bool found = false;
    // The system synthesises CF_UNICODETEXT from CF_TEXT, so text placed by putOnClipboard reads
    // back here.
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const wchar_t* units = static_cast<const wchar_t*>(GlobalLock(data))) {
            // With -1 as the length the count includes the terminator: L"ab" gives 3.
            const int bytes =
                WideCharToMultiByte(CP_ACP, 0, units, -1, nullptr, 0, nullptr, nullptr);
            // At least one byte, so &converted[0] stays valid even when the size query returns 0.
            std::string converted(bytes > 0 ? static_cast<std::size_t>(bytes) : 1u, '\0');
            // The assignment through c_str() that follows stops at the first NUL, dropping the
            // terminator counted in bytes.
            WideCharToMultiByte(CP_ACP, 0, units, -1, &converted[0], bytes, nullptr, nullptr);
            *text = converted.c_str();
            found = true;
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return found;
}

std::string clipboardBytes(UINT format) {
    std::string bytes;
    if (!OpenClipboard(nullptr)) return bytes;
    if (HANDLE data = GetClipboardData(format)) {
        if (const char* start = static_cast<const char*>(GlobalLock(data))) {
            // GlobalSize is the block's allocated size, which can exceed what its owner wrote, so
            // the result may end in the terminator and padding.
            bytes.assign(start, GlobalSize(data));
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return bytes;
}

std::string clipboardText() {
    std::string text;
    readClipboardText(&text);
    return text;
}

bool putOnClipboard(const char* text) {
    if (!OpenClipboard(nullptr)) return false;
    EmptyClipboard();
    // strlen + 1 copies the terminator too.
    const size_t size = std::strlen(text) + 1;
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size);
    bool put = false;
    if (memory != nullptr) {
        std::memcpy(GlobalLock(memory), text, size);
        GlobalUnlock(memory);
        put = SetClipboardData(CF_TEXT, memory) != nullptr;
        // Once SetClipboardData succeeds the system owns the block, so it is freed here only on
        // failure.
        if (!put) GlobalFree(memory);
    }
    CloseClipboard();
    return put;
}

namespace {
// The user's locale overrides live in this key under HKCU, with the currency symbol as the value
// sCurrency.
constexpr char kInternational[] = "Control Panel\\International";
} // namespace

CurrencySymbolScope::CurrencySymbolScope() {
    // Exactly, in this program's code page: the ANSI call would convert with the
    // code page of the user's locale ("Kč" of Czech formats as 1250 bytes).
    wchar_t wide[64] = L"";
    GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SCURRENCY, wide, 64);
    char symbol[256] = "";
    WideCharToMultiByte(CP_ACP, 0, wide, -1, symbol, sizeof symbol, nullptr, nullptr);
    previous_ = symbol;
    // RRF_RT_ANY with no buffer only tests whether the value exists, whatever its type.
    hadValue_ = RegGetValueA(HKEY_CURRENT_USER, kInternational, "sCurrency", RRF_RT_ANY, nullptr,
                             nullptr, nullptr) == ERROR_SUCCESS;
}

bool CurrencySymbolScope::set(const char* symbol) {
    wchar_t wide[256] = L"";
    // The conversion fails for a symbol that does not fit 255 units, and set then returns false
    // without touching the locale.
    if (MultiByteToWideChar(CP_ACP, 0, symbol, -1, wide, 256) == 0) return false;
    return SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SCURRENCY, wide) != FALSE;
}

void CurrencySymbolScope::restore() {
    set(previous_.c_str());
    // set writes sCurrency even when the user had none, so that value is deleted again to leave
    // the registry as found. restore also runs from the destructor, so a second call does no harm.
    if (!hadValue_) RegDeleteKeyValueA(HKEY_CURRENT_USER, kInternational, "sCurrency");
}

bool shellHasIcon(HWND window) {
    NOTIFYICONDATAA record{};
    // A NIM_MODIFY of an unknown icon fails, so its success answers the question. The version 1
    // size keeps the record to the fields every shell accepts, and the zeroed record leaves
    // szTip's last byte as its terminator.
    record.cbSize = NOTIFYICONDATAA_V1_SIZE;
    record.hWnd = window;
    record.uID = 1;
    record.uFlags = NIF_TIP;
    std::strncpy(record.szTip, "Ostrel", sizeof record.szTip - 1);
    return Shell_NotifyIconA(NIM_MODIFY, &record) != FALSE;
}

namespace {

// Wine 8's X11 driver draws each icon in a window of its own class; later versions
// of Wine do it in Explorer, in a class of Explorer's.
BOOL CALLBACK CollectIconWindow(HWND window, LPARAM found) {
    char className[64] = "";
    GetClassNameA(window, className, sizeof className);
    if (std::strcmp(className, "__winex11_tray_icon") == 0 ||
        std::strcmp(className, "__wine_tray_icon") == 0)
        reinterpret_cast<std::vector<HWND>*>(found)->push_back(window);
    return TRUE;
}

// Each top-level window is checked itself, and EnumChildWindows then walks all of its descendants.
BOOL CALLBACK CollectIconWindows(HWND window, LPARAM found) {
    CollectIconWindow(window, found);
    EnumChildWindows(window, CollectIconWindow, found);
    return TRUE;
}

} // namespace

std::vector<HWND> shellIconWindows() {
    std::vector<HWND> found;
    // EnumWindows lists only top-level windows, hence the walk over each one's children.
    EnumWindows(CollectIconWindows, reinterpret_cast<LPARAM>(&found));
    return found;
}

std::string executableFolder() {
    char path[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path);
    // With no backslash, find_last_of gives npos and npos + 1 wraps to 0, so the result is empty.
    return folder.substr(0, folder.find_last_of('\\') + 1);
}

} // namespace testing_support
