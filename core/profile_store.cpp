// The profiles in memory: one ordered map from name to record. Nothing here touches
// the registry; profile_values.cpp writes and reads the store as a whole.
#include "core/profile_store.h"

#include <cstring>

namespace {

// A key is the name up to its NUL, and never longer than a record's name can be.
std::string keyOf(const char* name) {
    return std::string(name, strnlen(name, kProfileNameSize - 1));
}

} // namespace

bool ByteOrder::operator()(const std::string& a, const std::string& b) const {
    const std::size_t common = a.size() < b.size() ? a.size() : b.size();
    const int order = std::memcmp(a.data(), b.data(), common); // compares unsigned bytes
    return order != 0 ? order < 0 : a.size() < b.size();
}

void insertProfile(ProfileStore& store, const Profile& profile) {
    store.emplace(keyOf(profile.name), profile);
}

void removeProfile(ProfileStore& store, const char* name) {
    store.erase(keyOf(name));
}

void replaceProfile(ProfileStore& store, const char* oldName, const Profile& profile) {
    // Either argument may be the very record that is removed first.
    const std::string oldKey = keyOf(oldName);
    const Profile replacement = profile;
    store.erase(oldKey);
    insertProfile(store, replacement);
}

bool containsProfile(const ProfileStore& store, const char* name) {
    return store.count(keyOf(name)) != 0;
}

Profile* findProfile(ProfileStore& store, const char* name) {
    auto entry = store.find(keyOf(name));
    return entry == store.end() ? nullptr : &entry->second;
}

Profile* firstProfile(ProfileStore& store) {
    return store.empty() ? nullptr : &store.begin()->second;
}
