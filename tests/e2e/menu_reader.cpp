// A library that a WH_CALLWNDPROCRET hook loads into the process whose menus a test
// reads: when a menu loop of that process opens its menu (the first WM_INITMENUPOPUP
// after WM_ENTERMENULOOP, not a submenu opened later), the menu's rows and those of its
// submenus go into the shared block the test made (menu_reader.h).
#include "tests/e2e/menu_reader.h"

namespace {

bool menuDue = false; // a menu loop has begun and its menu has not opened yet

// Appends the rows of `menu` at `depth`, its submenus' rows after the row that opens them.
void appendRows(HMENU menu, int depth, e2e::MenuRows& out) {
    const int count = GetMenuItemCount(menu);
    for (int position = 0; position < count && out.count < e2e::kMenuRowsMost; ++position) {
        e2e::MenuRow& row = out.rows[out.count++];
        MENUITEMINFOW item{};
        item.cbSize = sizeof item;
        item.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_STRING;
        item.dwTypeData = row.text;
        item.cch = e2e::kMenuTextSize;
        row.text[0] = L'\0';
        if (!GetMenuItemInfoW(menu, static_cast<UINT>(position), TRUE, &item)) continue;
        row.id = item.wID;
        row.type = item.fType;
        row.state = item.fState;
        row.depth = depth;
        row.opensSubmenu = item.hSubMenu != nullptr;
        if (item.hSubMenu != nullptr && depth == 0) appendRows(item.hSubMenu, depth + 1, out);
    }
}

void noteMenu(HMENU menu) {
    wchar_t name[64];
    e2e::menuRowsName(GetCurrentProcessId(), name, sizeof name / sizeof name[0]);
    HANDLE block = OpenFileMappingW(FILE_MAP_WRITE, FALSE, name);
    if (block == nullptr) return;
    if (auto* rows = static_cast<e2e::MenuRows*>(
            MapViewOfFile(block, FILE_MAP_WRITE, 0, 0, sizeof(e2e::MenuRows)))) {
        rows->count = 0;
        appendRows(menu, 0, *rows);
        InterlockedIncrement(&rows->opened);
        UnmapViewOfFile(rows);
    }
    CloseHandle(block);
}

} // namespace

LRESULT CALLBACK readOpeningMenu(int code, WPARAM wParam, LPARAM lParam) {
    const auto* call = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
    if (code == HC_ACTION && call->message == WM_ENTERMENULOOP) menuDue = true;
    if (code == HC_ACTION && call->message == WM_INITMENUPOPUP && menuDue) {
        menuDue = false;
        noteMenu(reinterpret_cast<HMENU>(call->wParam));
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}
