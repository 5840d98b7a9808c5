// Reads an extended dialog template and writes it again with other texts. The layout
// of DLGTEMPLATEEX: a header (version 1, signature 0xFFFF, help id, extended style,
// style, item count, place), the menu, class and caption as "sz_Or_Ord" fields, the
// font when the style asks for one; then each item, aligned to four bytes: help id,
// extended style, style, place, id, class and text as sz_Or_Ord, and a count of
// creation bytes that follow.
#include "controls/dialog_template.h"

#include <cstring>

#include "state/app_state.h"

namespace {

constexpr WORD kButtonClass = 0x0080;
constexpr WORD kStaticClass = 0x0082;
constexpr int kTextSize = 1024;

// Reads the template word by word, never past its end.
struct Reader {
    const WORD* at;
    const WORD* end;
    bool ok = true;

    WORD word() {
        if (at >= end) {
            ok = false;
            return 0;
        }
        return *at++;
    }
    DWORD dword() {
        const DWORD low = word();
        return low | static_cast<DWORD>(word()) << 16;
    }
    // A sz_Or_Ord field: nothing, 0xFFFF and an ordinal, or a string with its NUL.
    // Gives where it starts and how many words it takes.
    const WORD* field(std::size_t* words) {
        const WORD* start = at;
        const WORD first = word();
        if (first == 0xFFFF)
            word();
        else
            while (ok && first != 0 && word() != 0) {
            }
        *words = static_cast<std::size_t>(at - start);
        return start;
    }
    void alignTo(const WORD* base) {
        if ((at - base) % 2 != 0) word();
    }
};

struct Writer {
    std::vector<WORD>* out;
    void word(WORD w) { out->push_back(w); }
    void dword(DWORD d) {
        word(static_cast<WORD>(d & 0xFFFF));
        word(static_cast<WORD>(d >> 16));
    }
    void words(const WORD* from, std::size_t count) { out->insert(out->end(), from, from + count); }
    void align() {
        if (out->size() % 2 != 0) word(0);
    }
};

// A field that holds a string (not nothing, not an ordinal).
bool isString(const WORD* field, std::size_t words) {
    return words > 1 && field[0] != 0xFFFF;
}

bool sameClass(const WORD* field, std::size_t words, WORD ordinal, const wchar_t* name) {
    if (words == 2 && field[0] == 0xFFFF) return field[1] == ordinal;
    return isString(field, words) && lstrcmpiW(reinterpret_cast<const wchar_t*>(field), name) == 0;
}

const char* contextOf(int id, const ControlContext* contexts, int count) {
    for (int i = 0; i < count; ++i)
        if (contexts[i].id == id) return contexts[i].context;
    return nullptr;
}

// Writes the text field `field` translated, or as it was where the catalogue has no
// translation for it.
void writeText(Writer& writer, const WORD* field, std::size_t words, const char* context) {
    if (isString(field, words)) {
        char english[kTextSize];
        const int bytes = WideCharToMultiByte(CP_UTF8, 0, reinterpret_cast<const wchar_t*>(field),
                                              -1, english, sizeof english, nullptr, nullptr);
        const char* translated = bytes > 0 ? localTextIn(context, english) : english;
        if (bytes > 0 && translated != english) {
            char directed[kTextSize];
            wchar_t wide[kTextSize];
            const int units =
                MultiByteToWideChar(CP_UTF8, 0, directedText(translated, directed, sizeof directed),
                                    -1, wide, kTextSize);
            if (units > 0) {
                writer.words(reinterpret_cast<const WORD*>(wide), static_cast<std::size_t>(units));
                return;
            }
        }
    }
    writer.words(field, words);
}

} // namespace

