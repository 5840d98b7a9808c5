// The font factory: every font of the program has the default character set, so
// that the face maps the letters of any script (Cyrillic, Greek, CJK) it or its linked fonts hold.
#include "controls/font.h"

#include <cstring>

namespace {
constexpr BYTE kFontCharSet = DEFAULT_CHARSET; // letters of every script, not only Central European
}

HFONT makeFont(const char* face, int height, int weight, bool italic, bool underline) {
    LOGFONTA font;
    memset(&font, 0, sizeof font);
    font.lfHeight = height;
    font.lfWeight = weight;
    font.lfItalic = italic ? 1 : 0;
    font.lfUnderline = underline ? 1 : 0;
    font.lfCharSet = kFontCharSet;
    // lfFaceName holds 31 characters and the NUL; a longer face is cut.
    if (face != nullptr) lstrcpynA(font.lfFaceName, face, LF_FACESIZE);
    return CreateFontIndirectA(&font);
}
