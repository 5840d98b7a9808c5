// Money in the user's own currency format, and the currency symbol for labels.
#include "stats/currency.h"

#include <windows.h>

#include <climits>
#include <cstdio>
#include <cstring>

namespace {

// The longest symbol Windows allows is 13 bytes with the NUL; room to spare.
constexpr int kLongSymbolSize = 32;

} // namespace

char* formatCurrency(char* text, std::size_t capacity) {
    if (capacity == 0) return text;
    char number[kCurrencyInputSize];
    std::snprintf(number, sizeof number, "%s", text);
    const int outputSize = capacity > INT_MAX ? INT_MAX : static_cast<int>(capacity);
    // No format structure: the user's symbol, grouping, decimals and negative form.
    if (GetCurrencyFormatA(LOCALE_USER_DEFAULT, 0, number, nullptr, text, outputSize) == 0)
        std::snprintf(text, capacity, "%s", number); // a failed call may leave a part behind
    return text;
}

char* getCurrencySymbol(char* buffer) {
    if (GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SCURRENCY, buffer,
                       static_cast<int>(kCurrencySymbolSize)) != 0)
        return buffer;
    // A symbol of more than 9 bytes (a user's own, or one in a double-byte code
    // page): the three-letter ISO code names the same currency and always fits.
    char code[kLongSymbolSize];
    if (GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SINTLSYMBOL, code, kLongSymbolSize) != 0 &&
        std::strlen(code) < kCurrencySymbolSize) {
        std::memcpy(buffer, code, std::strlen(code) + 1);
        return buffer;
    }
    buffer[0] = '\0';
    return buffer;
}