bool translateTemplate(const void* bytes, unsigned size, const ControlContext* contexts, int count,
                       std::vector<WORD>* out) {
    out->clear();
    const WORD* base = static_cast<const WORD*>(bytes);
    Reader reader{base, base + size / 2};
    Writer writer{out};
    if (reader.word() != 1 || reader.word() != 0xFFFF) {
        out->clear();
        return false;
    }
    writer.word(1);
    writer.word(0xFFFF);
    writer.dword(reader.dword()); // help id
    DWORD exStyle = reader.dword();
    if (rightToLeft()) exStyle |= WS_EX_LAYOUTRTL;
    writer.dword(exStyle);
    const DWORD style = reader.dword();
    writer.dword(style);
    const WORD items = reader.word();
    writer.word(items);
    for (int i = 0; i < 4; ++i) // x, y, cx, cy
        writer.word(reader.word());
    std::size_t words = 0;
    const WORD* menu = reader.field(&words);
    writer.words(menu, words);
    const WORD* windowClass = reader.field(&words);
    writer.words(windowClass, words);
    const WORD* caption = reader.field(&words);
    if (!reader.ok) {
        out->clear();
        return false;
    }
    writeText(writer, caption, words, contextOf(0, contexts, count));
    if ((style & DS_SETFONT) != 0) {
        for (int i = 0; i < 3; ++i) // point size, weight, italic and character set
            writer.word(reader.word());
        const WORD* face = reader.field(&words);
        writer.words(face, words);
    }
    for (WORD item = 0; item < items && reader.ok; ++item) {
        reader.alignTo(base);
        writer.align();
        for (int i = 0; i < 6; ++i) // help id, extended style, style
            writer.word(reader.word());
        for (int i = 0; i < 4; ++i) // x, y, cx, cy
            writer.word(reader.word());
        const DWORD id = reader.dword();
        writer.dword(id);
        const WORD* itemClass = reader.field(&words);
        writer.words(itemClass, words);
        const bool carriesText = sameClass(itemClass, words, kButtonClass, L"Button") ||
                                 sameClass(itemClass, words, kStaticClass, L"Static");
        const WORD* text = reader.field(&words);
        if (!reader.ok) break;
        if (carriesText)
            writeText(writer, text, words, contextOf(static_cast<int>(id), contexts, count));
        else
            writer.words(text, words);
        const WORD extra = reader.word();
        writer.word(extra);
        const std::size_t extraWords = (extra + 1u) / 2u;
        if (static_cast<std::size_t>(reader.end - reader.at) < extraWords) {
            reader.ok = false;
            break;
        }
        writer.words(reader.at, extraWords);
        reader.at += extraWords;
    }
    if (!reader.ok) {
        out->clear();
        return false;
    }
    return true;
}

namespace {

// The template of resource `id` translated into `translated`; false in English or
// when the resource cannot be read as a template.
bool localTemplateOf(HINSTANCE instance, int id, const ControlContext* contexts, int count,
                     std::vector<WORD>* translated) {
    if (app.language == kEnglish) return false;
    HRSRC found = FindResourceA(instance, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(5)); // RT_DIALOG
    HGLOBAL loaded = found != nullptr ? LoadResource(instance, found) : nullptr;
    const void* bytes = loaded != nullptr ? LockResource(loaded) : nullptr;
    return bytes != nullptr &&
           translateTemplate(bytes, SizeofResource(instance, found), contexts, count, translated);
}

} // namespace

HWND createLocalDialog(HINSTANCE instance, int id, HWND owner, DLGPROC procedure, LPARAM param,
                       const ControlContext* contexts, int count) {
    std::vector<WORD> translated;
    if (!localTemplateOf(instance, id, contexts, count, &translated))
        return CreateDialogParamA(instance, MAKEINTRESOURCEA(id), owner, procedure, param);
    return CreateDialogIndirectParamA(
        instance, reinterpret_cast<LPCDLGTEMPLATEA>(translated.data()), owner, procedure, param);
}

INT_PTR runLocalDialog(HINSTANCE instance, int id, HWND owner, DLGPROC procedure, LPARAM param,
                       const ControlContext* contexts, int count) {
    std::vector<WORD> translated;
    if (!localTemplateOf(instance, id, contexts, count, &translated))
        return DialogBoxParamA(instance, MAKEINTRESOURCEA(id), owner, procedure, param);
    return DialogBoxIndirectParamA(instance, reinterpret_cast<LPCDLGTEMPLATEA>(translated.data()),
                                   owner, procedure, param);
}
