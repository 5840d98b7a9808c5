// The profiles in memory: one ordered map from name to record. Nothing here touches
// the registry; profile_values.cpp writes and reads the store as a whole.
#include "profiles/profile_store.h"

#include <cstring>

#include "shell/app_state.h"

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

void insertProfile(const Profile& profile) {
    profileStore.emplace(keyOf(profile.name), profile);
}

void removeProfile(const char* name) {
    profileStore.erase(keyOf(name));
}

void replaceProfile(const char* oldName, const Profile& profile) {
    // Either argument may be the very record that is removed first.
    const std::string oldKey = keyOf(oldName);
    const Profile replacement = profile;
    profileStore.erase(oldKey);
    insertProfile(replacement);
}

bool containsProfile(const char* name) {
    return profileStore.count(keyOf(name)) != 0;
}

Profile* findProfile(const char* name) {
    auto entry = profileStore.find(keyOf(name));
    return entry == profileStore.end() ? nullptr : &entry->second;
}

Profile* firstProfile() {
    return profileStore.empty() ? nullptr : &profileStore.begin()->second;
}

std::size_t profileCount() {
    return profileStore.size();
}
