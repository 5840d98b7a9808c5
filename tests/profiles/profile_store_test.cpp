// The store in memory: byte order of the names, insertion that never overwrites,
// replacement in place and under a new name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/profile_store.h"

namespace {

// A fixed clock for resetToDefaultsAt, so every record built here differs from the others only in
// its name and price.
const SYSTEMTIME kNow{2026, 6, 1, 15, 12, 0, 0, 0};

// Builds a defaults record and then sets its name and price. snprintf cuts a name longer than the
// name buffer and always ends it with a NUL.
Profile named(const char* name, double price = 5.0) {
    Profile p;
    resetToDefaultsAt(p, kNow);
    std::snprintf(p.name, sizeof p.name, "%s", name);
    p.packPrice = price;
    return p;
}

// A store of the test's own: the store's functions take it, no global is touched.
class ProfileStoreTest : public ::testing::Test {
  protected:
    // Walks the store in its own iteration order. It checks that each key equals its record's
    // name, then returns the keys so a test can compare the order.
    std::vector<std::string> keys() const {
        std::vector<std::string> result;
        for (const auto& entry : store_) {
            EXPECT_EQ(entry.first, entry.second.name); // every key is its record's name
            result.push_back(entry.first);
        }
        return result;
    }

    ProfileStore store_;
};

// Names compare as unsigned bytes. The empty name comes first, then blank (0x20), digits,
// capitals, underscore (0x5F) and lowercase. "\xE9t\xE9" comes last, where a signed-char compare
// would put it first. A prefix sorts before its extensions, and blank sorts before 'b', which
// gives "a", "a b", "ab".
TEST_F(ProfileStoreTest, NamesSortByUnsignedBytes) {
    for (const char* name :
         {"alpha", "Zed", "Alpha", "_x", "\xE9t\xE9", "a b", "ab", "a", "9", " lead", ""})
        insertProfile(store_, named(name));
    const std::vector<std::string> expected = {"",  " lead", "9",  "Alpha", "Zed",      "_x",
                                               "a", "a b",   "ab", "alpha", "\xE9t\xE9"};
    EXPECT_EQ(keys(), expected);
    // firstProfile gives the smallest key, here the empty name.
    ASSERT_NE(firstProfile(store_), nullptr);
    EXPECT_STREQ(firstProfile(store_)->name, "");
    EXPECT_EQ(store_.size(), expected.size());
}

TEST_F(ProfileStoreTest, InsertionNeverOverwrites) {
    insertProfile(store_, named("Ann", 4.0));
    // An existing name is left alone, so the price stays 4.0, not 9.0.
    insertProfile(store_, named("Ann", 9.0));
    EXPECT_EQ(store_.size(), 1u);
    ASSERT_NE(findProfile(store_, "Ann"), nullptr);
    EXPECT_EQ(findProfile(store_, "Ann")->packPrice, 4.0);
}

TEST_F(ProfileStoreTest, FindGivesTheRecordInPlace) {
    insertProfile(store_, named("Ann"));
    EXPECT_TRUE(containsProfile(store_, "Ann"));
    // Lookup is case sensitive.
    EXPECT_FALSE(containsProfile(store_, "ann"));
    EXPECT_EQ(findProfile(store_, "Bob"), nullptr);
    // findProfile points into the store, so a write through it persists.
    findProfile(store_, "Ann")->packPrice = 7.25;
    EXPECT_EQ(findProfile(store_, "Ann")->packPrice, 7.25);
}

TEST_F(ProfileStoreTest, ReplaceWithTheSameNameReplacesInPlace) {
    insertProfile(store_, named("Ann", 1.0));
    insertProfile(store_, named("Bob", 2.0));
    // The same name keeps both the count and the order.
    replaceProfile(store_, "Bob", named("Bob", 3.0));
    EXPECT_EQ(keys(), (std::vector<std::string>{"Ann", "Bob"}));
    EXPECT_EQ(findProfile(store_, "Bob")->packPrice, 3.0);
}

TEST_F(ProfileStoreTest, ReplaceWithANewNameMovesTheEntry) {
    insertProfile(store_, named("Ann", 1.0));
    insertProfile(store_, named("Bob", 2.0));
    // The old key is removed and the record is inserted at the new name's sorted place, after Bob.
    replaceProfile(store_, "Ann", named("Cid", 3.0));
    EXPECT_EQ(keys(), (std::vector<std::string>{"Bob", "Cid"}));
    EXPECT_EQ(findProfile(store_, "Cid")->packPrice, 3.0);
    // The placeholder of a new profile, empty name, replaced by the saved record.
    insertProfile(store_, named(""));
    // The empty name, sorted first, goes, and Abe lands ahead of Bob.
    replaceProfile(store_, "", named("Abe", 4.0));
    EXPECT_EQ(keys(), (std::vector<std::string>{"Abe", "Bob", "Cid"}));
}

TEST_F(ProfileStoreTest, ReplaceWithTheStoredRecordItselfKeepsIt) {
    insertProfile(store_, named("Ann", 6.0));
    Profile* stored = findProfile(store_, "Ann");
    // The test requires that replaceProfile read its name and record before the entry they point
    // into is erased.
    replaceProfile(store_, stored->name, *stored); // both arguments point into the removed entry
    ASSERT_NE(findProfile(store_, "Ann"), nullptr);
    EXPECT_EQ(findProfile(store_, "Ann")->packPrice, 6.0);
}

TEST_F(ProfileStoreTest, RemovingAMissingNameChangesNothing) {
    insertProfile(store_, named("Ann"));
    removeProfile(store_, "Bob");
    EXPECT_EQ(store_.size(), 1u);
    removeProfile(store_, "Ann");
    EXPECT_EQ(store_.size(), 0u);
    // On an empty store, firstProfile gives nullptr.
    EXPECT_EQ(firstProfile(store_), nullptr);
}

} // namespace
