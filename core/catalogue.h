// A compiled message catalogue (GNU .mo) read in place from the caller's bytes, and
// its lookups, which always give a text: the translation, or the English given.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/plural_forms.h"

// The bytes stay the caller's and must outlive the catalogue. An empty catalogue
// (the default) is English: every lookup gives the English text.
struct Catalogue {
    const unsigned char* bytes = nullptr;
    std::size_t size = 0;
    bool swapped = false; // written in the other byte order
    std::uint32_t count = 0;
    std::uint32_t originals = 0;    // offset of the table of originals
    std::uint32_t translations = 0; // offset of the table of translations
    PluralRule plural;
    bool pluralRead = false; // the header's Plural-Forms was read into `plural`
};

// Checks the whole catalogue against `size` (magic in either byte order, revision 0,
// both tables, every string inside the buffer and ended by a NUL, originals in
// ascending order) and reads the header's Plural-Forms. False for any damage: the
// catalogue is then empty and every lookup gives the English.
bool openCatalogue(const void* bytes, std::size_t size, Catalogue* catalogue);

// The translation of `msgid` in `context` (null for none), or `msgid` itself when the
// catalogue lacks it or its translation is empty; "" stays "" (the empty original is
// the header).
const char* translate(const Catalogue& catalogue, const char* context, const char* msgid);

// The form for `n` of a plural entry; English's choice (n == 1 ? msgid : msgidPlural)
// when the header has no Plural-Forms that reads, the entry is missing, the form is
// missing or empty, or the rule fails for n (divides by zero, picks no form).
const char* translatePlural(const Catalogue& catalogue, const char* context, const char* msgid,
                            const char* msgidPlural, unsigned long n);

// printf formats: the translation only when its conversions are the English's, one
// by one and in order ("%d" stays "%d", "%02d" may be "%2d" but not "%s"); else the
// English. A translated format can then never read an argument it was not given.
const char* translateFormat(const Catalogue& catalogue, const char* context, const char* msgid);
const char* translatePluralFormat(const Catalogue& catalogue, const char* context,
                                  const char* msgid, const char* msgidPlural, unsigned long n);

// The conversions of two printf formats take the same arguments in the same order
// (each conversion's letter and '*' width or precision; "%%" takes none).
bool sameConversions(const char* english, const char* translated);

// An empty catalogue, for English.
extern const Catalogue englishCatalogue;
