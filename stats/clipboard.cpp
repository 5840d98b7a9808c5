// Puts a text on the clipboard as CF_TEXT.
#include "stats/clipboard.h"

#include <cstring>

bool copyToClipboard(HWND window, const char* text) {
    const std::size_t length = std::strlen(text);
    if (!OpenClipboard(window)) return false; // someone else holds it: leave its content alone
    EmptyClipboard();
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, length + 1);
    if (memory == nullptr) {
        CloseClipboard();
        return false;
    }
    char* bytes = static_cast<char*>(GlobalLock(memory));
    if (bytes == nullptr) {
        GlobalFree(memory);
        CloseClipboard();
        return false;
    }
    std::memcpy(bytes, text, length + 1);
    GlobalUnlock(memory);
    // The clipboard owns the memory once it has taken it; a refusal leaves it ours.
    if (SetClipboardData(CF_TEXT, memory) == nullptr) GlobalFree(memory);
    CloseClipboard();
    return true;
}
