// The registry line of a profile, written and read without a locale (the program's
// own printText and readDecimal know none): a German decimal comma must never reach
// the registry, nor stop a line loading.
#include "core/profile_line.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "base/decimal_number.h"
#include "base/print_format.h"

namespace {

// The white space of the "C" locale, which separates the fields of a line.
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

char lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

const char* skipBlanks(const char* p) {
    while (isBlank(*p))
        ++p;
    return p;
}

// Whether `p` starts with `word`, in any case.
bool startsWithWord(const char* p, const char* word) {
    for (; *word != '\0'; ++p, ++word)
        if (lower(*p) != *word) return false;
    return true;
}

// The name field: a run of non-blank bytes (no trail byte is a blank), of which the
// first 99 characters are kept.
const char* readName(const char* p, char* coded, unsigned codePage) {
    p = skipBlanks(p);
    const char* end = p;
    while (*end != '\0' && !isBlank(*end))
        ++end;
    if (end == p) return nullptr;
    const std::string field(p, end);
    const std::size_t kept =
        cutBetweenCharacters(codePage, field.c_str(), kMaxNameCharacters, kProfileNameSize - 1);
    std::memcpy(coded, field.data(), kept);
    coded[kept] = '\0';
    return end;
}

// Copies `text` into `out` (of `outSize` bytes, terminated, cut between characters)
// with every one-byte character that `isFrom` names written as `replacement`.
void recodeName(const char* text, char* out, std::size_t outSize, unsigned codePage,
                bool (*isFrom)(char), char replacement) {
    if (outSize == 0) return;
    const std::size_t kept =
        cutBetweenCharacters(codePage, text, static_cast<std::size_t>(-1), outSize - 1);
    for (std::size_t i = 0; i < kept;) {
        const std::size_t length = characterLength(codePage, text + i);
        for (std::size_t j = 0; j < length; ++j)
            out[i + j] = text[i + j];
        if (length == 1 && isFrom(text[i])) out[i] = replacement;
        i += length;
    }
    out[kept] = '\0';
}

bool isUnderscore(char c) {
    return c == '_';
}

const char* readWord(const char* p, WORD& member) {
    WholeNumber number;
    p = readWholeNumber(p, number);
    if (p != nullptr) member = static_cast<WORD>(number.wrapped & 0xFFFFu);
    return p;
}

bool isHexDigit(char c) {
    return isDigit(c) || (lower(c) >= 'a' && lower(c) <= 'f');
}

} // namespace

const char* readWholeNumber(const char* text, WholeNumber& number) {
    const char* p = skipBlanks(text);
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    if (!isDigit(*p)) return nullptr;
    uint32_t wrapped = 0;
    int64_t magnitude = 0; // saturating just above the int32_t range
    bool zero = true;
    for (; isDigit(*p); ++p) {
        const int digit = *p - '0';
        wrapped = wrapped * 10u + static_cast<uint32_t>(digit);
        if (magnitude <= INT32_MAX) magnitude = magnitude * 10 + digit;
        zero = zero && digit == 0;
    }
    const int64_t value = negative ? -magnitude : magnitude;
    number.wrapped = negative ? 0u - wrapped : wrapped;
    number.clamped = value > INT32_MAX   ? INT32_MAX
                     : value < INT32_MIN ? INT32_MIN
                                         : static_cast<int32_t>(value);
    number.zero = zero;
    return p;
}

// A double as "%lf" reads it: blanks, a sign, then "nan", "inf" or "infinity" in any
// case, or a decimal or hexadecimal number collected as the C library's scanf does:
// digits with one full stop, an exponent mark after a digit and a sign straight
// after that mark; the first other character ends it. Characters once taken stay
// taken even when they do not count ("1e" reads 1 and goes on after the "e").
const char* readDouble(const char* p, double& value) {
    p = skipBlanks(p);
    bool negative = false;
    if (*p == '+' || *p == '-') {
        negative = *p++ == '-';
        if (*p == '\0') return nullptr;
    }
    if (lower(*p) == 'n') {
        if (!startsWithWord(p, "nan")) return nullptr;
        value = negative ? -NAN : NAN;
        return p + 3;
    }
    if (lower(*p) == 'i') {
        if (!startsWithWord(p, "inf")) return nullptr;
        p += 3;
        if (lower(*p) == 'i') {
            if (!startsWithWord(p, "inity")) return nullptr;
            p += 5;
        }
        value = negative ? -HUGE_VAL : HUGE_VAL;
        return p;
    }
    std::string text;
    bool hex = false;
    bool gotDigit = false;
    bool gotDot = false;
    bool gotExponent = false;
    char exponentChar = 'e';
    if (*p == '0') {
        text += *p++;
        if (lower(*p) == 'x') {
            text += *p++;
            hex = true;
            exponentChar = 'p';
        } else {
            gotDigit = true;
        }
    }
    for (;; ++p) {
        const char c = *p;
        if (isDigit(c) || (hex && !gotExponent && isHexDigit(c))) {
            text += c;
            gotDigit = true;
        } else if (gotExponent && text.back() == exponentChar && (c == '+' || c == '-')) {
            text += c;
        } else if (gotDigit && !gotExponent && lower(c) == exponentChar) {
            text += exponentChar;
            gotExponent = gotDot = true;
        } else if (!gotDot && c == '.') {
            text += c;
            gotDot = true;
        } else {
            break;
        }
    }
    if (text.empty() || (hex && text.size() == 2)) return nullptr;
    // The longest start of what was collected that is a number counts ("1e+" is 1,
    // "0x." is 0); a lone "." is none.
    const char* end = nullptr;
    const double magnitude = readDecimal(text.c_str(), &end);
    if (end == text.c_str()) return nullptr;
    value = negative ? -magnitude : magnitude;
    return p;
}

