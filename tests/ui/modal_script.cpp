// Drives a modal dialog of the program through its real windows.
#include "tests/ui/modal_script.h"

#include <gtest/gtest.h>

#include "tests/support/win_test_support.h"
#include "tests/ui/ui_test_support.h"
#include "dialogs/profile_dialog.h"

namespace ui_testing {

namespace {

constexpr int kBoxTextId = 0xFFFF;
constexpr int kBoxIconId = 0x0440; // Wine's icon static of a message box
constexpr int kSpareActivations = 32;

// The program's message boxes are the only windows captioned exactly "Ostrel" here.
bool isMessageBox(HWND window) {
    return testing_support::windowText(window) == "Ostrel";
}

} // namespace

void DialogScript::step(std::function<void(HWND)> action) {
    steps_.push_back(std::move(action));
}

namespace {

DialogScript* runningScript = nullptr;
// A backstop only: the dialog's WM_ENABLE resumes the script as soon as the box has gone.
constexpr UINT kResumePollMs = 10;

void CALLBACK resumeTimer(HWND, UINT, UINT_PTR, DWORD) {
    if (runningScript != nullptr) runningScript->resume();
}

// The box gives the dialog its input back with EnableWindow, which sends WM_ENABLE;
// the next step runs from the dialog's own loop once that call has returned.
LRESULT CALLBACK enableHook(int code, WPARAM wParam, LPARAM lParam) {
    const CWPRETSTRUCT* call = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
    if (code == HC_ACTION && call->message == WM_ENABLE && call->wParam != FALSE &&
        runningScript != nullptr && runningScript->waitsFor(call->hwnd)) {
        DialogScript* script = runningScript;
        HWND dialog = call->hwnd;
        runAfterQueued([script, dialog] {
            if (runningScript == script && script->waitsFor(dialog)) script->resume();
        });
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

} // namespace

void DialogScript::runNextStep() {
    if (steps_.empty()) {
        PostMessageA(dialog_, WM_CLOSE, 0, 0);
        return;
    }
    auto action = std::move(steps_.front());
    steps_.pop_front();
    action(dialog_);
}

void DialogScript::dispatch(HWND window, int boxAnswer) {
    // Activation can name no window, and an action posted for a window that has
    // gone since may still arrive: neither is a step's dialog.
    if (window == nullptr || !IsWindowVisible(window)) return;
    if (isMessageBox(window)) {
        SeenBox box;
        box.text = testing_support::itemText(window, kBoxTextId);
        box.error = SendDlgItemMessageA(window, kBoxIconId, STM_GETICON, 0, 0) != 0;
        boxes_.push_back(box);
        testing_support::pressButton(window, boxAnswer);
        // A task-modal box disables the dialog, which is then not activated again
        // when the box closes: the next step waits until it takes input.
        if (dialog_ != nullptr && resumeTimer_ == 0)
            resumeTimer_ = SetTimer(nullptr, 0, kResumePollMs, resumeTimer);
        return;
    }
    if (window == dialog_) return; // activated again: the resume timer runs its steps
    dialog_ = window;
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
    testing_support::ModalDriver driver;
    for (int i = 0; i < kSpareActivations; ++i)
        driver.then([this, boxAnswer](HWND window) { dispatch(window, boxAnswer); });
    dialog_ = nullptr;
    runningScript = this;
    HHOOK hook = SetWindowsHookExA(WH_CALLWNDPROCRET, enableHook, nullptr, GetCurrentThreadId());
    ModalWatchdog watchdog;
    open();
    UnhookWindowsHookEx(hook);
    EXPECT_FALSE(watchdog.fired()) << "a dialog was left open and had to be ended";
    if (resumeTimer_ != 0) KillTimer(nullptr, resumeTimer_);
    resumeTimer_ = 0;
    runningScript = nullptr;
}

bool DialogScript::run(HINSTANCE instance) {
    bool saved = false;
    runModal([&] { saved = showProfileDialog(nullptr, instance); });
    return saved;
}

} // namespace ui_testing
