// Written by make_images.py: FNV-1a over the R, G, B bytes of each bitmap's
// pixels, rows top down (see pixel_checksum there).
#pragma once

#define OSTREL_LOGO_PIXELS 0xF9C507BBu
#define OSTREL_DIVIDER_PIXELS 0x3E7468ABu
#define OSTREL_ABOUT_PIXELS 0x41CA4C38u
