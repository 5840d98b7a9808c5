// The program's conversions (base/print_format.h, base/decimal_number.h) handed to
// the C library's vsnprintf and strtod, in place of print_format.cpp and
// decimal_number.cpp: number_texts_library_dump links the core with these, so that
// the test number_texts sees what the program's texts were with the library's.
#include <cstdio>
#include <cstdlib>

#include "base/decimal_number.h"
#include "base/print_format.h"

int formatText(char* out, std::size_t size, const char* format, va_list arguments) {
    return std::vsnprintf(out, size, format, arguments);
}

int printText(char* out, std::size_t size, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    const int length = std::vsnprintf(out, size, format, arguments);
    va_end(arguments);
    return length;
}

double readDecimal(const char* text, const char** end) {
    char* stop = nullptr;
    const double value = std::strtod(text, &stop);
    if (end != nullptr) *end = stop;
    return value;
}
