// The two settings in the registry: "sww" and "cs" in the program's key, and the
// "Ostrel" value of the Run key while the program starts with Windows. Values in and
// out: the settings in force, the tray's check mark and the colours are set by their
// window part (desktop/settings_window.h).
#pragma once

#include "core/settings_values.h"

// The stored settings, each missing or unreadable one at its default (start with
// Windows, scheme 0, the Windows display language); the scheme made valid. Writes
// nothing.
Settings readStoredSettings();
// Writes the Run value (or deletes it), "sww" and "cs" (the language is written only
// when the menu changes it: storeLanguageChoice). The Run value names
// `path` (UTF-16), the program's, in double quotes, and is left alone while that path is
// empty (no true path). True only when every write succeeded. `startsWithWindows`
// says whether the Run value now starts this program: what the tray's check mark
// shows, whatever was asked.
bool storeSettings(const Settings& stored, const wchar_t* path, bool* startsWithWindows);

// Whether the notification that shows a new user the tray icon has been shown
// ("hint" is "1"); and storing that it has. True when the value was written.
bool trayHintShown();
bool storeTrayHintShown();

// The language the user chose from the menu ("language", a tag such as "de" or
// "pt-BR"; "" for the Windows display language): into `tag` (`size` bytes with the
// NUL), "" when the value is missing, not text or longer than the buffer holds.
void readLanguageChoice(char* tag, unsigned size);
// True when the value was written.
bool storeLanguageChoice(const char* tag);
