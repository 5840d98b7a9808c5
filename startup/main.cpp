// Entry point of Ostrel.exe.
#include "shell/main.h"

#include "shell/startup.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    return runProgram(instance);
}
