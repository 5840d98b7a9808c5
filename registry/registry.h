// The registry layer: single values of the program's key and of the Run key, each
// call opening its key and closing it again before it returns; and a reader that
// holds the program's key open for a series of reads.
#pragma once

#include <cstddef>
#include <cstdint>

// Tests only: asked before every write and deletion of a value (of the program's key
// and of the Run key); a false answer makes that change fail as a refused registry
// call does, with nothing changed. nullptr, the default, lets every change through.
using RegistryChangeGate = bool (*)();
void setRegistryChangeGate(RegistryChangeGate gate);

// HKEY_CURRENT_USER\Software\Ostrel
// Each gives true only when the key opened and the read, write or deletion succeeded.
bool readAppValue(const char* valueName, char* buffer, uint32_t* size);
bool writeAppValue(const char* valueName, const char* text);
bool deleteAppValue(const char* valueName);

// HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Run
// The text is UTF-16, stored as it is (a path with letters of any script).
bool writeRunValue(const char* valueName, const wchar_t* text);
bool deleteRunValue(const char* valueName);

// What reading one value of the program's key found.
enum class AppValueRead {
    ok,         // the data is in the buffer
    missing,    // no such value, or the key could not be opened
    tooLarge,   // larger than the caller's limit
    unreadable, // there, but the query failed otherwise
};

// readAppValue that tells why a read failed and gives the value's type (REG_SZ, ...).
AppValueRead queryAppValue(const char* valueName, char* buffer, uint32_t* size, uint32_t* type);

// The program's key opened once for a series of reads (loading the profiles): one
// open and one close in place of one each per value, every one a round trip to the
// registry. Each read gives what queryAppValue gives; when the key did not open,
// every value is missing, as queryAppValue finds it then.
class AppKeyReader {
  public:
    AppKeyReader();
    ~AppKeyReader();
    AppKeyReader(const AppKeyReader&) = delete;
    AppKeyReader& operator=(const AppKeyReader&) = delete;
    AppValueRead query(const char* valueName, char* buffer, uint32_t* size, uint32_t* type) const;

  private:
    void* key_; // the HKEY, nullptr when the key did not open
};

bool appValueExists(const char* valueName);

// A value of a numbered series, "name_3", "backup_2", "kept_1": the prefix, an
// underscore and the number, into a buffer of kValueNameSize.
constexpr std::size_t kValueNameSize = 32;
void seriesValueName(const char* prefix, int number, char* name);

// Copies one value of the program's key to another name, byte for byte, whatever its
// type and size. True only when the copy was written.
bool copyAppValue(const char* fromName, const char* toName);
