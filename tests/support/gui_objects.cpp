// Counts of the process's GDI and USER objects.
#include "tests/support/gui_objects.h"

#include <windows.h>

#include <cstdint>

namespace testing_support {

namespace {

bool guiResourcesWork() {
    SetLastError(0);
    return GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS) != 0 ||
           GetLastError() != ERROR_CALL_NOT_IMPLEMENTED;
}

// Wine's GDI handle table: one entry of 24 bytes per handle, a type byte of 0 when free.
struct WineGdiEntry {
    uint64_t object;
    uint32_t owner;
    uint16_t unique;
    uint8_t type;
    uint8_t flags;
    uint64_t userPointer;
};
constexpr int kWineGdiHandles = 0x10000;

// The thread's TEB, from ntdll (mingw's NtCurrentTeb trips -Warray-bounds on i686).
const char* threadBlock() {
    struct BasicInformation {
        LONG exitStatus;
        void* tebBaseAddress;
        void* clientId[2];
        ULONG_PTR affinityMask;
        LONG priority;
        LONG basePriority;
    } info{};
    using Query = LONG(WINAPI*)(HANDLE, int, void*, ULONG, ULONG*);
    auto query = reinterpret_cast<Query>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQueryInformationThread")));
    if (query == nullptr || query(GetCurrentThread(), 0, &info, sizeof info, nullptr) != 0)
        return nullptr;
    return static_cast<const char*>(info.tebBaseAddress);
}

const WineGdiEntry* wineGdiTable() {
    const char* teb = threadBlock();
    if (teb == nullptr) return nullptr;
#ifdef _WIN64
    const char* peb = *reinterpret_cast<const char* const*>(teb + 0x60);
    return *reinterpret_cast<const WineGdiEntry* const*>(peb + 0xF8);
#else
    // A 32-bit process whose TEB points to a 64-bit TEB (in its GdiBatchCount field)
    // finds the table through the 64-bit PEB, as gdi32 does.
    const uint32_t teb64 = *reinterpret_cast<const uint32_t*>(teb + 0xF70);
    if (teb64 != 0) {
        const uint64_t peb64 =
            *reinterpret_cast<const uint64_t*>(static_cast<uintptr_t>(teb64) + 0x60);
        const uint64_t table =
            *reinterpret_cast<const uint64_t*>(static_cast<uintptr_t>(peb64) + 0xF8);
        return reinterpret_cast<const WineGdiEntry*>(static_cast<uintptr_t>(table));
    }
    const char* peb = *reinterpret_cast<const char* const*>(teb + 0x30);
    return *reinterpret_cast<const WineGdiEntry* const*>(peb + 0x94);
#endif
}

} // namespace

long gdiObjectCount() {
    if (guiResourcesWork())
        return static_cast<long>(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS));
    const WineGdiEntry* table = wineGdiTable();
    if (table == nullptr) return -1;
    long count = 0;
    for (int i = 0; i < kWineGdiHandles; ++i)
        count += table[i].type != 0 ? 1 : 0;
    return count;
}

long userObjectCount() {
    if (guiResourcesWork())
        return static_cast<long>(GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS));
    // Wine's USER handles are even numbers from 0x20 to 0xFFEF in their low word, and
    // a handle without its generation in the high word still names its object.
    long count = 0;
    const DWORD self = GetCurrentProcessId();
    for (UINT_PTR value = 0x20; value <= 0xFFEF; value += 2) {
        HWND window = reinterpret_cast<HWND>(value);
        DWORD owner = 0;
        if (IsWindow(window) && GetWindowThreadProcessId(window, &owner) != 0 && owner == self)
            ++count;
        else if (IsMenu(reinterpret_cast<HMENU>(value)))
            ++count;
    }
    return count;
}

} // namespace testing_support
