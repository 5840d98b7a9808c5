/* Used by screenshots.sh: presses a button of a window found by its title, the way
 * a click does (BN_CLICKED posted to the window), so that a dialog the button opens
 * comes up on the screen. Usage: press_button.exe TITLE ID */
#include <windows.h>

#include <stdlib.h>

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    HWND window = FindWindowA(NULL, argv[1]);
    if (window == NULL) return 1;
    const int id = atoi(argv[2]);
    HWND button = GetDlgItem(window, id);
    return PostMessageA(window, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)button) ? 0 : 1;
}
