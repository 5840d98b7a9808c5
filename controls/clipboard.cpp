// Puts a text on the clipboard: CF_UNICODETEXT for programs that read Unicode, and
// CF_TEXT in the code page that programs reading it expect, the system's.
#include "controls/clipboard.h"

#include <cstring>

namespace {

// A movable block holding `bytes` bytes copied from `data`, or nullptr.
HGLOBAL globalCopy(const void* data, std::size_t bytes) {
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (memory == nullptr) return nullptr;
    void* target = GlobalLock(memory);
    if (target == nullptr) {
        GlobalFree(memory);
        return nullptr;
    }
    std::memcpy(target, data, bytes);
    GlobalUnlock(memory);
    return memory;
}

// `text` in UTF-16, converted from the program's code page, in a movable block.
HGLOBAL unicodeCopy(const char* text) {
    const int units = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    if (units <= 0) return nullptr;
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, static_cast<std::size_t>(units) * sizeof(wchar_t));
    if (memory == nullptr) return nullptr;
    wchar_t* wide = static_cast<wchar_t*>(GlobalLock(memory));
    const bool converted =
        wide != nullptr && MultiByteToWideChar(CP_ACP, 0, text, -1, wide, units) == units;
    if (wide != nullptr) GlobalUnlock(memory);
    if (converted) return memory;
    GlobalFree(memory);
    return nullptr;
}

// The system's ANSI code page: what a program that reads CF_TEXT takes it to be in.
// The program's own is UTF-8 (its manifest), which such a program would misread
// ("â‚¬" for "€").
UINT systemCodePage() {
    UINT codePage = 0;
    if (GetLocaleInfoW(LOCALE_SYSTEM_DEFAULT, LOCALE_IDEFAULTANSICODEPAGE | LOCALE_RETURN_NUMBER,
                       reinterpret_cast<LPWSTR>(&codePage), sizeof codePage / sizeof(wchar_t)) == 0)
        return CP_ACP;
    return codePage;
}

// The UTF-16 block's text in the system's code page. A letter that page lacks
// becomes its default character, never a look-alike.
HGLOBAL ansiCopy(HGLOBAL unicode) {
    const wchar_t* wide = static_cast<const wchar_t*>(GlobalLock(unicode));
    if (wide == nullptr) return nullptr;
    const UINT codePage = systemCodePage();
    const DWORD flags = codePage == CP_UTF8 ? 0 : WC_NO_BEST_FIT_CHARS;
    HGLOBAL memory = nullptr;
    const int bytes = WideCharToMultiByte(codePage, flags, wide, -1, nullptr, 0, nullptr, nullptr);
    if (bytes > 0) memory = GlobalAlloc(GMEM_MOVEABLE, static_cast<std::size_t>(bytes));
    char* narrow = memory != nullptr ? static_cast<char*>(GlobalLock(memory)) : nullptr;
    const bool converted =
        narrow != nullptr &&
        WideCharToMultiByte(codePage, flags, wide, -1, narrow, bytes, nullptr, nullptr) == bytes;
    if (narrow != nullptr) GlobalUnlock(memory);
    GlobalUnlock(unicode);
    if (converted) return memory;
    if (memory != nullptr) GlobalFree(memory);
    return nullptr;
}

// The clipboard owns a block once it has taken it; a refusal leaves it ours.
bool putOnClipboard(UINT format, HGLOBAL& memory) {
    if (SetClipboardData(format, memory) != nullptr) {
        memory = nullptr;
        return true;
    }
    return false;
}

void freeBlock(HGLOBAL memory) {
    if (memory != nullptr) GlobalFree(memory);
}

} // namespace

ClipboardCopy copyToClipboard(HWND window, const char* text) {
    HGLOBAL unicode = unicodeCopy(text);
    HGLOBAL ansi = unicode != nullptr ? ansiCopy(unicode) : nullptr;
    // The locale whose code page CF_TEXT is in: Windows makes CF_OEMTEXT with it.
    const LCID systemLocale = GetSystemDefaultLCID();
    HGLOBAL locale = globalCopy(&systemLocale, sizeof systemLocale);
    ClipboardCopy result = ClipboardCopy::failed;
    if (unicode != nullptr && ansi != nullptr && locale != nullptr) {
        if (!OpenClipboard(window)) {
            result = ClipboardCopy::busy; // someone else holds it: its content stays
        } else {
            if (EmptyClipboard() && putOnClipboard(CF_UNICODETEXT, unicode) &&
                putOnClipboard(CF_TEXT, ansi) && putOnClipboard(CF_LOCALE, locale))
                result = ClipboardCopy::copied;
            CloseClipboard();
        }
    }
    freeBlock(unicode);
    freeBlock(ansi);
    freeBlock(locale);
    return result;
}
