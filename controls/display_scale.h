// The display's scale: the program is aware of each monitor's own (per-monitor, the
// second version), so its fixed pixel sizes (the figures' font, the bitmaps) grow
// with the dots per inch themselves, and its windows follow a move to a monitor of
// another scale, or a change of the scale while they are open (WM_DPICHANGED).
#pragma once

#include <windows.h>

constexpr int kDefaultDpi = 96; // 100 %
// WM_GETDPISCALEDSIZE, from Windows 10 1703 (the headers name it for that version).
constexpr UINT kGetDpiScaledSize = 0x02E4;

// The screen's dots per inch (LOGPIXELSY): 96 at 100 %, 144 at 150 %.
int displayDpi();
// The dots per inch of the monitor a window is on (GetDpiForWindow, from Windows 10
// 1607); the screen's where Windows cannot say.
int windowDpi(HWND window);

// A size in pixels at 96 dots per inch, at `dpi`, rounded to the nearest pixel.
int scaleToDpi(int pixels, int dpi);
// The same at the display's dots per inch.
int scaleToDisplay(int pixels);

// A copy of `bitmap` at `width` x `height` pixels, smoothed when the factor is not
// whole; the caller deletes it. nullptr when it cannot be made.
HBITMAP scaledBitmap(HBITMAP bitmap, int width, int height);

// Every bitmap static of the dialog shows its template image at `dpi`, made from the
// template image each time (kept aside, so that scales never compound); the control
// takes the new size. At 96 the template image itself.
void scaleBitmapStatics(HWND dialog, int dpi);

// Takes the bitmaps out of the dialog's bitmap statics and deletes them, the template
// images kept aside too: neither the template's nor a scaled one is deleted by the
// control itself.
void releaseBitmapStatics(HWND dialog);

// At WM_INITDIALOG: notes the scale and font the dialog was made with (where each
// control stands is noted at the first change of scale, before anything moves), and
// takes the dialog's scaling over from Windows, which would otherwise scale the
// template's parts a second time.
void keepDialogLayout(HWND dialog);
// At WM_GETDPISCALEDSIZE (Windows 10 1703): the window's size at `dpi`, its client
// area laid out as the dialog manager lays out the template there, so that the
// rectangle Windows then suggests holds every control. False when it cannot say
// (Windows then scales the size by the ratio of the scales).
bool dpiScaledSize(HWND dialog, int dpi, SIZE* size);
// At WM_DPICHANGED: the dialog takes the rectangle Windows suggests (its size
// corrected to the client area the layout needs where the frame did not follow the
// scale as Windows said it would); its font (the
// template's points at the new scale), its controls' places and sizes (from their
// dialog units, with that font's base units) and its pictures follow the new dots per
// inch, each worked out from the layout noted at the start (no drift over many
// changes). Fonts a dialog gave its controls itself are its own to make again
// afterwards.
void followDpiChange(HWND dialog, int dpi, const RECT* suggested);
// The dialog procedure's answer to WM_GETDPISCALEDSIZE, through DWLP_MSGRESULT.
INT_PTR answerDpiScaledSize(HWND dialog, WPARAM wParam, LPARAM lParam);
// At WM_DESTROY: the font made for a new scale and the noted layout are released.
void releaseDialogLayout(HWND dialog);

// The dots per inch the dialog is laid out for now.
int dialogLayoutDpi(HWND dialog);
