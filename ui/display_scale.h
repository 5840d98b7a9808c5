// The display's scale: the program is DPI-aware, so its fixed pixel sizes (the
// figures' font, the bitmaps) grow with the display's dots per inch themselves.
#pragma once

#include <windows.h>

constexpr int kDefaultDpi = 96; // 100 %

// The screen's dots per inch (LOGPIXELSY): 96 at 100 %, 144 at 150 %.
int displayDpi();

// A size in pixels at 96 dots per inch, at `dpi`, rounded to the nearest pixel.
int scaleToDpi(int pixels, int dpi);
// The same at the display's dots per inch.
int scaleToDisplay(int pixels);

// A copy of `bitmap` at `width` x `height` pixels, smoothed when the factor is not
// whole; the caller deletes it. nullptr when it cannot be made.
HBITMAP scaledBitmap(HBITMAP bitmap, int width, int height);

// Every bitmap static of the dialog (its template image) shows its bitmap at the
// display's scale instead; the control takes the new size. Nothing changes at 96.
void scaleBitmapStatics(HWND dialog);

// Takes the bitmaps out of the dialog's bitmap statics and deletes them: neither the
// template's nor a scaled one is deleted by the control itself.
void releaseBitmapStatics(HWND dialog);
