// Money in the user's own currency format, and the currency symbol for labels.
#pragma once

#include <cstddef>

constexpr std::size_t kCurrencyInputSize = 1000;
// A symbol of up to 9 characters (what the label shows), in UTF-8 at most four
// bytes each, and the NUL.
constexpr std::size_t kCurrencySymbolLetters = 9;
constexpr std::size_t kCurrencySymbolSize = kCurrencySymbolLetters * 4 + 1;
// The room formatCurrency is given in a money text, of the window and of the report.
constexpr std::size_t kCurrencyCapacity = kCurrencyInputSize - 1; // 999

// Rewrites `text` (a plain number with a decimal point) in the user's currency
// format; `capacity` bytes are available. When the locale cannot format it (not a
// number, or too long for `capacity`) the plain number stays, cut to `capacity`.
char* formatCurrency(char* text, std::size_t capacity);
// The user's currency symbol, exactly as the regional format holds it, into a
// buffer of kCurrencySymbolSize. A symbol of more than 9 characters, or one that
// the program's code page cannot show, is replaced by the three-letter ISO code
// ("CZK"), and by an empty text when there is none.
char* getCurrencySymbol(char* buffer);

// A text of the user's regional format (LOCALE_SDECIMAL, ...) exactly, in the
// program's code page, into `text` of `size` bytes. False when it cannot be read, is
// too long, or holds a character the code page lacks: never a look-alike letter.
bool readLocaleText(unsigned long type, char* text, int size);
