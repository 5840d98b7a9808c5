// The registry form of the profile store, in HKEY_CURRENT_USER\Software\Ostrel:
// one value "name_N" per profile.
#pragma once

#include "core/profile.h"

// The series of the profile values: "name_1", "name_2", ...
constexpr char kProfileSeries[] = "name";
// Writes the store as 'name_1' to 'name_k' in key order, then deletes the numbers
// after it up to the first missing one. A value in its way that the store does not
// hold (one loading passed over, or one added by hand) is first copied to the first
// free "kept_N". True when the store is saved; false when a write or deletion
// failed, and the save stopped there with its mark and copies in place, so that the
// next start or save puts back the profiles as they were before it.
bool saveAllProfiles();
// Adds to the store what 'name_1', 'name_2', ... hold, up to the first missing
// number. A damaged value, or a second line of a name already in the store, is
// passed over and the values after it still load. First it puts back a save that was
// cut short (recoverInterruptedSave); false when that could not finish, in which case
// the values are loaded as they stand and the next save tries the recovery again.
bool loadAllProfiles();
