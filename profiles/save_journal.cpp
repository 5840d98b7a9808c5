// All-or-nothing saving of the store through a copy of its values.
#include "profiles/save_journal.h"

#include <climits>

#include "profiles/profile_store.h"
#include "profiles/registry.h"

namespace {

constexpr const char* kSavingMark = "saving";
constexpr char kBackupSeries[] = "backup";

// Copies "from_1", "from_2", ... to "to_N" up to the first missing number, and
// deletes the "to_N" after them up to the first that is missing too. Returns false
// when a copy failed.
bool copySeries(const char* from, const char* to) {
    int number = 1;
    for (; number < INT_MAX; ++number) {
        char source[kValueNameSize];
        char target[kValueNameSize];
        seriesValueName(from, number, source);
        if (!appValueExists(source))
            break;
        seriesValueName(to, number, target);
        if (!copyAppValue(source, target))
            return false;
    }
    for (; number < INT_MAX; ++number) {
        char target[kValueNameSize];
        seriesValueName(to, number, target);
        if (!deleteAppValue(target))
            break;
    }
    return true;
}

// Deletes "prefix_N" from the last of the series down to the first, so that a
// program ended meanwhile leaves a series without a gap, which the next copy
// overwrites from its start.
void deleteSeries(const char* prefix) {
    int count = 0;
    for (;;) {
        char name[kValueNameSize];
        seriesValueName(prefix, count + 1, name);
        if (count == INT_MAX - 1 || !appValueExists(name))
            break;
        ++count;
    }
    for (int number = count; number >= 1; --number) {
        char name[kValueNameSize];
        seriesValueName(prefix, number, name);
        deleteAppValue(name);
    }
}

} // namespace

// See docs/design.md, save journal.
bool beginProfileSave() {
    // A mark left by an earlier cut-off save means the copies are the last whole
    // state; they stay as they are.
    if (!appValueExists(kSavingMark)) {
        if (!copySeries(kProfileSeries, kBackupSeries))
            return false;
        return writeAppValue(kSavingMark, "1");
    }
    return true;
}

void endProfileSave() {
    deleteAppValue(kSavingMark);
    deleteSeries(kBackupSeries);
}

void recoverInterruptedSave() {
    if (!appValueExists(kSavingMark))
        return;
    if (!copySeries(kBackupSeries, kProfileSeries))
        return; // the mark stays: the next start tries again
    endProfileSave();
}
