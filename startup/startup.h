// Start-up of the program: the single-instance rule, the first run, the main
// window, the tray icon, the refresh timer and the message loop.
#pragma once

#include <windows.h>

// Exit codes: 0 for every early end, 1 once the message loop has ended as it should.
constexpr int kExitEarly = 0;
constexpr int kExitNormal = 1;
// The message loop could not read the queue: the window was destroyed (its tray icon
// with it) and the program ended.
constexpr int kExitQueueFailed = 2;

// Runs the program; the result is the process exit code.
int runProgram(HINSTANCE instance);

// Dispatches the thread's messages, the main window's dialog keys first, until
// WM_QUIT (kExitNormal). A queue that cannot be read (GetMessage's -1) would fail
// again at once: the window is destroyed and the loop ends (kExitQueueFailed).
int runMessageLoop(HWND window);

// Tests only: stands in for GetMessageA in the message loop, since its failure
// cannot be caused for real. nullptr, the default, reads the queue.
using MessageReader = BOOL (*)(MSG* message);
void setMessageReader(MessageReader reader);
