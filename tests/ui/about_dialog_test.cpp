// The About dialog from its real resource: the link's colour, underline and cursor,
// the web address opened through a handler registered for the scheme, the ways
// that end it, and its clean-up.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "resources/resource_ids.h"
#include "tests/support/win_test_support.h"
#include "tests/ui/modal_script.h"
#include "tests/ui/ui_test_support.h"
#include "dialogs/about_dialog.h"
#include "controls/hyperlink.h"

using testing_support::pressButton;
using ui_testing::DialogScript;
using ui_testing::fontOf;

namespace {

// The hyperlink code attaches these window properties. The closing test checks that none is left
// on the dialog or on the link when they are destroyed.
const char* const kLinkProperties[4] = {"_Hyperlink_Original_Proc_", "_Hyperlink_Original_Font_",
                                        "_Hyperlink_Underline_Font_", "_Hyperlink_From_Static_"};

void runAbout(DialogScript& script) {
    // The module handle of the test executable, where the dialog's real resource is linked in; the
    // dialog has no owner.
    script.runModal([] { showAboutDialog(nullptr, GetModuleHandleA(nullptr)); });
}

// The version line: the first static without an id, before the picture.
HWND versionLine(HWND dialog) {
    // 0xFFFF is the id a static without one carries in a template. GetDlgItem returns the first
    // such child in z-order.
    return GetDlgItem(dialog, 0xFFFF);
}

TEST(AboutDialog, LinkIsBlueUnderlinedUnderThePointerAndShowsTheHand) {
    COLORREF linkColour = 0, versionColour = 0;
    bool underlinedOnHover = false, plainAfter = false;
    LRESULT cursorHandled = 0;
    HCURSOR cursor = nullptr;
    std::string linkText;
    DialogScript script;
    script.step([&](HWND dialog) {
        HWND link = GetDlgItem(dialog, IDC_LINK);
        linkText = testing_support::windowText(link);
        // A memory DC stands in for the control's. Sending WM_CTLCOLORSTATIC to the dialog runs
        // its colour handler, and the colour that handler sets on this DC is read back with
        // GetTextColor.
        HDC dc = CreateCompatibleDC(nullptr);
        SendMessageA(dialog, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                     reinterpret_cast<LPARAM>(link));
        linkColour = GetTextColor(dc);
        SendMessageA(dialog, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                     reinterpret_cast<LPARAM>(versionLine(dialog)));
        versionColour = GetTextColor(dc);
        DeleteDC(dc);

        const HFONT original = fontOf(link);
        // (2,2) lies inside the link: hovering swaps in the underline font and captures the mouse.
        SendMessageA(link, WM_MOUSEMOVE, 0, MAKELPARAM(2, 2));
        LOGFONTA font{};
        GetObjectA(fontOf(link), sizeof font, &font);
        underlinedOnHover = font.lfUnderline == 1 && GetCapture() == link;
        // A WM_SETCURSOR over the client area; TRUE means the link set the cursor itself.
        cursorHandled = SendMessageA(link, WM_SETCURSOR, reinterpret_cast<WPARAM>(link),
                                     MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        cursor = GetCursor();
        // x = -10 lies outside the link, which should then restore its font and release the
        // capture.
        SendMessageA(link, WM_MOUSEMOVE, 0, MAKELPARAM(-10, 2));
        plainAfter = fontOf(link) == original && GetCapture() != link;
        // Posted, so the dialog ends only after this step returns.
        pressButton(dialog, IDOK);
    });
    runAbout(script);
    EXPECT_TRUE(script.ranEveryStep());
    // The link's text is the address without its scheme.
    EXPECT_EQ("http://" + linkText + "/", kWebAddress);
    EXPECT_EQ(linkColour, kLinkColour);
    EXPECT_EQ(versionColour, GetSysColor(COLOR_WINDOWTEXT));
    EXPECT_TRUE(underlinedOnHover);
    EXPECT_TRUE(plainAfter);
    EXPECT_EQ(cursorHandled, TRUE);
    EXPECT_EQ(cursor, LoadCursorA(nullptr, IDC_HAND));
}

// Registers a command for the http scheme that writes the address it is given to a
// file, and puts the previous handler back afterwards.
class UrlHandlerScope {
  public:
    UrlHandlerScope() {
        file_ = testing_support::executableFolder() + "opened_address.txt";
        DWORD size = sizeof previous_;
        // previous_ is 1024 bytes; a command that does not fit, or is not REG_SZ, leaves
        // hadPrevious_ false.
        hadPrevious_ = RegGetValueA(HKEY_CLASSES_ROOT, kCommandKey, nullptr, RRF_RT_REG_SZ, nullptr,
                                    previous_, &size) == ERROR_SUCCESS;
        // cmd replaces %1 with the address, and echo ends the file with a line break. received
        // waits for that break.
        const std::string command = "cmd /c echo %1>\"" + file_ + "\"";
        RegSetKeyValueA(HKEY_CLASSES_ROOT, kCommandKey, nullptr, REG_SZ, command.c_str(),
                        static_cast<DWORD>(command.size() + 1));
    }
    ~UrlHandlerScope() {
        if (hadPrevious_)
            RegSetKeyValueA(HKEY_CLASSES_ROOT, kCommandKey, nullptr, REG_SZ, previous_,
                            static_cast<DWORD>(strlen(previous_) + 1));
        else
            RegDeleteTreeA(HKEY_CLASSES_ROOT, kCommandKey);
        DeleteFileA(file_.c_str());
    }
    UrlHandlerScope(const UrlHandlerScope&) = delete;
    UrlHandlerScope& operator=(const UrlHandlerScope&) = delete;

    // Deleting the file makes the next received wait for a fresh write rather than read the
    // address left by an earlier one.
    void forget() { DeleteFileA(file_.c_str()); }

    // What the handler received, once it has written it; empty when it was not started.
    std::string received() const {
        std::string text;
        // A missing or half-written file holds no line break, so polling goes on for up to 10 s.
        // Messages keep being dispatched meanwhile, so the dialog stays responsive. On timeout the
        // result is whatever was last read.
        testing_support::pumpUntil(
            [&] {
                std::ifstream in(file_);
                std::stringstream content;
                content << in.rdbuf();
                text = content.str();
                return text.find('\n') != std::string::npos;
            },
            10000);
        // Strips echo's CR LF and any trailing blank.
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
            text.pop_back();
        return text;
    }

  private:
    static constexpr const char* kCommandKey = "http\\shell\\open\\command";
    std::string file_;
    char previous_[1024] = "";
    bool hadPrevious_ = false;
};

TEST(AboutDialog, EveryCommandFromTheLinkOpensTheAddressAndTheDialogStaysOpen) {
    UrlHandlerScope handler;
    // 0x7777 is neither STN_CLICKED nor STN_DBLCLK.
    const WORD notifications[] = {STN_CLICKED, STN_DBLCLK, 0x7777};
    std::vector<std::string> received;
    std::vector<bool> stillOpen;
    DialogScript script;
    script.step([&](HWND dialog) {
        for (WORD code : notifications) {
            // Each entry in received then comes from its own notification alone.
            handler.forget();
            SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_LINK, code),
                         reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDC_LINK)));
            received.push_back(handler.received());
            stillOpen.push_back(IsWindowVisible(dialog) != FALSE);
        }
        pressButton(dialog, IDOK);
    });
    runAbout(script);
    // ASSERT rather than EXPECT, so the indexing below never runs past either vector.
    ASSERT_EQ(received.size(), std::size(notifications));
    for (size_t i = 0; i < received.size(); ++i) {
        EXPECT_EQ(received[i], kWebAddress) << "notification " << notifications[i];
        EXPECT_TRUE(stillOpen[i]);
    }
}

