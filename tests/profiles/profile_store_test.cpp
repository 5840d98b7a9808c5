// The store in memory: byte order of the names, insertion that never overwrites,
// replacement in place and under a new name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "profiles/profile_store.h"
#include "shell/app_state.h"

namespace {

const SYSTEMTIME kNow{2026, 6, 1, 15, 12, 0, 0, 0};

Profile named(const char* name, double price = 5.0) {
    Profile p;
    resetToDefaultsAt(p, kNow);
    std::snprintf(p.name, sizeof p.name, "%s", name);
    p.packPrice = price;
    return p;
}

std::vector<std::string> keys() {
    std::vector<std::string> result;
    for (const auto& entry : profileStore) {
        EXPECT_EQ(entry.first, entry.second.name); // every key is its record's name
        result.push_back(entry.first);
    }
    return result;
}

class ProfileStoreTest : public ::testing::Test {
  protected:
    void SetUp() override { profileStore.clear(); }
    void TearDown() override { profileStore.clear(); }
};

TEST_F(ProfileStoreTest, NamesSortByUnsignedBytes) {
    for (const char* name :
         {"alpha", "Zed", "Alpha", "_x", "\xE9t\xE9", "a b", "ab", "a", "9", " lead", ""})
        insertProfile(named(name));
    const std::vector<std::string> expected = {"",  " lead", "9",  "Alpha", "Zed",      "_x",
                                               "a", "a b",   "ab", "alpha", "\xE9t\xE9"};
    EXPECT_EQ(keys(), expected);
    ASSERT_NE(firstProfile(), nullptr);
    EXPECT_STREQ(firstProfile()->name, "");
    EXPECT_EQ(profileCount(), expected.size());
}

TEST_F(ProfileStoreTest, InsertionNeverOverwrites) {
    insertProfile(named("Ann", 4.0));
    insertProfile(named("Ann", 9.0));
    EXPECT_EQ(profileCount(), 1u);
    ASSERT_NE(findProfile("Ann"), nullptr);
    EXPECT_EQ(findProfile("Ann")->packPrice, 4.0);
}

TEST_F(ProfileStoreTest, FindGivesTheRecordInPlace) {
    insertProfile(named("Ann"));
    EXPECT_TRUE(containsProfile("Ann"));
    EXPECT_FALSE(containsProfile("ann"));
    EXPECT_EQ(findProfile("Bob"), nullptr);
    findProfile("Ann")->packPrice = 7.25;
    EXPECT_EQ(findProfile("Ann")->packPrice, 7.25);
}

TEST_F(ProfileStoreTest, ReplaceWithTheSameNameReplacesInPlace) {
    insertProfile(named("Ann", 1.0));
    insertProfile(named("Bob", 2.0));
    replaceProfile("Bob", named("Bob", 3.0));
    EXPECT_EQ(keys(), (std::vector<std::string>{"Ann", "Bob"}));
    EXPECT_EQ(findProfile("Bob")->packPrice, 3.0);
}

TEST_F(ProfileStoreTest, ReplaceWithANewNameMovesTheEntry) {
    insertProfile(named("Ann", 1.0));
    insertProfile(named("Bob", 2.0));
    replaceProfile("Ann", named("Cid", 3.0));
    EXPECT_EQ(keys(), (std::vector<std::string>{"Bob", "Cid"}));
    EXPECT_EQ(findProfile("Cid")->packPrice, 3.0);
    // The placeholder of a new profile, empty name, replaced by the saved record.
    insertProfile(named(""));
    replaceProfile("", named("Abe", 4.0));
    EXPECT_EQ(keys(), (std::vector<std::string>{"Abe", "Bob", "Cid"}));
}

TEST_F(ProfileStoreTest, ReplaceWithTheStoredRecordItselfKeepsIt) {
    insertProfile(named("Ann", 6.0));
    Profile* stored = findProfile("Ann");
    replaceProfile(stored->name, *stored); // both arguments point into the removed entry
    ASSERT_NE(findProfile("Ann"), nullptr);
    EXPECT_EQ(findProfile("Ann")->packPrice, 6.0);
}

TEST_F(ProfileStoreTest, RemovingAMissingNameChangesNothing) {
    insertProfile(named("Ann"));
    removeProfile("Bob");
    EXPECT_EQ(profileCount(), 1u);
    removeProfile("Ann");
    EXPECT_EQ(profileCount(), 0u);
    EXPECT_EQ(firstProfile(), nullptr);
}

} // namespace
