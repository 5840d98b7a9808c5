// The main window's fixed texts by control, and a change of language while it runs.
#include "desktop/language_window.h"

#include "controls/language.h"
#include "core/languages.h"
#include "registry/settings.h"
#include "resources/resource_ids.h"
#include "state/app_state.h"
#include "desktop/figure_window.h"
#include "desktop/scenario_window.h"
#include "base/print_format.h"

namespace {

// A null context looks up the English text alone. IDC_ABOUT has a context because its English text
// is shared with other captions.
struct WindowText {
    int id;
    const char* context;
    const char* english; // as the template has it
};

// clang-format off
const WindowText windowTexts[] = {
    {IDC_LIST_LABEL, nullptr, "Name:"},
    {IDC_EDIT_PROFILE, nullptr, "Profile.."},
    {IDC_NEW_PROFILE, nullptr, "New name"},
    {IDC_REMOVE_PROFILE, nullptr, "Remove name"},
    {IDC_ABOUT, "main window button", "About..."},
    {IDC_COLOURS, nullptr, "Colors"},
    {IDC_COPY, nullptr, "Copy"},
    {IDC_CLOSE, nullptr, "Close"},
};
// clang-format on

} // namespace

void showWindowTexts(HWND window) {
    char directed[256];
    for (const WindowText& text : windowTexts)
        SetDlgItemTextA(
            window, text.id,
            directedText(localTextIn(text.context, text.english), directed, sizeof directed));
}

void chooseLanguageRow(HWND window, int row) {
    // Rows run from 0 to kLanguageCount inclusive: 0 is the Windows language and row n is
    // languages[n - 1], so row 3 is languages[2]. Any other row changes nothing.
    if (row < 0 || row > kLanguageCount) return;
    const char* tag = row == 0 ? "" : languages[row - 1].tag;
    printText(app.settings.language, sizeof app.settings.language, "%s", tag);
    storeLanguageChoice(tag);
    useLanguage(languageFor(tag));
    // The window's layout is mirrored or restored for the new language before any text is
    // rewritten. After that come the labels, captions and figures, and then the whole window is
    // invalidated with its background erased.
    mirrorDialog(window);
    showWindowTexts(window);
    showCaptions(window);
    drawFigures(window);
    InvalidateRect(window, nullptr, TRUE);
}
