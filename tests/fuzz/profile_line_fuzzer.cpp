// Fuzzes the reading of a stored profile line, the name coding and the settings
// texts: no input may overrun a buffer or reach undefined behaviour, a line that
// reads is written back in a form that reads to itself, and one that does not read
// leaves the record alone; and the parser reads exactly the lines that the C
// library's sscanf reads with the stored format.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/profile_line.h"
#include "core/settings_values.h"

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

bool hasBlank(const char* text) {
    for (; *text != '\0'; ++text)
        if (*text == ' ' || *text == '\t' || *text == '\n' || *text == '\v' || *text == '\f' ||
            *text == '\r')
            return true;
    return false;
}

void fuzzNameCoding(const std::string& text) {
    // Every buffer size from none to more than enough, in UTF-8, a single-byte and
    // every double-byte code page.
    for (unsigned codePage : {kUtf8CodePage, 1252u, 932u, 936u, 949u, 950u, 1361u})
        for (std::size_t size :
             {std::size_t{0}, std::size_t{1}, std::size_t{7}, kProfileNameSize}) {
            char coded[kProfileNameSize];
            char decoded[kProfileNameSize];
            std::memset(coded, 'x', sizeof coded);
            encodeName(text.c_str(), coded, size, codePage);
            if (size == 0) continue;
            check(std::strlen(coded) < size);
            check(!hasBlank(coded)); // no trail byte is a blank
            decodeName(coded, decoded, size, codePage);
            check(std::strlen(decoded) == std::strlen(coded));
            // Only a trail byte of a two-byte character may be an underscore.
            const bool twoByte = isLeadByte(codePage, 0x81) || isLeadByte(codePage, 0x84);
            check(twoByte || std::strchr(decoded, '_') == nullptr);
            char cleaned[kProfileNameSize];
            std::snprintf(cleaned, sizeof cleaned, "%s", text.c_str());
            cleanTypedName(codePage, cleaned);
            check(cutBetweenCharacters(codePage, cleaned, kMaxNameCharacters + 1, sizeof cleaned) ==
                  std::strlen(cleaned));
        }
}

// The C library's own reading of the stored format decides which lines read, and
// the doubles they hold (the integers differ only beyond the range of a long, where
// the line keeps its own defined values). glibc collects numbers the way the C
// standard describes; elsewhere this comparison is left out.
void checkAgainstTheFormat(const std::string& text, int fields, const Profile& profile) {
#ifdef __GLIBC__
    // A NUL ends the line for both.
    static char name[kProfileLineSize];
    short w[12];
    int smoking = 0;
    double d[6];
    int read =
        std::sscanf(text.c_str(),
                    "%s %hd %hd %hd %hd %hd %hd %hd %hd %hd %hd %hd %hd %d %lf %lf %lf "
                    "%lf %lf %lf ",
                    name, &w[0], &w[1], &w[2], &w[3], &w[4], &w[5], &w[6], &w[7], &w[8], &w[9],
                    &w[10], &w[11], &smoking, &d[0], &d[1], &d[2], &d[3], &d[4], &d[5]);
    if (read == EOF) read = 0;
    check(read == fields);
    if (fields != kProfileLineFields) return;
    const double mine[] = {profile.packPrice, profile.cigarettesPerPack, profile.cigarettesPerDay,
                           profile.reserved1, profile.reserved2,         profile.reserved3};
    for (int i = 0; i < 6; ++i)
        check((std::isnan(mine[i]) && std::isnan(d[i])) ||
              (mine[i] == d[i] && std::signbit(mine[i]) == std::signbit(d[i])));
#else
    (void)text;
    (void)fields;
    (void)profile;
#endif
}

void fuzzLine(const std::string& text) {
    const SYSTEMTIME now{2026, 12, 6, 12, 16, 45, 7, 321};
    Profile profile;
    resetToDefaultsAt(profile, now);
    const Profile before = profile;
    const int fields = parseProfileLine(text.c_str(), profile);
    check(fields >= 0 && fields <= kProfileLineFields);
    checkAgainstTheFormat(text, fields, profile);
    if (fields != kProfileLineFields) {
        check(std::memcmp(&profile, &before, sizeof profile) == 0);
        return;
    }
    check(std::strlen(profile.name) > 0 && std::strlen(profile.name) < kProfileNameSize);
    check(profile.smoking == 0 || profile.smoking == 1);
    check(profile.startTime.wDayOfWeek == 0 && profile.quitTime.wMilliseconds == 321);

    char line[kProfileLineSize];
    check(formatProfileLine(profile, line, sizeof line));
    Profile again = before;
    check(parseProfileLine(line, again) == kProfileLineFields);
    char lineAgain[kProfileLineSize];
    check(formatProfileLine(again, lineAgain, sizeof lineAgain));
    check(std::strcmp(line, lineAgain) == 0);
    check(std::strcmp(profile.name, again.name) == 0);
}

void fuzzSettingsTexts(const std::string& text) {
    const int32_t scheme = validColourScheme(colourSchemeFromText(text.c_str()));
    check(scheme >= 0 && scheme < kColourSchemes);
    startWithWindowsFromText(text.c_str());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    // A stored value reaches the parser as a NUL-terminated text of at most 9999 bytes.
    if (size >= kProfileLineSize) return 0;
    const std::string text(reinterpret_cast<const char*>(data), size);
    fuzzLine(text);
    fuzzNameCoding(text);
    fuzzSettingsTexts(text);
    return 0;
}
