// The store in the real registry: what a save leaves, what loading takes, and that
// no value the store could not take is ever lost.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "core/profile_line.h"
#include "core/profile_store.h"
#include "registry/profile_values.h"
#include "state/app_state.h"
#include "tests/profiles/registry_values.h"
#include "tests/support/profile_samples.h"
#include "tests/support/value_printing.h"
#include "tests/support/win_test_support.h"

namespace {

using namespace profile_samples;
using namespace registry_values;
using testing_support::regAdd;
using testing_support::regQuery;
using testing_support::runProcess;

const char kTwoWords[] =
    "two_words 18 5 1990 0 0 0 1 3 2005 14 5 9 1 5.000 20.000 10.000 5.000 4.000 0.400 ";

std::string withNul(const std::string& text) {
    return std::string(text.c_str(), text.size() + 1);
}

using Names = std::vector<std::string>;

class ProfileValues : public ::testing::Test {
  protected:
    void SetUp() override { app.profiles.clear(); }
    void TearDown() override { app.profiles.clear(); }
    // Start-up's way: an empty store filled from the registry.
    void reload() {
        app.profiles.clear();
        loadAllProfiles();
    }
    testing_support::RegistryScope registry_;
};

TEST_F(ProfileValues, SavedStoreLoadsBackFieldForField) {
    Profile quitter = defaultsNamed("Quitter");
    quitter.smoking = 0;
    quitter.startTime = SYSTEMTIME{1975, 11, 0, 30, 6, 7, 8, 0};
    quitter.quitTime = SYSTEMTIME{2020, 2, 0, 29, 23, 59, 58, 0};
    quitter.packPrice = 12.345;
    quitter.cigarettesPerPack = 25.0;
    quitter.cigarettesPerDay = 0.5;
    insertProfile(quitter);
    insertProfile(defaultsNamed("two words"));
    insertProfile(defaultsNamed("\xC3\x85sa"));
    saveAllProfiles();
    EXPECT_EQ(appValueNames(), (Names{"name_1", "name_2", "name_3"}));

    // What the program wrote, as Wine's `reg` reads it.
    std::string data, type;
    ASSERT_TRUE(regQuery(kRegAppKey, "name_2", &data, &type));
    EXPECT_EQ(type, "REG_SZ");
    EXPECT_EQ(data, kTwoWords);
    EXPECT_EQ(appValue("name_2").bytes, std::string(kTwoWords) + '\0'); // NUL included

    reload();
    ASSERT_EQ(storeNames(), (Names{"Quitter", "two words", "\xC3\x85sa"}));
    // One working record serves every value: what the lines do not carry is that
    // one reset's (start: day of week and milliseconds 0; quit: the load's clock).
    const Profile* t = findProfile("two words");
    Profile expected = quitter;
    expected.quitTime.wDayOfWeek = t->quitTime.wDayOfWeek;
    expected.quitTime.wMilliseconds = t->quitTime.wMilliseconds;
    EXPECT_EQ(*findProfile("Quitter"), expected);
}

TEST_F(ProfileValues, NamesAreNumberedInByteOrder) {
    for (const char* name : {"Zed", "alpha", "Alpha"})
        insertProfile(defaultsNamed(name));
    saveAllProfiles();
    const char* expected[] = {"Alpha ", "Zed ", "alpha "};
    for (int n = 1; n <= 3; ++n) {
        std::string data;
        ASSERT_TRUE(regQuery(kRegAppKey, "name_" + std::to_string(n), &data));
        EXPECT_EQ(data.rfind(expected[n - 1], 0), 0u) << n << ": " << data;
    }
}

TEST_F(ProfileValues, UnderscoreReturnsAsABlankAndPricesAsThreeDecimals) {
    insertProfile(defaultsNamed("a_b", 4.9999));
    saveAllProfiles();
    std::string data;
    ASSERT_TRUE(regQuery(kRegAppKey, "name_1", &data));
    EXPECT_EQ(data, "a_b 18 5 1990 0 0 0 1 3 2005 14 5 9 1 5.000 20.000 10.000 5.000 4.000 0.400 ");
    reload();
    EXPECT_EQ(storeNames(), (Names{"a b"}));
    EXPECT_EQ(findProfile("a b")->packPrice, 5.0);
}

TEST_F(ProfileValues, ValuesAddedWithRegLoadAndThreeSavedOverFiveLeaveThree) {
    const char* names[] = {"Ann", "Bob", "Cid", "Dan", "Eve"};
    for (int n = 1; n <= 5; ++n)
        ASSERT_TRUE(regAdd(kRegAppKey, "name_" + std::to_string(n), lineOf(names[n - 1])));
    reload();
    ASSERT_EQ(storeNames(), (Names{"Ann", "Bob", "Cid", "Dan", "Eve"}));
    removeProfile("Bob");
    removeProfile("Eve");
    saveAllProfiles();
    EXPECT_EQ(appValueNames(), (Names{"name_1", "name_2", "name_3"}));
    reload();
    EXPECT_EQ(storeNames(), (Names{"Ann", "Cid", "Dan"}));
}

// 'name_1', 'name_2' and 'name_4' without 'name_3': loading stops at the gap, and a
// save deletes only up to where the series stopped before it. 'name_4' stays as it
// is unless a save needs its number, and then it is kept aside.
TEST_F(ProfileValues, GapEndsLoadingAndWhatFollowsItIsLeftAlone) {
    const struct Case {
        std::vector<const char*> added; // to the two that load
        std::vector<const char*> removed;
        Names values;
        Names nextStart;
        bool danKept;
    } cases[] = {
        {{}, {}, {"name_1", "name_2", "name_4"}, {"Ann", "Bob"}, false},
        {{}, {"Bob"}, {"name_1", "name_4"}, {"Ann"}, false},
        {{"Cid"},
         {},
         {"name_1", "name_2", "name_3", "name_4"},
         {"Ann", "Bob", "Cid", "Dan"},
         false},
        {{"Cid", "Eve"},
         {},
         {"kept_1", "name_1", "name_2", "name_3", "name_4"},
         {"Ann", "Bob", "Cid", "Eve"},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(2 + c.added.size() - c.removed.size()) + " profiles");
        testing_support::clearProgramRegistry();
        putAppText("name_1", lineOf("Ann"));
        putAppText("name_2", lineOf("Bob"));
        putAppValue("name_4", REG_EXPAND_SZ, withNul(lineOf("Dan")));
        reload();
        ASSERT_EQ(storeNames(), (Names{"Ann", "Bob"}));
        for (const char* name : c.added)
            insertProfile(defaultsNamed(name));
        for (const char* name : c.removed)
            removeProfile(name);
        saveAllProfiles();
        EXPECT_EQ(appValueNames(), c.values);
        const StoredValue dan = appValue(c.danKept ? "kept_1" : "name_4");
        EXPECT_EQ(dan.type, static_cast<DWORD>(REG_EXPAND_SZ)); // byte for byte
        EXPECT_EQ(dan.bytes, withNul(lineOf("Dan")));
        reload();
        EXPECT_EQ(storeNames(), c.nextStart);
    }
}

// Bob's line with one field put in place of another.
std::string exampleWith(int field, const std::string& text) {
    return lineWithField(lineOf("Bob"), field, text);
}

TEST_F(ProfileValues, BadValuesHaveDefinedOutcomesAndAreNeverLost) {
    const std::string bob = lineOf("Bob");
    const DWORD five = 5;
    struct Case {
        const char* what;
        DWORD type;
        std::string bytes;
        bool loads;
        // For the lines that load: what the record holds.
        bool (*check)(const Profile&);
    } cases[] = {
        {"empty text", REG_SZ, withNul(""), false, nullptr},
        {"only blanks", REG_SZ, withNul("     "), false, nullptr},
        // The format reads it one field out of place, as a profile named "18".
        {"no name", REG_SZ, withNul(bob.substr(4)), false, nullptr},
        {"19 fields", REG_SZ, withNul(bob.substr(0, bob.rfind(' ', bob.size() - 2) + 1)), false,
         nullptr},
        {"10,000 bytes", REG_SZ, withNul(bob + std::string(9999 - bob.size(), ' ')), false,
         nullptr},
        {"REG_DWORD", REG_DWORD, std::string(reinterpret_cast<const char*>(&five), 4), false,
         nullptr},
        {"REG_BINARY, 19 fields, no NUL", REG_BINARY,
         bob.substr(0, bob.rfind(' ', bob.size() - 2) + 1), false, nullptr},
        {"REG_MULTI_SZ, the line after an empty text", REG_MULTI_SZ,
         std::string("\0", 1) + withNul(bob) + '\0', false, nullptr},
        {"not numbers", REG_SZ, withNul(exampleWith(3, "nineteen-ninety")), false, nullptr},
        {"decimal comma", REG_SZ, withNul(exampleWith(14, "5,000")), false, nullptr},
        // The type of the value is not looked at: the bytes are read as a line.
        {"REG_EXPAND_SZ", REG_EXPAND_SZ, withNul(bob), true,
         [](const Profile& p) { return p.packPrice == 5.0; }},
        {"REG_BINARY holding a line and its NUL", REG_BINARY, withNul(bob), true,
         [](const Profile& p) { return p.cigarettesPerPack == 20.0; }},
        {"REG_BINARY holding a line without NUL", REG_BINARY, bob.substr(0, bob.size() - 1), true,
         [](const Profile& p) { return p.reserved3 == 0.4; }},
        {"REG_MULTI_SZ holding a line", REG_MULTI_SZ, withNul(bob) + '\0', true,
         [](const Profile& p) { return p.smoking == 1; }},
        {"21 fields", REG_SZ, withNul(bob + "99 "), true,
         [](const Profile& p) { return p.reserved3 == 0.4; }},
        {"9,999 bytes", REG_SZ, withNul(bob + std::string(9998 - bob.size(), ' ')), true,
         [](const Profile& p) { return p.cigarettesPerDay == 10.0; }},
        {"day 40", REG_SZ, withNul(exampleWith(1, "40")), true,
         [](const Profile& p) { return p.startTime.wDay == 40; }},
        {"16-bit 70000", REG_SZ, withNul(exampleWith(3, "70000")), true,
         [](const Profile& p) { return p.startTime.wYear == 4464; }},
        {"smoking 7", REG_SZ, withNul(exampleWith(13, "7")), true,
         [](const Profile& p) { return p.smoking == 1; }},
        {"pack count 0", REG_SZ, withNul(exampleWith(15, "0")), true,
         [](const Profile& p) {
             ProfileRates r{1, 1, 1, 1};
             computeRates(p, r);
             return p.cigarettesPerPack == 0.0 && r.moneyPerSecond == 0.0;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::clearProgramRegistry();
        putAppText("name_1", lineOf("Ann"));
        putAppValue("name_2", c.type, c.bytes);
        putAppText("name_3", lineOf("Cid"));
        reload();
        if (c.loads) {
            ASSERT_EQ(storeNames(), (Names{"Ann", "Bob", "Cid"}));
            EXPECT_TRUE(c.check(*findProfile("Bob")));
            saveAllProfiles();
            EXPECT_EQ(appValueNames(), (Names{"name_1", "name_2", "name_3"}));
            EXPECT_EQ(appValue("name_2").type, static_cast<DWORD>(REG_SZ)); // written anew
            continue;
        }
        // The profiles after the bad value still load.
        EXPECT_EQ(storeNames(), (Names{"Ann", "Cid"}));
        saveAllProfiles();
        EXPECT_EQ(appValueNames(), (Names{"kept_1", "name_1", "name_2"}));
        const StoredValue kept = appValue("kept_1");
        EXPECT_EQ(kept.type, c.type);
        EXPECT_EQ(kept.bytes, c.bytes);
        reload();
        EXPECT_EQ(storeNames(), (Names{"Ann", "Cid"}));
    }
}

// Lines that a .reg import or another tool left with another type, written with
// Wine's own `reg`: they load like the program's own REG_SZ lines.
TEST_F(ProfileValues, LinesAddedWithRegAsExpandableTextOrBinaryLoad) {
    std::string hex;
    for (unsigned char c : lineOf("Bob")) {
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02x", c);
        hex += pair;
    }
    std::string output;
    ASSERT_EQ(runProcess("reg add \"" + kRegAppKey + "\" /v name_1 /t REG_EXPAND_SZ /d \"" +
                             lineOf("Ann", 6.5) + "\" /f",
                         &output),
              0);
    ASSERT_EQ(runProcess("reg add \"" + kRegAppKey + "\" /v name_2 /t REG_BINARY /d " + hex + " /f",
                         &output),
              0);
    ASSERT_EQ(appValue("name_1").type, static_cast<DWORD>(REG_EXPAND_SZ));
    ASSERT_EQ(appValue("name_2").type, static_cast<DWORD>(REG_BINARY));
    EXPECT_EQ(appValue("name_2").bytes, lineOf("Bob")); // no NUL
    reload();
    ASSERT_EQ(storeNames(), (Names{"Ann", "Bob"}));
    EXPECT_EQ(findProfile("Ann")->packPrice, 6.5);
    EXPECT_EQ(findProfile("Bob")->reserved3, 0.4);
    // Saved again, they are the program's own lines and nothing is kept aside.
    saveAllProfiles();
    EXPECT_EQ(appValueNames(), (Names{"name_1", "name_2"}));
    EXPECT_EQ(appValue("name_2").bytes, lineOf("Bob") + '\0');
}

TEST_F(ProfileValues, OverlongStoredNameIsCutToNinetyNine) {
    const std::string name(150, 'N');
    putAppText("name_1", name + lineOf("x").substr(1));
    reload();
    EXPECT_EQ(storeNames(), (Names{std::string(99, 'N')}));
}

TEST_F(ProfileValues, SecondLineOfTheSameNameIsKeptAside) {
    ASSERT_TRUE(regAdd(kRegAppKey, "name_1", lineOf("a_b", 1.0)));
    ASSERT_TRUE(regAdd(kRegAppKey, "name_2", lineOf("a b", 2.0))); // the same coded name
    ASSERT_TRUE(regAdd(kRegAppKey, "name_3", lineOf("c", 3.0)));
    reload();
    ASSERT_EQ(storeNames(), (Names{"a b", "c"}));
    EXPECT_EQ(findProfile("a b")->packPrice, 1.0);
    saveAllProfiles();
    EXPECT_EQ(appValueNames(), (Names{"kept_1", "name_1", "name_2"}));
    std::string data;
    ASSERT_TRUE(regQuery(kRegAppKey, "kept_1", &data));
    EXPECT_EQ(data, lineOf("a_b", 2.0));
}

TEST_F(ProfileValues, KeptValuesAreNeverOverwritten) {
    putAppText("kept_1", "from an earlier save");
    putAppText("name_1", "damaged");
    putAppText("name_2", lineOf("Ann"));
    reload();
    saveAllProfiles();
    EXPECT_EQ(appValueNames(), (Names{"kept_1", "kept_2", "name_1"}));
    EXPECT_EQ(appValue("kept_1").bytes, withNul("from an earlier save"));
    EXPECT_EQ(appValue("kept_2").bytes, withNul("damaged"));
    // A second save finds only its own lines and keeps nothing more.
    saveAllProfiles();
    EXPECT_EQ(appValueNames(), (Names{"kept_1", "kept_2", "name_1"}));
}

TEST_F(ProfileValues, ValueChangedByHandAfterLoadingIsKept) {
    putAppText("name_1", lineOf("Ann"));
    putAppText("name_2", lineOf("Bob"));
    reload();
    removeProfile("Bob");
    putAppText("name_2", lineOf("Bea")); // edited while the program runs
    saveAllProfiles();
    EXPECT_EQ(appValueNames(), (Names{"kept_1", "name_1"}));
    EXPECT_EQ(appValue("kept_1").bytes, withNul(lineOf("Bea")));
}

TEST_F(ProfileValues, PlaceholderOfANewProfileIsNotWritten) {
    insertProfile(defaultsNamed(""));
    insertProfile(defaultsNamed("Ann"));
    saveAllProfiles();
    EXPECT_EQ(appValueNames(), (Names{"name_1"}));
}

// Runs in the profiles_de_DE test entry, under a German user locale: numbers in the
// registry keep their full stop even when the C library follows the user's locale.
TEST(GermanLocale, StoredNumbersKeepTheFullStop) {
    if (std::getenv("OSTREL_TEST_LOCALE") == nullptr)
        GTEST_SKIP() << "runs in the profiles_de_DE test entry";
    char decimal[8] = "";
    GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, decimal, sizeof decimal);
    ASSERT_STREQ(decimal, ",") << "the German user locale did not apply";
    testing_support::RegistryScope registry;
    app.profiles.clear();
    ASSERT_NE(std::setlocale(LC_ALL, ""), nullptr);
    const std::string crtDecimal = std::localeconv()->decimal_point;

    Profile p = defaultsNamed("two words");
    p.packPrice = 4.9999;
    insertProfile(p);
    saveAllProfiles();
    ASSERT_TRUE(
        regAdd(kRegAppKey, "name_2",
               "zed 18 5 1990 0 0 0 1 3 2005 14 5 9 1 4.500 20.000 10.000 5.000 4.000 0.400 "));
    app.profiles.clear();
    loadAllProfiles();
    std::setlocale(LC_ALL, "C");

    EXPECT_EQ(crtDecimal, ",");
    std::string data;
    ASSERT_TRUE(regQuery(kRegAppKey, "name_1", &data));
    EXPECT_EQ(data, kTwoWords);
    ASSERT_NE(findProfile("zed"), nullptr);
    EXPECT_EQ(findProfile("zed")->packPrice, 4.5);
    EXPECT_EQ(findProfile("two words")->packPrice, 5.0);
    app.profiles.clear();
}

} // namespace

namespace {

// Names of every script as another tool stores them: UTF-16 in the hive.
const wchar_t* const scriptNames[] = {
    L"Ma\u0142gorzata Dvo\u0159\u00E1k", // Latin with diacritics outside 1252
    L"\u0141ukasz",                      // a Polish name
    L"Lukasz",                           // differs from it only outside 1252
    L"\u03A9mega",                       // Greek
    L"\u0410\u043D\u043D\u0430",         // Cyrillic
    L"\u05D3\u05D5\u05D3",               // Hebrew
    L"\u795E \u4E0A_x",                  // Japanese, a blank and an underscore
    L"\u5F20\u4F1F",                     // Chinese
    L"Smile \U0001F600",                 // outside the Basic Multilingual Plane
};

std::wstring wideValue(const wchar_t* name) {
    HKEY key;
    std::wstring data;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Ostrel", 0, KEY_READ, &key) != ERROR_SUCCESS)
        return data;
    DWORD size = 0;
    if (RegQueryValueExW(key, name, nullptr, nullptr, nullptr, &size) == ERROR_SUCCESS) {
        data.resize(size / sizeof(wchar_t));
        RegQueryValueExW(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(&data[0]), &size);
    }
    RegCloseKey(key);
    return data;
}

void putWideValue(const std::wstring& name, const std::wstring& text) {
    HKEY key;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Ostrel", 0, nullptr, 0, KEY_ALL_ACCESS,
                              nullptr, &key, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(RegSetValueExW(key, name.c_str(), 0, REG_SZ,
                             reinterpret_cast<const BYTE*>(text.c_str()),
                             static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t))),
              ERROR_SUCCESS);
    RegCloseKey(key);
}

