// Hyperlink statics on a dialog built in memory: the parent hooked once, the link
// colour on the device context, the hover states, the cursor, clicks reaching the
// parent, and every property and the underline font gone after destruction.
#include <gtest/gtest.h>

#include <windows.h>

#include <vector>

#include "tests/support/win_test_support.h"
#include "tests/ui/ui_test_support.h"
#include "controls/hyperlink.h"

using ui_testing::DestroyWatch;
using ui_testing::fontOf;
using ui_testing::TemplateItem;

namespace {

// Class ordinal that each template item below uses to make a static control.
constexpr WORD kStaticClass = 0x0082;
constexpr int kLink1 = 101;
constexpr int kLink2 = 102;
constexpr int kPlain = 103;
// Window properties the hyperlink code stores; the destruction test checks that none of them is
// left on the dialog or on either link.
const char* const kLinkProperties[4] = {"_Hyperlink_Original_Proc_", "_Hyperlink_Original_Font_",
                                        "_Hyperlink_Underline_Font_", "_Hyperlink_From_Static_"};

// WM_COMMANDs that reached the dialog procedure, as (id, notification).
std::vector<std::pair<int, int>> commands;

// Returning TRUE for WM_INITDIALOG lets the dialog set its default focus; every other message
// returns FALSE, so default handling goes on after the command is recorded.
INT_PTR CALLBACK RecordingDialogProc(HWND, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_COMMAND) commands.emplace_back(LOWORD(wParam), HIWORD(wParam));
    return message == WM_INITDIALOG ? TRUE : FALSE;
}

HFONT underlineFontOf(HWND link) {
    return static_cast<HFONT>(GetPropA(link, "_Hyperlink_Underline_Font_"));
}

class HyperlinkTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // commands is shared by all tests, so clicks recorded by an earlier test must not count
        // here.
        commands.clear();
        // Two statics become links and the third stays plain, so each test can check that an
        // unconverted static is left alone.
        dialog_ = ui_testing::createMemoryDialog(
            {
                {kStaticClass, kLink1, SS_CENTER, "www.one.example", 10, 10, 100, 10},
                {kStaticClass, kLink2, SS_CENTER, "www.two.example", 10, 30, 100, 10},
                {kStaticClass, kPlain, SS_CENTER, "version 1.0", 10, 50, 100, 10},
            },
            RecordingDialogProc);
        ASSERT_NE(dialog_, nullptr);
        link1_ = GetDlgItem(dialog_, kLink1);
        link2_ = GetDlgItem(dialog_, kLink2);
        plain_ = GetDlgItem(dialog_, kPlain);
    }
    void TearDown() override {
        // The destruction test destroys the dialog itself, so TearDown only destroys a window that
        // still exists.
        if (IsWindow(dialog_)) DestroyWindow(dialog_);
    }

    HWND dialog_ = nullptr;
    HWND link1_ = nullptr;
    HWND link2_ = nullptr;
    HWND plain_ = nullptr;
};

TEST_F(HyperlinkTest, TwoLinksHookTheParentOnce) {
    // Both procedures are read before any hooking; every static shares one class procedure, so
    // link1's value serves for link2 too.
    const LONG_PTR dialogProc = GetWindowLongPtrA(dialog_, GWLP_WNDPROC);
    const LONG_PTR staticProc = GetWindowLongPtrA(link1_, GWLP_WNDPROC);
    ASSERT_TRUE(makeHyperlinkById(dialog_, kLink1));
    ASSERT_TRUE(makeHyperlinkById(dialog_, kLink2));
    // Calling makeHyperlink on a window that is already a link still returns true.
    ASSERT_TRUE(makeHyperlink(link1_)); // a second call changes nothing

    EXPECT_EQ(GetWindowLongPtrA(dialog_, GWLP_WNDPROC),
              reinterpret_cast<LONG_PTR>(HyperlinkParentProc));
    // The saved procedure is the dialog's own: had the second link hooked the parent again,
    // HyperlinkParentProc itself would be saved here.
    EXPECT_EQ(reinterpret_cast<LONG_PTR>(GetPropA(dialog_, "_Hyperlink_Original_Proc_")),
              dialogProc);
    for (HWND link : {link1_, link2_}) {
        EXPECT_EQ(GetWindowLongPtrA(link, GWLP_WNDPROC),
                  reinterpret_cast<LONG_PTR>(HyperlinkStaticProc));
        EXPECT_EQ(reinterpret_cast<LONG_PTR>(GetPropA(link, "_Hyperlink_Original_Proc_")),
                  staticProc);
        // SS_NOTIFY has to be set, or the static would send no STN_CLICKED for the click test.
        EXPECT_NE(GetWindowLongPtrA(link, GWL_STYLE) & SS_NOTIFY, 0);
        // The saved original font is the dialog's, which it handed to its statics when the
        // template was built.
        EXPECT_EQ(GetPropA(link, "_Hyperlink_Original_Font_"), fontOf(dialog_));
        EXPECT_EQ(GetPropA(link, "_Hyperlink_From_Static_"), reinterpret_cast<HANDLE>(1));
        LOGFONTA original{}, underlined{};
        GetObjectA(fontOf(link), sizeof original, &original);
        ASSERT_EQ(GetObjectA(underlineFontOf(link), sizeof underlined, &underlined),
                  static_cast<int>(sizeof underlined));
        EXPECT_EQ(underlined.lfUnderline, 1);
        // The underline font keeps the original's height and face and differs only in lfUnderline.
        EXPECT_EQ(underlined.lfHeight, original.lfHeight);
        EXPECT_STREQ(underlined.lfFaceName, original.lfFaceName);
    }
    EXPECT_EQ(GetWindowLongPtrA(plain_, GWL_STYLE) & SS_NOTIFY, 0);
    // An id with no control in the dialog makes makeHyperlinkById return false.
    EXPECT_FALSE(makeHyperlinkById(dialog_, 999));
}

