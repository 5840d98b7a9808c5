// The figures in the window, the user's currency, and the clipboard report.
#pragma once

#include <cstddef>

#include <windows.h>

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

// printf-style into a 1,024-byte buffer, set as the text of one dialog item.
void setItemText(HWND window, int id, const char* format, ...);

// Rewrites the ten figure statics (only while the window is shown and no profile
// dialog is open).
void refreshFigures(HWND window);

// The four-line summary of scenario 1 of the current profile's mode.
void composeReport(char* output, std::size_t size);
bool copyToClipboard(HWND window, const char* text);
