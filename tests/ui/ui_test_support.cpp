// Helpers of the dialog and control tests.
#include "tests/ui/ui_test_support.h"

#include <cstdint>
#include <cstring>

namespace ui_testing {

namespace {

void appendText(std::vector<WORD>& out, const char* text) {
    for (const char* c = text; *c != '\0'; ++c)
        out.push_back(static_cast<unsigned char>(*c));
    out.push_back(0);
}

void appendDword(std::vector<WORD>& out, DWORD value) {
    out.push_back(LOWORD(value));
    out.push_back(HIWORD(value));
}

INT_PTR CALLBACK PassiveDialogProc(HWND, UINT message, WPARAM, LPARAM) {
    return message == WM_INITDIALOG ? TRUE : FALSE;
}

std::map<HWND, DestroyedState>& destroyedStates() {
    static std::map<HWND, DestroyedState> states;
    return states;
}

BOOL CALLBACK collectProperty(HWND, LPSTR name, HANDLE data, ULONG_PTR into) {
    // Integer atoms have no name to compare with.
    if (HIWORD(reinterpret_cast<ULONG_PTR>(name)) != 0)
        (*reinterpret_cast<std::map<std::string, HANDLE>*>(into))[name] = data;
    return TRUE;
}

LRESULT CALLBACK afterWindowProc(int code, WPARAM wParam, LPARAM lParam) {
    const CWPRETSTRUCT* call = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
    if (code == HC_ACTION && call->message == WM_DESTROY) {
        DestroyedState state{};
        EnumPropsExA(call->hwnd, collectProperty, reinterpret_cast<LPARAM>(&state.properties));
        state.windowProc = GetWindowLongPtrA(call->hwnd, GWLP_WNDPROC);
        state.font = reinterpret_cast<HFONT>(SendMessageA(call->hwnd, WM_GETFONT, 0, 0));
        destroyedStates()[call->hwnd] = state;
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

bool watchdogFired = false;

BOOL CALLBACK endDialogWindow(HWND window, LPARAM) {
    char className[16] = "";
    GetClassNameA(window, className, sizeof className);
    if (strcmp(className, "#32770") == 0 && IsWindowVisible(window)) EndDialog(window, IDCANCEL);
    return TRUE;
}

void CALLBACK watchdogTimer(HWND, UINT, UINT_PTR, DWORD) {
    watchdogFired = true;
    EnumThreadWindows(GetCurrentThreadId(), endDialogWindow, 0);
}

std::map<UINT_PTR, std::function<void()>>& laterActions() {
    static std::map<UINT_PTR, std::function<void()>> actions;
    return actions;
}

void CALLBACK laterTimer(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    auto found = laterActions().find(timer);
    if (found == laterActions().end()) return;
    auto action = std::move(found->second);
    laterActions().erase(found);
    action();
}

bool guiResourcesWork() {
    SetLastError(0);
    return GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS) != 0 ||
           GetLastError() != ERROR_CALL_NOT_IMPLEMENTED;
}

// Wine's GDI handle table: one entry of 24 bytes per handle, a type byte of 0 when free.
struct WineGdiEntry {
    uint64_t object;
    uint32_t owner;
    uint16_t unique;
    uint8_t type;
    uint8_t flags;
    uint64_t userPointer;
};
constexpr int kWineGdiHandles = 0x10000;

// The thread's TEB, from ntdll (mingw's NtCurrentTeb trips -Warray-bounds on i686).
const char* threadBlock() {
    struct BasicInformation {
        LONG exitStatus;
        void* tebBaseAddress;
        void* clientId[2];
        ULONG_PTR affinityMask;
        LONG priority;
        LONG basePriority;
    } info{};
    using Query = LONG(WINAPI*)(HANDLE, int, void*, ULONG, ULONG*);
    auto query = reinterpret_cast<Query>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQueryInformationThread")));
    if (query == nullptr || query(GetCurrentThread(), 0, &info, sizeof info, nullptr) != 0)
        return nullptr;
    return static_cast<const char*>(info.tebBaseAddress);
}

const WineGdiEntry* wineGdiTable() {
    const char* teb = threadBlock();
    if (teb == nullptr) return nullptr;
#ifdef _WIN64
    const char* peb = *reinterpret_cast<const char* const*>(teb + 0x60);
    return *reinterpret_cast<const WineGdiEntry* const*>(peb + 0xF8);
#else
    // A 32-bit process whose TEB points to a 64-bit TEB (in its GdiBatchCount field)
    // finds the table through the 64-bit PEB, as gdi32 does.
    const uint32_t teb64 = *reinterpret_cast<const uint32_t*>(teb + 0xF70);
    if (teb64 != 0) {
        const uint64_t peb64 =
            *reinterpret_cast<const uint64_t*>(static_cast<uintptr_t>(teb64) + 0x60);
        const uint64_t table =
            *reinterpret_cast<const uint64_t*>(static_cast<uintptr_t>(peb64) + 0xF8);
        return reinterpret_cast<const WineGdiEntry*>(static_cast<uintptr_t>(table));
    }
    const char* peb = *reinterpret_cast<const char* const*>(teb + 0x30);
    return *reinterpret_cast<const WineGdiEntry* const*>(peb + 0x94);
#endif
}

} // namespace

std::vector<WORD> dialogTemplate(const char* caption, const std::vector<TemplateItem>& items) {
    std::vector<WORD> out;
    appendDword(out, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE | DS_SETFONT | DS_MODALFRAME);
    appendDword(out, 0);
    out.push_back(static_cast<WORD>(items.size()));
    for (short value : {short(10), short(10), short(200), short(120)})
        out.push_back(static_cast<WORD>(value));
    out.push_back(0); // no menu
    out.push_back(0); // the dialog class
    appendText(out, caption);
    out.push_back(8);
    appendText(out, "MS Shell Dlg");
    for (const TemplateItem& item : items) {
        if (out.size() % 2 != 0) out.push_back(0); // each item starts on a DWORD boundary
        appendDword(out, item.style | WS_CHILD | WS_VISIBLE);
        appendDword(out, 0);
        for (short value : {item.x, item.y, item.cx, item.cy})
            out.push_back(static_cast<WORD>(value));
        out.push_back(item.id);
        out.push_back(0xFFFF);
        out.push_back(item.classAtom);
        appendText(out, item.text);
        out.push_back(0); // no creation data
    }
    return out;
}

HWND createMemoryDialog(const std::vector<TemplateItem>& items, DLGPROC proc) {
    const std::vector<WORD> layout = dialogTemplate("Test", items);
    return CreateDialogIndirectParamA(GetModuleHandleA(nullptr),
                                      reinterpret_cast<const DLGTEMPLATE*>(layout.data()), nullptr,
                                      proc != nullptr ? proc : PassiveDialogProc, 0);
}

DestroyWatch::DestroyWatch() {
    destroyedStates().clear();
    hook_ = SetWindowsHookExA(WH_CALLWNDPROCRET, afterWindowProc, nullptr, GetCurrentThreadId());
}

DestroyWatch::~DestroyWatch() {
    UnhookWindowsHookEx(hook_);
    destroyedStates().clear();
}

bool DestroyWatch::saw(HWND window) const {
    return destroyedStates().count(window) != 0;
}

const DestroyedState& DestroyWatch::state(HWND window) const {
    return destroyedStates().at(window);
}

ModalWatchdog::ModalWatchdog(UINT milliseconds) {
    watchdogFired = false;
    timer_ = SetTimer(nullptr, 0, milliseconds, watchdogTimer);
}

ModalWatchdog::~ModalWatchdog() {
    KillTimer(nullptr, timer_);
}

bool ModalWatchdog::fired() const {
    return watchdogFired;
}

void runLater(UINT milliseconds, std::function<void()> action) {
    const UINT_PTR timer = SetTimer(nullptr, 0, milliseconds, laterTimer);
    laterActions()[timer] = std::move(action);
}

long gdiObjectCount() {
    if (guiResourcesWork())
        return static_cast<long>(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS));
    const WineGdiEntry* table = wineGdiTable();
    if (table == nullptr) return -1;
    long count = 0;
    for (int i = 0; i < kWineGdiHandles; ++i)
        count += table[i].type != 0 ? 1 : 0;
    return count;
}

long userObjectCount() {
    if (guiResourcesWork())
        return static_cast<long>(GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS));
    // Wine's USER handles are even numbers from 0x20 to 0xFFEF in their low word, and
    // a handle without its generation in the high word still names its object.
    long count = 0;
    const DWORD self = GetCurrentProcessId();
    for (UINT_PTR value = 0x20; value <= 0xFFEF; value += 2) {
        HWND window = reinterpret_cast<HWND>(value);
        DWORD owner = 0;
        if (IsWindow(window) && GetWindowThreadProcessId(window, &owner) != 0 && owner == self)
            ++count;
        else if (IsMenu(reinterpret_cast<HMENU>(value)))
            ++count;
    }
    return count;
}

} // namespace ui_testing
