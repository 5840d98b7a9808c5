// snprintf, vsnprintf and strtod of Ostrel.exe, on the program's own conversions.
#include "shell/lean_stdio.h"

#include <cstdio>
#include <cstdlib>

#include "stats/decimal_number.h"
#include "stats/print_format.h"

// Sends the C library's formatted printing and decimal reading to the program's own conversions,
// under the names mingw-w64's headers route them to.
extern "C" int __mingw_vsnprintf(char* out, std::size_t size, const char* format,
                                 va_list arguments) {
    return formatText(out, size, format, arguments);
}

extern "C" double __mingw_strtod(const char* text, char** end) {
    const char* stop = text;
    const double value = readDecimal(text, &stop);
    // `end`, when given, receives where readDecimal stopped reading.
    if (end != nullptr) *end = const_cast<char*>(stop);
    return value;
}
