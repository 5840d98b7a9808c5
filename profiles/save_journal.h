// Makes saving the store all-or-nothing. The registry cannot change many values at
// once, and a save that renames a profile moves lines between "name_N" values: a
// program ended in the middle would leave a mix of old and new lines, and a profile
// could be in neither. So before a save touches a "name_N", it copies them all to
// "backup_N" and sets "saving"; only when every "name_N" is final does it remove
// the mark and the copies. A start that finds the mark puts the copies back.
#pragma once

// Copies every "name_N" to "backup_N" and sets the mark. False when the copy could
// not be made: the caller then leaves the profiles as they are.
bool beginProfileSave();

// Removes the mark, then the copies.
void endProfileSave();

// When the last save was cut short: the "name_N" values as they were before it,
// from the copies; the mark and the copies removed. Nothing otherwise.
void recoverInterruptedSave();
