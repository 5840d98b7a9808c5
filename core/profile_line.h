// The registry line of one profile: its name coded without blanks, then twenty
// fields separated by blanks, and its reading back. Numbers always use a full stop,
// whatever the user's regional settings.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/profile.h"

// A stored line never exceeds 9999 bytes; one more for the NUL.
constexpr std::size_t kProfileLineSize = 10000;

constexpr int kProfileLineFields = 20;

// Names are in `codePage` (see name_text.h): the coding below looks at whole
// characters only, so a trail byte 0x5F of a double-byte letter stays as it is, and
// every cut falls between characters.

// Copies `text` into `coded` (of `codedSize` bytes, always terminated, cut to fit
// between characters) with every blank written as "_". Tabs and line breaks become
// "_" too: they would end the name field early and make a line that can never load.
void encodeName(const char* text, char* coded, std::size_t codedSize,
                unsigned codePage = kUtf8CodePage);

// Copies `coded` into `text` (of `textSize` bytes, always terminated, cut to fit
// between characters) with every "_" read as a blank.
void decodeName(const char* coded, char* text, std::size_t textSize,
                unsigned codePage = kUtf8CodePage);

// The line of a profile, ending in a blank, into `line` of `lineSize` bytes; the
// name is cut after kMaxNameCharacters characters. False only when it does not fit
// (never with kProfileLineSize).
bool formatProfileLine(const Profile& profile, char* line, std::size_t lineSize,
                       unsigned codePage = kUtf8CodePage);

// A whole number as "%d" reads it: blanks skipped, a sign, then at least one digit,
// up to the first other character. Any number of digits is defined: `wrapped` is the
// number modulo 2^32 (what a 32-bit store of it keeps), `clamped` the number held
// within the int32_t range, and `zero` tells whether the number itself is 0.
struct WholeNumber {
    uint32_t wrapped = 0;
    int32_t clamped = 0;
    bool zero = true;
};
// Gives the character after the number, or nullptr (and `number` unchanged) when
// the text does not begin with one.
const char* readWholeNumber(const char* text, WholeNumber& number);

// A number as "%lf" reads it in the C locale, for the line and for what the user
// types alike: blanks skipped, a sign, then the longest start of the text that is a
// number ("4.5 EUR" is 4.5, "1e+" is 1), with a full stop as the separator whatever
// the locale; "inf", "infinity", "nan" and hexadecimal numbers ("0x1.8p1") as the C
// library reads them. Gives the character after the number, or nullptr (and
// `value` unchanged) when the text does not begin with one.
const char* readDouble(const char* text, double& value);

// Reads a line field by field as the C library's sscanf reads it with the stored
// format "%s %hd %hd %hd %hd %hd %hd %hd %hd %hd %hd %hd %hd %d %lf %lf %lf %lf %lf %lf ":
// white space may stand before every field, a number ends at the first character
// that cannot continue it (so "0.400x" is 0.400 and "5.000" where the flag goes is
// a flag of 5 and a price of .000), and text after the twentieth field is ignored.
// Gives the number of fields that converted before the first that did not; only
// when all twenty convert is `profile` changed (its name decoded, the members the
// line does not carry left as they were). Defined for every input:
// - a name field longer than 99 characters keeps its first 99 (whole characters of
//   `codePage`, so a name stored by a double-byte code page at its full length of
//   99 bytes loads whole);
// - 16-bit date and time members take the number modulo 65536 (70000 gives 4464,
//   -1 gives 65535), as a 16-bit store of the number would;
// - the smoking flag is 1 for every number but 0, so the record stays a smoker or
//   a quitter;
// - a double beyond the double range is infinite, one too small for it 0;
//   "inf", "infinity" and "nan" read as such, and hexadecimal doubles ("0x1.8p1")
//   as the C library reads them; whatever the C library's locale, the decimal
//   separator is a full stop.
int parseProfileLine(const char* line, Profile& profile, unsigned codePage = kUtf8CodePage);

// True for a line that has lost its name: its first word is a whole number and it
// holds fewer than twenty words. The format would still read twenty fields from
// it, one field out of place (the first number as the name, and "5.000" split into
// a flag of 5 and a price of .000), so the loader takes it as damaged. A name that is
// a number ("1990") still loads, since its line holds all twenty words.
bool profileLineLacksName(const char* line);
