// The language the program speaks: the choice of it, its catalogue from the
// resources, the lookups every window makes, a dialog's texts translated in place, and
// the mirrored layout of a right-to-left language.
#pragma once

#include <windows.h>

// Windows' display languages, best first (the user's preferred UI languages), as
// tags ("de-AT"): up to `most` pointers into `buffer` (`size` bytes). Returns how many.
int windowsLanguages(char* buffer, unsigned size, const char** tags, int most);

// The language of the stored choice (`stored`, a tag or ""), else of Windows.
int languageFor(const char* stored);

// Puts language `index` in force: app.language and app.words, its catalogue read in
// place from the program's resources, and the default layout of the windows made from
// now on (mirrored for a right-to-left language). English when the index is out of
// range, the catalogue is missing or damaged, or the system's code page is not UTF-8
// (a Windows before 1903 ignores the manifest's: the program's texts pass through
// its ANSI calls, which could not carry the translations there).
void useLanguage(int index);
bool rightToLeft();

// A text to show in a control: in a right-to-left language between two right-to-left
// marks (U+200F), in `buffer`, so that it reads from the right whatever reading order
// the control gives it (a label's colon, a figure's number before its unit); else the
// text itself. Cut to fit `size`.
const char* directedText(const char* text, char* buffer, unsigned size);

// The translation of an English text of the sources, or that text.
const char* localText(const char* msgid);
const char* localTextIn(const char* context, const char* msgid);
// printf formats: the translation only when it takes the same arguments.
const char* localFormat(const char* msgid);
const char* localPluralFormat(const char* msgid, const char* msgidPlural, unsigned long n);
const char* localPlural(const char* msgid, const char* msgidPlural, unsigned long n);

// A text of a dialog whose English is ambiguous: the catalogue's context for it
// (controls/dialog_template.h).
struct ControlContext {
    int id; // 0 for the dialog's caption
    const char* context;
};

// Turns a dialog and its children to the layout of the language in force, in place:
// each child keeps its distance from the leading edge.
void mirrorDialog(HWND dialog);
