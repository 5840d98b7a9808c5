// The font factory: a font from face, height, weight, italic and underline,
// always with DEFAULT_CHARSET. The caller deletes it.
#pragma once

#include <windows.h>

HFONT makeFont(const char* face, int height, int weight, bool italic, bool underline);
