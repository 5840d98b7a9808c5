// The one Windows type the pure core uses: SYSTEMTIME, a local calendar date-time,
// which the record keeps because the date pickers and GetLocalTime take it as it
// is. It comes from the type's own header, without the window API; the native
// builds find a header of that name with the same layout in native/include.
#pragma once

#include <windef.h>

#include <minwinbase.h>
