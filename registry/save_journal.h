// Makes saving the store all-or-nothing. The registry cannot change many values at
// once, and a save that renames a profile moves lines between "name_N" values: a
// program ended in the middle would leave a mix of old and new lines, and a profile
// could be in neither. So before a save touches a "name_N", it copies every value it
// may change to "backup_N" and sets "saving" to the highest number it may change;
// only when every "name_N" is final does it remove the mark and the copies. A start
// that finds the mark puts the copies back.
#pragma once

// Copies "name_1" to "name_<highest>" to "backup_N" (a number without a value has no
// copy) and sets the mark. False when the copy could not be made, or when an
// earlier save is still to be undone: the caller then leaves the profiles as they
// are.
bool beginProfileSave(int highest);

// Removes the mark, then the copies. False when the mark could not be removed: the
// copies then stay with it, and the next start or save puts them back. Copies that
// outlive a removed mark are stale, and the next save replaces them.
bool endProfileSave();

// When the last save was cut short: every "name_N" it may have changed as it was
// before it, from the copies; then the mark and the copies removed. True when no
// save is left to undo; false when the copies could not all be put back, in which
// case they and the mark stay for the next attempt.
bool recoverInterruptedSave();
