// Native builds only: SYSTEMTIME, Windows' local calendar date-time, with its
// members in Windows' order and size, so a record reads the same on Linux as in
// Ostrel.exe. On Windows the compiler's own minwinbase.h is taken instead.
#pragma once

#include <windef.h>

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
