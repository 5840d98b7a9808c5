// What a translation catalogue (po/*.po) says the program should show, read from the
// file at test time: a new translation changes what the tests expect without a change
// to them. Texts come back in UTF-16, as another process reads a window's text.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace e2e {

class PoCatalogue {
  public:
    // Reads po/<name>.po from beside the tests (the build copies po/ there). False when
    // the file cannot be read or holds no translation. Unread, it answers in English.
    bool read(const std::string& name);
    bool readFile(const std::string& path);

    // The translation of an English text of the sources, or that text where the
    // catalogue has none (an empty or fuzzy entry, which msgfmt leaves out).
    std::wstring text(const char* msgid, const char* context = nullptr) const;
    // Form `form` of a text with plural forms; English has msgid as form 0 and
    // msgidPlural as form 1.
    std::wstring plural(const char* msgid, const char* msgidPlural, int form) const;

  private:
    std::map<std::string, std::vector<std::string>> translations_; // context '\4' msgid
};

// Windows' display language in this run: "en", unless the ctest entry that sets Wine's
// locale names another in OSTREL_TEST_DISPLAY_LANGUAGE.
const char* displayLanguage();

// The format with its conversions (%d, %02d, %s, ...) replaced by `values` in order,
// and "%%" by "%".
std::wstring filled(const std::wstring& format, const std::vector<std::wstring>& values);

// Whether `text` is what the format prints for some values: a %d conversion stands for a
// whole number (its width in digits at least), a %s for any text.
bool matchesFormat(const std::wstring& text, const std::wstring& format);

std::wstring utf16(const std::string& utf8);

} // namespace e2e