std::string utf8(const std::wstring& text) {
    std::string bytes(text.size() * 4 + 1, '\0');
    bytes.resize(static_cast<std::size_t>(
        WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), &bytes[0],
                            static_cast<int>(bytes.size()), nullptr, nullptr)));
    return bytes;
}

} // namespace

// The program speaks UTF-8 to Windows (its manifest), so every name comes back exactly.
TEST_F(ProfileValues, NamesOfEveryScriptStoredAsUtf16ListExactlyAndSurviveASave) {
    ASSERT_EQ(GetACP(), static_cast<UINT>(CP_UTF8));
    std::wstring lines[std::size(scriptNames)];
    std::wstring tail;
    const std::string sample = lineOf("x").substr(1);
    tail.assign(sample.begin(), sample.end());
    Names expected;
    for (std::size_t i = 0; i < std::size(scriptNames); ++i) {
        std::wstring coded = scriptNames[i];
        for (wchar_t& c : coded)
            c = c == L' ' ? L'_' : c;
        lines[i] = coded + tail;
        putWideValue(L"name_" + std::to_wstring(i + 1), lines[i]);
        std::string name = utf8(scriptNames[i]);
        std::replace(name.begin(), name.end(), '_', ' ');
        expected.push_back(name);
    }
    std::sort(expected.begin(), expected.end());
    reload();
    EXPECT_EQ(storeNames(), expected);

    // A save of another profile writes each of them back as the same UTF-16.
    insertProfile(defaultsNamed("Another"));
    saveAllProfiles();
    std::vector<std::wstring> stored;
    for (std::size_t i = 1; i <= std::size(scriptNames) + 1; ++i)
        stored.push_back(wideValue((L"name_" + std::to_wstring(i)).c_str()));
    for (const std::wstring& line : lines)
        EXPECT_NE(std::find(stored.begin(), stored.end(), line + L'\0'), stored.end())
            << utf8(line);
    reload();
    expected.push_back("Another");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(storeNames(), expected);
}
