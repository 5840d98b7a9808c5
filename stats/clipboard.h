// The clipboard: a text put on it as CF_UNICODETEXT and CF_TEXT.
#pragma once

#include <windows.h>

// False when the clipboard cannot be opened (another window holds it: its content
// stays) or no memory is had for the text.
bool copyToClipboard(HWND window, const char* text);
