// A save cut short is undone at the next start: the copies of the values it took
// before touching them are put back, whatever mix of old and new lines it left.
#include <gtest/gtest.h>

#include <windows.h>

#include <aclapi.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/profile_line.h"
#include "core/profile_store.h"
#include "registry/profile_values.h"
#include "registry/registry.h"
#include "registry/save_journal.h"
#include "state/app_state.h"
#include "tests/profiles/registry_values.h"
#include "tests/support/profile_samples.h"
#include "tests/support/win_test_support.h"

namespace {

using namespace registry_values;

using namespace profile_samples;

std::string textOf(const char* valueName) {
    const StoredValue value = appValue(valueName);
    return value.present ? std::string(value.bytes.c_str()) : std::string("<missing>");
}

class SaveJournalTest : public ::testing::Test {
  protected:
    void SetUp() override { app.profiles.clear(); }
    void TearDown() override { app.profiles.clear(); }
    testing_support::RegistryScope registry;
};

// The loaded profile `from` renamed `to` in the store, as the dialog's Save does.
void renameLoaded(const char* from, const char* to) {
    Profile renamed = *findProfile(from);
    std::snprintf(renamed.name, sizeof renamed.name, "%s", to);
    replaceProfile(from, renamed);
}

// The values a save of "Bert" and "Carla" over "Anna", "Bert" and "Carla" leaves
// when the program ends after its first two writes: Anna's line is gone from the
// series and is only in its copy. `mark` is what the save had reached.
void putCutShortSave(const char* mark) {
    putAppText("name_1", lineOf("Bert"));
    putAppText("name_2", lineOf("Carla"));
    putAppText("name_3", lineOf("Carla"));
    putAppText("backup_1", lineOf("Anna"));
    putAppText("backup_2", lineOf("Bert"));
    putAppText("backup_3", lineOf("Carla"));
    putAppText("saving", mark);
}

TEST_F(SaveJournalTest, ACutShortSaveIsUndoneAtTheNextStart) {
    putCutShortSave("1");

    loadAllProfiles();

    EXPECT_EQ(storeNames(), (std::vector<std::string>{"Anna", "Bert", "Carla"}));
    EXPECT_EQ(appValueNames(), (std::vector<std::string>{"name_1", "name_2", "name_3"}));
    EXPECT_EQ(textOf("name_1"), lineOf("Anna"));
}

// The copies hold the values byte for byte, so even a damaged one comes back.
TEST_F(SaveJournalTest, UndoingPutsBackValuesOfAnyKindAndDropsExtraLines) {
    putAppText("name_1", lineOf("Bert"));
    putAppText("name_2", lineOf("Zoe"));
    putAppText("name_3", lineOf("Zoe"));
    putAppText("backup_1", lineOf("Anna"));
    putAppValue("backup_2", REG_DWORD, std::string("\x07\0\0\0", 4));
    putAppText("saving", "3"); // the save went as far as 'name_3'

    loadAllProfiles();

    EXPECT_EQ(storeNames(), (std::vector<std::string>{"Anna"}));
    const StoredValue damaged = appValue("name_2");
    EXPECT_EQ(damaged.type, static_cast<DWORD>(REG_DWORD));
    EXPECT_EQ(damaged.bytes, std::string("\x07\0\0\0", 4));
    EXPECT_FALSE(appValue("name_3").present);
    EXPECT_FALSE(appValue("saving").present);
    EXPECT_FALSE(appValue("backup_1").present);
}

TEST_F(SaveJournalTest, AWholeSaveLeavesNeitherMarkNorCopies) {
    putAppText("name_1", lineOf("Anna"));
    putAppText("name_2", lineOf("Bert"));
    loadAllProfiles();
    renameLoaded("Anna", "Zoe");

    saveAllProfiles();

    EXPECT_EQ(appValueNames(), (std::vector<std::string>{"name_1", "name_2"}));
    EXPECT_EQ(textOf("name_1"), lineOf("Bert"));
    EXPECT_EQ(textOf("name_2"), lineOf("Zoe"));
}

// Copies left by a save that ended after removing its mark are stale: the next save
// replaces them rather than trusting them, and removes them all when it is done.
TEST_F(SaveJournalTest, StaleCopiesWithoutTheMarkAreNeitherUsedNorLeftBehind) {
    putAppText("name_1", lineOf("Anna"));
    putAppText("backup_1", lineOf("Old"));
    putAppText("backup_2", lineOf("Older"));
    loadAllProfiles();
    EXPECT_EQ(storeNames(), (std::vector<std::string>{"Anna"}));

    ASSERT_TRUE(beginProfileSave(1));
    EXPECT_EQ(textOf("backup_1"), lineOf("Anna"));
    EXPECT_FALSE(appValue("backup_2").present);
    endProfileSave();
    EXPECT_EQ(appValueNames(), (std::vector<std::string>{"name_1"}));
}

// 'name_1', 'name_2', 'name_4': a save of three profiles may change numbers 1 to 3,
// one of four numbers 1 to 4 (what 'name_4' held is copied). Undone, every number
// is as it was, and 'name_4' is still there.
TEST_F(SaveJournalTest, UndoingASaveOverAGapPutsBackExactlyWhatWasThere) {
    for (int highest : {3, 4}) {
        SCOPED_TRACE(highest);
        testing_support::clearProgramRegistry();
        putAppText("name_1", lineOf("Anna"));
        putAppText("name_2", lineOf("Bert"));
        putAppText("name_4", lineOf("Dora"));
        ASSERT_TRUE(beginProfileSave(highest));
        EXPECT_EQ(textOf("saving"), std::to_string(highest));
        putAppText("name_1", lineOf("Bert")); // the save's first lines, then the end
        putAppText("name_2", lineOf("Carl"));
        putAppText("name_3", lineOf("Dora"));
        if (highest == 4) putAppText("name_4", lineOf("Zoe"));

        app.profiles.clear();
        loadAllProfiles();

        EXPECT_EQ(storeNames(), (std::vector<std::string>{"Anna", "Bert"}));
        EXPECT_EQ(appValueNames(), (std::vector<std::string>{"name_1", "name_2", "name_4"}));
        EXPECT_EQ(textOf("name_1"), lineOf("Anna"));
        EXPECT_EQ(textOf("name_4"), lineOf("Dora"));
    }
}

// The program's key with a DACL that lets everyone read it and nobody write it, as
// long as the object lives; then the key's own DACL again.
class ReadOnlyAppKey {
  public:
    ReadOnlyAppKey() {
        HKEY key;
        EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, kAppKeyPath, 0, READ_CONTROL | WRITE_DAC, &key),
                  ERROR_SUCCESS);
        EXPECT_EQ(GetSecurityInfo(key, SE_REGISTRY_KEY, DACL_SECURITY_INFORMATION, nullptr, nullptr,
                                  &original_, nullptr, &descriptor_),
                  ERROR_SUCCESS);
        char everyone[] = "EVERYONE";
        EXPLICIT_ACCESS_A access{};
        BuildExplicitAccessWithNameA(&access, everyone, KEY_READ | WRITE_DAC, SET_ACCESS,
                                     NO_INHERITANCE);
        PACL readOnly = nullptr;
        EXPECT_EQ(SetEntriesInAclA(1, &access, nullptr, &readOnly), ERROR_SUCCESS);
        EXPECT_EQ(SetSecurityInfo(key, SE_REGISTRY_KEY,
                                  DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION,
                                  nullptr, nullptr, readOnly, nullptr),
                  ERROR_SUCCESS);
        LocalFree(readOnly);
        RegCloseKey(key);
        HKEY writable;
        EXPECT_NE(RegCreateKeyExA(HKEY_CURRENT_USER, kAppKeyPath, 0, nullptr, 0, KEY_ALL_ACCESS,
                                  nullptr, &writable, nullptr),
                  ERROR_SUCCESS)
            << "the key can still be written";
    }
    ~ReadOnlyAppKey() {
        HKEY key;
        if (RegOpenKeyExA(HKEY_CURRENT_USER, kAppKeyPath, 0, WRITE_DAC, &key) == ERROR_SUCCESS) {
            SetSecurityInfo(key, SE_REGISTRY_KEY,
                            DACL_SECURITY_INFORMATION | UNPROTECTED_DACL_SECURITY_INFORMATION,
                            nullptr, nullptr, original_, nullptr);
            RegCloseKey(key);
        }
        LocalFree(descriptor_);
    }
    ReadOnlyAppKey(const ReadOnlyAppKey&) = delete;
    ReadOnlyAppKey& operator=(const ReadOnlyAppKey&) = delete;

  private:
    PACL original_ = nullptr;
    PSECURITY_DESCRIPTOR descriptor_ = nullptr;
};

