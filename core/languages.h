// The languages Ostrel speaks, and which of them a user gets: a stored choice, else
// the first of Windows' preferred display languages that Ostrel has. No Windows calls.
#pragma once

struct Language {
    const char* tag;      // as stored in "language" and as Windows names it: "pt-BR"
    const char* resource; // the name of its compiled catalogue among the resources
    const char* ownName;  // the language in its own words, for the menu
    bool rightToLeft;
};

// English first: it is the text of the sources and has no catalogue.
constexpr int kEnglish = 0;
constexpr int kLanguageCount = 15;
extern const Language languages[kLanguageCount];

// The language a tag names: the tag itself ("de", "pt-BR"; case and "-" or "_" do
// not matter), else its language without the region ("de-AT" gives German, "pt-PT"
// Brazilian Portuguese), Chinese only in its simplified script. -1 for none.
int matchLanguage(const char* tag);

// The stored choice when it names a language, else the first preferred language
// that matches, else English. `preferred` holds `count` tags, best first.
int chooseLanguage(const char* stored, const char* const* preferred, int count);
