// The registry layer over HKEY_CURRENT_USER: every call opens (or creates) its key,
// does its one read, write or deletion and closes the key before it returns.
#include "registry/registry.h"

#include <windows.h>

#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

#include "base/print_format.h"

namespace {

const char kAppKey[] = "Software\\Ostrel";
const char kRunKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";

RegistryChangeGate changeGate = nullptr;

bool changeAllowed() {
    return changeGate == nullptr || changeGate();
}

// Reads and deletions open the key only if it is there: a start that stores nothing
// (a first run given up) must not leave an empty key behind.
bool openExistingKey(const char* path, REGSAM access, HKEY* key) {
    return RegOpenKeyExA(HKEY_CURRENT_USER, path, 0, access, key) == ERROR_SUCCESS;
}

bool openKey(const char* path, HKEY* key) {
    DWORD disposition = 0;
    char noClass[] = "";
    return RegCreateKeyExA(HKEY_CURRENT_USER, path, 0, noClass, REG_OPTION_NON_VOLATILE,
                           KEY_ALL_ACCESS, nullptr, key, &disposition) == ERROR_SUCCESS;
}

// The text and its NUL, as REG_SZ.
LONG setText(HKEY key, const char* valueName, const char* text) {
    if (!changeAllowed()) return ERROR_ACCESS_DENIED;
    const DWORD length = static_cast<DWORD>(std::strlen(text) + 1);
    return RegSetValueExA(key, valueName, 0, REG_SZ, reinterpret_cast<const BYTE*>(text), length);
}

// Value names are plain ASCII ("name_3", "kept_1").
std::wstring wide(const char* text) {
    std::wstring result;
    for (; *text != '\0'; ++text)
        result += static_cast<wchar_t>(static_cast<unsigned char>(*text));
    return result;
}

LONG deleteValue(HKEY key, const char* valueName) {
    if (!changeAllowed()) return ERROR_ACCESS_DENIED;
    return RegDeleteValueA(key, valueName);
}

} // namespace

void setRegistryChangeGate(RegistryChangeGate gate) {
    changeGate = gate;
}

namespace {

// One read of an open key, as queryAppValue tells it.
AppValueRead queryValue(HKEY key, const char* valueName, char* buffer, uint32_t* size,
                        uint32_t* type) {
    DWORD length = *size;
    DWORD valueType = REG_NONE;
    const LONG status = RegQueryValueExA(key, valueName, nullptr, &valueType,
                                         reinterpret_cast<BYTE*>(buffer), &length);
    if (type != nullptr) *type = valueType;
    switch (status) {
    case ERROR_SUCCESS: *size = length; return AppValueRead::ok;
    case ERROR_FILE_NOT_FOUND: return AppValueRead::missing;
    case ERROR_MORE_DATA: return AppValueRead::tooLarge;
    default: return AppValueRead::unreadable;
    }
}

} // namespace

AppValueRead queryAppValue(const char* valueName, char* buffer, uint32_t* size, uint32_t* type) {
    HKEY key;
    if (!openExistingKey(kAppKey, KEY_QUERY_VALUE, &key)) return AppValueRead::missing;
    const AppValueRead read = queryValue(key, valueName, buffer, size, type);
    RegCloseKey(key);
    return read;
}

AppKeyReader::AppKeyReader() : key_(nullptr) {
    HKEY key;
    if (openExistingKey(kAppKey, KEY_QUERY_VALUE, &key)) key_ = key;
}

AppKeyReader::~AppKeyReader() {
    if (key_ != nullptr) RegCloseKey(static_cast<HKEY>(key_));
}

AppValueRead AppKeyReader::query(const char* valueName, char* buffer, uint32_t* size,
                                 uint32_t* type) const {
    if (key_ == nullptr) return AppValueRead::missing;
    return queryValue(static_cast<HKEY>(key_), valueName, buffer, size, type);
}

bool readAppValue(const char* valueName, char* buffer, uint32_t* size) {
    return queryAppValue(valueName, buffer, size, nullptr) == AppValueRead::ok;
}

namespace {

// One call's open, act and close: writes create the key, reads and deletions open
// it only if it exists. True when the key opened and the act succeeded.
template <typename Act> bool inKey(const char* path, REGSAM access, Act act) {
    HKEY key;
    const bool opened =
        access == KEY_ALL_ACCESS ? openKey(path, &key) : openExistingKey(path, access, &key);
    if (!opened) return false;
    const LONG status = act(key);
    RegCloseKey(key);
    return status == ERROR_SUCCESS;
}

bool writeText(const char* path, const char* valueName, const char* text) {
    return inKey(path, KEY_ALL_ACCESS, [&](HKEY key) { return setText(key, valueName, text); });
}

bool deleteText(const char* path, const char* valueName) {
    return inKey(path, KEY_SET_VALUE, [&](HKEY key) { return deleteValue(key, valueName); });
}

} // namespace

bool writeAppValue(const char* valueName, const char* text) {
    return writeText(kAppKey, valueName, text);
}

bool deleteAppValue(const char* valueName) {
    return deleteText(kAppKey, valueName);
}

bool writeRunValue(const char* valueName, const wchar_t* text) {
    return inKey(kRunKey, KEY_ALL_ACCESS, [&](HKEY key) -> LONG {
        if (!changeAllowed()) return ERROR_ACCESS_DENIED;
        const DWORD bytes = static_cast<DWORD>((std::wcslen(text) + 1) * sizeof(wchar_t));
        return RegSetValueExW(key, wide(valueName).c_str(), 0, REG_SZ,
                              reinterpret_cast<const BYTE*>(text), bytes);
    });
}

bool deleteRunValue(const char* valueName) {
    return deleteText(kRunKey, valueName);
}

bool appValueExists(const char* valueName) {
    return inKey(kAppKey, KEY_QUERY_VALUE, [&](HKEY key) {
        return RegQueryValueExA(key, valueName, nullptr, nullptr, nullptr, nullptr);
    });
}

void seriesValueName(const char* prefix, int number, char* name) {
    printText(name, kValueNameSize, "%s_%d", prefix, number);
}

bool copyAppValue(const char* fromName, const char* toName) {
    HKEY key;
    if (!openKey(kAppKey, &key)) return false;
    // The wide calls move the stored text as it is; the ANSI ones would turn
    // characters outside the code page into question marks on the way.
    const std::wstring from = wide(fromName);
    const std::wstring to = wide(toName);
    std::vector<BYTE> data;
    DWORD type = REG_NONE;
    LONG status = ERROR_MORE_DATA;
    while (status == ERROR_MORE_DATA) {
        DWORD length = 0;
        status = RegQueryValueExW(key, from.c_str(), nullptr, &type, nullptr, &length);
        if (status != ERROR_SUCCESS) break;
        data.resize(length + sizeof(wchar_t)); // room should it grow in between
        length = static_cast<DWORD>(data.size());
        status = RegQueryValueExW(key, from.c_str(), nullptr, &type, data.data(), &length);
        if (status == ERROR_SUCCESS) data.resize(length);
    }
    if (status == ERROR_SUCCESS && !changeAllowed()) status = ERROR_ACCESS_DENIED;
    if (status == ERROR_SUCCESS)
        status =
            RegSetValueExW(key, to.c_str(), 0, type, data.data(), static_cast<DWORD>(data.size()));
    RegCloseKey(key);
    return status == ERROR_SUCCESS;
}
