// Ostrel.exe's entry point. Only the executable links it (as it does
// lean_runtime.cpp): the test programs bring their own main. The program takes no
// command line; the system declares WinMain the same way in winbase.h.
#pragma once

#include <windows.h>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show);
