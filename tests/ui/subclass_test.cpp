// The subclassing pair on a real static: the replaced procedure kept in the
// property, messages passed on to it, and everything put back afterwards.
#include <gtest/gtest.h>

#include <windows.h>

#include "controls/subclass.h"

namespace {

// The property name under which the replaced window procedure is kept while the static is
// subclassed.
constexpr char kProperty[] = "_Test_Original_Proc_";
int seen = 0; // messages that reached CountingProc

// Looks up the saved procedure on every message instead of caching it, so removing the property
// takes effect at once, as the second test relies on.
LRESULT CALLBACK CountingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    ++seen;
    WNDPROC previous = reinterpret_cast<WNDPROC>(GetPropA(window, kProperty));
    return callPreviousProc(previous, window, message, wParam, lParam);
}

class SubclassTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Reset per test, because the counter is shared by all tests in this file.
        seen = 0;
        window_ = CreateWindowA("STATIC", "text", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(window_, nullptr);
        // Saved before any subclassing, so TearDown can restore it even when an assertion ends the
        // test early.
        original_ = GetWindowLongPtrA(window_, GWLP_WNDPROC);
        // The static's own answer, which DefWindowProcA does not give.
        ownCode_ = SendMessageA(window_, WM_GETDLGCODE, 0, 0);
        // A non-zero code tells the static's own reply apart from the 0 that DefWindowProcA gives,
        // which the second test checks for.
        ASSERT_NE(ownCode_, 0);
    }
    void TearDown() override {
        // Restores the static's own procedure before destruction, so the destroy messages never
        // reach CountingProc after its property may be gone.
        SetWindowLongPtrA(window_, GWLP_WNDPROC, original_);
        DestroyWindow(window_);
    }

    HWND window_ = nullptr;
    LONG_PTR original_ = 0;
    LRESULT ownCode_ = 0;
};

TEST_F(SubclassTest, KeepsThePreviousProcedureAndPutsItBack) {
    ASSERT_TRUE(subclassWindow(window_, kProperty, CountingProc));
    EXPECT_EQ(GetWindowLongPtrA(window_, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(CountingProc));
    EXPECT_EQ(reinterpret_cast<LONG_PTR>(GetPropA(window_, kProperty)), original_);
    EXPECT_EQ(SendMessageA(window_, WM_GETDLGCODE, 0, 0), ownCode_);
    char text[16] = "";
    GetWindowTextA(window_, text, sizeof text);
    EXPECT_STREQ(text, "text");
    // At least two messages: WM_GETDLGCODE and the WM_GETTEXT sent by GetWindowTextA.
    EXPECT_GE(seen, 2);

    // unsubclassWindow returns the procedure it put back, which must be the original.
    EXPECT_EQ(reinterpret_cast<LONG_PTR>(unsubclassWindow(window_, kProperty)), original_);
    EXPECT_EQ(GetWindowLongPtrA(window_, GWLP_WNDPROC), original_);
    EXPECT_EQ(GetPropA(window_, kProperty), nullptr);
    seen = 0;
    EXPECT_EQ(SendMessageA(window_, WM_GETDLGCODE, 0, 0), ownCode_);
    EXPECT_EQ(seen, 0);
}

TEST_F(SubclassTest, NoWindowIsRefusedAndAMissingPropertyFallsBackToTheDefault) {
    EXPECT_FALSE(subclassWindow(nullptr, kProperty, CountingProc));

    ASSERT_TRUE(subclassWindow(window_, kProperty, CountingProc));
    RemovePropA(window_, kProperty);
    EXPECT_EQ(SendMessageA(window_, WM_GETDLGCODE, 0, 0), 0); // DefWindowProcA's answer
    // Exactly one: the single WM_GETDLGCODE went through CountingProc and then, with no saved
    // procedure, to the default handling.
    EXPECT_EQ(seen, 1);
}

} // namespace
