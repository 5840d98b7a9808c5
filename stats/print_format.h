// The product's vsnprintf: the part of printf the program's texts use, with the
// numbers made by decimal_number. No Windows calls.
#pragma once

#include <cstdarg>
#include <cstddef>

// vsnprintf's contract: at most size - 1 bytes and a NUL go to `out` (nothing when
// size is 0); the result is the length of the whole text. Conversions: d i u x X c
// s f g and %%, with the flags - 0 + and blank, a width and a precision (either
// may be *), and the lengths hh h l ll z. A conversion outside these is copied as
// it stands.
int formatText(char* out, std::size_t size, const char* format, va_list arguments);
