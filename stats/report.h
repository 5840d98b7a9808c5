// The figures in the window, the user's currency, and the clipboard report.
#pragma once

#include <cstddef>

#include <windows.h>

constexpr std::size_t kCurrencyInputSize = 1000;
constexpr std::size_t kCurrencySymbolSize = 10; // with the NUL

// Rewrites `text` (a plain number with a decimal point) in the user's currency
// format; `capacity` bytes are available.
char* formatCurrency(char* text, std::size_t capacity);
// The user's currency symbol, at most 9 characters and the NUL.
char* getCurrencySymbol(char* buffer);

// printf-style into a 1,024-byte buffer, set as the text of one dialog item.
void setItemText(HWND window, int id, const char* format, ...);

// Rewrites the ten figure statics (only while the window is shown and no profile
// dialog is open).
void refreshFigures(HWND window);

// The four-line summary of scenario 1 of the current profile's mode.
void composeReport(char* output, std::size_t size);
bool copyToClipboard(HWND window, const char* text);