TEST_F(HyperlinkTest, LinksAreDrawnInTheLinkColourAndOtherStaticsAreNot) {
    makeHyperlinkById(dialog_, kLink1);
    makeHyperlinkById(dialog_, kLink2);
    // A memory DC is enough to receive the text colour the parent's handler sets.
    HDC dc = CreateCompatibleDC(nullptr);
    ASSERT_NE(dc, nullptr);
    const struct {
        HWND control;
        COLORREF colour;
    } cases[] = {
        {link1_, kLinkColour}, {link2_, kLinkColour}, {plain_, GetSysColor(COLOR_WINDOWTEXT)}};
    // The brush returned for the plain static is the baseline for each link's brush.
    LRESULT plainBrush = SendMessageA(dialog_, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                      reinterpret_cast<LPARAM>(plain_));
    EXPECT_NE(plainBrush, 0);
    for (const auto& c : cases) {
        // The colour is reset to one that no case expects, so each case shows that the handler
        // itself set the colour.
        SetTextColor(dc, RGB(1, 2, 3));
        const LRESULT brush = SendMessageA(dialog_, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                           reinterpret_cast<LPARAM>(c.control));
        EXPECT_EQ(GetTextColor(dc), c.colour);
        // Only the text colour differs between links and plain statics.
        EXPECT_EQ(brush, plainBrush); // the background stays the dialog's
    }
    DeleteDC(dc);
}

TEST_F(HyperlinkTest, HoverUnderlinesAndCapturesUntilThePointerLeaves) {
    makeHyperlinkById(dialog_, kLink1);
    const HFONT original = fontOf(link1_);
    const HFONT underlined = underlineFontOf(link1_);
    // The client rectangle places the moves just inside and just outside the link.
    RECT client;
    GetClientRect(link1_, &client);
    const struct {
        short x, y;
        bool hovered;
    } moves[] = {
        {2, 2, true},                                       // comes over the link
        {static_cast<short>(client.right - 1), 1, true},    // still over it
        {static_cast<short>(client.right + 5), 1, false},   // leaves to the right
        {3, 3, true},                                       // back again
        {-4, 2, false},                                     // leaves to the left
        {4, 4, true},                                       // back again
        {4, static_cast<short>(client.bottom + 30), false}, // leaves downwards
    };
    for (const auto& move : moves) {
        // Coordinates are client-relative; the -4 case packs into the low word as an unsigned
        // value, and the test requires it to be read as signed so that it counts as outside to the
        // left.
        SendMessageA(link1_, WM_MOUSEMOVE, 0, MAKELPARAM(move.x, move.y));
        EXPECT_EQ(fontOf(link1_), move.hovered ? underlined : original) << move.x << "," << move.y;
        // Capture is held only while hovered, so the move that leaves still reaches the link, and
        // it is released at that move.
        EXPECT_EQ(GetCapture() == link1_, move.hovered) << move.x << "," << move.y;
    }
}

TEST_F(HyperlinkTest, ShowsTheHandCursor) {
    makeHyperlinkById(dialog_, kLink1);
    const LRESULT handled = SendMessageA(link1_, WM_SETCURSOR, reinterpret_cast<WPARAM>(link1_),
                                         MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    // TRUE tells the system the cursor was set, so it does not go on to restore the class cursor.
    EXPECT_EQ(handled, TRUE);
    EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_HAND));
}

