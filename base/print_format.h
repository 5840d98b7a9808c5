// The program's printf: every text the program formats is made here, its numbers by
// decimal_number, never by the C library's printf (the test number_code fails if
// Ostrel.exe links that). No Windows calls.
#pragma once

#include <cstdarg>
#include <cstddef>

// vsnprintf's contract: at most size - 1 bytes and a NUL go to `out` (nothing when
// size is 0); the result is the length of the whole text. Conversions: d i u x X c
// s f g and %%, with the flags - 0 + and blank, a width and a precision (either
// may be *), and the lengths hh h l ll z. A conversion outside these is copied as
// it stands.
int formatText(char* out, std::size_t size, const char* format, va_list arguments);

// Calls are checked against the C standard's formats, as snprintf's are: on Windows
// the compiler's plain "printf" means msvcrt.dll's, and clang knows no "gnu_printf".
#ifdef _WIN32
#define OSTREL_PRINTF_FORMAT(text, first) __attribute__((format(gnu_printf, text, first)))
#else
#define OSTREL_PRINTF_FORMAT(text, first) __attribute__((format(printf, text, first)))
#endif

// formatText with its arguments written out, as snprintf takes them.
int printText(char* out, std::size_t size, const char* format, ...) OSTREL_PRINTF_FORMAT(3, 4);