TEST(AboutDialog, ClickOnTheLinkOpensTheAddress) {
    UrlHandlerScope handler;
    std::string received;
    DialogScript script;
    script.step([&](HWND dialog) {
        HWND link = GetDlgItem(dialog, IDC_LINK);
        // A press and release at (3,3), inside the link, sent straight to the control as a click's
        // messages.
        SendMessageA(link, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
        SendMessageA(link, WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
        received = handler.received();
        pressButton(dialog, IDOK);
    });
    runAbout(script);
    EXPECT_EQ(received, kWebAddress);
}

// Bit 0 is a repeat count of 1. Bit 29, added for Alt+F4, tells the default key handling that Alt
// is down, which it turns into closing the top-level window.
void postKey(HWND dialog, UINT message, WPARAM key, LPARAM flags = 0) {
    HWND target = GetFocus() != nullptr ? GetFocus() : dialog;
    PostMessageA(target, message, key, 1 | flags);
}

// Escape and Enter are struck on the keyboard and go through the dialog's own loop.
// A way that does not end the dialog leaves it to the script's watchdog, which fails
// the test.
TEST(AboutDialog, EscapeCloseEnterTheCloseBoxAndAltF4EndIt) {
    constexpr LPARAM kAltDown = 1 << 29;
    const struct {
        const char* way;
        std::function<void(HWND)> close;
    } ways[] = {
        {"Escape", [](HWND) { testing_support::strikeKey(VK_ESCAPE); }},
        {"Close", [](HWND dialog) { pressButton(dialog, IDOK); }},
        {"Enter", [](HWND) { testing_support::strikeKey(VK_RETURN); }},
        {"close box", [](HWND dialog) { PostMessageA(dialog, WM_SYSCOMMAND, SC_CLOSE, 0); }},
        {"Alt+F4", [=](HWND dialog) { postKey(dialog, WM_SYSKEYDOWN, VK_F4, kAltDown); }},
    };
    for (const auto& way : ways) {
        HWND closed = nullptr;
        DialogScript script;
        script.step([&](HWND dialog) {
            closed = dialog;
            // SendInput strokes go to the window with keyboard focus, so the dialog is brought to
            // the foreground first.
            SetForegroundWindow(dialog);
            way.close(dialog);
        });
        runAbout(script);
        EXPECT_TRUE(script.ranEveryStep()) << way.way;
        // The saved handle outlives the dialog; IsWindow false shows the dialog was destroyed, not
        // just hidden.
        EXPECT_FALSE(IsWindow(closed)) << way.way;
    }
}

// The link from the keyboard: Tab reaches it from Close, Enter and Space open the
// address, and the dialog stays open (Enter does not press Close).
TEST(AboutDialog, TabReachesTheLinkAndEnterOrSpaceOpensIt) {
    UrlHandlerScope handler;
    int focusedAfterTab = 0;
    std::string byEnter, bySpace;
    bool openAfterEnter = false;
    DialogScript script;
    script.step([&](HWND dialog) {
        SetForegroundWindow(dialog);
        testing_support::strikeKey(VK_TAB);
        // Each stroke's check and the next stroke are scheduled from inside the previous callback,
        // so the strokes come one after another, each after the one before has been handled.
        ui_testing::runLater(150, [&, dialog] {
            focusedAfterTab = GetDlgCtrlID(GetFocus());
            testing_support::strikeKey(VK_RETURN);
            ui_testing::runLater(150, [&, dialog] {
                byEnter = handler.received();
                openAfterEnter = IsWindowVisible(dialog) != FALSE;
                handler.forget();
                // The handler's process may have taken the foreground.
                SetForegroundWindow(dialog);
                // The foreground switch alone may leave focus elsewhere, so the link is focused
                // explicitly for Space to reach it.
                SetFocus(GetDlgItem(dialog, IDC_LINK));
                testing_support::strikeKey(VK_SPACE);
                ui_testing::runLater(150, [&, dialog] {
                    bySpace = handler.received();
                    pressButton(dialog, IDOK);
                });
            });
        });
    });
    runAbout(script);
    EXPECT_TRUE(script.ranEveryStep());
    EXPECT_EQ(focusedAfterTab, IDC_LINK);
    EXPECT_EQ(byEnter, kWebAddress);
    EXPECT_TRUE(openAfterEnter);
    EXPECT_EQ(bySpace, kWebAddress);
}

// The link's pixels on the screen, row by row.
std::vector<COLORREF> linkPixels(HWND link) {
    // RDW_UPDATENOW paints before returning, so the pixels read are the current drawing.
    RedrawWindow(link, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    RECT client{};
    GetClientRect(link, &client);
    std::vector<COLORREF> pixels;
    HDC dc = GetDC(link);
    for (int y = 0; y < client.bottom; ++y)
        for (int x = 0; x < client.right; ++x)
            pixels.push_back(GetPixel(dc, x, y));
    ReleaseDC(link, dc);
    return pixels;
}

size_t differences(const std::vector<COLORREF>& a, const std::vector<COLORREF>& b) {
    size_t count = 0;
    // Only the shorter length is compared; both vectors have the same size while the link's client
    // area is unchanged.
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        count += a[i] != b[i] ? 1 : 0;
    return count;
}

// With the keyboard cues on, the focused link draws a focus rectangle; with them
// off (the mouse was used), it does not. Wine 8 keeps no cue state (every window
// answers WM_QUERYUISTATE with 0: the cues always show), so the second half is
// checked only where the system hides them.
TEST(AboutDialog, TheFocusedLinkShowsAFocusRectangleOnceTheKeyboardIsUsed) {
    size_t withCues = 0, withoutCues = 0;
    bool cuesCanHide = false;
    DialogScript script;
    script.step([&](HWND dialog) {
        SetForegroundWindow(dialog);
        HWND link = GetDlgItem(dialog, IDC_LINK);
        HWND close = GetDlgItem(dialog, IDOK);
        // UIS_CLEAR shows the focus cues, and UIS_SET hides them.
        for (WORD action : {UIS_CLEAR, UIS_SET}) {
            SendMessageA(dialog, WM_CHANGEUISTATE, MAKEWPARAM(action, UISF_HIDEFOCUS), 0);
            if (action == UIS_SET)
                cuesCanHide = (SendMessageA(link, WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS) != 0;
            // With focus on Close the link has no focus rectangle, which gives the baseline its
            // pixels are compared against.
            SetFocus(close);
            const std::vector<COLORREF> unfocused = linkPixels(link);
            SetFocus(link);
            const size_t changed = differences(unfocused, linkPixels(link));
            (action == UIS_CLEAR ? withCues : withoutCues) = changed;
        }
        pressButton(dialog, IDOK);
    });
    runAbout(script);
    EXPECT_TRUE(script.ranEveryStep());
    EXPECT_GT(withCues, 20u); // a dotted outline round the text
    if (cuesCanHide) {
        EXPECT_EQ(withoutCues, 0u);
    }
}

// Under high contrast the link takes the theme's link colour, and a switch of the
// theme repaints it at once.
TEST(AboutDialog, UnderHighContrastTheLinkHasTheThemesLinkColour) {
    ui_testing::HighContrastScope contrast;
    COLORREF linkColour = 0;
    bool repainted = false;
    DialogScript script;
    script.step([&](HWND dialog) {
        HWND link = GetDlgItem(dialog, IDC_LINK);
        HDC dc = CreateCompatibleDC(nullptr);
        SendMessageA(dialog, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                     reinterpret_cast<LPARAM>(link));
        linkColour = GetTextColor(dc);
        DeleteDC(dc);
        // Pending paints are finished first, so an update region found afterwards comes from the
        // WM_SETTINGCHANGE handling alone.
        RedrawWindow(dialog, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        SendMessageA(dialog, WM_SETTINGCHANGE, SPI_SETHIGHCONTRAST, 0);
        repainted = GetUpdateRect(link, nullptr, FALSE) != FALSE;
        pressButton(dialog, IDOK);
    });
    runAbout(script);
    // COLOR_HOTLIGHT is the system colour for links.
    EXPECT_EQ(linkColour, GetSysColor(COLOR_HOTLIGHT));
    EXPECT_TRUE(repainted);
}

TEST(AboutDialog, ClosingRemovesTheLinkHooksAndItsUnderlineFont) {
    ui_testing::DestroyWatch watch;
    HWND dialog = nullptr, link = nullptr;
    HFONT original = nullptr, underline = nullptr;
    LONG_PTR linkProcWhileOpen = 0;
    DialogScript script;
    script.step([&](HWND opened) {
        dialog = opened;
        link = GetDlgItem(opened, IDC_LINK);
        original = static_cast<HFONT>(GetPropA(link, "_Hyperlink_Original_Font_"));
        underline = static_cast<HFONT>(GetPropA(link, "_Hyperlink_Underline_Font_"));
        linkProcWhileOpen = GetWindowLongPtrA(link, GWLP_WNDPROC);
        // The hover leaves the underline font selected at closing, so the font check below shows
        // the original is put back.
        SendMessageA(link, WM_MOUSEMOVE, 0, MAKELPARAM(2, 2)); // closed while hovered
        pressButton(opened, IDOK);
    });
    runAbout(script);
    EXPECT_EQ(linkProcWhileOpen, reinterpret_cast<LONG_PTR>(HyperlinkStaticProc));
    ASSERT_NE(underline, nullptr);
    // The state read below is what the watch recorded as each window was destroyed; the windows
    // themselves are gone by then.
    ASSERT_TRUE(watch.saw(dialog));
    ASSERT_TRUE(watch.saw(link));
    for (const char* name : kLinkProperties) {
        EXPECT_EQ(watch.state(dialog).properties.count(name), 0u) << name;
        EXPECT_EQ(watch.state(link).properties.count(name), 0u) << name;
    }
    EXPECT_NE(watch.state(dialog).windowProc, reinterpret_cast<LONG_PTR>(HyperlinkParentProc));
    EXPECT_NE(watch.state(link).windowProc, reinterpret_cast<LONG_PTR>(HyperlinkStaticProc));
    EXPECT_EQ(watch.state(link).font, original);
    LOGFONTA font;
    // A result of 0 shows the handle no longer names a font object: the underline font was
    // deleted.
    EXPECT_EQ(GetObjectA(underline, sizeof font, &font), 0);
}

} // namespace
