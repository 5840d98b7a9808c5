// The language in force. Its catalogue is the RCDATA the build made from po/, read
// in place: the resource's bytes stay mapped for the life of the process.
#include "controls/language.h"

#include <cstring>

#include "state/app_state.h"

namespace {

// GetUserPreferredUILanguages is Vista's; looked up so the program still starts
// where it is missing, and answered then by the one user interface language.
int preferredLanguages(wchar_t* names, ULONG* units) {
    using PreferredCall = BOOL(WINAPI*)(DWORD, ULONG*, PZZWSTR, ULONG*);
    HMODULE kernel = GetModuleHandleA("kernel32.dll");
    const auto preferred = kernel != nullptr
                               ? reinterpret_cast<PreferredCall>(reinterpret_cast<void (*)()>(
                                     GetProcAddress(kernel, "GetUserPreferredUILanguages")))
                               : nullptr;
    ULONG count = 0;
    constexpr DWORD kByName = 0x8; // MUI_LANGUAGE_NAME
    if (preferred == nullptr || !preferred(kByName, &count, names, units)) return 0;
    return static_cast<int>(count);
}

// "de-AT" from the user interface language's number.
bool defaultLanguage(char* tag, int size) {
    const LCID locale = MAKELCID(GetUserDefaultUILanguage(), SORT_DEFAULT);
    const int language = GetLocaleInfoA(locale, LOCALE_SISO639LANGNAME, tag, size);
    if (language <= 1 || language >= size - 1) return false;
    tag[language - 1] = '-';
    if (GetLocaleInfoA(locale, LOCALE_SISO3166CTRYNAME, tag + language, size - language) <= 1)
        tag[language - 1] = '\0';
    return true;
}

bool isBitmapStatic(HWND control) {
    // The style first: it is the cheaper question.
    const LONG type = GetWindowLongA(control, GWL_STYLE) & SS_TYPEMASK;
    if (type != SS_BITMAP && type != SS_ICON && type != SS_ENHMETAFILE) return false;
    char className[16];
    return GetClassNameA(control, className, sizeof className) != 0 &&
           lstrcmpiA(className, "Static") == 0;
}

void setLayout(HWND window, bool mirrored) {
    const LONG style = GetWindowLongA(window, GWL_EXSTYLE);
    const LONG wanted = mirrored ? style | WS_EX_LAYOUTRTL : style & ~WS_EX_LAYOUTRTL;
    if (wanted != style) SetWindowLongA(window, GWL_EXSTYLE, wanted);
}

// The dialog and its children turned to the other layout.
void turnLayout(HWND dialog, bool mirrored) {
    // Each child's place in the client area, counted from the leading edge, stays the
    // same numbers: under the other layout they count from the other edge.
    struct Place {
        HWND child;
        RECT rect;
    };
    Place places[64];
    int count = 0;
    for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr && count < 64;
         child = GetWindow(child, GW_HWNDNEXT)) {
        RECT rect;
        GetWindowRect(child, &rect);
        MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
        places[count++] = {child, rect};
    }
    setLayout(dialog, mirrored);
    for (int i = 0; i < count; ++i) {
        const RECT& r = places[i].rect;
        const int left = r.left < r.right ? r.left : r.right; // mapped from a mirrored one
        const int width = r.left < r.right ? r.right - r.left : r.left - r.right;
        setLayout(places[i].child, mirrored);
        SetWindowPos(places[i].child, nullptr, left, r.top, width, r.bottom - r.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    InvalidateRect(dialog, nullptr, TRUE);
}

} // namespace

int windowsLanguages(char* buffer, unsigned size, const char** tags, int most) {
    wchar_t names[512];
    ULONG units = sizeof names / sizeof names[0];
    int found = 0;
    unsigned used = 0;
    if (preferredLanguages(names, &units) > 0) {
        for (const wchar_t* name = names; *name != L'\0' && found < most;
             name += lstrlenW(name) + 1) {
            const unsigned length = static_cast<unsigned>(lstrlenW(name));
            if (used + length + 1 > size) break;
            // A tag is ASCII: anything else cannot match a shipped language.
            for (unsigned i = 0; i < length; ++i)
                buffer[used + i] = name[i] < 0x80 ? static_cast<char>(name[i]) : '?';
            buffer[used + length] = '\0';
            tags[found++] = buffer + used;
            used += length + 1;
        }
    }
    if (found == 0 && most > 0 && size > 2 && defaultLanguage(buffer, static_cast<int>(size)))
        tags[found++] = buffer;
    return found;
}

int languageFor(const char* stored) {
    char buffer[512];
    const char* tags[16];
    const int count = windowsLanguages(buffer, sizeof buffer, tags, 16);
    return chooseLanguage(stored, tags, count);
}

void useLanguage(int index) {
    app.language = kEnglish;
    app.words = Catalogue();
    if (index > kEnglish && index < kLanguageCount && GetACP() == CP_UTF8) {
        HMODULE program = GetModuleHandleA(nullptr);
        HRSRC found = FindResourceA(program, languages[index].resource, MAKEINTRESOURCEA(10));
        HGLOBAL loaded = found != nullptr ? LoadResource(program, found) : nullptr;
        const void* bytes = loaded != nullptr ? LockResource(loaded) : nullptr;
        if (bytes != nullptr && openCatalogue(bytes, SizeofResource(program, found), &app.words))
            app.language = index;
    }
    SetProcessDefaultLayout(rightToLeft() ? LAYOUT_RTL : 0);
}

bool rightToLeft() {
    return languages[app.language].rightToLeft;
}

const char* directedText(const char* text, char* buffer, unsigned size) {
    if (!rightToLeft() || size == 0) return text;
    // Each line is a paragraph of its own: each gets its marks.
    static const char kMark[] = "\xE2\x80\x8F";
    unsigned used = 0;
    auto put = [&](const char* from, unsigned length) {
        for (unsigned i = 0; i < length && used + 1 < size; ++i)
            buffer[used++] = from[i];
    };
    const char* line = text;
    for (;;) {
        const char* end = line;
        while (*end != '\0' && *end != '\r' && *end != '\n')
            ++end;
        put(kMark, 3);
        put(line, static_cast<unsigned>(end - line));
        put(kMark, 3);
        if (*end == '\0') break;
        const char* next = end + (end[0] == '\r' && end[1] == '\n' ? 2 : 1);
        put(end, static_cast<unsigned>(next - end));
        line = next;
    }
    buffer[used] = '\0';
    return buffer;
}

const char* localText(const char* msgid) {
    return translate(app.words, nullptr, msgid);
}

const char* localTextIn(const char* context, const char* msgid) {
    return translate(app.words, context, msgid);
}

const char* localFormat(const char* msgid) {
    return translateFormat(app.words, nullptr, msgid);
}

const char* localPluralFormat(const char* msgid, const char* msgidPlural, unsigned long n) {
    return translatePluralFormat(app.words, nullptr, msgid, msgidPlural, n);
}

const char* localPlural(const char* msgid, const char* msgidPlural, unsigned long n) {
    return translatePlural(app.words, nullptr, msgid, msgidPlural, n);
}

void mirrorDialog(HWND dialog) {
    const bool mirrored = rightToLeft();
    if (((GetWindowLongA(dialog, GWL_EXSTYLE) & WS_EX_LAYOUTRTL) != 0) != mirrored)
        turnLayout(dialog, mirrored);
    // A mirrored picture would read backwards: only its place is mirrored.
    for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT))
        if (isBitmapStatic(child)) setLayout(child, false);
}
