// The two settings against the real registry: what start-up reads, what applying
// writes, the tray's check mark, the Run value and the Colors button's repaint.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <cwchar>
#include <string>

#include "controls/language.h"
#include "core/languages.h"
#include "desktop/settings_window.h"
#include "registry/registry.h"
#include "resources/resource_ids.h"
#include "state/app_state.h"
#include "desktop/tray.h"
#include "tests/profiles/registry_values.h"
#include "tests/support/win_test_support.h"

namespace {

using namespace registry_values;
using testing_support::regAdd;
using testing_support::regQuery;

const wchar_t kPath[] = L"C:\\Program Files\\Ostrel\\Ostrel.exe";
// The Run value: the path in double quotes, so that the blank cannot split it.
const char kRunCommand[] = "\"C:\\Program Files\\Ostrel\\Ostrel.exe\"";
// The check mark of "Start with Windows" in the tray menu's table.
bool& startWithWindowsCheck() {
    return trayMenuEntry(IDM_START_WITH_WINDOWS)->checkMark;
}

std::string stored(const char* name) {
    std::string data;
    return regQuery(kRegAppKey, name, &data) ? data : "(none)";
}

bool sameColours(const ColourScheme& a, const ColourScheme& b) {
    return a.color1 == b.color1 && a.color2 == b.color2 && a.color3 == b.color3;
}

class SettingsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::memcpy(savedPath_, app.programPath, sizeof savedPath_);
        std::wcscpy(app.programPath, kPath);
    }
    void TearDown() override {
        std::memcpy(app.programPath, savedPath_, sizeof savedPath_);
        app.settings = Settings{};
        startWithWindowsCheck() = false;
    }
    testing_support::RegistryScope registry_;
    wchar_t savedPath_[kProgramPathSize];
};

TEST_F(SettingsTest, FirstStartTurnsAutostartOnAndStoresBoth) {
    app.settings.colourScheme = 2; // left from before: loading starts from the defaults
    loadSettings();
    EXPECT_TRUE(app.settings.startWithWindows);
    EXPECT_TRUE(startWithWindowsCheck());
    EXPECT_EQ(runValue(), kRunCommand);
    EXPECT_EQ(stored("sww"), "1");
    EXPECT_EQ(stored("cs"), "0");
    EXPECT_TRUE(sameColours(app.colours, colourSchemeTable[0]));
    EXPECT_EQ(app.colours.color1, 0x00005Au);
}

// The Run value as UTF-16, NUL included; "(none)" when there is none.
std::wstring wideRunValue() {
    HKEY key;
    std::wstring text = L"(none)";
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kRunKeyPath, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return text;
    DWORD size = 0;
    if (RegQueryValueExW(key, L"Ostrel", nullptr, nullptr, nullptr, &size) == ERROR_SUCCESS) {
        text.assign(size / sizeof(wchar_t), L'?');
        RegQueryValueExW(key, L"Ostrel", nullptr, nullptr, reinterpret_cast<BYTE*>(&text[0]),
                         &size);
    }
    RegCloseKey(key);
    return text;
}

// The path is kept and stored as UTF-16 from end to end, with no code page between:
// the longest path Windows starts a program from keeps both quotes, and letters of
// any script are stored as they are, also on a Windows whose code page lacks them
// (before 1903 the manifest's UTF-8 is ignored) and the check mark says so.
TEST_F(SettingsTest, TheRunValueHoldsTheProgramPathAsItIs) {
    const std::wstring longest =
        L"C:\\Program Files\\" + std::wstring(kProgramPathSize - 29, L'o') + L"\\Ostrel.exe";
    ASSERT_EQ(longest.size(), kProgramPathSize - 1u);
    const std::wstring paths[] = {
        longest, L"C:\\users\\\u0141ukasz\\\u03A9\u043C\u0435\u0433\u0430 \u795E\\Ostrel.exe",
        L"C:\\\U0001F6AD\\Ostrel.exe", // outside the Basic Multilingual Plane
    };
    for (const std::wstring& path : paths) {
        std::wcscpy(app.programPath, path.c_str());
        loadSettings();
        EXPECT_EQ(appValue("sww").bytes, std::string("1", 2));
        EXPECT_EQ(wideRunValue(), L"\"" + path + L"\"" + L'\0');
        EXPECT_TRUE(startWithWindowsCheck());
    }
}

