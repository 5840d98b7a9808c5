// Loading, applying and storing the two settings: "sww" and "cs" in the program's
// key, and the "Ostrel" value of the Run key while the program starts with Windows.
#include "profiles/settings.h"

#include <cstdio>
#include <string>

#include "profiles/registry.h"
#include "resources/resource_ids.h"
#include "shell/app_state.h"
#include "shell/tray.h"

namespace {

// Eight characters and the NUL: a longer stored text fails to read.
constexpr uint32_t kSettingLimit = 9;
constexpr std::size_t kSettingBufferSize = kSettingLimit + 1; // room to terminate

const char kRunValueName[] = "Ostrel";

// The text of a setting, or false when there is none that fits.
bool readSetting(const char* valueName, char* text) {
    uint32_t size = kSettingLimit;
    if (!readAppValue(valueName, text, &size)) return false;
    text[size] = '\0'; // a value stored without its NUL
    return true;
}

} // namespace

void readSettings() {
    settings.startWithWindows = true;
    settings.colourScheme = 0;
    char text[kSettingBufferSize];
    if (readSetting("sww", text)) settings.startWithWindows = startWithWindowsFromText(text);
    if (readSetting("cs", text)) settings.colourScheme = colourSchemeFromText(text);
    TrayMenuEntry* entry = trayMenuEntry(IDM_START_WITH_WINDOWS);
    if (entry != nullptr) entry->checkMark = settings.startWithWindows;
    settings.colourScheme = validColourScheme(settings.colourScheme);
    currentColours = colourSchemeTable[settings.colourScheme];
}

void loadSettings() {
    readSettings();
    applySettings();
}

void applySettings() {
    TrayMenuEntry* entry = trayMenuEntry(IDM_START_WITH_WINDOWS);
    if (entry != nullptr) entry->checkMark = settings.startWithWindows;
    if (settings.startWithWindows) {
        // In double quotes: Windows reads the value as a command line, and an unquoted
        // "C:\Program Files\Ostrel\Ostrel.exe" would start "C:\Program.exe" first.
        // Without a true path (see enterProgramFolder) a value would name no file.
        if (programPath[0] != '\0')
            writeRunValue(kRunValueName, ("\"" + std::string(programPath) + "\"").c_str());
    } else {
        deleteRunValue(kRunValueName);
    }
    settings.colourScheme = validColourScheme(settings.colourScheme);
    currentColours = colourSchemeTable[settings.colourScheme];
    saveSettings();
}

void saveSettings() {
    deleteAppValue("sww");
    writeAppValue("sww", settings.startWithWindows ? "1" : "0");
    char text[kSettingBufferSize];
    std::snprintf(text, sizeof text, "%d", static_cast<int>(settings.colourScheme));
    deleteAppValue("cs");
    writeAppValue("cs", text);
}

void nextColourScheme(HWND window) {
    // At the last scheme the step goes past the table, which applySettings turns into 0.
    if (settings.colourScheme < kColourSchemes) ++settings.colourScheme;
    applySettings();
    InvalidateRect(window, nullptr, FALSE);
    UpdateWindow(window);
}
