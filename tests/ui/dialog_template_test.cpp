// The dialogs' templates rewritten in another language before the dialog manager
// makes them: every text translated where the catalogue has it, everything else the
// same; a template cut short or of another kind refused.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "controls/dialog_template.h"
#include "controls/language.h"
#include "core/languages.h"
#include "resources/resource_ids.h"
#include "state/app_state.h"
#include "tests/support/win_test_support.h"

namespace {

INT_PTR CALLBACK quietProc(HWND, UINT message, WPARAM, LPARAM) {
    return message == WM_INITDIALOG ? TRUE : FALSE;
}

struct Template {
    const void* bytes;
    unsigned size;
};

Template templateOf(int id) {
    HMODULE module = GetModuleHandleA(nullptr);
    HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(5));
    return {LockResource(LoadResource(module, found)), SizeofResource(module, found)};
}

struct Child {
    int id;
    std::string className;
    std::string text;
    LONG style;
    RECT place;
};

std::vector<Child> childrenOf(HWND dialog) {
    std::vector<Child> children;
    for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        char className[32] = "";
        GetClassNameA(child, className, sizeof className);
        RECT place{};
        GetWindowRect(child, &place);
        MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&place), 2);
        children.push_back({GetDlgCtrlID(child), className, testing_support::windowText(child),
                            GetWindowLongA(child, GWL_STYLE), place});
    }
    return children;
}

// Pickers left unset show the time they were made, which may tick on between the two
// dialogs: both are set to one time, as the profile dialog sets them from a profile.
// The number of pickers set.
int setPickersToOneTime(HWND dialog) {
    int set = 0;
    const SYSTEMTIME time{2026, 3, 0, 15, 8, 30, 0, 0};
    for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        char className[32] = "";
        GetClassNameA(child, className, sizeof className);
        if (lstrcmpiA(className, DATETIMEPICK_CLASSA) == 0 &&
            SendMessageA(child, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&time)))
            ++set;
    }
    return set;
}

class DialogTemplate : public ::testing::Test {
  protected:
    void TearDown() override { useLanguage(kEnglish); }
};

// Each dialog made from its German template against the English one: the same
// controls in the same places, each label's and button's text the catalogue's.
TEST_F(DialogTemplate, TranslatedDialogsHoldTheCataloguesTextsAndNothingElseChanges) {
    const ControlContext aboutContexts[] = {{0, "About dialog caption"}};
    const ControlContext mainContexts[] = {{IDC_ABOUT, "main window button"}};
    const struct {
        int id;
        const ControlContext* contexts;
        int count;
        int translated; // texts German changes, the caption included ("Name:" stays)
    } dialogs[] = {{IDD_PROFILE, nullptr, 0, 10},
                   {IDD_ABOUT, aboutContexts, 1, 2},
                   {IDD_MAIN, mainContexts, 1, 7}};
    for (const auto& d : dialogs) {
        SCOPED_TRACE(d.id);
        useLanguage(kEnglish);
        HWND english = CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(d.id),
                                          nullptr, quietProc, 0);
        ASSERT_NE(english, nullptr);
        useLanguage(matchLanguage("de"));
        ASSERT_EQ(app.language, matchLanguage("de"));
        HWND german = createLocalDialog(GetModuleHandleA(nullptr), d.id, nullptr, quietProc, 0,
                                        d.contexts, d.count);
        ASSERT_NE(german, nullptr);
        EXPECT_EQ(setPickersToOneTime(german), setPickersToOneTime(english));
        const std::vector<Child> before = childrenOf(english);
        const std::vector<Child> after = childrenOf(german);
        ASSERT_EQ(after.size(), before.size());
        int translated = 0;
        const std::string caption = testing_support::windowText(english);
        const char* captionContext = d.id == IDD_ABOUT ? "About dialog caption" : nullptr;
        EXPECT_EQ(testing_support::windowText(german),
                  localTextIn(captionContext, caption.c_str()));
        translated += testing_support::windowText(german) != caption ? 1 : 0;
        for (std::size_t i = 0; i < before.size(); ++i) {
            SCOPED_TRACE(before[i].text);
            EXPECT_EQ(after[i].id, before[i].id);
            EXPECT_EQ(after[i].className, before[i].className);
            EXPECT_EQ(after[i].style, before[i].style);
            EXPECT_TRUE(EqualRect(&after[i].place, &before[i].place));
            const bool words = before[i].className == "Button" || before[i].className == "Static";
            const char* context =
                before[i].id == IDC_ABOUT && d.id == IDD_MAIN ? "main window button" : nullptr;
            EXPECT_EQ(after[i].text,
                      words ? localTextIn(context, before[i].text.c_str()) : before[i].text);
            translated += after[i].text != before[i].text ? 1 : 0;
        }
        EXPECT_EQ(translated, d.translated);
        DestroyWindow(german);
        DestroyWindow(english);
    }
}

// Hebrew's templates ask for the mirrored layout; the dialog has it from the start.
TEST_F(DialogTemplate, RightToLeftTemplatesAreMirrored) {
    useLanguage(matchLanguage("he"));
    HWND dialog = createLocalDialog(GetModuleHandleA(nullptr), IDD_PROFILE, GetDesktopWindow(),
                                    quietProc, 0, nullptr, 0);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(GetWindowLongA(dialog, GWL_EXSTYLE) & WS_EX_LAYOUTRTL);
    DestroyWindow(dialog);
}

// Every template cut short anywhere is refused, as is anything but an extended
// template; the whole one reads.
TEST_F(DialogTemplate, TemplatesCutShortOrOfAnotherKindAreRefused) {
    useLanguage(matchLanguage("de"));
    for (int id : {IDD_PROFILE, IDD_MAIN, IDD_ABOUT}) {
        SCOPED_TRACE(id);
        const Template whole = templateOf(id);
        std::vector<WORD> out;
        ASSERT_TRUE(translateTemplate(whole.bytes, whole.size, nullptr, 0, &out));
        // The last item ends at most three bytes of padding before the resource does.
        unsigned shortest = whole.size;
        while (shortest > 0 && translateTemplate(whole.bytes, shortest - 1, nullptr, 0, &out))
            --shortest;
        EXPECT_GE(shortest + 3, whole.size);
        for (unsigned size = 0; size < shortest; ++size) {
            // A copy of exactly that size, so nothing past it is there to read.
            std::vector<unsigned char> cut(static_cast<const unsigned char*>(whole.bytes),
                                           static_cast<const unsigned char*>(whole.bytes) + size);
            EXPECT_FALSE(translateTemplate(cut.data(), size, nullptr, 0, &out)) << size;
            EXPECT_TRUE(out.empty());
        }
    }
    const WORD oldKind[] = {0x0000, 0x0000, 0x0000, 0x0000, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    std::vector<WORD> out;
    EXPECT_FALSE(translateTemplate(oldKind, sizeof oldKind, nullptr, 0, &out));
}

} // namespace