// Starting with Windows is asked for, but the Run value cannot be written (no true
// path, or the registry refuses it): the check mark stays off, and choosing the
// entry tries again rather than turning the setting off.
TEST_F(SettingsTest, TheCheckMarkSaysOnlyWhatIsTrue) {
    app.programPath[0] = L'\0';
    loadSettings();
    EXPECT_TRUE(app.settings.startWithWindows);
    EXPECT_FALSE(startWithWindowsCheck());
    EXPECT_EQ(runValue(), "(none)");
    std::wcscpy(app.programPath, kPath);
    setRegistryChangeGate([] { return false; });
    EXPECT_FALSE(applySettings());
    setRegistryChangeGate(nullptr);
    EXPECT_FALSE(startWithWindowsCheck());
    EXPECT_TRUE(applySettings());
    EXPECT_TRUE(startWithWindowsCheck());
    EXPECT_EQ(runValue(), kRunCommand);
}

TEST_F(SettingsTest, StoredAutostartTexts) {
    const struct {
        const char* text;
        bool on;
    } cases[] = {{"1", true},         {"0", false},       {"true", false},
                 {"11", false},       {"", false},        {"yes", false},
                 {"11111111", false}, {"111111111", true}}; // nine characters do not read: the
                                                            // default stays
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("sww '") + c.text + "'");
        testing_support::clearProgramRegistry();
        ASSERT_TRUE(
            regAdd(kRegRunKey, "Ostrel",
                   "C:\\Program Files\\Ostrel\\Ostrel.exe")); // as written before it was quoted
        ASSERT_TRUE(regAdd(kRegAppKey, "sww", c.text));
        loadSettings();
        EXPECT_EQ(app.settings.startWithWindows, c.on);
        EXPECT_EQ(startWithWindowsCheck(), c.on);
        EXPECT_EQ(runValue(), c.on ? kRunCommand : "(none)"); // renewed, quoted
        EXPECT_EQ(stored("sww"), c.on ? "1" : "0");
    }
}

TEST_F(SettingsTest, StoredSchemeTexts) {
    const struct {
        const char* text;
        int32_t scheme;
        const char* writtenBack;
    } cases[] = {
        {"0", 0, "0"},        {"3", 3, "3"},         {"7", 0, "0"},  {"abc", 0, "0"},
        {"2x", 2, "2"},       {" 1", 1, "1"},        {"-1", 0, "0"}, {"-2147483648", 0, "0"},
        {"00000002", 2, "2"}, {"000000002", 0, "0"}, // nine characters do not read
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("cs '") + c.text + "'");
        testing_support::clearProgramRegistry();
        ASSERT_TRUE(regAdd(kRegAppKey, "cs", c.text));
        loadSettings();
        EXPECT_EQ(app.settings.colourScheme, c.scheme);
        EXPECT_TRUE(sameColours(app.colours, colourSchemeTable[c.scheme]));
        EXPECT_EQ(stored("cs"), c.writtenBack);
        EXPECT_EQ(stored("sww"), "1");
    }
}

TEST_F(SettingsTest, SettingOfAnotherTypeIsReadAsItsBytes) {
    putAppValue("cs", REG_DWORD, std::string("2\0\0\0", 4)); // reads as the text "2"
    putAppValue("sww", REG_BINARY, std::string("0", 1));     // no NUL stored
    loadSettings();
    EXPECT_EQ(app.settings.colourScheme, 2);
    EXPECT_FALSE(app.settings.startWithWindows);
    const StoredValue cs = appValue("cs");
    EXPECT_EQ(cs.type, static_cast<DWORD>(REG_SZ)); // replaced by text, type and data at once
    EXPECT_EQ(cs.bytes, std::string("2", 2));
}

// The language value as a user, an older version or damage may leave it: what it
// reads as, which language that gives on the test prefix's English Windows, and that
// loading the settings never writes it.
TEST_F(SettingsTest, StoredLanguageValues) {
    const struct {
        DWORD type;
        std::string bytes;
        const char* read;
        const char* language;
    } cases[] = {
        {REG_SZ, std::string("cs", 3), "cs", "cs"},
        {REG_SZ, std::string("pt-BR", 6), "pt-BR", "pt-BR"},
        {REG_SZ, std::string("de-AT", 6), "de-AT", "de"},
        {REG_SZ, std::string("en", 3), "en", "en"},
        {REG_SZ, std::string("xx", 3), "xx", "en"},
        {REG_SZ, std::string("", 1), "", "en"},
        {REG_SZ, std::string("ja", 2), "ja", "ja"}, // no NUL stored
        {REG_SZ, std::string(14, 'd') + '\0', "dddddddddddddd", "en"},
        {REG_SZ, std::string(15, 'd') + '\0', "", "en"}, // too long to read
        {REG_DWORD, std::string("\x05\0\0\0", 4), "\x05", "en"},
        {REG_BINARY, std::string("he\0", 3), "he", "he"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.read);
        testing_support::clearProgramRegistry();
        putAppValue("language", c.type, c.bytes);
        const StoredValue before = appValue("language");
        readSettings();
        EXPECT_STREQ(app.settings.language, c.read);
        EXPECT_STREQ(languages[languageFor(app.settings.language)].tag, c.language);
        EXPECT_EQ(appValue("language").bytes, before.bytes);
    }
    testing_support::clearProgramRegistry();
    readSettings();
    EXPECT_STREQ(app.settings.language, "");
}

