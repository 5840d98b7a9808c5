// Which language a user gets, and the program's texts (figures, summary) in the
// shipped catalogues as msgfmt compiles them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "core/catalogue.h"
#include "core/figure_format.h"
#include "core/figure_texts.h"
#include "core/languages.h"
#include "core/report_text.h"

namespace {

// One compiled catalogue from catalogues.inc, which supplies kCatalogues: its name is a language
// tag with '-' written as '_', followed by its bytes and their count.
struct LanguageCatalogue {
    const char* language;
    const unsigned char* bytes;
    std::size_t size;
};
#include "catalogues.inc"

// Finds the catalogue by exact name and opens it. A missing name, or bytes that fail to open, is
// recorded as a test failure, and the catalogue comes back anyway so that the remaining cases
// still run.
Catalogue opened(const char* file) {
    Catalogue catalogue;
    for (const LanguageCatalogue& c : kCatalogues)
        if (std::strcmp(c.language, file) == 0) {
            EXPECT_TRUE(openCatalogue(c.bytes, c.size, &catalogue)) << file;
            return catalogue;
        }
    ADD_FAILURE() << "no catalogue " << file;
    return catalogue;
}

// A negative index, which is how matchLanguage and chooseLanguage report no match, becomes
// "(none)". This keeps the string comparison away from languages[-1].
const char* tagOf(int index) {
    return index >= 0 ? languages[index].tag : "(none)";
}

// A region falls back to its language, and "pt" or "pt-" gives "pt-BR". Traditional Chinese tags
// match nothing, while "zh-Hans-HK" gives "zh-CN". Empty, one-letter and three-letter tags match
// nothing.
TEST(Languages, TagsMatchTheirLanguageOrItsRegionsFallBackToIt) {
    const struct {
        const char* tag;
        const char* language; // nullptr: none
    } cases[] = {
        {"de", "de"},       {"DE", "de"},       {"de-AT", "de"},         {"de_CH", "de"},
        {"pt-BR", "pt-BR"}, {"pt_br", "pt-BR"}, {"pt-PT", "pt-BR"},      {"pt", "pt-BR"},
        {"zh-CN", "zh-CN"}, {"zh-SG", "zh-CN"}, {"zh-Hans-HK", "zh-CN"}, {"zh", "zh-CN"},
        {"zh-TW", nullptr}, {"zh-HK", nullptr}, {"zh-Hant", nullptr},    {"en-US", "en"},
        {"en-GB", "en"},    {"he-IL", "he"},    {"uk-UA", "uk"},         {"sr-Latn-RS", nullptr},
        {"nl-NL", nullptr}, {"", nullptr},      {"-", nullptr},          {"d", nullptr},
        {"deu", nullptr},   {"e", nullptr},     {"pt-", "pt-BR"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(tagOf(matchLanguage(c.tag)), c.language ? c.language : "(none)") << c.tag;
    EXPECT_EQ(matchLanguage(nullptr), -1);
}

// A stored choice wins only when it matches a language. An empty, null or unknown choice walks the
// preferred list in order and skips entries that do not match: nl-NL and zh-TW are passed over, so
// pl-PL gives "pl". With no match at all, the answer is English.
TEST(Languages, TheStoredChoiceComesFirstThenWindowsPreferredOrderThenEnglish) {
    const char* const austrianThenFrench[] = {"de-AT", "fr-FR"};
    const char* const unknownThenPolish[] = {"nl-NL", "zh-TW", "pl-PL"};
    const char* const noneShipped[] = {"nl-NL", "sv-SE"};
    const struct {
        const char* stored;
        const char* const* preferred;
        int count;
        const char* language;
    } cases[] = {
        {"", austrianThenFrench, 2, "de"},
        {"fr", austrianThenFrench, 2, "fr"},
        {"en", austrianThenFrench, 2, "en"},
        {"xx", austrianThenFrench, 2, "de"}, // unknown: as Windows
        {"ja-JP", austrianThenFrench, 2, "ja"},
        {"", unknownThenPolish, 3, "pl"},
        {"", noneShipped, 2, "en"},
        {"", nullptr, 0, "en"},
        {nullptr, austrianThenFrench, 2, "de"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(tagOf(chooseLanguage(c.stored, c.preferred, c.count)), c.language)
            << (c.stored ? c.stored : "null");
}

// Every shipped language but English has its catalogue in po/, and its own name.
TEST(Languages, EachShippedLanguageHasACatalogueThatOpens) {
    // The loop skips entry 0. Each name below is the tag with '-' as '_', so "pt-BR" becomes
    // "pt_BR", and its resource is that name in ASCII capitals, "PT_BR".
    EXPECT_EQ(languages[kEnglish].resource, nullptr);
    for (int i = 1; i < kLanguageCount; ++i) {
        std::string file = languages[i].tag;
        for (char& c : file)
            if (c == '-') c = '_';
        const Catalogue catalogue = opened(file.c_str());
        EXPECT_TRUE(catalogue.pluralRead) << file;
        std::string resource = file;
        for (char& c : resource)
            c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
        EXPECT_EQ(resource, languages[i].resource);
        EXPECT_STRNE(languages[i].ownName, "");
        EXPECT_EQ(languages[i].rightToLeft, file == "he") << file;
    }
    // po/ has no catalogue the table lacks (the big-endian German is the tests').
    EXPECT_EQ(std::size(kCatalogues), static_cast<std::size_t>(kLanguageCount - 1) + 1);
}

// The conversions must agree in count and type, but width and flags may differ: "%02d" and "%2d"
// both match "%d". A literal "%%" is not counted, and "%ls", a lone "%" or "%*s" make a format
// differ.
TEST(Catalogue, FormatsKeepTheirConversionsOrFallBackToTheEnglish) {
    const struct {
        const char* english;
        const char* translated;
        bool same;
    } cases[] = {
        {"%d day", "%d Tag", true},
        {"%d day", "Tag", false},
        {"%d day", "%s Tag", false},
        {"%d day", "%d %d", false},
        {"+ %02dh%02dm%02ds", "+ %02d:%02d:%02d", true},
        {"+ %02dh%02dm%02ds", "+ %2d:%02d:%d", true},
        {"%01dh %02dmin", "%01d h %02d min", true},
        {"%01dh %02dmin", "%02dmin %01dh",
         true}, // same arguments, other order: a translator's fault msgfmt finds
        {"Ostrel %s", "%s %%", true},
        {"100%% sure", "sicher", true},
        {"a %s", "b %ls", false},
        {"a %s", "b %", false},
        {"a %s", "b %*s", false},
        {"", "", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sameConversions(c.english, c.translated), c.same)
            << c.english << " / " << c.translated;
}

// The catalogue's plural rule picks the form. In Russian, 21 takes "день", 22 takes "дня" and 111
// takes "дней". A negative count takes the form of its absolute value, so -21 also gives "день".
TEST(FigureFormat, DaysTakeTheFormOfTheirCountInEachLanguage) {
    const struct {
        const char* file;
        int days;
        const char* text;
    } cases[] = {
        {"de", 1, "1 Tag"},      {"de", 3, "3 Tage"},     {"de", -1, "-1 Tag"},
        {"cs", 1, "1 den"},      {"cs", 3, "3 dny"},      {"cs", 5, "5 dní"},
        {"pl", 22, "22 dni"},    {"ru", 21, "21 день"},   {"ru", 22, "22 дня"},
        {"ru", 111, "111 дней"}, {"ru", -21, "-21 день"}, {"uk", 25, "25 днів"},
        {"fr", 0, "0 jour"},     {"ja", 2, "2 日"},       {"he", 2, "2 ימים"},
    };
    for (const auto& c : cases) {
        const Catalogue words = opened(c.file);
        char text[64];
        formatDays(text, sizeof text, c.days, words);
        EXPECT_STREQ(text, c.text) << c.file << " " << c.days;
    }
    // English keeps its texts: only 1 is singular.
    char text[64];
    for (const auto& [days, english] :
         {std::pair<int, const char*>{1, "1 day"}, {-1, "-1 days"}, {0, "0 days"}}) {
        formatDays(text, sizeof text, days);
        EXPECT_STREQ(text, english);
    }
}

// The expected counts are the absolute value with the fraction dropped, and NaN gives 0. Above
// 4294967295 the count becomes 1000000 plus the last six digits: 4294967296 gives 967296 + 1000000
// = 1967296, and HUGE_VAL gives 1000000.
TEST(FigureFormat, PluralCountsOfWholeNumbersShown) {
    const struct {
        double whole;
        unsigned long count;
    } cases[] = {
        {0.0, 0},
        {1.0, 1},
        {21.9, 21},
        {-2.0, 2},
        {4294967295.0, 4294967295UL},
        {4294967296.0, 1967296UL},
        {10000000000123456.0, 1123456UL},
        {-10000000000123456.0, 1123456UL},
        {10000000000000000.0, 1000000UL},
        {HUGE_VAL, 1000000UL},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pluralCount(c.whole), c.count) << c.whole;
    EXPECT_EQ(pluralCount(std::nan("")), 0UL);
}

// 3600 × 25 + 61 seconds is 1 day 01:01:01, 86400 × 3 + 3723 is 3 days 01:02:03, and the last
// value is 21 days and 5 seconds.
const ScenarioFigures kFigures = {2.0, 12.5, 3600.0 * 25 + 61, 86400.0 * 3 + 3723,
                                  86400.0 * 21 + 5};

TEST(ReportText, EachLineIsItsLanguagesEntryAndTheCigaretteLineTakesItsForm) {
    char text[2048];
    // Russian takes its few form for 2 ("сигареты"), and the fifth figure is printed as 21 days
    // plus 00:00:05.
    composeReportText(text, sizeof text, 1, kFigures, "12,50 €", opened("ru"));
    EXPECT_EQ(std::string(text), "Я курю уже 21 день + 00 ч 00 мин 05 с.\r\n"
                                 "Выкурено 2 сигареты.\r\n"
                                 "Моя жизнь стала короче на 3 дня + 01 ч 02 мин 03 с.\r\n"
                                 "На курение потрачено 12,50 €.\r\n");
}

TEST(ReportText, RightToLeftLinesAreMarkedAtBothEnds) {
    char text[2048];
    composeReportText(text, sizeof text, 0, kFigures, "₪ 12.50", opened("he"), true);
    const std::string report(text);
    // This is the UTF-8 encoding of U+200F, the right-to-left mark. Every line between CRLF breaks
    // must start and end with these three bytes.
    const std::string mark = "\xE2\x80\x8F";
    std::size_t lines = 0;
    for (std::size_t start = 0; start < report.size(); ++lines) {
        const std::size_t end = report.find("\r\n", start);
        // A report whose last line lacks its CRLF stops here, rather than being counted with a
        // wrong end.
        ASSERT_NE(end, std::string::npos);
        const std::string line = report.substr(start, end - start);
        EXPECT_EQ(line.substr(0, 3), mark) << line;
        EXPECT_EQ(line.substr(line.size() - 3), mark) << line;
        start = end + 2;
    }
    EXPECT_EQ(lines, 4u);
}

TEST(FigureTexts, TheWindowsFiguresInALanguage) {
    FigureTexts texts;
    // All three figure sets are the same. The 21-day value gives "21 Tage" and the 3-day value
    // gives "3 Tage". The 1 day 01:01:01 value counts as 1, the singular "Tag".
    makeFigureTexts(texts, kFigures, kFigures, kFigures, opened("de"));
    EXPECT_STREQ(texts.text[kRunningDaysText], "21 Tage");
    EXPECT_STREQ(texts.text[kLifeDaysText], "3 Tage");
    EXPECT_STREQ(texts.text[kSmokingDaysText], "1 Tag");
}

} // namespace
