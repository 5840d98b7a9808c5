// Fuzzes the program's own number texts against glibc's, which are exact: any
// input read as a number gives strtod's value and end, and the first eight bytes
// as a double give snprintf's "%.Nf" and "%.Ng" at the precision the ninth picks.
#include <cmath>
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/decimal_number.h"
#include "base/print_format.h"

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

std::string ours(const char* format, ...) {
    static char text[1200];
    va_list arguments;
    va_start(arguments, format);
    formatText(text, sizeof text, format, arguments);
    va_end(arguments);
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    char* libraryEnd = nullptr;
    const double expected = std::strtod(text.c_str(), &libraryEnd);
    const char* end = nullptr;
    const double value = readDecimal(text.c_str(), &end);
    check(end == libraryEnd);
    check(std::memcmp(&value, &expected, sizeof value) == 0 ||
          (std::isnan(value) && std::isnan(expected)));

    if (size < 9) return 0;
    double number;
    std::memcpy(&number, data, sizeof number);
    if (std::isnan(number)) return 0; // glibc writes "-nan" for a negative one, mingw-w64 "nan"
    const int precision = data[8] % 40;
    static char printed[1200];
    std::snprintf(printed, sizeof printed, "%.*f", precision, number);
    check(ours("%.*f", precision, number) == printed);
    std::snprintf(printed, sizeof printed, "%.*g", precision, number);
    check(ours("%.*g", precision, number) == printed);
    return 0;
}
