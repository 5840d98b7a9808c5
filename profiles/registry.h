// The registry layer: single values of the program's key and of the Run key, each
// call opening its key and closing it again before it returns.
#pragma once

#include <cstdint>

// HKEY_CURRENT_USER\Software\Ostrel
bool readAppValue(const char* valueName, char* buffer, uint32_t* size);
void writeAppValue(const char* valueName, const char* text);
bool deleteAppValue(const char* valueName);

// HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Run
bool writeRunValue(const char* valueName, const char* text);
void deleteRunValue(const char* valueName);
