// The ordered store of every profile, keyed by name in unsigned byte order, and its
// registry form: one value "name_N" per profile.
#pragma once

#include <map>
#include <string>

#include "core/profile.h"

// Unsigned byte-by-byte order; a prefix sorts first. Case-sensitive, locale-free.
struct ByteOrder {
    bool operator()(const std::string& a, const std::string& b) const;
};

using ProfileStore = std::map<std::string, Profile, ByteOrder>;

// Each takes the store it reads or changes; the program's one store and the shells of
// the same names over it are in state/app_state.h.
// Adds a copy under its name unless that name is a key already (never overwrites).
void insertProfile(ProfileStore& store, const Profile& profile);
void removeProfile(ProfileStore& store, const char* name);
// removeProfile(oldName), then insertProfile(profile).
void replaceProfile(ProfileStore& store, const char* oldName, const Profile& profile);
bool containsProfile(const ProfileStore& store, const char* name);
// The record stored under `name`, or nullptr.
Profile* findProfile(ProfileStore& store, const char* name);
// The record with the smallest key, or nullptr when the store is empty.
Profile* firstProfile(ProfileStore& store);
