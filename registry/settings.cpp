// Reading and writing the two settings: "sww" and "cs" in the program's key, and the
// "Ostrel" value of the Run key while the program starts with Windows.
#include "registry/settings.h"

#include <string>

#include "registry/registry.h"
#include "base/print_format.h"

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

// Writes "sww" and "cs" as REG_SZ; true only when both were written. Each write
// replaces data and type at once: a value of another type is never deleted first,
// which a failed write would leave lost.
bool saveSettings(const Settings& stored) {
    char text[kSettingBufferSize];
    printText(text, sizeof text, "%d", static_cast<int>(stored.colourScheme));
    const bool startWritten = writeAppValue("sww", stored.startWithWindows ? "1" : "0");
    const bool schemeWritten = writeAppValue("cs", text);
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
    readLanguageChoice(stored.language, sizeof stored.language);
    return stored;
}

bool storeSettings(const Settings& stored, const wchar_t* path, bool* startsWithWindows) {
    bool written = true;
    *startsWithWindows = false;
    if (stored.startWithWindows) {
        // In double quotes: Windows reads the value as a command line, and an unquoted
        // "C:\Program Files\Ostrel\Ostrel.exe" would start "C:\Program.exe" first.
        // Without a true path (see enterProgramFolder) a value would name no file.
        if (path[0] != L'\0') {
            written = writeRunValue(kRunValueName, (L"\"" + std::wstring(path) + L"\"").c_str());
            *startsWithWindows = written;
        }
    } else {
        // No value to delete is what was asked for, too.
        deleteRunValue(kRunValueName);
    }
    return saveSettings(stored) && written;
}

bool trayHintShown() {
    char text[kSettingBufferSize];
    return readSetting("hint", text) && text[0] == '1';
}

bool storeTrayHintShown() {
    return writeAppValue("hint", "1");
}

void readLanguageChoice(char* tag, unsigned size) {
    tag[0] = '\0';
    if (size < 2) return;
    uint32_t length = size - 1; // room to terminate
    if (!readAppValue("language", tag, &length)) {
        tag[0] = '\0';
        return;
    }
    tag[length] = '\0';
}

bool storeLanguageChoice(const char* tag) {
    return writeAppValue("language", tag);
}
