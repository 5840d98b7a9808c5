// Drives a modal dialog of the program through its real windows: a script of steps,
// the first run when the dialog opens, each further one when a message box over the
// dialog has closed and the dialog takes input again; every message box met on the
// way is read and answered.
#pragma once

#include <windows.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace ui_testing {

struct SeenBox {
    std::string text;
    bool error = false; // it shows an icon: the error (or question) kind
};

class DialogScript {
  public:
    // The next step; it ends with what closes the dialog or opens a box (a pressed button).
    void step(std::function<void(HWND dialog)> action);

    // Runs `open` (which shows the dialog and returns when it has closed) under the
    // script. A dialog activated when no step is left is closed by WM_CLOSE; a
    // script that stalls is ended by a watchdog and fails the test.
    void runModal(const std::function<void()>& open, int boxAnswer = IDOK);

    // showProfileDialog under the script; its result.
    bool run(HINSTANCE instance = GetModuleHandleA(nullptr));

    bool ranEveryStep() const { return steps_.empty(); }
    const std::vector<SeenBox>& boxes() const { return boxes_; }

    void resume(); // for the resume timer and the dialog's WM_ENABLE
    // The dialog waits for a message box over it to go.
    bool waitsFor(HWND window) const { return window == dialog_ && resumeTimer_ != 0; }

  private:
    void dispatch(HWND window, int boxAnswer);
    void runNextStep();

    std::deque<std::function<void(HWND)>> steps_;
    std::vector<SeenBox> boxes_;
    HWND dialog_ = nullptr;
    UINT_PTR resumeTimer_ = 0;
};

} // namespace ui_testing
