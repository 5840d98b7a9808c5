// Drives the modal windows the code under test opens, through their real windows.
#include "tests/ui/modal_script.h"

#include <gtest/gtest.h>

#include "tests/support/win_test_support.h"
#include "tests/ui/ui_test_support.h"
#include "dialogs/profile_dialog.h"

namespace ui_testing {

namespace {

constexpr int kBoxTextId = 0xFFFF;
constexpr int kBoxIconId = 0x0440; // Wine's icon static of a message box
// A backstop only: the dialog's WM_ENABLE resumes the script as soon as the box has gone.
constexpr UINT kResumePollMs = 10;

// A message box is Windows' own dialog: its dialog procedure is none of this
// program's (the program's dialogs, and the tests' own, have theirs in this module).
bool isMessageBox(HWND window) {
    const LONG_PTR procedure = GetWindowLongPtrA(window, DWLP_DLGPROC);
    HMODULE module = nullptr;
    return !GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                                   GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                               reinterpret_cast<LPCSTR>(procedure), &module) ||
           module != GetModuleHandleA(nullptr);
}

SeenBox readBox(HWND box) {
    SeenBox seen;
    seen.caption = testing_support::windowText(box);
    HWND text = GetDlgItem(box, kBoxTextId);
    std::string whole(static_cast<size_t>(GetWindowTextLengthA(text)) + 1, '\0');
    whole.resize(
        static_cast<size_t>(GetWindowTextA(text, &whole[0], static_cast<int>(whole.size()))));
    seen.text = whole;
    for (int id : {IDOK, IDCANCEL, IDYES, IDNO})
        if (GetDlgItem(box, id) != nullptr) seen.buttons.push_back(id);
    seen.icon = SendDlgItemMessageA(box, kBoxIconId, STM_GETICON, 0, 0) != 0;
    seen.owner = GetWindow(box, GW_OWNER);
    return seen;
}

} // namespace

void DialogScript::step(std::function<void(HWND)> action) {
    steps_.push_back(std::move(action));
}

LRESULT CALLBACK DialogScript::cbtHook(int code, WPARAM wParam, LPARAM lParam) {
    DialogScript* script = running_;
    HWND window = reinterpret_cast<HWND>(wParam);
    if (script != nullptr && code == HCBT_CREATEWND) {
        const CBT_CREATEWNDA* created = reinterpret_cast<const CBT_CREATEWNDA*>(lParam);
        if ((created->lpcs->style & WS_CHILD) == 0) script->opened_.insert(window);
    } else if (script != nullptr && code == HCBT_ACTIVATE && script->opened_.erase(window) != 0) {
        // Its first activation; the window's own modal loop runs the script on it.
        const unsigned run = run_;
        runAfterQueued([script, run, window] {
            if (running_ == script && run_ == run) script->dispatch(window);
        });
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// The box gives the dialog its input back with EnableWindow, which sends WM_ENABLE;
// the next step runs from the dialog's own loop once that call has returned.
LRESULT CALLBACK DialogScript::enableHook(int code, WPARAM wParam, LPARAM lParam) {
    const CWPRETSTRUCT* call = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
    DialogScript* script = running_;
    if (code == HC_ACTION && call->message == WM_ENABLE && call->wParam != FALSE &&
        script != nullptr && script->waitsFor(call->hwnd)) {
        const unsigned run = run_;
        HWND dialog = call->hwnd;
        runAfterQueued([script, run, dialog] {
            if (running_ == script && run_ == run && script->waitsFor(dialog)) script->resume();
        });
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

void CALLBACK DialogScript::resumeTimer(HWND, UINT, UINT_PTR, DWORD) {
    if (running_ != nullptr) running_->resume();
}

void DialogScript::runNextStep() {
    if (steps_.empty()) {
        PostMessageA(dialog_, WM_CLOSE, 0, 0);
        return;
    }
    auto action = std::move(steps_.front());
    steps_.pop_front();
    action(dialog_);
}

void DialogScript::dispatch(HWND window) {
    // A window that has gone, or was never shown, is no step's dialog.
    if (!IsWindow(window) || !IsWindowVisible(window)) return;
    if (isMessageBox(window)) {
        boxes_.push_back(readBox(window));
        testing_support::pressButton(window, boxAnswer_);
        // A task-modal box disables the dialog, which is then not activated again
        // when the box closes: the next step waits until it takes input.
        if (dialog_ != nullptr && resumeTimer_ == 0)
            resumeTimer_ = SetTimer(nullptr, 0, kResumePollMs, resumeTimer);
        return;
    }
    dialog_ = window;
    dialogs_.push_back(testing_support::windowText(window));
    runNextStep();
}

void DialogScript::resume() {
    if (resumeTimer_ == 0) return; // resumed already
    if (!IsWindow(dialog_)) {
        KillTimer(nullptr, resumeTimer_);
        resumeTimer_ = 0;
        return;
    }
    if (!IsWindowEnabled(dialog_)) return;
    KillTimer(nullptr, resumeTimer_);
    resumeTimer_ = 0;
    runNextStep();
}

void DialogScript::runModal(const std::function<void()>& open, int boxAnswer) {
    boxAnswer_ = boxAnswer;
    dialog_ = nullptr;
    opened_.clear();
    running_ = this;
    ++run_;
    HHOOK cbt = SetWindowsHookExA(WH_CBT, cbtHook, nullptr, GetCurrentThreadId());
    HHOOK enable = SetWindowsHookExA(WH_CALLWNDPROCRET, enableHook, nullptr, GetCurrentThreadId());
    ModalWatchdog watchdog;
    open();
    UnhookWindowsHookEx(enable);
    UnhookWindowsHookEx(cbt);
    EXPECT_FALSE(watchdog.fired()) << "a dialog was left open and had to be ended";
    if (resumeTimer_ != 0) KillTimer(nullptr, resumeTimer_);
    resumeTimer_ = 0;
    opened_.clear();
    running_ = nullptr;
}

bool DialogScript::run(HINSTANCE instance) {
    bool saved = false;
    runModal([&] { saved = showProfileDialog(nullptr, instance); });
    return saved;
}

} // namespace ui_testing
