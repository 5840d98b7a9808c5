// The menu reader, a library that a hook loads into another process: it writes the rows
// of each popup menu that opens there into a block of shared memory, since menus are
// their process's own objects, which another process cannot read under Wine.
#pragma once

#include <windows.h>

#include <cwchar>

namespace e2e {

constexpr int kMenuRowsMost = 48;
constexpr int kMenuTextSize = 64;

struct MenuRow {
    UINT id;
    UINT type;  // MFT_SEPARATOR, MFT_RADIOCHECK, ...
    UINT state; // MFS_CHECKED, ...
    int depth;  // 0 for a row of the menu that opened, 1 for a row of one of its submenus
    bool opensSubmenu;
    wchar_t text[kMenuTextSize];
};

// Written by the reader each time a menu loop opens its menu: first the rows, then
// `opened` counts up.
struct MenuRows {
    volatile LONG opened;
    int count;
    MenuRow rows[kMenuRowsMost];
};

// The name of the block for the menus of process `processId`.
inline void menuRowsName(DWORD processId, wchar_t* name, std::size_t size) {
    std::swprintf(name, size, L"OstrelTestMenuRows%lu", static_cast<unsigned long>(processId));
}

} // namespace e2e

// The WH_CALLWNDPROCRET hook procedure the library exports, under this name.
extern "C" __declspec(dllexport) LRESULT CALLBACK
    readOpeningMenu(int code, WPARAM wParam, LPARAM lParam);