TEST_F(HyperlinkTest, ClickReachesTheParentAsItsCommand) {
    makeHyperlinkById(dialog_, kLink2);
    // Button down and up fall at the same point inside the link, making one complete click.
    SendMessageA(link2_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
    SendMessageA(link2_, WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
    // The notification may arrive through the message queue, so messages are pumped for up to 1000
    // ms until one is recorded.
    testing_support::pumpUntil([&] { return !commands.empty(); }, 1000);
    ASSERT_FALSE(commands.empty());
    EXPECT_EQ(commands.front().first, kLink2);
    EXPECT_EQ(commands.front().second, STN_CLICKED);
}

TEST_F(HyperlinkTest, DestructionRemovesEveryPropertyAndTheUnderlineFont) {
    // Procedures are captured before hooking, to be compared with what destruction restores.
    const LONG_PTR dialogProc = GetWindowLongPtrA(dialog_, GWLP_WNDPROC);
    const LONG_PTR staticProc = GetWindowLongPtrA(link1_, GWLP_WNDPROC);
    makeHyperlinkById(dialog_, kLink1);
    makeHyperlinkById(dialog_, kLink2);
    const HFONT original = fontOf(link1_);
    const HFONT underlined1 = underlineFontOf(link1_);
    const HFONT underlined2 = underlineFontOf(link2_);
    // Destroyed while hovered: the link holds the underline font and the capture.
    SendMessageA(link1_, WM_MOUSEMOVE, 0, MAKELPARAM(2, 2));
    ASSERT_EQ(fontOf(link1_), underlined1);

    DestroyWatch watch;
    // Handles are copied first because they are still needed after DestroyWindow.
    const HWND dialog = dialog_, link1 = link1_, link2 = link2_;
    ASSERT_TRUE(DestroyWindow(dialog_));
    // For each window, the watch must have seen its destruction, and by then no hyperlink property
    // may remain.
    for (HWND window : {dialog, link1, link2}) {
        ASSERT_TRUE(watch.saw(window));
        for (const char* name : kLinkProperties)
            EXPECT_EQ(watch.state(window).properties.count(name), 0u) << name;
    }
    EXPECT_EQ(watch.state(dialog).windowProc, dialogProc);
    EXPECT_EQ(watch.state(link1).windowProc, staticProc);
    EXPECT_EQ(watch.state(link2).windowProc, staticProc);
    // link1 gets its original font back even though it was destroyed while showing the underline
    // one.
    EXPECT_EQ(watch.state(link1).font, original);
    LOGFONTA font;
    // GetObjectA returns 0 for a handle that no longer exists, showing that both underline fonts
    // were deleted.
    EXPECT_EQ(GetObjectA(underlined1, sizeof font, &font), 0);
    EXPECT_EQ(GetObjectA(underlined2, sizeof font, &font), 0);
    EXPECT_NE(GetCapture(), link1);
}

// A static without a font draws with the system font; its link underlines that.
TEST(HyperlinkWithoutFont, UnderlinesTheSystemFontAndGoesBackToNoFont) {
    // A top-level STATIC window as parent has no dialog procedure and gives its child no font.
    HWND parent = CreateWindowA("STATIC", "parent", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 300, 100,
                                nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    HWND link =
        CreateWindowA("STATIC", "www.ostrel.example", WS_CHILD | WS_VISIBLE, 10, 10, 150, 20,
                      parent, reinterpret_cast<HMENU>(7), GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(link, nullptr);
    // The precondition of this test is that the link starts with no font at all.
    ASSERT_EQ(fontOf(link), nullptr);
    ASSERT_TRUE(makeHyperlink(link));
    EXPECT_EQ(GetWindowLongPtrA(parent, GWLP_WNDPROC),
              reinterpret_cast<LONG_PTR>(HyperlinkParentProc));

    LOGFONTA system{}, underlined{};
    // Height and face of the stock system font are what the underline font must copy.
    GetObjectA(GetStockObject(SYSTEM_FONT), sizeof system, &system);
    ASSERT_EQ(GetObjectA(underlineFontOf(link), sizeof underlined, &underlined),
              static_cast<int>(sizeof underlined));
    EXPECT_EQ(underlined.lfUnderline, 1);
    EXPECT_EQ(underlined.lfHeight, system.lfHeight);
    EXPECT_STREQ(underlined.lfFaceName, system.lfFaceName);

    SendMessageA(link, WM_MOUSEMOVE, 0, MAKELPARAM(1, 1));
    EXPECT_EQ(fontOf(link), underlineFontOf(link));
    SendMessageA(link, WM_MOUSEMOVE, 0, MAKELPARAM(500, 1));
    // Leaving restores no font, not the system font explicitly.
    EXPECT_EQ(fontOf(link), nullptr);
    EXPECT_NE(GetCapture(), link);

    const HFONT underline = underlineFontOf(link);
    // Destroying the parent destroys the link with it, and that must delete its underline font.
    DestroyWindow(parent);
    LOGFONTA gone;
    EXPECT_EQ(GetObjectA(underline, sizeof gone, &gone), 0);
}

} // namespace