void encodeName(const char* text, char* coded, std::size_t codedSize, unsigned codePage) {
    recodeName(text, coded, codedSize, codePage, isBlank, '_');
}

void decodeName(const char* coded, char* text, std::size_t textSize, unsigned codePage) {
    recodeName(coded, text, textSize, codePage, isUnderscore, ' ');
}

bool formatProfileLine(const Profile& profile, char* line, std::size_t lineSize,
                       unsigned codePage) {
    char bounded[kProfileNameSize];
    const std::size_t stored = strnlen(profile.name, sizeof profile.name);
    std::memcpy(bounded, profile.name, stored < sizeof bounded ? stored : sizeof bounded - 1);
    bounded[stored < sizeof bounded ? stored : sizeof bounded - 1] = '\0';
    bounded[cutBetweenCharacters(codePage, bounded, kMaxNameCharacters, sizeof bounded - 1)] = '\0';
    char name[kProfileNameSize];
    encodeName(bounded, name, sizeof name, codePage);

    const SYSTEMTIME& s = profile.startTime;
    const SYSTEMTIME& q = profile.quitTime;
    int used = printText(line, lineSize, "%s %d %d %d %d %d %d %d %d %d %d %d %d %d ", name, s.wDay,
                         s.wMonth, s.wYear, s.wHour, s.wMinute, s.wSecond, q.wDay, q.wMonth,
                         q.wYear, q.wHour, q.wMinute, q.wSecond, static_cast<int>(profile.smoking));
    const double numbers[] = {profile.packPrice,        profile.cigarettesPerPack,
                              profile.cigarettesPerDay, profile.reserved1,
                              profile.reserved2,        profile.reserved3};
    for (double number : numbers) {
        if (used < 0 || static_cast<std::size_t>(used) >= lineSize) return false;
        // Three decimals with a full stop; "inf", "-inf", and "nan" whatever its sign.
        const int added =
            printText(line + used, lineSize - static_cast<std::size_t>(used), "%.3f ", number);
        used = added < 0 ? -1 : used + added;
    }
    return used >= 0 && static_cast<std::size_t>(used) < lineSize;
}

int parseProfileLine(const char* line, Profile& profile, unsigned codePage) {
    Profile read = profile;
    char coded[kProfileNameSize];
    const char* p = readName(line, coded, codePage);
    if (p == nullptr) return 0;
    int fields = 1;

    WORD* const words[] = {&read.startTime.wDay,  &read.startTime.wMonth,  &read.startTime.wYear,
                           &read.startTime.wHour, &read.startTime.wMinute, &read.startTime.wSecond,
                           &read.quitTime.wDay,   &read.quitTime.wMonth,   &read.quitTime.wYear,
                           &read.quitTime.wHour,  &read.quitTime.wMinute,  &read.quitTime.wSecond};
    for (WORD* member : words) {
        p = readWord(p, *member);
        if (p == nullptr) return fields;
        ++fields;
    }

    WholeNumber smoking;
    p = readWholeNumber(p, smoking);
    if (p == nullptr) return fields;
    read.smoking = smoking.zero ? 0 : 1; // see docs/design.md, the smoking flag read as 0 or 1
    ++fields;

    double* const doubles[] = {&read.packPrice, &read.cigarettesPerPack, &read.cigarettesPerDay,
                               &read.reserved1, &read.reserved2,         &read.reserved3};
    for (double* member : doubles) {
        p = readDouble(p, *member);
        if (p == nullptr) return fields;
        ++fields;
    }

    decodeName(coded, read.name, sizeof read.name, codePage);
    profile = read;
    return fields;
}

bool profileLineLacksName(const char* line) {
    const char* p = skipBlanks(line);
    const char* q = p;
    if (*q == '+' || *q == '-') ++q;
    if (!isDigit(*q)) return false;
    while (isDigit(*q))
        ++q;
    if (*q != '\0' && !isBlank(*q)) return false;
    int words = 0;
    while (*p != '\0' && words < kProfileLineFields) {
        ++words;
        while (*p != '\0' && !isBlank(*p))
            ++p;
        p = skipBlanks(p);
    }
    return words < kProfileLineFields;
}
