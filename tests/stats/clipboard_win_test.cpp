// The summary on the real clipboard: read back as Unicode and as CF_TEXT in the
// system's code page, and left alone while another window holds the clipboard open.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <string>

#include "controls/clipboard.h"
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

// The system's ANSI code page, which programs that read CF_TEXT expect.
UINT systemCodePage() {
    UINT codePage = 0;
    GetLocaleInfoW(LOCALE_SYSTEM_DEFAULT, LOCALE_IDEFAULTANSICODEPAGE | LOCALE_RETURN_NUMBER,
                   reinterpret_cast<LPWSTR>(&codePage), sizeof codePage / sizeof(wchar_t));
    return codePage;
}

// `text` (UTF-8, the program's code page) as CF_TEXT should hold it, NUL included.
std::string inSystemCodePage(const std::string& text) {
    wchar_t wide[8192] = L"";
    MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, wide, 8192);
    char bytes[16384] = "";
    const int length = WideCharToMultiByte(systemCodePage(), WC_NO_BEST_FIT_CHARS, wide, -1, bytes,
                                           sizeof bytes, nullptr, nullptr);
    return std::string(bytes, length > 0 ? static_cast<std::size_t>(length) : 0u);
}

TEST_F(Clipboard, TakesTheTextWholeAndClosesAgain) {
    ASSERT_EQ(GetACP(), static_cast<UINT>(CP_UTF8)); // the program's manifest
    const std::string texts[] = {
        "I've been smoking for 3 days + 04h05m06s.\nI've smoked 31 cigarettes.\n",
        "",
        std::string(5000, 'x') + "\n",
        "Money saved: 1.441,11\xC2\xA0\xE2\x82\xAC.\n", // a no-break space and the euro sign
        "\xE7\xA5\x9E \xCE\xA9",                        // letters most code pages lack
    };
    for (const std::string& text : texts) {
        ASSERT_EQ(copyToClipboard(window_, text.c_str()), ClipboardCopy::copied);
        EXPECT_EQ(GetOpenClipboardWindow(), nullptr);
        std::string read;
        ASSERT_TRUE(readClipboardText(&read));
        EXPECT_EQ(read, text);
        // Never the program's UTF-8 under CF_TEXT: a program reading it would show
        // "\xC3\xA2\xE2\x80\x9A\xC2\xAC" for the euro sign.
        std::string ansi = testing_support::clipboardBytes(CF_TEXT);
        ansi.resize(std::strlen(ansi.c_str()) + 1);
        EXPECT_EQ(ansi, inSystemCodePage(text));
        const std::string locale = testing_support::clipboardBytes(CF_LOCALE);
        ASSERT_GE(locale.size(), sizeof(LCID));
        EXPECT_EQ(*reinterpret_cast<const LCID*>(locale.data()), GetSystemDefaultLCID());
    }
    // On a Western system: the euro sign and the no-break space of code page 1252, and
    // a question mark for each letter it lacks.
    if (systemCodePage() == 1252) {
        EXPECT_EQ(inSystemCodePage(texts[3]),
                  std::string("Money saved: 1.441,11\xA0\x80.\n") + '\0');
        EXPECT_EQ(inSystemCodePage(texts[4]), std::string("? ?") + '\0');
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

    ASSERT_EQ(copyToClipboard(window_, "summary\n"), ClipboardCopy::copied);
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
    ASSERT_EQ(copyToClipboard(window_, "before\n"), ClipboardCopy::copied);
    Holder holder;
    HANDLE thread = CreateThread(nullptr, 0, Holder::run, &holder, 0, nullptr);
    ASSERT_NE(thread, nullptr);
    ASSERT_EQ(WaitForSingleObject(holder.opened, 10000), WAIT_OBJECT_0);
    EXPECT_TRUE(holder.holding);
    EXPECT_EQ(GetOpenClipboardWindow(), holder.window);

    EXPECT_EQ(copyToClipboard(window_, "after\n"), ClipboardCopy::busy);
    EXPECT_EQ(GetOpenClipboardWindow(), holder.window); // still theirs, not closed by us

    SetEvent(holder.release);
    WaitForSingleObject(thread, 10000);
    CloseHandle(thread);
    std::string read;
    ASSERT_TRUE(readClipboardText(&read));
    EXPECT_EQ(read, "before\n");
}

} // namespace
