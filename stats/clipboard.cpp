// Puts a text on the clipboard as CF_UNICODETEXT and as CF_TEXT.
#include "stats/clipboard.h"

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

// The clipboard owns the memory once it has taken it; a refusal leaves it ours.
bool putOnClipboard(UINT format, HGLOBAL memory) {
    if (memory == nullptr) return false;
    if (SetClipboardData(format, memory) != nullptr) return true;
    GlobalFree(memory);
    return false;
}

} // namespace

bool copyToClipboard(HWND window, const char* text) {
    const std::size_t length = std::strlen(text);
    // The Unicode form is made from the program's own code page: a program that
    // pastes Unicode would otherwise convert CF_TEXT with the code page its
    // keyboard layout implies, and a money sign could change on the way.
    const int units = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    HGLOBAL unicode = nullptr;
    if (units > 0) {
        unicode = GlobalAlloc(GMEM_MOVEABLE, static_cast<std::size_t>(units) * sizeof(wchar_t));
        wchar_t* wide = unicode != nullptr ? static_cast<wchar_t*>(GlobalLock(unicode)) : nullptr;
        if (wide != nullptr) {
            MultiByteToWideChar(CP_ACP, 0, text, -1, wide, units);
            GlobalUnlock(unicode);
        } else if (unicode != nullptr) {
            GlobalFree(unicode);
            unicode = nullptr;
        }
    }
    HGLOBAL bytes = globalCopy(text, length + 1);
    if (unicode == nullptr || bytes == nullptr) {
        if (unicode != nullptr) GlobalFree(unicode);
        if (bytes != nullptr) GlobalFree(bytes);
        return false;
    }
    if (!OpenClipboard(window)) { // someone else holds it: leave its content alone
        GlobalFree(unicode);
        GlobalFree(bytes);
        return false;
    }
    EmptyClipboard();
    const bool placed = putOnClipboard(CF_UNICODETEXT, unicode);
    putOnClipboard(CF_TEXT, bytes); // Windows would make it from the Unicode text too
    CloseClipboard();
    return placed;
}
