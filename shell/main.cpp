// Entry point of Ostrel.exe. The program takes no command line.
#include <windows.h>

#include "shell/startup.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    return runProgram(instance);
}
