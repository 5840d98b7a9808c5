// The settings in force: read into the process-wide state, shown by the tray's check
// mark and the colours, stored through the registry part.
#include "desktop/settings_window.h"

#include "registry/settings.h"
#include "resources/resource_ids.h"
#include "desktop/tray.h"
#include "state/app_state.h"

namespace {

// The check mark of "Start with Windows" and the colours follow the settings.
void showSettings() {
    app.settings.colourScheme = validColourScheme(app.settings.colourScheme);
    TrayMenuEntry* entry = trayMenuEntry(IDM_START_WITH_WINDOWS);
    if (entry != nullptr) entry->checkMark = app.settings.startWithWindows;
    app.colours = colourSchemeTable[app.settings.colourScheme];
}

} // namespace

void readSettings() {
    app.settings = readStoredSettings();
    showSettings();
}

bool loadSettings() {
    readSettings();
    return applySettings();
}

// The check mark says what is true: checked only while the Run value starts this
// program, even when starting with Windows is asked for and its value could not be
// written.
bool applySettings() {
    showSettings();
    bool startsWithWindows = false;
    const bool stored = storeSettings(app.settings, app.programPath, &startsWithWindows);
    TrayMenuEntry* entry = trayMenuEntry(IDM_START_WITH_WINDOWS);
    if (entry != nullptr) entry->checkMark = startsWithWindows;
    return stored;
}

bool nextColourScheme(HWND window) {
    // At the last scheme the step goes past the table, which showSettings turns into 0.
    if (app.settings.colourScheme < kColourSchemes) ++app.settings.colourScheme;
    const bool stored = applySettings();
    InvalidateRect(window, nullptr, FALSE);
    UpdateWindow(window);
    return stored;
}
