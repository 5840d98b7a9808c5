// The two settings against the real registry: what start-up reads, what applying
// writes, the tray's check mark, the Run value and the Colors button's repaint.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <string>

#include "shell/settings_window.h"
#include "profiles/registry.h"
#include "resources/resource_ids.h"
#include "state/app_state.h"
#include "shell/tray.h"
#include "tests/profiles/registry_values.h"
#include "tests/support/win_test_support.h"

namespace {

using namespace registry_values;
using testing_support::regAdd;
using testing_support::regQuery;

const char kPath[] = "C:\\Program Files\\Ostrel\\Ostrel.exe";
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
        std::memcpy(savedPath_, programPath, sizeof savedPath_);
        std::snprintf(programPath, sizeof programPath, "%s", kPath);
    }
    void TearDown() override {
        std::memcpy(programPath, savedPath_, sizeof savedPath_);
        settings = Settings{};
        startWithWindowsCheck() = false;
    }
    testing_support::RegistryScope registry_;
    char savedPath_[kProgramPathSize];
};

TEST_F(SettingsTest, FirstStartTurnsAutostartOnAndStoresBoth) {
    settings.colourScheme = 2; // left from before: loading starts from the defaults
    loadSettings();
    EXPECT_TRUE(settings.startWithWindows);
    EXPECT_TRUE(startWithWindowsCheck());
    EXPECT_EQ(runValue(), kRunCommand);
    EXPECT_EQ(stored("sww"), "1");
    EXPECT_EQ(stored("cs"), "0");
    EXPECT_TRUE(sameColours(currentColours, colourSchemeTable[0]));
    EXPECT_EQ(currentColours.color1, 0x00005Au);
}

// The longest path GetModuleFileNameA gives (259 characters) keeps both quotes.
TEST_F(SettingsTest, LongestProgramPathIsQuotedWhole) {
    const std::string path =
        "C:\\Program Files\\" + std::string(kProgramPathSize - 29, 'o') + "\\Ostrel.exe";
    ASSERT_EQ(path.size(), kProgramPathSize - 1);
    std::snprintf(programPath, sizeof programPath, "%s", path.c_str());
    loadSettings();
    EXPECT_EQ(appValue("sww").bytes, std::string("1", 2));
    EXPECT_EQ(readValue(kRunKeyPath, "Ostrel").bytes, "\"" + path + "\"" + '\0');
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
        ASSERT_TRUE(regAdd(kRegRunKey, "Ostrel", kPath)); // as written before it was quoted
        ASSERT_TRUE(regAdd(kRegAppKey, "sww", c.text));
        loadSettings();
        EXPECT_EQ(settings.startWithWindows, c.on);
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
        EXPECT_EQ(settings.colourScheme, c.scheme);
        EXPECT_TRUE(sameColours(currentColours, colourSchemeTable[c.scheme]));
        EXPECT_EQ(stored("cs"), c.writtenBack);
        EXPECT_EQ(stored("sww"), "1");
    }
}

TEST_F(SettingsTest, SettingOfAnotherTypeIsReadAsItsBytes) {
    putAppValue("cs", REG_DWORD, std::string("2\0\0\0", 4)); // reads as the text "2"
    putAppValue("sww", REG_BINARY, std::string("0", 1));     // no NUL stored
    loadSettings();
    EXPECT_EQ(settings.colourScheme, 2);
    EXPECT_FALSE(settings.startWithWindows);
    const StoredValue cs = appValue("cs");
    EXPECT_EQ(cs.type, static_cast<DWORD>(REG_SZ)); // deleted, then written as text
    EXPECT_EQ(cs.bytes, std::string("2", 2));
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

    settings.colourScheme = 1;
    applySettings();
    for (int expected : {2, 3, 0, 1}) {
        ValidateRect(window, nullptr);
        const int before = paints;
        nextColourScheme(window); // no message pumping: the repaint is synchronous
        EXPECT_EQ(paints, before + 1);
        EXPECT_EQ(settings.colourScheme, expected);
        EXPECT_EQ(stored("cs"), std::to_string(expected));
        EXPECT_TRUE(sameColours(currentColours, colourSchemeTable[expected]));
    }
    EXPECT_EQ(currentColours.color1, 0x0000B4u); // row 1: red
    DestroyWindow(window);
    UnregisterClassA(wc.lpszClassName, wc.hInstance);
}

// A refused write makes applying say so; the settings stay in force and shown.
TEST_F(SettingsTest, ApplyingSaysWhetherEveryWriteSucceeded) {
    EXPECT_TRUE(loadSettings());
    settings.startWithWindows = false;
    settings.colourScheme = 2;
    setRegistryChangeGate([] { return false; });
    EXPECT_FALSE(applySettings());
    setRegistryChangeGate(nullptr);
    EXPECT_FALSE(startWithWindowsCheck());
    EXPECT_TRUE(sameColours(currentColours, colourSchemeTable[2]));
    EXPECT_EQ(runValue(), kRunCommand); // as before
    EXPECT_EQ(stored("cs"), "0");
    EXPECT_TRUE(applySettings());
    EXPECT_EQ(runValue(), "(none)");
    EXPECT_EQ(stored("cs"), "2");
}

TEST_F(SettingsTest, TrayCommandTurnsAutostartOffAndOnAgain) {
    loadSettings();
    ASSERT_EQ(runValue(), kRunCommand);
    settings.startWithWindows = !settings.startWithWindows; // what the tray command does
    applySettings();
    EXPECT_FALSE(startWithWindowsCheck());
    EXPECT_EQ(runValue(), "(none)");
    EXPECT_EQ(stored("sww"), "0");
    settings.startWithWindows = !settings.startWithWindows;
    applySettings();
    EXPECT_TRUE(startWithWindowsCheck());
    EXPECT_EQ(runValue(), kRunCommand);
    EXPECT_EQ(stored("sww"), "1");
}

} // namespace
