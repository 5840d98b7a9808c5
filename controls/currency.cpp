// Money in the user's own currency format, and the currency symbol for labels.
//
// Locale texts are read as UTF-16 and converted to the program's code page here:
// the ANSI locale calls convert with the code page of the user's locale, which is
// not the program's when the regional format belongs to another country ("Kč" of a
// Czech format would come back in 1250 and be shown in 1252 as "Kè").
#include "controls/currency.h"

#include <windows.h>

#include <climits>
#include <cstring>
#include <cwchar>
#include <string>

#include "core/name_text.h"
#include "base/print_format.h"

namespace {

// A locale text (LOCALE_SCURRENCY allows 13 characters with the NUL); room to spare.
constexpr int kLocaleTextSize = 64;

// `wide` in the program's code page. False when a character of it has no exact
// form there (a best-fit look-alike is never taken) or `out` is too small.
bool toProgramText(const wchar_t* wide, char* out, int outSize) {
    const bool utf8 = GetACP() == CP_UTF8; // every character has its form
    BOOL usedDefault = FALSE;
    const int converted = WideCharToMultiByte(CP_ACP, utf8 ? 0 : WC_NO_BEST_FIT_CHARS, wide, -1,
                                              out, outSize, nullptr, utf8 ? nullptr : &usedDefault);
    return converted > 0 && !usedDefault;
}

bool userLocaleText(LCTYPE type, std::wstring& text) {
    wchar_t wide[kLocaleTextSize];
    if (GetLocaleInfoW(LOCALE_USER_DEFAULT, type, wide, kLocaleTextSize) == 0) return false;
    text = wide;
    return true;
}

void replaceAll(std::wstring& text, const std::wstring& from, const std::wstring& to) {
    if (from.empty()) return;
    for (std::size_t at = text.find(from); at != std::wstring::npos;
         at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

} // namespace

bool readLocaleText(unsigned long type, char* text, int size) {
    std::wstring wide;
    return size > 0 && userLocaleText(type, wide) && toProgramText(wide.c_str(), text, size);
}

char* formatCurrency(char* text, std::size_t capacity) {
    if (capacity == 0) return text;
    char number[kCurrencyInputSize];
    printText(number, sizeof number, "%s", text);
    const std::wstring wideNumber(number, number + std::strlen(number)); // digits, sign, point
    wchar_t formatted[kCurrencyInputSize];
    const int outputSize = capacity > INT_MAX ? INT_MAX : static_cast<int>(capacity);
    // No format structure: the user's symbol, grouping, decimals and negative form.
    bool done = GetCurrencyFormatW(LOCALE_USER_DEFAULT, 0, wideNumber.c_str(), nullptr, formatted,
                                   kCurrencyInputSize) != 0;
    if (done && !toProgramText(formatted, text, outputSize)) {
        // A symbol the code page lacks is shown as the ISO code ("CZK"), a grouping
        // blank it lacks (U+00A0, U+202F) as a plain blank: never a look-alike.
        std::wstring shown = formatted;
        std::wstring symbol, code;
        if (userLocaleText(LOCALE_SCURRENCY, symbol) && userLocaleText(LOCALE_SINTLSYMBOL, code) &&
            !toProgramText(symbol.c_str(), text, outputSize))
            replaceAll(shown, symbol, code);
        replaceAll(shown, L"\u00A0", L" ");
        replaceAll(shown, L"\u202F", L" ");
        done = toProgramText(shown.c_str(), text, outputSize);
    }
    if (!done) printText(text, capacity, "%s", number); // a failed call may leave a part behind
    return text;
}

char* getCurrencySymbol(char* buffer) {
    if (readLocaleText(LOCALE_SCURRENCY, buffer, static_cast<int>(kCurrencySymbolSize)) &&
        buffer[cutBetweenCharacters(GetACP(), buffer, kCurrencySymbolLetters,
                                    kCurrencySymbolSize)] == '\0')
        return buffer;
    // A symbol the code page cannot show, or one too long for the label: the
    // three-letter ISO code names the same currency and always fits.
    char code[kLocaleTextSize];
    if (readLocaleText(LOCALE_SINTLSYMBOL, code, kLocaleTextSize) &&
        std::strlen(code) < kCurrencySymbolSize) {
        std::memcpy(buffer, code, std::strlen(code) + 1);
        return buffer;
    }
    buffer[0] = '\0';
    return buffer;
}
