// The rows of the tray's popup menu, top to bottom. Only the check mark of
// "Start with Windows" ever changes: the settings copy their flag into it.
#include "resources/resource_ids.h"
#include "shell/tray.h"

TrayMenuEntry trayMenu[kTrayMenuRows] = {
    {"Show Ostrel", false, IDM_SHOW},
    {nullptr, false, 0},
    {"Start with Windows", false, IDM_START_WITH_WINDOWS},
    {"About...", false, IDM_ABOUT},
    {nullptr, false, 0},
    {"Turn it off!", false, IDM_TURN_OFF},
};

TrayMenuEntry* trayMenuEntry(uint32_t id) {
    if (id == 0) return nullptr;
    for (TrayMenuEntry& entry : trayMenu) {
        if (entry.id == id) return &entry;
    }
    return nullptr;
}
