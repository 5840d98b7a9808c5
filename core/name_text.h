// Characters of a name in the program's code page: where each one ends, where a
// name is cut, and which bytes are real blanks and underscores. A name's bytes are
// in the process's ANSI code page: UTF-8 wherever Windows honours the manifest, a
// single-byte page, or a double-byte one (932, 936, 949, 950, 1361) where it does not.
// A trail byte of a double-byte character can be "_" (0x5F) or "\" but never a blank
// or a control character, so only whole characters are ever looked at.
#pragma once

#include <cstddef>

constexpr unsigned kUtf8CodePage = 65001;

// A name holds at most this many characters (whole letters, whatever their bytes).
constexpr std::size_t kMaxNameCharacters = 99;

// Whether `byte` starts a two-byte character in `codePage`.
bool isLeadByte(unsigned codePage, unsigned char byte);

// The bytes of the character that starts at `text` (1 to 4), never counting past
// a NUL. An invalid or cut-off sequence counts as one byte, and so does a lead
// byte before a byte that cannot be its trail (a blank, a control character).
std::size_t characterLength(unsigned codePage, const char* text);

// The bytes of the longest start of `text` holding at most `maxCharacters` whole
// characters and at most `maxBytes` bytes.
std::size_t cutBetweenCharacters(unsigned codePage, const char* text, std::size_t maxCharacters,
                                 std::size_t maxBytes);

// A typed or pasted name made storable, in place: every control character (a tab
// or line break would end the name's field in its line) and every underscore (it
// would come back as a blank) becomes a blank, then the name is cut after
// kMaxNameCharacters characters. Bytes inside a character are never touched.
void cleanTypedName(unsigned codePage, char* name);
