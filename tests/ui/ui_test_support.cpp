// Helpers of the dialog and control tests.
#include "tests/ui/ui_test_support.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "tests/support/win_test_support.h"
#include "controls/high_contrast.h"

namespace ui_testing {

namespace {

// Widens each byte to one WORD, as a dialog template expects UTF-16 text, then adds a terminating
// zero. This is only right for ASCII text.
void appendText(std::vector<WORD>& out, const char* text) {
    for (const char* c = text; *c != '\0'; ++c)
        out.push_back(static_cast<unsigned char>(*c));
    out.push_back(0);
}

// A DWORD in a WORD stream is stored as its low half and then its high half.
void appendDword(std::vector<WORD>& out, DWORD value) {
    out.push_back(LOWORD(value));
    out.push_back(HIWORD(value));
}

INT_PTR CALLBACK PassiveDialogProc(HWND, UINT message, WPARAM, LPARAM) {
    return message == WM_INITDIALOG ? TRUE : FALSE;
}

// A function-local static, so the map exists before the hook first runs, whatever order statics
// are initialised in.
std::map<HWND, DestroyedState>& destroyedStates() {
    static std::map<HWND, DestroyedState> states;
    return states;
}

BOOL CALLBACK collectProperty(HWND, LPSTR name, HANDLE data, ULONG_PTR into) {
    // Integer atoms have no name to compare with.
    if (HIWORD(reinterpret_cast<ULONG_PTR>(name)) != 0)
        (*reinterpret_cast<std::map<std::string, HANDLE>*>(into))[name] = data;
    // Returning TRUE keeps EnumPropsExA going through every property.
    return TRUE;
}

LRESULT CALLBACK afterWindowProc(int code, WPARAM wParam, LPARAM lParam) {
    const CWPRETSTRUCT* call = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
    // WH_CALLWNDPROCRET runs after the window procedure has returned. The saved properties,
    // procedure and font are therefore the ones left once WM_DESTROY was handled. A later
    // WM_DESTROY for a reused handle overwrites the entry.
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
    // Only visible windows of the standard dialog class are ended. EndDialog with IDCANCEL makes
    // the modal loop return as if the user had cancelled.
    if (strcmp(className, "#32770") == 0 && IsWindowVisible(window)) EndDialog(window, IDCANCEL);
    return TRUE;
}

// The timer is never killed here, so it fires again at each interval until the watchdog is
// destroyed.
void CALLBACK watchdogTimer(HWND, UINT, UINT_PTR, DWORD) {
    watchdogFired = true;
    EnumThreadWindows(GetCurrentThreadId(), endDialogWindow, 0);
}

std::map<UINT_PTR, std::function<void()>>& laterActions() {
    static std::map<UINT_PTR, std::function<void()>> actions;
    return actions;
}

void CALLBACK laterTimer(HWND, UINT, UINT_PTR timer, DWORD) {
    // The timer is killed first, so the action runs only once. The action is moved out and erased
    // before it runs, so an action that calls runLater again changes the map without touching the
    // entry in use.
    KillTimer(nullptr, timer);
    auto found = laterActions().find(timer);
    if (found == laterActions().end()) return;
    auto action = std::move(found->second);
    laterActions().erase(found);
    action();
}

} // namespace

std::vector<WORD> dialogTemplate(const char* caption, const std::vector<TemplateItem>& items) {
    std::vector<WORD> out;
    // DS_SETFONT means the header ends with a point size and a font name. These are the 8 and the
    // name pushed after the caption.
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
        // 0xFFFF says the next WORD is a predefined class atom and not a class name.
        out.push_back(0xFFFF);
        out.push_back(item.classAtom);
        appendText(out, item.text);
        out.push_back(0); // no creation data
    }
    return out;
}

HWND createMemoryDialog(const std::vector<TemplateItem>& items, DLGPROC proc) {
    const std::vector<WORD> layout = dialogTemplate("Test", items);
    // The template only needs to live during this call, because the dialog is created before it
    // returns.
    return CreateDialogIndirectParamA(GetModuleHandleA(nullptr),
                                      reinterpret_cast<const DLGTEMPLATE*>(layout.data()), nullptr,
                                      proc != nullptr ? proc : PassiveDialogProc, 0);
}

DestroyWatch::DestroyWatch() {
    destroyedStates().clear();
    // The hook is bound to this thread only, so only windows of the test's thread are recorded.
    hook_ = SetWindowsHookExA(WH_CALLWNDPROCRET, afterWindowProc, nullptr, GetCurrentThreadId());
}

DestroyWatch::~DestroyWatch() {
    UnhookWindowsHookEx(hook_);
    // Clearing on both construction and destruction keeps one watch's records out of the next.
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
    // A thread timer with no window: it fires only while some message loop on this thread
    // dispatches messages, for example a modal dialog's loop.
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
    // The action is keyed by the id SetTimer returned, which laterTimer uses to find it.
    laterActions()[timer] = std::move(action);
}

namespace {

const UINT kQueuedAction = RegisterWindowMessageA("OstrelTestQueuedAction");

std::map<WPARAM, std::function<void()>>& queuedActions() {
    static std::map<WPARAM, std::function<void()>> actions;
    return actions;
}

LRESULT CALLBACK QueuedActionProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The registered message number gives a value that no other message handled by this window
    // uses.
    if (message != kQueuedAction) return DefWindowProcA(window, message, wParam, lParam);
    auto found = queuedActions().find(wParam);
    if (found != queuedActions().end()) {
        auto action = std::move(found->second);
        queuedActions().erase(found);
        action();
    }
    return 0;
}

HWND queuedActionWindow() {
    static HWND window =
        testing_support::createMessageOnlyWindow("OstrelTestQueuedActionWindow", QueuedActionProc);
    return window;
}

} // namespace

void runAfterQueued(std::function<void()> action) {
    static WPARAM lastNumber = 0;
    // Each call gets a new number. Posted messages are handled in order, so the action runs after
    // everything posted before it.
    queuedActions()[++lastNumber] = std::move(action);
    PostMessageA(queuedActionWindow(), kQueuedAction, lastNumber, 0);
}

namespace {

DWORD contrastFlags() {
    HIGHCONTRASTA contrast{};
    contrast.cbSize = sizeof contrast;
    SystemParametersInfoA(SPI_GETHIGHCONTRAST, sizeof contrast, &contrast, 0);
    return contrast.dwFlags;
}

bool setContrastFlags(DWORD flags) {
    HIGHCONTRASTA contrast{};
    contrast.cbSize = sizeof contrast;
    contrast.dwFlags = flags;
    return SystemParametersInfoA(SPI_SETHIGHCONTRAST, sizeof contrast, &contrast,
                                 SPIF_SENDCHANGE) != FALSE;
}

bool contrastOn() {
    return true;
}

} // namespace

HighContrastScope::HighContrastScope() : previousFlags_(contrastFlags()) {
    // Reading the flags back confirms that the system really took the switch, not only that the
    // call succeeded.
    real_ = setContrastFlags(previousFlags_ | HCF_HIGHCONTRASTON) &&
            (contrastFlags() & HCF_HIGHCONTRASTON) != 0;
    if (!real_) setHighContrastQuery(contrastOn);
    // Stored in the test's result, so a report shows which way high contrast was provided.
    testing::Test::RecordProperty("high_contrast", real_ ? "the system's" : "the query's");
}

HighContrastScope::~HighContrastScope() {
    // Each branch undoes what the constructor did: restore the saved flags, or remove the query
    // override.
    if (real_)
        setContrastFlags(previousFlags_);
    else
        setHighContrastQuery(nullptr);
}

} // namespace ui_testing
