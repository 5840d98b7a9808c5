// The catalogue reader over every catalogue of po/ as msgfmt compiles it, over small
// catalogues made here for the cases msgfmt never writes, and over damaged bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "core/catalogue.h"

namespace {

// Each catalogue of the language tests names its language and holds its compiled bytes and their
// count; catalogues.inc defines the kCatalogues array of these.
struct LanguageCatalogue {
    const char* language;
    const unsigned char* bytes;
    std::size_t size;
};
#include "catalogues.inc"

// Finds the catalogue by exact name. A missing one records a test failure and returns the first
// catalogue, so the caller can still run without reading out of bounds.
const LanguageCatalogue& catalogueOf(const char* language) {
    for (const LanguageCatalogue& c : kCatalogues)
        if (std::strcmp(c.language, language) == 0) return c;
    ADD_FAILURE() << "no catalogue " << language;
    return kCatalogues[0];
}

// The bytes copied to a buffer of exactly their size, so the sanitizer sees any
// read past the end.
struct OpenCatalogue {
    // Declared before catalogue and opened, so the vector is already moved in when openCatalogue
    // reads bytes.data() in the initializer list; reordering these members would pass it an empty
    // buffer.
    std::vector<unsigned char> bytes;
    Catalogue catalogue;
    bool opened;
    explicit OpenCatalogue(std::vector<unsigned char> from)
        : bytes(std::move(from)), opened(openCatalogue(bytes.data(), bytes.size(), &catalogue)) {}
};

// Copies `size` bytes into a vector of exactly that size, so a prefix such as bytesOf(data, 10)
// ends where a sanitizer can see any read past it.
std::vector<unsigned char> bytesOf(const unsigned char* bytes, std::size_t size) {
    return std::vector<unsigned char>(bytes, bytes + size);
}
std::vector<unsigned char> bytesOf(const char* language) {
    const LanguageCatalogue& c = catalogueOf(language);
    return bytesOf(c.bytes, c.size);
}

// CLDR's form index for the counts 0, 1, 2, 3, 5, 11, 12, 21, 22, 25, 101, 111 and
// 1001, as po/check.py has it.
TEST(Catalogue, EveryCataloguesPluralRuleGivesCldrForms) {
    // One digit of each expected forms string per count, in this order: for "ru", "2011222012020"
    // gives n=21 form 0 and n=22 form 1.
    const unsigned long counts[] = {0, 1, 2, 3, 5, 11, 12, 21, 22, 25, 101, 111, 1001};
    const struct {
        const char* language;
        const char* forms;
    } expected[] = {
        {"de", "1011111111111"}, {"fr", "0011111111111"},    {"es", "1011111111111"},
        {"it", "1011111111111"}, {"pt_BR", "0011111111111"}, {"pl", "2011222212222"},
        {"cs", "2011222222222"}, {"ru", "2011222012020"},    {"uk", "2011222012020"},
        {"tr", "1011111111111"}, {"ja", "0000000000000"},    {"zh_CN", "0000000000000"},
        {"ko", "0000000000000"}, {"he", "2012222222222"},
    };
    // One row per catalogue in po/, and the big-endian German besides.
    ASSERT_EQ(std::size(kCatalogues), std::size(expected) + 1);
    for (const auto& e : expected) {
        const OpenCatalogue open(bytesOf(e.language));
        ASSERT_TRUE(open.opened) << e.language;
        EXPECT_TRUE(open.catalogue.pluralRead) << e.language;
        std::string forms;
        for (unsigned long n : counts) {
            // Starts at 9, a form no rule here picks, so a call that fails without writing shows
            // up as '9' in the collected string.
            unsigned form = 9;
            EXPECT_TRUE(evaluatePluralForm(open.catalogue.plural, n, &form))
                << e.language << " n=" << n;
            forms += static_cast<char>('0' + form);
        }
        EXPECT_EQ(forms, e.forms) << e.language;
    }
}

// Each case opens its catalogue afresh. A context is looked up only together with its msgid, and
// an empty msgid returns the empty text rather than the header entry.
TEST(Catalogue, TranslatesByContextAndFallsBackToTheEnglish) {
    const struct {
        const char* language;
        const char* context;
        const char* msgid;
        const char* text;
    } cases[] = {
        {"de", nullptr, "Copy", "Kopie"},
        {"de", "main window button", "About...", "Info..."},
        {"de", "tray menu", "About...", "Über Ostrel"},
        {"de", nullptr, "About...", "About..."}, // only ever with a context
        {"de", "tray menu", "Copy", "Copy"},
        {"de", nullptr, "Cop", "Cop"},
        {"de", nullptr, "Copy ", "Copy "},
        {"de", nullptr, "Not in any catalogue", "Not in any catalogue"},
        {"de", nullptr, "", ""}, // not the header
        {"de_big_endian", nullptr, "Copy", "Kopie"},
        {"de_big_endian", "main window button", "About...", "Info..."},
        {"ru", "About dialog caption", "About...", "О программе Ostrel"},
        {"ja", nullptr, "Copy", "コピー"},
        {"ja", "main window button", "About...", "情報..."},
        {"he", nullptr, "Copy", "העתקה"},
    };
    for (const auto& c : cases) {
        const OpenCatalogue open(bytesOf(c.language));
        ASSERT_TRUE(open.opened) << c.language;
        EXPECT_STREQ(translate(open.catalogue, c.context, c.msgid), c.text)
            << c.language << " " << c.msgid;
    }
}

TEST(Catalogue, ChoosesPluralFormsByTheLanguagesRule) {
    const struct {
        const char* language;
        unsigned long n;
        const char* text;
    } cases[] = {
        {"de", 0, "%d Tage"},
        {"de", 1, "%d Tag"},
        {"de", 2, "%d Tage"},
        {"de_big_endian", 1, "%d Tag"},
        {"de_big_endian", 5, "%d Tage"},
        {"fr", 0, "%d jour"},
        {"fr", 2, "%d jours"},
        {"ru", 1, "%d день"},
        {"ru", 2, "%d дня"},
        {"ru", 5, "%d дней"},
        {"ru", 11, "%d дней"},
        {"ru", 21, "%d день"},
        {"ru", 22, "%d дня"},
        {"ru", 111, "%d дней"},
        {"cs", 0, "%d dní"},
        {"cs", 3, "%d dny"},
        {"he", 2, "%d ימים"},
        {"ja", 1, "%d 日"},
        {"ja", 1001, "%d 日"},
    };
    for (const auto& c : cases) {
        const OpenCatalogue open(bytesOf(c.language));
        ASSERT_TRUE(open.opened) << c.language;
        EXPECT_STREQ(translatePlural(open.catalogue, nullptr, "%d day", "%d days", c.n), c.text)
            << c.language << " n=" << c.n;
    }
    // With no matching entry, such as a text German lacks or "%d day" under a context it has no
    // entry for, translatePlural gives msgid at n=1 and msgidPlural otherwise.
    const OpenCatalogue german(bytesOf("de"));
    EXPECT_STREQ(translatePlural(german.catalogue, nullptr, "%d hour", "%d hours", 1), "%d hour");
    EXPECT_STREQ(translatePlural(german.catalogue, nullptr, "%d hour", "%d hours", 3), "%d hours");
    EXPECT_STREQ(translatePlural(german.catalogue, "tray menu", "%d day", "%d days", 3), "%d days");
}

// A catalogue written here: entries (original, translation) in any order, with
// NULs inside as the format has them, little-endian, no hash table.
std::vector<unsigned char> makeCatalogue(std::vector<std::pair<std::string, std::string>> entries) {
    // Sorts by original, which puts the empty header original at row 0 and matches the order the
    // reader demands of the originals table.
    std::sort(entries.begin(), entries.end());
    // 28 header bytes, then for each entry an 8-byte row (length, offset) in the originals table
    // and another in the translations table. The strings are appended after these.
    std::vector<unsigned char> out(28 + entries.size() * 16);
    // Writes a 32-bit word little-endian: 0x0000001c at `at` becomes the bytes 1c 00 00 00.
    auto word = [&out](std::size_t at, std::uint32_t value) {
        for (int i = 0; i < 4; ++i)
            out[at + i] = static_cast<unsigned char>(value >> (8 * i));
    };
    const std::uint32_t count = static_cast<std::uint32_t>(entries.size());
    // Revision (4) and the hash table's size and offset (20, 24) stay zero. With 2 entries,
    // originals start at 28, translations at 44, and the strings at 60.
    word(0, 0x950412de);
    word(8, count);
    word(12, 28);
    word(16, 28 + count * 8);
    for (int table = 0; table < 2; ++table)
        for (std::uint32_t i = 0; i < count; ++i) {
            const std::string& text = table == 0 ? entries[i].first : entries[i].second;
            // Row i of table t sits at 28 + (t * count + i) * 8, and its length leaves out the NUL
            // pushed after the text.
            word(28 + (table * count + i) * 8, static_cast<std::uint32_t>(text.size()));
            // The offset is the buffer's size before the insert, which is where the string's first
            // byte lands.
            word(28 + (table * count + i) * 8 + 4, static_cast<std::uint32_t>(out.size()));
            out.insert(out.end(), text.begin(), text.end());
            out.push_back('\0');
        }
    return out;
}

// Plural originals and translations hold their texts one after another, each ended
// by a NUL but the last.
std::string joined(std::initializer_list<std::string> parts) {
    std::string text;
    for (const std::string& part : parts) {
        // Compares addresses to leave out a separator before the first part: joined({"a", "b"}) is
        // "a", NUL, "b", three bytes.
        if (&part != parts.begin()) text += '\0';
        text += part;
    }
    return text;
}

// Form 0 for 1, form 1 for 2 to 4, form 2 otherwise: n=3 gives 1, n=5 gives 2.
const std::string kCzechHeader =
    "Content-Type: text/plain; charset=UTF-8\n"
    "Plural-Forms: nplurals=3; plural=(n == 1 ? 0 : n >= 2 && n <= 4 ? 1 : 2);\n";

// The entries cover a whole translation, an empty one, a plural with an empty form, a plural one
// form short, and a context joined by the \x04 byte.
std::vector<unsigned char> czechWith(const std::string& header) {
    return makeCatalogue({
        {"", header},
        {"Copy", "Kopie"},
        {"Empty", ""},
        {joined({"%d day", "%d days"}), joined({"%d den", "%d dny", "%d dní"})},
        {joined({"%d hour", "%d hours"}), joined({"%d hodina", "", "%d hodin"})},
        {joined({"%d minute", "%d minutes"}), joined({"%d minuta", "%d minuty"})},
        {std::string("tray menu\x04") + "Copy", "Kopírovat"},
    });
}

// An empty translation or form, a form the entry lacks, and a header whose rule
// does not read, or picks no form, all give the English.
TEST(Catalogue, NeverGivesAnEmptyOrMissingForm) {
    const OpenCatalogue czech(czechWith(kCzechHeader));
    ASSERT_TRUE(czech.opened);
    const Catalogue& c = czech.catalogue;
    EXPECT_STREQ(translate(c, nullptr, "Copy"), "Kopie");
    EXPECT_STREQ(translate(c, "tray menu", "Copy"), "Kopírovat");
    EXPECT_STREQ(translate(c, nullptr, "Empty"), "Empty");
    EXPECT_STREQ(translatePlural(c, nullptr, "%d day", "%d days", 5), "%d dní");
    EXPECT_STREQ(translatePlural(c, nullptr, "%d hour", "%d hours", 1), "%d hodina");
    // n=3 picks form 1, which is empty for hours, so the English plural comes back.
    EXPECT_STREQ(translatePlural(c, nullptr, "%d hour", "%d hours", 3), "%d hours");
    EXPECT_STREQ(translatePlural(c, nullptr, "%d hour", "%d hours", 7), "%d hodin");
    EXPECT_STREQ(translatePlural(c, nullptr, "%d minute", "%d minutes", 3), "%d minuty");
    // n=7 picks form 2, which the minutes entry lacks.
    EXPECT_STREQ(translatePlural(c, nullptr, "%d minute", "%d minutes", 7), "%d minutes");

    // The context ends at its own separator, not at any byte in that place.
    const OpenCatalogue lookalike(makeCatalogue({{"", kCzechHeader}, {"tray menu|Copy", "Ne"}}));
    ASSERT_TRUE(lookalike.opened);
    // The '|' stands where the separator belongs, so "tray menu|Copy" is not "Copy" in context
    // "tray menu" and the English is returned.
    EXPECT_STREQ(translate(lookalike.catalogue, "tray menu", "Copy"), "Copy");

    // A rule that does not read gives the English at every count; one that picks no
    // form for a count, at that count alone.
    const std::string unreadable = "Plural-Forms: nplurals=3; plural=(n == 1 ? 0 : 1;\n";
    // At n=5 the rule divides by zero and gives the English. At n=1 it yields 1 / (1 - 5), form 0.
    const std::string dividesByZero = "Plural-Forms: nplurals=3; plural=n / (n - 5);\n";
    // The rule picks form n: n=1 gives form 1, "%d dny", and n=5 lies past the three forms.
    const std::string pastTheForms = "Plural-Forms: nplurals=3; plural=n;\n";
    const struct {
        std::string header;
        unsigned long n;
        const char* text;
    } cases[] = {
        {"Content-Type: text/plain; charset=UTF-8\n", 1, "%d day"},
        {"Content-Type: text/plain; charset=UTF-8\n", 5, "%d days"},
        {unreadable, 1, "%d day"},
        {unreadable, 5, "%d days"},
        {dividesByZero, 5, "%d days"},
        {dividesByZero, 1, "%d den"},
        {pastTheForms, 5, "%d days"},
        {pastTheForms, 1, "%d dny"},
    };
    // Whatever the header's rule does, the opened catalogue still translates singular texts.
    for (const auto& b : cases) {
        const OpenCatalogue bad(czechWith(b.header));
        ASSERT_TRUE(bad.opened) << b.header;
        EXPECT_STREQ(translate(bad.catalogue, nullptr, "Copy"), "Kopie") << b.header;
        EXPECT_STREQ(translatePlural(bad.catalogue, nullptr, "%d day", "%d days", b.n), b.text)
            << b.header << " n=" << b.n;
    }
}

// Reads a 32-bit word little-endian, the inverse of setWord, for the little-endian German
// catalogue.
std::uint32_t wordAt(const std::vector<unsigned char>& bytes, std::size_t at) {
    return std::uint32_t{bytes[at]} | std::uint32_t{bytes[at + 1]} << 8 |
           std::uint32_t{bytes[at + 2]} << 16 | std::uint32_t{bytes[at + 3]} << 24;
}
void setWord(std::vector<unsigned char>& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<unsigned char>(value >> (8 * i));
}

// A rejected catalogue still answers every lookup with the English, singular and plural alike.
void expectRejected(const OpenCatalogue& open, const std::string& what) {
    EXPECT_FALSE(open.opened) << what;
    EXPECT_STREQ(translate(open.catalogue, nullptr, "Copy"), "Copy") << what;
    EXPECT_STREQ(translatePlural(open.catalogue, nullptr, "%d day", "%d days", 2), "%d days")
        << what;
}

// msgfmt --check refuses such translations; a catalogue that holds one all the same
// must not make printf read an argument it was not given.
TEST(Catalogue, AFormatWhoseConversionsDifferGivesTheEnglish) {
    // "Cena %d" swaps %s for %d. Of the day forms, "%s dny" (form 1) and "dní" (form 2, no
    // conversion) differ from the English conversions.
    const OpenCatalogue broken(makeCatalogue({
        {"", kCzechHeader},
        {"Price %s", "Cena %d"},
        {"Name %s", "Jméno %s"},
        {joined({"%d day", "%d days"}), joined({"%d den", "%s dny", "dní"})},
    }));
    ASSERT_TRUE(broken.opened);
    // Each translation must carry the English's conversions in order, or the English is returned;
    // "Jméno %s" keeps its %s and passes.
    EXPECT_STREQ(translateFormat(broken.catalogue, nullptr, "Price %s"), "Price %s");
    EXPECT_STREQ(translateFormat(broken.catalogue, nullptr, "Name %s"), "Jméno %s");
    // n=1 picks the intact form 0; n=3 and n=7 pick forms 1 and 2, which both fall back to the
    // English plural.
    EXPECT_STREQ(translatePluralFormat(broken.catalogue, nullptr, "%d day", "%d days", 1),
                 "%d den");
    EXPECT_STREQ(translatePluralFormat(broken.catalogue, nullptr, "%d day", "%d days", 3),
                 "%d days");
    EXPECT_STREQ(translatePluralFormat(broken.catalogue, nullptr, "%d day", "%d days", 7),
                 "%d days");
}

TEST(Catalogue, RejectsEveryTruncation) {
    const std::vector<unsigned char> german = bytesOf("de");
    // Every prefix from zero bytes up to one short of the whole, each in a buffer of its own size,
    // must be refused.
    for (std::size_t size = 0; size < german.size(); ++size)
        expectRejected(OpenCatalogue(bytesOf(german.data(), size)), std::to_string(size));
    EXPECT_TRUE(OpenCatalogue(german).opened);
}

TEST(Catalogue, RejectsDamagedTablesAndHeaders) {
    const std::vector<unsigned char> german = bytesOf("de");
    const std::uint32_t size = static_cast<std::uint32_t>(german.size());
    // The count and the two table offsets are read from header words 8, 12 and 16.
    const std::uint32_t count = wordAt(german, 8);
    const std::uint32_t originals = wordAt(german, 12);
    const std::uint32_t translations = wordAt(german, 16);
    // The offset of the last row of the translations table, whose length and offset the cases
    // below damage.
    const std::uint32_t lastRow = translations + (count - 1) * 8;
    const struct {
        const char* what;
        std::size_t at;
        std::uint32_t value;
    } cases[] = {
        {"wrong magic", 0, 0x950412df},
        {"revision 1", 4, 1},
        {"count past the end", 8, size / 8},
        {"count at its largest", 8, 0xffffffff},
        {"originals past the end", 12, size},
        {"translations wrapping around", 16, 0xfffffff8},
        {"a string's offset past the end", originals + 4, size},
        {"a string's offset wrapping around", lastRow + 4, 0xffffffff},
        {"a string's length past the end", lastRow, size},
        {"a string's length at its largest", originals + 8, 0xffffffff},
        {"a string not ended by a NUL", lastRow, wordAt(german, lastRow) - 1},
    };
    // Each case damages one word of a fresh copy, so the cases do not add up.
    for (const auto& c : cases) {
        std::vector<unsigned char> damaged = german;
        setWord(damaged, c.at, c.value);
        expectRejected(OpenCatalogue(damaged), c.what);
    }
    // Rows 1 and 2 of the originals swapped: every string is whole, but the binary
    // search could miss.
    std::vector<unsigned char> unsorted = german;
    // Swaps the 8-byte rows 1 and 2 of the originals table and leaves row 0 in place.
    for (std::size_t i = 0; i < 8; ++i)
        std::swap(unsorted[originals + 8 + i], unsorted[originals + 16 + i]);
    expectRejected(OpenCatalogue(unsorted), "originals out of order");
    // Row 2 of the originals the same as row 1.
    std::vector<unsigned char> repeated = german;
    for (std::size_t i = 0; i < 8; ++i)
        repeated[originals + 16 + i] = repeated[originals + 8 + i];
    expectRejected(OpenCatalogue(repeated), "an original twice");
    // Damage of bytes the reader never needs is no damage: the hash table's size.
    std::vector<unsigned char> hashless = german;
    // Word 20, the hash table's size, set to zero still opens, since lookup here goes through the
    // sorted originals.
    setWord(hashless, 20, 0);
    EXPECT_TRUE(OpenCatalogue(hashless).opened);
    // An empty vector passes whatever data() gives for no elements, with size zero.
    expectRejected(OpenCatalogue(std::vector<unsigned char>{}), "no bytes");
    Catalogue none;
    // A null buffer is refused even with a nonzero size.
    EXPECT_FALSE(openCatalogue(nullptr, 100, &none));
}

} // namespace
