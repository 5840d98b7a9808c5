// Entry point of Ostrel.exe.
#include "startup/main.h"

#include "startup/startup.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    return runProgram(instance);
}
