// Counts of the process's GDI objects and windows.
#include "tests/support/gui_objects.h"

#include <windows.h>

#include <cstdint>

namespace testing_support {

namespace {

// One row of the GDI handle table (the same 24 bytes in Wine and 64-bit Windows).
struct GdiHandleEntry {
    uint64_t object;
    uint16_t processId;
    uint16_t count;
    uint16_t unique;
    uint8_t type;
    uint8_t stockFlag;
    uint64_t userPointer;
};
static_assert(sizeof(GdiHandleEntry) == 24, "GDI handle table rows are 24 bytes");

constexpr int kGdiHandleTableRows = 0x10000;

const GdiHandleEntry* gdiHandleTable() {
#ifdef _WIN64
    // The PEB's address is at gs:0x60 (read directly: gcc mistakes NtCurrentTeb()'s
    // segment read for an out-of-bounds access).
    const BYTE* peb = nullptr;
    asm("movq %%gs:0x60, %0" : "=r"(peb));
    return *reinterpret_cast<const GdiHandleEntry* const*>(peb + 0xF8);
#else
    return nullptr;
#endif
}

BOOL CALLBACK countChild(HWND, LPARAM count) {
    ++*reinterpret_cast<int*>(count);
    return TRUE;
}

BOOL CALLBACK countTopLevel(HWND window, LPARAM count) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process == GetCurrentProcessId()) {
        ++*reinterpret_cast<int*>(count);
        EnumChildWindows(window, countChild, count);
    }
    return TRUE;
}

} // namespace

int gdiObjectCount() {
    const DWORD reported = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    if (reported != 0)
        return static_cast<int>(reported);
    const GdiHandleEntry* table = gdiHandleTable();
    if (table == nullptr)
        return -1;
    int count = 0;
    for (int i = 0; i < kGdiHandleTableRows; ++i)
        if (table[i].type != 0)
            ++count;
    return count;
}

int windowCount() {
    int count = 0;
    EnumWindows(countTopLevel, reinterpret_cast<LPARAM>(&count));
    // Message-only windows are not listed by EnumWindows.
    HWND message = nullptr;
    while ((message = FindWindowExA(HWND_MESSAGE, message, nullptr, nullptr)) != nullptr)
        countTopLevel(message, reinterpret_cast<LPARAM>(&count));
    return count;
}

} // namespace testing_support
