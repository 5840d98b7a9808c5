// The shipped languages and the matching of a language tag against them.
#include "core/languages.h"

#include <cstddef>

// Indices into this table are what matchLanguage and chooseLanguage return, so English stays first
// as kEnglish; it alone has no resource.
const Language languages[kLanguageCount] = {
    {"en", nullptr, "English", false},
    {"de", "DE", "Deutsch", false},
    {"fr", "FR",
     "Fran\xC3\xA7"
     "ais",
     false},
    {"es", "ES", "Espa\xC3\xB1ol", false},
    {"it", "IT", "Italiano", false},
    {"pt-BR", "PT_BR", "Portugu\xC3\xAAs (Brasil)", false},
    {"pl", "PL", "Polski", false},
    {"cs", "CS",
     "\xC4\x8C"
     "e\xC5\xA1tina",
     false},
    {"ru", "RU", "\xD0\xA0\xD1\x83\xD1\x81\xD1\x81\xD0\xBA\xD0\xB8\xD0\xB9", false},
    {"uk", "UK", "\xD0\xA3\xD0\xBA\xD1\x80\xD0\xB0\xD1\x97\xD0\xBD\xD1\x81\xD1\x8C\xD0\xBA\xD0\xB0",
     false},
    {"tr", "TR",
     "T\xC3\xBCrk\xC3\xA7"
     "e",
     false},
    {"ja", "JA", "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E", false},
    {"zh-CN", "ZH_CN", "\xE4\xB8\xAD\xE6\x96\x87(\xE7\xAE\x80\xE4\xBD\x93)", false},
    {"ko", "KO", "\xED\x95\x9C\xEA\xB5\xAD\xEC\x96\xB4", false},
    {"he", "HE", "\xD7\xA2\xD7\x91\xD7\xA8\xD7\x99\xD7\xAA", true},
};

namespace {

// Only ASCII letters are lowered and '_' becomes '-', so "PT_br" equals "pt-BR"; other bytes pass
// unchanged.
char folded(char c) {
    if (c >= 'A' && c <= 'Z') return static_cast<char>(c - 'A' + 'a');
    return c == '_' ? '-' : c;
}

// The length of the tag's first subtag, the language.
std::size_t languageLength(const char* tag) {
    std::size_t length = 0;
    while (tag[length] != '\0' && tag[length] != '-' && tag[length] != '_')
        ++length;
    return length;
}

// True only when `a` has `length` bytes before its NUL and each folds to the byte of `b` at the
// same place.
bool sameText(const char* a, const char* b, std::size_t length) {
    for (std::size_t i = 0; i < length; ++i)
        if (folded(a[i]) != folded(b[i]) || a[i] == '\0') return false;
    return true;
}

bool sameTag(const char* a, const char* b) {
    std::size_t i = 0;
    for (; a[i] != '\0' && b[i] != '\0'; ++i)
        if (folded(a[i]) != folded(b[i])) return false;
    // Both must end together, so "de" does not equal "de-AT".
    return a[i] == b[i];
}

// Some later subtag of the tag equals `subtag` ("zh-Hant-TW" has "hant" and "tw").
bool hasSubtag(const char* tag, const char* subtag) {
    for (const char* at = tag; *at != '\0'; ++at) {
        // Each '-' or '_' starts a subtag, so the language subtag itself is never tested.
        if (*at != '-' && *at != '_') continue;
        const char* part = at + 1;
        std::size_t length = languageLength(part);
        std::size_t i = 0;
        // Only the tag is folded, so `subtag` must be lower case: for "zh-Hant-TW" and "tw",
        // "Hant" stops at its first letter and "TW" matches both.
        while (i < length && subtag[i] != '\0' && folded(part[i]) == subtag[i])
            ++i;
        if (i == length && subtag[i] == '\0') return true;
    }
    return false;
}

// Chinese in the traditional script (named, or that of Taiwan, Hong Kong and Macao)
// is not simplified Chinese: such a reader gets the next preferred language instead.
bool traditionalChinese(const char* tag) {
    // "hans" wins over any region, so "zh-Hans-TW" still counts as simplified.
    if (hasSubtag(tag, "hans")) return false;
    return hasSubtag(tag, "hant") || hasSubtag(tag, "tw") || hasSubtag(tag, "hk") ||
           hasSubtag(tag, "mo");
}

} // namespace

int matchLanguage(const char* tag) {
    if (tag == nullptr || tag[0] == '\0') return -1;
    // An exact match comes first, so "pt-BR" and "zh-CN" are taken whole.
    for (int i = 0; i < kLanguageCount; ++i)
        if (sameTag(tag, languages[i].tag)) return i;
    const std::size_t length = languageLength(tag);
    if (length == 0) return -1;
    // Only the fallback by bare "zh" is refused: "zh-TW" gives -1, while "zh-Hans-TW" goes on to
    // "zh-CN".
    if (sameText(tag, "zh", 2) && length == 2 && traditionalChinese(tag)) return -1;
    for (int i = 0; i < kLanguageCount; ++i) {
        const char* shipped = languages[i].tag;
        // Language subtags are compared whole: "pt-PT" (length 2) meets the "pt" of "pt-BR", but
        // "zhx" never meets "zh".
        if (languageLength(shipped) == length && sameText(tag, shipped, length)) return i;
    }
    return -1;
}

int chooseLanguage(const char* stored, const char* const* preferred, int count) {
    // A null or empty stored or preferred tag matches nothing; a count of zero or less leads
    // straight to English.
    const int chosen = matchLanguage(stored);
    if (chosen >= 0) return chosen;
    for (int i = 0; i < count; ++i) {
        const int match = matchLanguage(preferred[i]);
        if (match >= 0) return match;
    }
    return kEnglish;
}
