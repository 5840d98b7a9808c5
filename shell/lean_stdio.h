// The C library's number texts that Ostrel.exe makes for itself in lean_stdio.cpp:
// the vsnprintf behind snprintf and vsnprintf, and strtod, both under the names
// mingw-w64's headers send those calls to. Its own take exact decimal arithmetic of
// 37 KB; ours (stats/print_format, stats/decimal_number) give the same texts and
// values for the conversions the program uses. Only Ostrel.exe and the number dump
// link the file: the tests keep the library's, to compare against.
#pragma once

#include <cstdarg>
#include <cstddef>

extern "C" int __mingw_vsnprintf(char* out, std::size_t size, const char* format,
                                 va_list arguments);
extern "C" double __mingw_strtod(const char* text, char** end);
