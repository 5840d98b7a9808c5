// All-or-nothing saving of the store through a copy of its values.
#include "registry/save_journal.h"

#include <climits>
#include <cstdlib>

#include "core/profile_store.h"
#include "registry/profile_values.h"
#include "registry/registry.h"
#include "base/print_format.h"

namespace {

constexpr const char* kSavingMark = "saving";
constexpr char kBackupSeries[] = "backup";
constexpr uint32_t kMarkLimit = 15;

bool exists(const char* prefix, int number) {
    char name[kValueNameSize];
    seriesValueName(prefix, number, name);
    return appValueExists(name);
}

// The highest number the cut-short save may have changed: the number in the mark,
// and at least the copies that follow each other from "backup_1" (a mark that
// holds no number still covers them).
int markedHighest() {
    char text[kMarkLimit + 1];
    uint32_t size = kMarkLimit;
    long highest = 0;
    if (readAppValue(kSavingMark, text, &size)) {
        text[size] = '\0';
        highest = std::strtol(text, nullptr, 10);
    }
    highest = highest < 0 ? 0 : highest > INT_MAX - 1 ? INT_MAX - 1 : highest;
    int copies = 0;
    while (copies < INT_MAX - 1 && exists(kBackupSeries, copies + 1))
        ++copies;
    return copies > highest ? copies : static_cast<int>(highest);
}

// Deletes "backup_N" from `highest` down to 1, so that a program ended meanwhile
// leaves copies from "backup_1" on, which the next save overwrites from its start.
// A deletion that fails ends it, for the same reason, and gives false.
bool deleteCopies(int highest) {
    for (int number = highest; number >= 1; --number) {
        char name[kValueNameSize];
        seriesValueName(kBackupSeries, number, name);
        if (appValueExists(name) && !deleteAppValue(name)) return false;
    }
    return true;
}

} // namespace

// See docs/design.md, save journal.
bool beginProfileSave(int highest) {
    // A mark left by an earlier cut-off save means the copies are the last whole
    // state; they stay as they are.
    if (appValueExists(kSavingMark)) return false;
    int number = 1;
    for (; number <= highest; ++number) {
        char name[kValueNameSize];
        char copy[kValueNameSize];
        seriesValueName(kProfileSeries, number, name);
        seriesValueName(kBackupSeries, number, copy);
        if (appValueExists(name)) {
            if (!copyAppValue(name, copy)) return false;
        } else if (appValueExists(copy) && !deleteAppValue(copy)) {
            return false; // a stale copy where there is nothing to copy
        }
    }
    // Stale copies after these, left by a save that ended after removing its mark.
    // One that cannot be deleted would count as a copy of this save.
    for (; number < INT_MAX; ++number) {
        char copy[kValueNameSize];
        seriesValueName(kBackupSeries, number, copy);
        if (!appValueExists(copy)) break;
        if (!deleteAppValue(copy)) return false;
    }
    char mark[16];
    printText(mark, sizeof mark, "%d", highest);
    return writeAppValue(kSavingMark, mark);
}

bool endProfileSave() {
    const int highest = markedHighest();
    // While the mark stands, the copies are what the next start puts back: without
    // them it would delete every value up to the mark.
    if (!deleteAppValue(kSavingMark)) return false;
    // Once the mark is gone the save is done: copies that could not be deleted are
    // stale, and the next save replaces them.
    deleteCopies(highest);
    return true;
}

bool recoverInterruptedSave() {
    if (!appValueExists(kSavingMark)) return true;
    const int highest = markedHighest();
    for (int number = 1; number <= highest; ++number) {
        char name[kValueNameSize];
        char copy[kValueNameSize];
        seriesValueName(kProfileSeries, number, name);
        seriesValueName(kBackupSeries, number, copy);
        if (appValueExists(copy)) {
            if (!copyAppValue(copy, name))
                return false; // the mark stays: the copies are tried again
        } else if (appValueExists(name) && !deleteAppValue(name)) {
            return false; // a value the save added, which cannot be taken away
        }
    }
    return endProfileSave();
}
