// The summary on the real clipboard: read back as CF_TEXT, and left alone while
// another window holds the clipboard open.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "stats/clipboard.h"
#include "tests/support/win_test_support.h"

namespace {

using testing_support::readClipboardText;

HWND makeWindow() {
    return CreateWindowA("STATIC", "clipboard test", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                         GetModuleHandleA(nullptr), nullptr);
}

class Clipboard : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_NE(window_ = makeWindow(), nullptr); }
    void TearDown() override { DestroyWindow(window_); }
    HWND window_ = nullptr;
};

TEST_F(Clipboard, TakesTheTextWholeAndClosesAgain) {
    const std::string texts[] = {
        "I've been smoking for 3 days + 04h05m06s.\nI've smoked 31 cigarettes.\n", "",
        std::string(5000, 'x') + "\n",
        "Money saved: 7,92 \x80.\n", // a byte above 127 of the ANSI code page
    };
    for (const std::string& text : texts) {
        ASSERT_TRUE(copyToClipboard(window_, text.c_str()));
        EXPECT_EQ(GetOpenClipboardWindow(), nullptr);
        std::string read;
        ASSERT_TRUE(readClipboardText(&read));
        EXPECT_EQ(read, text);
    }
}

TEST_F(Clipboard, ReplacesWhatWasThere) {
    const UINT format = RegisterClipboardFormatA("Ostrel test data");
    ASSERT_TRUE(OpenClipboard(window_));
    EmptyClipboard();
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, 4);
    ASSERT_NE(memory, nullptr);
    ASSERT_NE(SetClipboardData(format, memory), nullptr);
    CloseClipboard();
    ASSERT_TRUE(IsClipboardFormatAvailable(format));

    ASSERT_TRUE(copyToClipboard(window_, "summary\n"));
    EXPECT_FALSE(IsClipboardFormatAvailable(format));
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
}

// A window of another thread opens the clipboard and keeps it open until told.
struct Holder {
    HANDLE opened = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HANDLE release = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HWND window = nullptr;
    bool holding = false;

    static DWORD WINAPI run(void* self) {
        Holder& h = *static_cast<Holder*>(self);
        h.window = makeWindow();
        h.holding = h.window != nullptr && OpenClipboard(h.window);
        SetEvent(h.opened);
        WaitForSingleObject(h.release, 10000);
        if (h.holding) CloseClipboard();
        DestroyWindow(h.window);
        return 0;
    }
    ~Holder() {
        CloseHandle(opened);
        CloseHandle(release);
    }
};

TEST_F(Clipboard, HeldOpenElsewhereItFailsAndLeavesTheContent) {
    ASSERT_TRUE(copyToClipboard(window_, "before\n"));
    Holder holder;
    HANDLE thread = CreateThread(nullptr, 0, Holder::run, &holder, 0, nullptr);
    ASSERT_NE(thread, nullptr);
    ASSERT_EQ(WaitForSingleObject(holder.opened, 10000), WAIT_OBJECT_0);
    EXPECT_TRUE(holder.holding);
    EXPECT_EQ(GetOpenClipboardWindow(), holder.window);

    EXPECT_FALSE(copyToClipboard(window_, "after\n"));
    EXPECT_EQ(GetOpenClipboardWindow(), holder.window); // still theirs, not closed by us

    SetEvent(holder.release);
    WaitForSingleObject(thread, 10000);
    CloseHandle(thread);
    std::string read;
    ASSERT_TRUE(readClipboardText(&read));
    EXPECT_EQ(read, "before\n");
}

} // namespace
