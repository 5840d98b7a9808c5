// The leak counters themselves see objects come and go, so leak tests built on
// them can fail.
#include <gtest/gtest.h>

#include <windows.h>

#include "tests/support/gui_objects.h"

namespace {

using testing_support::gdiObjectCount;
using testing_support::userObjectCount;

TEST(GuiObjects, GdiCountFollowsCreationAndDeletion) {
    const long before = gdiObjectCount();
    ASSERT_GE(before, 0);
    HFONT fonts[20];
    for (HFONT& font : fonts)
        font = CreateFontA(20, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
    EXPECT_EQ(gdiObjectCount(), before + 20);
    for (HFONT font : fonts)
        DeleteObject(font);
    EXPECT_EQ(gdiObjectCount(), before);
}

TEST(GuiObjects, UserCountFollowsWindowsAndMenus) {
    // While the thread has a window, Wine keeps an IME window of its own beside it.
    HWND keeper =
        CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    const long before = userObjectCount();
    ASSERT_GE(before, 0);
    HWND parent = CreateWindowA("STATIC", "parent", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                nullptr, nullptr);
    CreateWindowA("STATIC", "child", WS_CHILD, 0, 0, 5, 5, parent, nullptr, nullptr, nullptr);
    HMENU menu = CreatePopupMenu();
    EXPECT_EQ(userObjectCount(), before + 3);
    DestroyWindow(parent);
    DestroyMenu(menu);
    EXPECT_EQ(userObjectCount(), before);
    DestroyWindow(keeper);
}

} // namespace
