// Doubles to decimal text and back, exactly: "%.Nf" and "%.Ng" rounded from the exact
// binary value to nearest, ties to even, and digit strings read to the nearest
// double, ties to even. printText (print_format.h) prints with these, and the program
// reads every double with readDecimal, never with the C library's strtod. No Windows
// calls.
#pragma once

#include <cstddef>

// Where a conversion writes: up to size - 1 bytes go to `out`, `length` counts them
// all, as snprintf counts (a size of 0 only counts).
struct TextOut {
    char* out;
    std::size_t size;
    std::size_t length;

    void put(char c) {
        if (length + 1 < size) out[length] = c;
        ++length;
    }
};

// "%.<precision>f" of `value`: every digit of the integer part, "inf", "-inf" and
// "nan" (whatever the sign bit) as the C library spells them, the sign of a negative value that
// rounds to zero kept ("-0.000").
void putFixed(TextOut& text, double value, int precision);
// "%.<precision>g": `precision` significant digits (0 counts as 1), the exponent
// form ("1.5e+21", at least two exponent digits) below 1e-4 or from 10^precision
// on, trailing zeros of the fraction and a bare point dropped.
void putGeneral(TextOut& text, double value, int precision);

// strtod's reading: blanks, a sign, then decimal digits with an optional point
// and "e" exponent, or "0x" and hexadecimal digits with an optional point and "p"
// exponent, or "inf", "infinity", "nan". Too large reads as infinity, too small
// as zero. `end` (unless null) gets the first byte not read, or `text` when no
// number starts there (the result is then 0).
double readDecimal(const char* text, const char** end);