// The values of the program's key that hold this text.
std::vector<std::string> valuesHolding(const std::string& text) {
    std::vector<std::string> holders;
    for (const std::string& name : appValueNames())
        if (textOf(name.c_str()) == text) holders.push_back(name);
    return holders;
}

// The names of the "name_N" values' lines, in their order.
std::vector<std::string> storedLines() {
    std::vector<std::string> lines;
    for (const std::string& name : appValueNames())
        if (name.rfind("name_", 0) == 0) lines.push_back(textOf(name.c_str()));
    return lines;
}

// A start that cannot put the copies back (the key can be read, not written) leaves
// them and the mark, and so does a save meanwhile. The first save once the key can
// be written again puts them back before it writes: Anna, whose line was only in a
// copy, is not lost, nor is any other line.
TEST_F(SaveJournalTest, CopiesThatCouldNotBePutBackOutliveTheSavesAfterIt) {
    putCutShortSave("3");
    const std::vector<std::string> before = appValueNames();
    {
        ReadOnlyAppKey readOnly;
        loadAllProfiles();
        Profile zoe;
        resetToDefaultsAt(zoe, kQuit);
        std::snprintf(zoe.name, sizeof zoe.name, "%s", "Zoe");
        insertProfile(zoe);
        saveAllProfiles();
    }
    EXPECT_EQ(appValueNames(), before);
    EXPECT_EQ(textOf("backup_1"), lineOf("Anna"));
    EXPECT_EQ(textOf("saving"), "3");

    saveAllProfiles();

    // The store holds what the series showed while it could only be read, and Zoe.
    EXPECT_EQ(storedLines(),
              (std::vector<std::string>{lineOf("Bert"), lineOf("Carla"), lineOf("Zoe")}));
    EXPECT_FALSE(appValue("saving").present);
    EXPECT_FALSE(appValue("backup_1").present);
    // The lines put back in its way are kept aside, Anna's among them.
    ASSERT_EQ(valuesHolding(lineOf("Anna")).size(), 1u);
    EXPECT_EQ(valuesHolding(lineOf("Anna")).front().rfind("kept_", 0), 0u);
}

