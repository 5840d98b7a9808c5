// Start-up of the program: the single-instance rule, the first run, the main
// window, the tray icon, the refresh timer and the message loop.
#pragma once

#include <windows.h>

// Runs the program; the result is the process exit code (0 for every early end,
// 1 once the message loop has ended).
int runProgram(HINSTANCE instance);
