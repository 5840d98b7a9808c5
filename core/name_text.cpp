// Character boundaries in UTF-8 and in Windows' double-byte code pages, with the
// lead-byte ranges those code pages define.
#include "core/name_text.h"

namespace {

bool inRange(unsigned char byte, unsigned from, unsigned to) {
    return byte >= from && byte <= to;
}

bool isContinuation(char c) {
    return inRange(static_cast<unsigned char>(c), 0x80, 0xBF);
}

// The length a UTF-8 lead byte announces, 1 for anything that starts no sequence.
std::size_t utf8Length(unsigned char lead) {
    if (inRange(lead, 0xC2, 0xDF)) return 2;
    if (inRange(lead, 0xE0, 0xEF)) return 3;
    if (inRange(lead, 0xF0, 0xF4)) return 4;
    return 1;
}

} // namespace

bool isLeadByte(unsigned codePage, unsigned char byte) {
    switch (codePage) {
    case 932: return inRange(byte, 0x81, 0x9F) || inRange(byte, 0xE0, 0xFC); // Shift JIS
    case 936:                                                                // GBK
    case 949:                                                                // Unified Hangul
    case 950: return inRange(byte, 0x81, 0xFE);                              // Big5
    case 1361:                                                               // Johab
        return inRange(byte, 0x84, 0xD3) || inRange(byte, 0xD8, 0xDE) || inRange(byte, 0xE0, 0xF9);
    default: return false;
    }
}

namespace {

// Whether `byte` can follow a lead byte in `codePage`. A lead byte before any other
// byte (a blank, a control character, the NUL) stands alone, so a blank is never
// taken for half of a letter.
bool isTrailByte(unsigned codePage, unsigned char byte) {
    switch (codePage) {
    case 932: return inRange(byte, 0x40, 0x7E) || inRange(byte, 0x80, 0xFC);
    case 936: return inRange(byte, 0x40, 0x7E) || inRange(byte, 0x80, 0xFE);
    case 949:
        return inRange(byte, 0x41, 0x5A) || inRange(byte, 0x61, 0x7A) || inRange(byte, 0x81, 0xFE);
    case 950: return inRange(byte, 0x40, 0x7E) || inRange(byte, 0xA1, 0xFE);
    case 1361: return inRange(byte, 0x31, 0x7E) || inRange(byte, 0x81, 0xFE);
    default: return false;
    }
}

} // namespace

std::size_t characterLength(unsigned codePage, const char* text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead == 0) return 0;
    if (codePage == kUtf8CodePage) {
        const std::size_t length = utf8Length(lead);
        for (std::size_t i = 1; i < length; ++i)
            if (!isContinuation(text[i])) return 1; // stops at a NUL too
        return length;
    }
    return isLeadByte(codePage, lead) && isTrailByte(codePage, static_cast<unsigned char>(text[1]))
               ? 2
               : 1;
}

std::size_t cutBetweenCharacters(unsigned codePage, const char* text, std::size_t maxCharacters,
                                 std::size_t maxBytes) {
    std::size_t bytes = 0;
    for (std::size_t characters = 0; characters < maxCharacters; ++characters) {
        const std::size_t length = characterLength(codePage, text + bytes);
        if (length == 0 || bytes + length > maxBytes) break;
        bytes += length;
    }
    return bytes;
}

void cleanTypedName(unsigned codePage, char* name) {
    std::size_t i = 0;
    for (std::size_t characters = 0; name[i] != '\0'; ++characters) {
        if (characters == kMaxNameCharacters) {
            name[i] = '\0';
            break;
        }
        const std::size_t length = characterLength(codePage, name + i);
        if (length == 1 && (static_cast<unsigned char>(name[i]) < 0x20 || name[i] == '_'))
            name[i] = ' ';
        i += length;
    }
}
