// Reading and writing the two settings: "sww" and "cs" in the program's key, and the
// "Ostrel" value of the Run key while the program starts with Windows.
#include "profiles/settings.h"

#include <string>

#include "profiles/registry.h"
#include "stats/print_format.h"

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

// The value written as REG_SZ; the deletion first replaces a value of another type,
// and fails harmlessly when there is none.
bool replaceSetting(const char* valueName, const char* text) {
    deleteAppValue(valueName);
    return writeAppValue(valueName, text);
}

// Writes "sww" and "cs"; true only when both were written.
bool saveSettings(const Settings& stored) {
    char text[kSettingBufferSize];
    printText(text, sizeof text, "%d", static_cast<int>(stored.colourScheme));
    const bool startWritten = replaceSetting("sww", stored.startWithWindows ? "1" : "0");
    const bool schemeWritten = replaceSetting("cs", text);
    return startWritten && schemeWritten;
}

} // namespace

Settings readStoredSettings() {
    Settings stored;
    stored.startWithWindows = true;
    stored.colourScheme = 0;
    char text[kSettingBufferSize];
    if (readSetting("sww", text)) stored.startWithWindows = startWithWindowsFromText(text);
    if (readSetting("cs", text)) stored.colourScheme = colourSchemeFromText(text);
    stored.colourScheme = validColourScheme(stored.colourScheme);
    return stored;
}

bool storeSettings(const Settings& stored, const char* programPath) {
    bool written = true;
    if (stored.startWithWindows) {
        // In double quotes: Windows reads the value as a command line, and an unquoted
        // "C:\Program Files\Ostrel\Ostrel.exe" would start "C:\Program.exe" first.
        // Without a true path (see enterProgramFolder) a value would name no file.
        if (programPath[0] != '\0')
            written =
                writeRunValue(kRunValueName, ("\"" + std::string(programPath) + "\"").c_str());
    } else {
        // No value to delete is what was asked for, too.
        deleteRunValue(kRunValueName);
    }
    return saveSettings(stored) && written;
}
