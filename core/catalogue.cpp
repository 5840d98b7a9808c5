// Reads a GNU .mo catalogue from a buffer: validated once when opened, then looked
// up by binary search over its sorted originals.
#include "core/catalogue.h"

#include <cstring>
#include <string>

namespace {

constexpr std::uint32_t kMagic = 0x950412de;
constexpr std::uint32_t kSwappedMagic = 0xde120495;
constexpr std::size_t kHeaderSize = 28; // magic, revision, count, two offsets, hash table
constexpr char kContextEnd = '\x04';    // between msgctxt and msgid in an original

std::uint32_t readWord(const unsigned char* at, bool swapped) {
    // Little-endian unless swapped; no host byte order assumed.
    if (swapped)
        return std::uint32_t{at[0]} << 24 | std::uint32_t{at[1]} << 16 | std::uint32_t{at[2]} << 8 |
               at[3];
    return std::uint32_t{at[3]} << 24 | std::uint32_t{at[2]} << 16 | std::uint32_t{at[1]} << 8 |
           at[0];
}

struct Text {
    const char* start;
    std::uint32_t length; // without the NUL after it
};

// Entry `index` of the table at `table`; only valid after openCatalogue checked it.
Text entryAt(const Catalogue& catalogue, std::uint32_t table, std::uint32_t index) {
    const unsigned char* row = catalogue.bytes + table + std::size_t{index} * 8;
    return {reinterpret_cast<const char*>(catalogue.bytes) + readWord(row + 4, catalogue.swapped),
            readWord(row, catalogue.swapped)};
}

// Both tables inside the buffer, each string inside it with its NUL.
bool tableFits(const Catalogue& catalogue, std::uint32_t table) {
    const std::uint64_t end = std::uint64_t{table} + std::uint64_t{catalogue.count} * 8;
    if (end > catalogue.size) return false;
    for (std::uint32_t i = 0; i < catalogue.count; ++i) {
        const unsigned char* row = catalogue.bytes + table + std::size_t{i} * 8;
        const std::uint64_t length = readWord(row, catalogue.swapped);
        const std::uint64_t offset = readWord(row + 4, catalogue.swapped);
        if (offset + length >= catalogue.size || catalogue.bytes[offset + length] != '\0')
            return false;
    }
    return true;
}

// Compares the key "context\4msgid" (or "msgid") with an original, up to the
// original's first NUL (a plural original goes on with its msgid_plural), as
// unsigned bytes: negative when the key sorts first.
int compareKey(const char* context, const char* msgid, const char* original) {
    const unsigned char* o = reinterpret_cast<const unsigned char*>(original);
    if (context != nullptr) {
        for (const unsigned char* k = reinterpret_cast<const unsigned char*>(context); *k != 0;
             ++k, ++o)
            if (*k != *o) return *k - *o;
        if (*o != kContextEnd) return kContextEnd - *o;
        ++o;
    }
    for (const unsigned char* k = reinterpret_cast<const unsigned char*>(msgid); *k != 0; ++k, ++o)
        if (*k != *o) return *k - *o;
    return 0 - *o;
}

// The translation of the key, or null when the catalogue lacks it.
const Text* findTranslation(const Catalogue& catalogue, const char* context, const char* msgid,
                            Text* found) {
    std::uint32_t low = 0;
    std::uint32_t high = catalogue.count;
    while (low < high) {
        const std::uint32_t middle = low + (high - low) / 2;
        const int order =
            compareKey(context, msgid, entryAt(catalogue, catalogue.originals, middle).start);
        if (order == 0) {
            *found = entryAt(catalogue, catalogue.translations, middle);
            return found;
        }
        if (order < 0)
            high = middle;
        else
            low = middle + 1;
    }
    return nullptr;
}

// The header's "Plural-Forms:" value, up to its line's end.
bool readPluralHeader(const Catalogue& catalogue, PluralRule* rule) {
    Text header;
    if (findTranslation(catalogue, nullptr, "", &header) == nullptr) return false;
    const char* const name = "Plural-Forms:";
    const std::size_t nameLength = std::strlen(name);
    for (const char* line = header.start; *line != '\0';) {
        const char* end = std::strchr(line, '\n');
        if (end == nullptr) end = line + std::strlen(line);
        if (static_cast<std::size_t>(end - line) >= nameLength &&
            std::strncmp(line, name, nameLength) == 0) {
            const std::string value(line + nameLength, end);
            return parsePluralForms(value.c_str(), rule);
        }
        line = *end == '\n' ? end + 1 : end;
    }
    return false;
}

} // namespace

