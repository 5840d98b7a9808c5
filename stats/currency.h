// Money in the user's own currency format, and the currency symbol for labels.
#pragma once

#include <cstddef>

constexpr std::size_t kCurrencyInputSize = 1000;
constexpr std::size_t kCurrencySymbolSize = 10; // with the NUL
// The room formatCurrency is given in a money text, of the window and of the report.
constexpr std::size_t kCurrencyCapacity = kCurrencyInputSize - 1; // 999

// Rewrites `text` (a plain number with a decimal point) in the user's currency
// format; `capacity` bytes are available. When the locale cannot format it (not a
// number, or too long for `capacity`) the plain number stays, cut to `capacity`.
char* formatCurrency(char* text, std::size_t capacity);
// The user's currency symbol, at most 9 bytes and the NUL, into a buffer of
// kCurrencySymbolSize. A longer symbol is replaced by the three-letter ISO code
// ("EUR"), and by an empty text when there is none.
char* getCurrencySymbol(char* buffer);