// Whichever single change the registry refuses, each setting is stored either as it
// was or as it is now, never missing: a write is never preceded by a deletion.
TEST_F(SettingsTest, ARefusedWriteLeavesTheStoredSettingAsItWas) {
    static int change;
    static int refused;
    for (refused = 1; refused <= 4; ++refused) {
        SCOPED_TRACE(refused);
        putAppValue("sww", REG_SZ, std::string("0", 2));
        putAppValue("cs", REG_SZ, std::string("3", 2));
        app.settings.startWithWindows = true;
        app.settings.colourScheme = 1;
        change = 0;
        setRegistryChangeGate([] { return ++change != refused; });
        applySettings();
        setRegistryChangeGate(nullptr);
        EXPECT_TRUE(stored("sww") == "0" || stored("sww") == "1") << stored("sww");
        EXPECT_TRUE(stored("cs") == "3" || stored("cs") == "1") << stored("cs");
    }
}

// A visible window that counts its WM_PAINT messages.
int paints = 0;

LRESULT CALLBACK PaintCountingProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_PAINT) {
        ++paints;
        PAINTSTRUCT ps;
        BeginPaint(window, &ps);
        EndPaint(window, &ps);
        return 0;
    }
    return DefWindowProcA(window, msg, wParam, lParam);
}

TEST_F(SettingsTest, ColorsButtonCyclesStoresAndRepaintsAtOnce) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = PaintCountingProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "OstrelSettingsTestWindow";
    RegisterClassA(&wc);
    HWND window = CreateWindowA(wc.lpszClassName, "", WS_POPUP | WS_VISIBLE, 10, 10, 100, 100,
                                nullptr, nullptr, wc.hInstance, nullptr);
    ASSERT_NE(window, nullptr);
    testing_support::pumpPending();

    app.settings.colourScheme = 1;
    applySettings();
    for (int expected : {2, 3, 0, 1}) {
        ValidateRect(window, nullptr);
        const int before = paints;
        nextColourScheme(window); // no message pumping: the repaint is synchronous
        EXPECT_EQ(paints, before + 1);
        EXPECT_EQ(app.settings.colourScheme, expected);
        EXPECT_EQ(stored("cs"), std::to_string(expected));
        EXPECT_TRUE(sameColours(app.colours, colourSchemeTable[expected]));
    }
    EXPECT_EQ(app.colours.color1, 0x0000B4u); // row 1: red
    DestroyWindow(window);
    UnregisterClassA(wc.lpszClassName, wc.hInstance);
}

// A refused write makes applying say so; the settings stay in force and shown.
TEST_F(SettingsTest, ApplyingSaysWhetherEveryWriteSucceeded) {
    EXPECT_TRUE(loadSettings());
    app.settings.startWithWindows = false;
    app.settings.colourScheme = 2;
    setRegistryChangeGate([] { return false; });
    EXPECT_FALSE(applySettings());
    setRegistryChangeGate(nullptr);
    EXPECT_FALSE(startWithWindowsCheck());
    EXPECT_TRUE(sameColours(app.colours, colourSchemeTable[2]));
    EXPECT_EQ(runValue(), kRunCommand); // as before
    EXPECT_EQ(stored("cs"), "0");
    EXPECT_TRUE(applySettings());
    EXPECT_EQ(runValue(), "(none)");
    EXPECT_EQ(stored("cs"), "2");
}

TEST_F(SettingsTest, TrayCommandTurnsAutostartOffAndOnAgain) {
    loadSettings();
    ASSERT_EQ(runValue(), kRunCommand);
    app.settings.startWithWindows = !app.settings.startWithWindows; // what the tray command does
    applySettings();
    EXPECT_FALSE(startWithWindowsCheck());
    EXPECT_EQ(runValue(), "(none)");
    EXPECT_EQ(stored("sww"), "0");
    app.settings.startWithWindows = !app.settings.startWithWindows;
    applySettings();
    EXPECT_TRUE(startWithWindowsCheck());
    EXPECT_EQ(runValue(), kRunCommand);
    EXPECT_EQ(stored("sww"), "1");
}

} // namespace