// Fails the registry's changes from the `failAt`-th on (or that one only), counting
// every write and deletion since it was set.
struct FailingChanges {
    static int seen;
    static int failAt;
    static bool onlyOne;
    static bool gate() {
        ++seen;
        return failAt == 0 || seen < failAt || (onlyOne && seen > failAt);
    }
    FailingChanges(int at, bool one) {
        seen = 0;
        failAt = at;
        onlyOne = one;
        setRegistryChangeGate(&gate);
    }
    ~FailingChanges() { setRegistryChangeGate(nullptr); }
    FailingChanges(const FailingChanges&) = delete;
    FailingChanges& operator=(const FailingChanges&) = delete;
};
int FailingChanges::seen = 0;
int FailingChanges::failAt = 0;
bool FailingChanges::onlyOne = false;

// Renaming Anna to Zoe over Anna, Bert and Carla moves every line. Whichever write
// or deletion of that save fails, and whether the ones after it fail too, the save
// says whether it was made, and the next start finds every profile exactly once:
// the new ones when it was made, the old ones when it was not.
TEST_F(SaveJournalTest, AFailedWriteOrDeletionAtAnyStepLosesNoProfile) {
    const auto storeOld = [] {
        testing_support::clearProgramRegistry();
        putAppText("name_1", lineOf("Anna"));
        putAppText("name_2", lineOf("Bert"));
        putAppText("name_3", lineOf("Carla"));
        app.profiles.clear();
        loadAllProfiles();
        renameLoaded("Anna", "Zoe");
    };
    const std::vector<std::string> oldLines = {lineOf("Anna"), lineOf("Bert"), lineOf("Carla")};
    const std::vector<std::string> newLines = {lineOf("Bert"), lineOf("Carla"), lineOf("Zoe")};
    int changes = 0;
    {
        storeOld();
        FailingChanges count(0, false);
        ASSERT_TRUE(saveAllProfiles());
        changes = FailingChanges::seen;
    }
    ASSERT_GE(changes, 8); // three copies, the mark, three lines, the mark, three copies
    int failedSaves = 0;
    for (bool onlyOne : {true, false}) {
        for (int k = 1; k <= changes; ++k) {
            SCOPED_TRACE("change " + std::to_string(k) + (onlyOne ? " only" : " on"));
            storeOld();
            bool saved = false;
            {
                FailingChanges failing(k, onlyOne);
                saved = saveAllProfiles();
            }
            failedSaves += saved ? 0 : 1;
            // What the next start loads, once it has put back a save cut short.
            app.profiles.clear();
            EXPECT_TRUE(loadAllProfiles());
            EXPECT_EQ(storedLines(), saved ? newLines : oldLines);
            EXPECT_EQ(storeNames(), saved ? (std::vector<std::string>{"Bert", "Carla", "Zoe"})
                                          : (std::vector<std::string>{"Anna", "Bert", "Carla"}));
            EXPECT_FALSE(appValue("saving").present);
        }
    }
    // Every change up to the removal of the mark makes the save fail.
    EXPECT_GE(failedSaves, 2 * 8);
}

