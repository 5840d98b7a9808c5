// The one Windows type the pure core uses: SYSTEMTIME, a local calendar date-time,
// which the record keeps because the date pickers and GetLocalTime take it as it
// is. Natively (sanitizer and fuzz builds) an identical layout stands in for it.
#pragma once

#ifdef _WIN32
// The type alone, without the window API.
#include <windef.h>
#include <minwinbase.h>
#else
#include <cstdint>
typedef uint16_t WORD;
struct SYSTEMTIME {
    WORD wYear;
    WORD wMonth;
    WORD wDayOfWeek;
    WORD wDay;
    WORD wHour;
    WORD wMinute;
    WORD wSecond;
    WORD wMilliseconds;
};
#endif
