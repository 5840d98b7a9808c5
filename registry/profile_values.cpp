// The store in the registry: one REG_SZ value "name_N" per profile, N from 1 without
// gaps, 'name_1' holding the smallest name.
//
// Saving writes 'name_1' to 'name_k' first and only then deletes 'name_k+1', ...
// up to the end of the series as it stood before the save (values after a gap in
// the numbering stay as they are), inside a journal (save_journal.h) so that a
// save cut short is undone at the next start. Loading reads from 'name_1' up to the
// first missing number and passes over a value it cannot take (larger than a line
// can be, not twenty fields whatever its type, or a second line of a name already
// loaded) without losing the ones after it. Such a value is never destroyed: before
// a save overwrites or deletes a value that the store does not hold, it copies it
// to the first free "kept_N", which loading never reads, so the user can still
// recover it.
#include "registry/profile_values.h"

#include <windows.h>

#include <algorithm>
#include <climits>
#include <map>

#include "core/profile_line.h"
#include "registry/profile_reset.h"
#include "core/profile_store.h"
#include "registry/registry.h"
#include "registry/save_journal.h"
#include "state/app_state.h"

namespace {

constexpr uint32_t kLineLimit = kProfileLineSize - 1;
constexpr char kKeptSeries[] = "kept";

enum class ProfileValue { loaded, missing, damaged };

// The data of every "name_N" that the store holds, as loading read it or saving
// wrote it. Any other data a save finds in its way is kept before it goes.
std::map<int, std::string> accountedValues;

void profileValueName(int number, char* name) {
    seriesValueName(kProfileSeries, number, name);
}

// The data without the NUL (or NULs) that ends it.
std::string dataText(const char* data, uint32_t size) {
    while (size > 0 && data[size - 1] == '\0')
        --size;
    return std::string(data, size);
}

ProfileValue readProfileValue(const AppKeyReader& appKey, int number, Profile& working,
                              std::string* text) {
    char name[kValueNameSize];
    profileValueName(number, name);
    char line[kProfileLineSize];
    uint32_t size = kLineLimit;
    const AppValueRead read = appKey.query(name, line, &size, nullptr);
    if (read == AppValueRead::missing) return ProfileValue::missing;
    // Whatever the value's type: a line left as REG_EXPAND_SZ or REG_BINARY by an
    // import or another tool loads as its text; data that is no line does not parse.
    if (read != AppValueRead::ok) return ProfileValue::damaged;
    line[size] = '\0'; // a value written without its NUL
    if (text != nullptr) *text = dataText(line, size);
    // See docs/design.md, the line reads as sscanf would.
    if (profileLineLacksName(line) ||
        parseProfileLine(line, working, GetACP()) != kProfileLineFields)
        return ProfileValue::damaged;
    return ProfileValue::loaded;
}

// Copies "name_N" to the first free "kept_M" unless it is missing or its data is
// the store's own. False when a value that must be kept could not be copied.
// See docs/design.md, kept_N.
bool keepUnaccountedValue(int number) {
    char name[kValueNameSize];
    profileValueName(number, name);
    char line[kProfileLineSize];
    uint32_t size = kLineLimit;
    const AppValueRead read = queryAppValue(name, line, &size, nullptr);
    if (read == AppValueRead::missing) return true;
    if (read == AppValueRead::ok) {
        const auto accounted = accountedValues.find(number);
        if (accounted != accountedValues.end() && accounted->second == dataText(line, size))
            return true;
    }
    for (int kept = 1; kept < INT_MAX; ++kept) {
        char keptName[kValueNameSize];
        seriesValueName(kKeptSeries, kept, keptName);
        if (!appValueExists(keptName)) return copyAppValue(name, keptName);
    }
    return false;
}

// Writes the profile's line as "name_<number>". True when it was written.
bool saveProfileValue(const Profile& profile, int number) {
    char line[kProfileLineSize];
    if (!formatProfileLine(profile, line, sizeof line, GetACP())) return false;
    char name[kValueNameSize];
    profileValueName(number, name);
    if (!writeAppValue(name, line)) return false;
    accountedValues[number] = line;
    return true;
}

// saveAllProfiles without putting back what it accounts for when it stops.
bool saveStore() {
    // A save cut short before is undone first; while its copies cannot all be put
    // back they are the last whole state, and nothing is written over them.
    if (!recoverInterruptedSave()) return false;
    // The series as it stands: values after its first missing number, which loading
    // never reached, are not this save's to delete.
    int stored = 0;
    while (stored < INT_MAX - 1) {
        char name[kValueNameSize];
        profileValueName(stored + 1, name);
        if (!appValueExists(name)) break;
        ++stored;
    }
    int count = 0;
    for (const auto& entry : app.profiles)
        count += entry.second.name[0] != '\0' ? 1 : 0;
    // All or nothing: a program ended before endProfileSave() comes back with the
    // profiles as they were before this save (see docs/design.md, save journal).
    if (!beginProfileSave(std::max(stored, count))) return false;
    // Any failure from here on leaves the mark and the copies: what was written so
    // far is undone by the next start or save, never taken as the new state.
    int number = 0;
    for (const auto& entry : app.profiles) {
        // The placeholder of a profile being created has no line that could load.
        if (entry.second.name[0] == '\0') continue;
        ++number;
        // Nothing is overwritten that could not be kept.
        if (!keepUnaccountedValue(number) || !saveProfileValue(entry.second, number)) return false;
    }
    for (++number; number <= stored; ++number) {
        if (!keepUnaccountedValue(number)) return false;
        char name[kValueNameSize];
        profileValueName(number, name);
        if (!deleteAppValue(name)) return false;
        accountedValues.erase(number);
    }
    return endProfileSave();
}

} // namespace

// See docs/design.md, a failed write stops the save.
bool saveAllProfiles() {
    // A save that stops is undone by the next start or save, so the values it
    // accounts for are those from before it.
    const std::map<int, std::string> before = accountedValues;
    if (saveStore()) return true;
    accountedValues = before;
    return false;
}

bool loadAllProfiles() {
    // One working record for every value: the members a line does not carry are
    // those of this one reset.
    const bool recovered = recoverInterruptedSave();
    Profile working;
    resetToDefaults(working);
    accountedValues.clear();
    // The key opened once for the whole series (see docs/design.md, loading).
    const AppKeyReader appKey;
    for (int number = 1; number < INT_MAX; ++number) {
        std::string text;
        const ProfileValue value = readProfileValue(appKey, number, working, &text);
        if (value == ProfileValue::missing) break;
        if (value == ProfileValue::loaded && !containsProfile(working.name)) {
            insertProfile(working);
            accountedValues[number] = text;
        }
    }
    return recovered;
}
