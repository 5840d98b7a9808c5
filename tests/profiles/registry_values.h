// What the tests of the profile values, the settings and the dialogs see in the real registry of
// the test prefix, read and written with the API directly or with Wine's `reg`.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "tests/support/win_test_support.h"

namespace registry_values {

constexpr char kAppKeyPath[] = "Software\\Ostrel";
constexpr char kRunKeyPath[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
// As `reg` names them.
const std::string kRegAppKey = "HKCU\\Software\\Ostrel";
const std::string kRegRunKey = "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Run";

struct StoredValue {
    bool present = false;
    DWORD type = REG_NONE;
    std::string bytes; // the data as stored, NUL included
};

inline StoredValue readValue(const char* keyPath, const char* name) {
    StoredValue value;
    HKEY key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, keyPath, 0, KEY_READ, &key) != ERROR_SUCCESS) return value;
    DWORD size = 0;
    if (RegQueryValueExA(key, name, nullptr, &value.type, nullptr, &size) == ERROR_SUCCESS) {
        value.bytes.resize(size);
        value.present =
            RegQueryValueExA(key, name, nullptr, &value.type,
                             reinterpret_cast<BYTE*>(&value.bytes[0]), &size) == ERROR_SUCCESS;
        value.bytes.resize(size);
    }
    RegCloseKey(key);
    return value;
}

inline StoredValue appValue(const char* name) {
    return readValue(kAppKeyPath, name);
}

inline void putAppValue(const char* name, DWORD type, const std::string& bytes) {
    HKEY key;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, kAppKeyPath, 0, nullptr, 0, KEY_ALL_ACCESS,
                              nullptr, &key, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(RegSetValueExA(key, name, 0, type, reinterpret_cast<const BYTE*>(bytes.data()),
                             static_cast<DWORD>(bytes.size())),
              ERROR_SUCCESS);
    RegCloseKey(key);
}

// A REG_SZ the way the program writes one: the text and its NUL.
inline void putAppText(const char* name, const std::string& text) {
    putAppValue(name, REG_SZ, std::string(text.c_str(), text.size() + 1));
}

// The "Ostrel" value of the Run key as `reg` shows it, or "(none)".
inline std::string runValue() {
    std::string data;
    return testing_support::regQuery(kRegRunKey, "Ostrel", &data) ? data : "(none)";
}

// The value names of the program's key, sorted.
inline std::vector<std::string> appValueNames() {
    std::vector<std::string> names;
    HKEY key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kAppKeyPath, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return names;
    for (DWORD index = 0;; ++index) {
        char name[256];
        DWORD length = sizeof name;
        if (RegEnumValueA(key, index, name, &length, nullptr, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS)
            break;
        names.push_back(name);
    }
    RegCloseKey(key);
    std::sort(names.begin(), names.end());
    return names;
}

// Every value of the program's key, by name: the data as stored, NUL included.
inline std::map<std::string, std::string> appValues() {
    std::map<std::string, std::string> values;
    for (const std::string& name : appValueNames())
        values[name] = appValue(name.c_str()).bytes;
    return values;
}

} // namespace registry_values
