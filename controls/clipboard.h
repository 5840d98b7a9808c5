// The clipboard: a text put on it as CF_UNICODETEXT, with CF_TEXT in the system's
// code page and the CF_LOCALE that names it.
#pragma once

#include <windows.h>

enum class ClipboardCopy {
    copied,
    busy,   // another window holds the clipboard open: its content is untouched
    failed, // no memory for the text, or the clipboard refused it
};

// Puts `text` (in the program's code page) on the clipboard. Everything is made
// before the clipboard is opened: its content is emptied only when the new text is
// ready to take its place.
ClipboardCopy copyToClipboard(HWND window, const char* text);
