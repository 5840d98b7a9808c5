// Ostrel.exe killed in the middle of saving a profile loses nothing: every profile
// comes back under its old or its new name, and no stored line is damaged. And the
// running figure keeps real time.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "resources/resource_ids.h"
#include "tests/e2e/ostrel_process.h"
#include "tests/profiles/registry_values.h"
#include "tests/support/win_test_support.h"

namespace {

using e2e::OstrelProcess;
using namespace registry_values;
using testing_support::RegistryScope;

std::string encode(std::string name) {
    std::replace(name.begin(), name.end(), ' ', '_');
    return name;
}

void storeProfiles(const std::vector<std::string>& names) {
    int n = 0;
    for (const std::string& name : names) {
        const std::string value = "name_" + std::to_string(++n);
        putAppText(value.c_str(),
                   encode(name) +
                       " 18 5 1990 0 0 0 1 3 2005 14 5 9 1 5.000 20.000 10.000 5.000 4.000 0.400 ");
    }
    putAppText("sww", "0");
}

// Every "name_N" value of the program's key must hold a whole profile line: a name
// and 19 numbers, as the program writes them.
void expectNoDamagedLine() {
    const std::vector<std::string> valueNames = appValueNames();
    ASSERT_FALSE(valueNames.empty());
    for (const std::string& valueName : valueNames) {
        const char* name = valueName.c_str();
        if (strncmp(name, "name_", 5) != 0) continue;
        const StoredValue value = appValue(name);
        ASSERT_TRUE(value.present) << name;
        const DWORD type = value.type;
        const char* data = value.bytes.c_str(); // up to its NUL
        char coded[10000];
        int numbers[13];
        double reals[6];
        const int fields = sscanf(
            data, "%9999s %d %d %d %d %d %d %d %d %d %d %d %d %d %lf %lf %lf %lf %lf %lf", coded,
            &numbers[0], &numbers[1], &numbers[2], &numbers[3], &numbers[4], &numbers[5],
            &numbers[6], &numbers[7], &numbers[8], &numbers[9], &numbers[10], &numbers[11],
            &numbers[12], &reals[0], &reals[1], &reals[2], &reals[3], &reals[4], &reals[5]);
        EXPECT_EQ(type, static_cast<DWORD>(REG_SZ)) << name;
        EXPECT_EQ(fields, 20) << name << " = '" << data << "'";
    }
}

// The names in the running program's profile list. Wine carries CB_GETLBTEXT to
// another process in its wide form only.
std::vector<std::string> listedNames(HWND mainWindow) {
    HWND list = GetDlgItem(mainWindow, IDC_PROFILE_LIST);
    const LRESULT count = SendMessageW(list, CB_GETCOUNT, 0, 0);
    std::vector<std::string> names;
    for (LRESULT i = 0; i < count; ++i) {
        wchar_t wide[256] = L"";
        SendMessageW(list, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(wide));
        char text[256] = "";
        WideCharToMultiByte(CP_ACP, 0, wide, -1, text, sizeof text, nullptr, nullptr);
        names.push_back(text);
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST(CrashSafety, KilledWhileSavingARenameLosesNoProfile) {
    RegistryScope registry;
    std::vector<std::string> names = {"Anna",  "Bert",  "Carla", "Dieter", "Emma",
                                      "Frank", "Greta", "Hans",  "Ida",    "Jonas"};
    storeProfiles(names);
    std::mt19937 random(20261212);
    std::uniform_int_distribution<int> delayMs(0, 50);
    std::uniform_int_distribution<int> insideMs(0, 2);
    int renamed = 0;
    int killedInsideASave = 0;
    for (int round = 0; round < 100; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        OstrelProcess ostrel;
        ASSERT_TRUE(ostrel.start());
        HWND mainWindow = ostrel.waitForMainWindow();
        ASSERT_NE(mainWindow, nullptr);
        EXPECT_FALSE(IsWindowVisible(mainWindow)) << "starts hidden";
        const std::vector<std::string> listed = listedNames(mainWindow);
        // The first profile in byte order is current: it gets a name that sorts after
        // every other, so a completed save moves every stored line.
        char newName[32];
        snprintf(newName, sizeof newName, "Zz %03d", round);
        ASSERT_EQ(listed, names);

        PostMessageA(mainWindow, WM_COMMAND, MAKEWPARAM(IDM_EDIT_PROFILE, 0), 0);
        HWND dialog = ostrel.waitForWindow("Ostrel, profile...");
        ASSERT_NE(dialog, nullptr);
        SendMessageA(GetDlgItem(dialog, IDC_NAME), WM_SETTEXT, 0,
                     reinterpret_cast<LPARAM>(newName));
        PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        if (round % 2 == 0) {
            // Anywhere from the dialog's closing to after the save.
            Sleep(static_cast<DWORD>(delayMs(random)));
        } else {
            // Within a save, however slow the machine makes what comes before it: the
            // kill follows the mark by 0 to 2 ms (a save too quick to be seen ends in
            // a kill after it).
            const DWORD start = GetTickCount();
            while (!appValue("saving").present && GetTickCount() - start < 2000) {
            }
            Sleep(static_cast<DWORD>(insideMs(random)));
        }
        ostrel.kill();
        // The mark as the kill left it: the restart below has a save to undo.
        if (appValue("saving").present) ++killedInsideASave;

        // What the next start finds: its recovery runs before the list is filled.
        OstrelProcess again;
        ASSERT_TRUE(again.start());
        HWND againWindow = again.waitForMainWindow();
        ASSERT_NE(againWindow, nullptr);
        expectNoDamagedLine();
        const std::vector<std::string> now = listedNames(againWindow);
        std::vector<std::string> withNew = names;
        withNew.front() = newName;
        std::sort(withNew.begin(), withNew.end());
        ASSERT_TRUE(now == names || now == withNew) << "profile lost or doubled in round " << round;
        if (now == withNew) {
            ++renamed;
            names = withNew;
        }
    }
    RecordProperty("renamed", renamed);
    RecordProperty("killedInsideASave", killedInsideASave);
    // Else the restarts tested no recovery.
    EXPECT_GT(killedInsideASave, 0);
}

// "+ %02dh%02dm%02ds" under "%d days": the running figure in seconds.
long long panelSeconds(HWND mainWindow) {
    const std::string days = e2e::itemTextOf(mainWindow, IDC_PANEL_DAYS);
    const std::string rest = e2e::itemTextOf(mainWindow, IDC_PANEL_DETAIL);
    int d = 0, h = 0, m = 0, s = 0;
    if (sscanf(days.c_str(), "%d", &d) != 1 || sscanf(rest.c_str(), "+ %dh%dm%ds", &h, &m, &s) != 3)
        return -1;
    return d * 86400LL + h * 3600LL + m * 60LL + s;
}

TEST(RunningFigure, AdvancesWithRealTimeOverAMinute) {
    RegistryScope registry;
    storeProfiles({"Anna"});
    OstrelProcess ostrel;
    ASSERT_TRUE(ostrel.start());
    HWND mainWindow = ostrel.waitForMainWindow();
    ASSERT_NE(mainWindow, nullptr);
    SendMessageA(mainWindow, RegisterWindowMessageA("hymytpbpii"), 0, 0);
    ASSERT_TRUE(IsWindowVisible(mainWindow));
    Sleep(1000); // a few refresh ticks
    const long long first = panelSeconds(mainWindow);
    const DWORD firstAt = GetTickCount();
    ASSERT_GT(first, 0);
    Sleep(60000);
    const long long second = panelSeconds(mainWindow);
    const DWORD elapsedMs = GetTickCount() - firstAt;
    ASSERT_GE(elapsedMs, 60000u);
    EXPECT_NEAR(static_cast<double>(second - first), 60.0, 1.0) << elapsedMs << " ms apart";
}

} // namespace