// A save that failed is undone by the next save, which then stores the store.
TEST_F(SaveJournalTest, TheSaveAfterAFailedOneStoresTheProfiles) {
    putAppText("name_1", lineOf("Anna"));
    putAppText("name_2", lineOf("Bert"));
    loadAllProfiles();
    renameLoaded("Anna", "Zoe");
    {
        FailingChanges failing(5, true); // the second line, after the copies, mark, first
        EXPECT_FALSE(saveAllProfiles());
    }
    EXPECT_TRUE(appValue("saving").present);
    EXPECT_TRUE(saveAllProfiles());
    EXPECT_EQ(storedLines(), (std::vector<std::string>{lineOf("Bert"), lineOf("Zoe")}));
    EXPECT_EQ(appValueNames(), (std::vector<std::string>{"name_1", "name_2"}));
}

// A start whose recovery is refused says so and loads the values as they stand; the
// next start puts the copies back.
TEST_F(SaveJournalTest, LoadingSaysWhetherTheRecoveryFinished) {
    putAppText("name_1", lineOf("Anna"));
    putAppText("backup_1", lineOf("Bert"));
    putAppText("saving", "1");
    {
        FailingChanges failing(1, false);
        EXPECT_FALSE(loadAllProfiles());
    }
    EXPECT_EQ(storeNames(), (std::vector<std::string>{"Anna"}));
    EXPECT_TRUE(appValue("saving").present);
    app.profiles.clear();
    EXPECT_TRUE(loadAllProfiles());
    EXPECT_EQ(storeNames(), (std::vector<std::string>{"Bert"}));
    EXPECT_FALSE(appValue("saving").present);
}

// A start that finds no mark changes nothing, copies or not.
TEST_F(SaveJournalTest, WithoutTheMarkLoadingLeavesTheValuesAlone) {
    putAppText("name_1", lineOf("Anna"));
    putAppText("backup_1", lineOf("Bert"));
    loadAllProfiles();
    EXPECT_EQ(storeNames(), (std::vector<std::string>{"Anna"}));
    EXPECT_EQ(textOf("backup_1"), lineOf("Bert"));
}

} // namespace
