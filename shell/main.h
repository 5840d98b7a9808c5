// Ostrel.exe's entry point, the one source that only the executable links: the
// test programs link every other file and bring their own main. The program takes
// no command line; the system declares WinMain the same way in winbase.h.
#pragma once

#include <windows.h>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show);
