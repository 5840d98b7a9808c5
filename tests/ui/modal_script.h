// Drives the modal windows the code under test opens, through their real windows,
// the way Wine's own dialog tests do: a WH_CBT hook notes every window opened while
// the script runs, and at its first activation a posted message runs the script on
// it from inside its own modal loop. A dialog gets the script's steps, the first when
// it opens and each further one when a message box over it has closed and it takes
// input again; every message box met on the way is read and answered.
#pragma once

#include <windows.h>

#include <deque>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace ui_testing {

// A message box as the script met it.
struct SeenBox {
    std::string caption;
    std::string text;         // whole, however long
    std::vector<int> buttons; // which of IDOK, IDCANCEL, IDYES and IDNO it has, in that order
    bool icon = false;        // an error or a question; information shows none
    HWND owner = nullptr;
};

class DialogScript {
  public:
    DialogScript() = default;
    DialogScript(const DialogScript&) = delete;
    DialogScript& operator=(const DialogScript&) = delete;

    // The next step; it ends with what closes the dialog or opens a box (a pressed button).
    void step(std::function<void(HWND dialog)> action);

    // Runs `open` (which opens a dialog or a box and returns when it has closed) under
    // the script; every box is answered with `boxAnswer`. A dialog opened when no step
    // is left is closed by WM_CLOSE; a script that stalls is ended by a watchdog and
    // fails the test. Windows open before the script (the main window) are left alone.
    void runModal(const std::function<void()>& open, int boxAnswer = IDOK);

    // showProfileDialog under the script; its result.
    bool run(HINSTANCE instance = GetModuleHandleA(nullptr));

    bool ranEveryStep() const { return steps_.empty(); }
    const std::vector<SeenBox>& boxes() const { return boxes_; }
    // The captions of the dialogs met, in the order they opened.
    const std::vector<std::string>& dialogs() const { return dialogs_; }

  private:
    static LRESULT CALLBACK cbtHook(int code, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK enableHook(int code, WPARAM wParam, LPARAM lParam);
    static void CALLBACK resumeTimer(HWND, UINT, UINT_PTR, DWORD);

    void dispatch(HWND window);
    void runNextStep();
    void resume();
    // The dialog waits for a message box over it to go.
    bool waitsFor(HWND window) const { return window == dialog_ && resumeTimer_ != 0; }

    // The script that runs now, and a number of its own for each run, so that an
    // action posted in an earlier run and arriving only now is not taken for one of it.
    static inline DialogScript* running_ = nullptr;
    static inline unsigned run_ = 0;

    std::deque<std::function<void(HWND)>> steps_;
    std::vector<SeenBox> boxes_;
    std::vector<std::string> dialogs_;
    std::set<HWND> opened_; // opened during the run and not activated yet
    int boxAnswer_ = IDOK;
    HWND dialog_ = nullptr;
    UINT_PTR resumeTimer_ = 0;
};

} // namespace ui_testing