bool openCatalogue(const void* bytes, std::size_t size, Catalogue* catalogue) {
    *catalogue = Catalogue();
    Catalogue read;
    read.bytes = static_cast<const unsigned char*>(bytes);
    read.size = size;
    if (read.bytes == nullptr || size < kHeaderSize) return false;
    const std::uint32_t magic = readWord(read.bytes, false);
    if (magic != kMagic && magic != kSwappedMagic) return false;
    read.swapped = magic == kSwappedMagic;
    if (readWord(read.bytes + 4, read.swapped) != 0) return false;
    read.count = readWord(read.bytes + 8, read.swapped);
    read.originals = readWord(read.bytes + 12, read.swapped);
    read.translations = readWord(read.bytes + 16, read.swapped);
    if (!tableFits(read, read.originals) || !tableFits(read, read.translations)) return false;
    // The lookup's binary search needs the order msgfmt writes.
    for (std::uint32_t i = 1; i < read.count; ++i)
        if (std::strcmp(entryAt(read, read.originals, i - 1).start,
                        entryAt(read, read.originals, i).start) >= 0)
            return false;
    read.pluralRead = readPluralHeader(read, &read.plural);
    if (!read.pluralRead) read.plural = PluralRule();
    *catalogue = read;
    return true;
}

const char* translate(const Catalogue& catalogue, const char* context, const char* msgid) {
    // The empty original is the catalogue's header, not a translation of "".
    if (msgid[0] == '\0') return msgid;
    Text found;
    if (findTranslation(catalogue, context, msgid, &found) == nullptr || found.length == 0 ||
        found.start[0] == '\0')
        return msgid;
    return found.start;
}

const char* translatePlural(const Catalogue& catalogue, const char* context, const char* msgid,
                            const char* msgidPlural, unsigned long n) {
    const char* const english = n == 1 ? msgid : msgidPlural;
    Text found;
    unsigned form = 0;
    if (!catalogue.pluralRead || findTranslation(catalogue, context, msgid, &found) == nullptr ||
        !evaluatePluralForm(catalogue.plural, n, &form))
        return english;
    // The forms follow one another, each ended by a NUL; the last NUL ends the entry.
    const char* text = found.start;
    const char* const end = found.start + found.length;
    for (; form > 0; --form) {
        text += std::strlen(text) + 1;
        if (text > end) return english;
    }
    return *text == '\0' ? english : text;
}

const Catalogue englishCatalogue;

namespace {

// The next conversion's arguments after `at`, as text: "*d" for "%*d", "s" for
// "%-5s", "" at the end. Length modifiers count: "%ld" is not "%d". Returns where
// the scan goes on.
const char* nextConversion(const char* at, char* kind, std::size_t size) {
    kind[0] = '\0';
    for (; *at != '\0'; ++at) {
        if (*at != '%') continue;
        ++at;
        if (*at == '%') continue;
        std::size_t length = 0;
        for (; *at != '\0'; ++at) {
            const char c = *at;
            const bool modifier = c == 'h' || c == 'l' || c == 'L' || c == 'q' || c == 'j' ||
                                  c == 'z' || c == 't' || c == 'I';
            const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
            if (c == '*' || modifier || letter) {
                if (length + 1 < size) kind[length++] = c;
            }
            if (letter && !modifier) {
                ++at;
                break;
            }
        }
        if (length == 0) kind[length++] = '?'; // a '%' that ends the text
        kind[length] = '\0';
        return at;
    }
    return at;
}

} // namespace

bool sameConversions(const char* english, const char* translated) {
    char a[16];
    char b[16];
    do {
        english = nextConversion(english, a, sizeof a);
        translated = nextConversion(translated, b, sizeof b);
        if (std::strcmp(a, b) != 0) return false;
    } while (a[0] != '\0');
    return true;
}

const char* translateFormat(const Catalogue& catalogue, const char* context, const char* msgid) {
    const char* text = translate(catalogue, context, msgid);
    return sameConversions(msgid, text) ? text : msgid;
}

const char* translatePluralFormat(const Catalogue& catalogue, const char* context,
                                  const char* msgid, const char* msgidPlural, unsigned long n) {
    const char* text = translatePlural(catalogue, context, msgid, msgidPlural, n);
    const char* english = n == 1 ? msgid : msgidPlural;
    return sameConversions(english, text) ? text : english;
}
