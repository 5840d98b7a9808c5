// A reader of the few parts of the PO format the catalogues use: comments, flags,
// msgctxt, msgid, msgid_plural, msgstr and msgstr[n], each string in one or more quoted
// pieces with C escapes.
#include "tests/e2e/po_catalogue.h"

#include <windows.h>

#include <cstdlib>
#include <fstream>

#include "tests/support/win_test_support.h"

namespace e2e {

namespace {

constexpr char kContextEnd = '\4'; // as gettext joins a context to its msgid

std::string key(const char* context, const char* msgid) {
    return context != nullptr ? std::string(context) + kContextEnd + msgid : msgid;
}

// The quoted string in `text`, unescaped.
bool unquote(const std::string& text, std::string* out) {
    const std::size_t open = text.find('"');
    const std::size_t close = text.rfind('"');
    if (open == std::string::npos || close <= open) return false;
    for (std::size_t i = open + 1; i < close; ++i) {
        char c = text[i];
        if (c == '\\' && i + 1 < close) {
            switch (text[++i]) {
            case 'n': c = '\n'; break;
            case 't': c = '\t'; break;
            case 'r': c = '\r'; break;
            default: c = text[i]; // \" and \\ stand for themselves
            }
        }
        out->push_back(c);
    }
    return true;
}

struct Entry {
    std::string context;
    bool hasContext = false;
    std::string msgid;
    std::vector<std::string> msgstr;
    bool fuzzy = false;
};

} // namespace

bool PoCatalogue::read(const std::string& name) {
    return readFile(testing_support::executableFolder() + "po\\" + name + ".po");
}

bool PoCatalogue::readFile(const std::string& path) {
    std::ifstream file(path);
    if (!file) return false;
    std::vector<Entry> entries(1);
    std::string ignored;
    std::string* piece = nullptr; // the string that a line of a quoted piece extends
    std::string line;
    while (std::getline(file, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const bool quoted = !line.empty() && line[0] == '"';
        // A comment, a blank line, msgctxt or msgid after an entry's msgstr starts the next.
        const bool starts = line.empty() || line[0] == '#' || line.rfind("msgctxt ", 0) == 0 ||
                            line.rfind("msgid ", 0) == 0;
        if (starts && !entries.back().msgstr.empty()) entries.emplace_back();
        Entry& entry = entries.back();
        if (quoted) {
            if (piece != nullptr && !unquote(line, piece)) return false;
            continue;
        }
        piece = nullptr;
        if (line.rfind("#,", 0) == 0 && line.find("fuzzy") != std::string::npos) {
            entry.fuzzy = true;
        } else if (line.rfind("msgctxt ", 0) == 0) {
            entry.hasContext = true;
            piece = &entry.context;
        } else if (line.rfind("msgid ", 0) == 0) {
            piece = &entry.msgid;
        } else if (line.rfind("msgid_plural ", 0) == 0) {
            piece = &ignored; // the English plural is the sources' own
        } else if (line.rfind("msgstr", 0) == 0) {
            entry.msgstr.emplace_back();
            piece = &entry.msgstr.back();
        }
        if (piece != nullptr && !unquote(line, piece)) return false;
    }
    for (const Entry& entry : entries) {
        // The header (msgid ""), fuzzy and untranslated entries are not in the compiled file.
        if (entry.msgid.empty() || entry.fuzzy || entry.msgstr.empty() ||
            entry.msgstr.front().empty())
            continue;
        translations_[key(entry.hasContext ? entry.context.c_str() : nullptr,
                          entry.msgid.c_str())] = entry.msgstr;
    }
    return !translations_.empty();
}

std::wstring PoCatalogue::text(const char* msgid, const char* context) const {
    const auto found = translations_.find(key(context, msgid));
    return utf16(found != translations_.end() ? found->second.front() : msgid);
}

std::wstring PoCatalogue::plural(const char* msgid, const char* msgidPlural, int form) const {
    const auto found = translations_.find(msgid);
    if (found == translations_.end() || form < 0 ||
        static_cast<std::size_t>(form) >= found->second.size())
        return utf16(form == 0 ? msgid : msgidPlural);
    return utf16(found->second[static_cast<std::size_t>(form)]);
}

const char* displayLanguage() {
    const char* tag = std::getenv("OSTREL_TEST_DISPLAY_LANGUAGE");
    return tag != nullptr && *tag != '\0' ? tag : "en";
}

namespace {

// The length of the conversion at `format[at]` ('%'), through its letter.
std::size_t conversionLength(const std::wstring& format, std::size_t at) {
    std::size_t end = at + 1;
    while (end < format.size() &&
           (format[end] == L'0' || format[end] == L'-' ||
            (format[end] >= L'1' && format[end] <= L'9') || format[end] == L'l'))
        ++end;
    return end < format.size() ? end - at + 1 : format.size() - at;
}

} // namespace

std::wstring filled(const std::wstring& format, const std::vector<std::wstring>& values) {
    std::wstring text;
    std::size_t next = 0;
    for (std::size_t at = 0; at < format.size(); ++at) {
        if (format[at] != L'%') {
            text += format[at];
        } else if (at + 1 < format.size() && format[at + 1] == L'%') {
            text += L'%';
            ++at;
        } else {
            const std::size_t length = conversionLength(format, at);
            text += next < values.size() ? values[next] : format.substr(at, length);
            ++next;
            at += length - 1;
        }
    }
    return text;
}

bool matchesFormat(const std::wstring& text, const std::wstring& format) {
    if (format.empty()) return text.empty();
    if (format[0] != L'%' || (format.size() > 1 && format[1] == L'%')) {
        const std::size_t skip = format[0] == L'%' ? 2 : 1;
        return !text.empty() && text[0] == format[0] &&
               matchesFormat(text.substr(1), format.substr(skip));
    }
    const std::size_t length = conversionLength(format, 0);
    const std::wstring rest = format.substr(length);
    if (format[length - 1] == L's') {
        for (std::size_t taken = 0; taken <= text.size(); ++taken)
            if (matchesFormat(text.substr(taken), rest)) return true;
        return false;
    }
    // %d with a width of zeros and digits: at least that many digits, after a sign.
    const std::size_t width = static_cast<std::size_t>(_wtoi(format.substr(1).c_str()));
    std::size_t digits = text.size() > 0 && text[0] == L'-' ? 1 : 0;
    const std::size_t first = digits;
    while (digits < text.size() && text[digits] >= L'0' && text[digits] <= L'9')
        ++digits;
    if (digits == first || digits - first < width) return false;
    return matchesFormat(text.substr(digits), rest);
}

std::wstring utf16(const std::string& utf8) {
    std::wstring text(utf8.size() + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), &text[0],
                            static_cast<int>(text.size()))));
    return text;
}

} // namespace e2e
