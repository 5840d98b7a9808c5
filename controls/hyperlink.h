// Hyperlink statics: blue text (the theme's link colour under high contrast), the
// hand cursor, underlined while the pointer is over it; a click, or Enter or Space
// while it has the focus, reaches the parent as WM_COMMAND with the control's id.
#pragma once

#include <windows.h>

constexpr COLORREF kLinkColour = 0x00C00000;

// False only when there is no control; making a link twice changes nothing.
bool makeHyperlink(HWND control);
bool makeHyperlinkById(HWND dialog, int id);
LRESULT CALLBACK HyperlinkParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK HyperlinkStaticProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
