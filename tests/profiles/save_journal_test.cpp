// A save cut short is undone at the next start: the copies of the values it took
// before touching them are put back, whatever mix of old and new lines it left.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "profiles/profile_line.h"
#include "profiles/profile_store.h"
#include "profiles/save_journal.h"
#include "tests/profiles/registry_values.h"
#include "tests/support/win_test_support.h"

namespace {

using namespace registry_values;

const SYSTEMTIME kQuit{2005, 3, 2, 1, 14, 5, 9, 0};

std::string lineOf(const char* name) {
    Profile p;
    resetToDefaultsAt(p, kQuit);
    std::snprintf(p.name, sizeof p.name, "%s", name);
    char line[kProfileLineSize];
    EXPECT_TRUE(formatProfileLine(p, line, sizeof line));
    return line;
}

std::string textOf(const char* valueName) {
    const StoredValue value = appValue(valueName);
    return value.present ? std::string(value.bytes.c_str()) : std::string("<missing>");
}

std::vector<std::string> storeNames() {
    std::vector<std::string> names;
    for (const auto& entry : profileStore)
        names.push_back(entry.first);
    return names;
}

class SaveJournalTest : public ::testing::Test {
protected:
    void SetUp() override { profileStore.clear(); }
    void TearDown() override { profileStore.clear(); }
    testing_support::RegistryScope registry;
};

// The state a rename of "Anna" to "Zoe" leaves when the program ends after its
// first two writes: Anna's line is gone from the series, Zoe's not yet in it.
TEST_F(SaveJournalTest, ACutShortSaveIsUndoneAtTheNextStart) {
    putAppText("name_1", lineOf("Bert"));
    putAppText("name_2", lineOf("Carla"));
    putAppText("name_3", lineOf("Carla"));
    putAppText("backup_1", lineOf("Anna"));
    putAppText("backup_2", lineOf("Bert"));
    putAppText("backup_3", lineOf("Carla"));
    putAppText("saving", "1");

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
    putAppText("saving", "1");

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
    Profile zoe = *findProfile("Anna");
    std::snprintf(zoe.name, sizeof zoe.name, "%s", "Zoe");
    replaceProfile("Anna", zoe);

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

    ASSERT_TRUE(beginProfileSave());
    EXPECT_EQ(textOf("backup_1"), lineOf("Anna"));
    EXPECT_FALSE(appValue("backup_2").present);
    endProfileSave();
    EXPECT_EQ(appValueNames(), (std::vector<std::string>{"name_1"}));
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
