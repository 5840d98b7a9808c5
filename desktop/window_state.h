// The window side's process-wide handles, beside the rest of the program's
// state in state/app_state.h. Their types are Windows' own, so only the window
// side includes this header. Each handle is made and released by the code named
// beside it.
#pragma once

#include <windows.h>

struct WindowState {
    HINSTANCE programInstance = nullptr; // given to runProgram by WinMain
    UINT showRequestMessage = 0;         // "hymytpbpii", registered by runProgram
    UINT_PTR refreshTimerId = 0;         // set by showMainWindow while shown; killed when hidden
    HICON trayIcon = nullptr;            // loaded by addTrayIcon, destroyed by removeTrayIcon
    bool trayIconAdded = false;          // the shell took the icon (addTrayIcon)
    // The notification that shows a new user the icon is still to come: set by
    // runProgram at a hidden start before it was ever shown, cleared by placeTrayIcon
    // once the shell has shown it.
    bool trayHintDue = false;
};

extern WindowState windowState;
