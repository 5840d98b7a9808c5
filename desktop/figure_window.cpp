// The ten figure statics of the main window, rewritten on every refresh tick.
// Stack buffers only: this runs three times a second.
#include "desktop/figure_window.h"

#include <cstdarg>

#include "resources/resource_ids.h"
#include "state/app_state.h"
#include "controls/currency.h"
#include "core/figure_texts.h"
#include "base/print_format.h"
#include "core/scenario_engine.h"
#include "desktop/scenario_window.h"
#include "controls/language.h"

// The order follows the FigureText indexes: entry i is the control that receives texts.text[i].
const int figureTextIds[kFigureTextCount] = {
    IDC_PANEL_DAYS,          IDC_PANEL_DETAIL,        IDC_PANEL_PER_DAY, IDC_FIGURE_LIFE,
    IDC_DETAIL_LIFE,         IDC_FIGURE_MONEY,        IDC_DETAIL_MONEY,  IDC_FIGURE_CIGARETTES,
    IDC_FIGURE_SMOKING_TIME, IDC_DETAIL_SMOKING_TIME,
};

// The formatted text is cut to the kWindowTextSize buffer by formatText. The argument list is
// opened and closed around that one call.
void setItemText(HWND window, int id, const char* format, ...) {
    char text[kWindowTextSize];
    va_list arguments;
    va_start(arguments, format);
    formatText(text, sizeof text, format, arguments);
    va_end(arguments);
    SetWindowTextA(GetDlgItem(window, id), text);
}

void refreshFigures(HWND window) {
    // The figures are not rewritten while the window is hidden or while a profile dialog is open.
    if (!app.windowVisible || app.dialogOpen) return;
    drawFigures(window);
}

void drawFigures(HWND window) {
    // Until a scenario is selected, nothing is computed or written.
    if (app.selectedFigures == nullptr) return;
    computeScenarios();

    const ScenarioFigures& running = runningFigures(app.currentProfile.smoking);
    FigureTexts texts;
    makeFigureTexts(texts, running, app.figures.perDay, *app.selectedFigures, app.words);
    // The money text is rewritten in place in the user's currency format, within
    // kCurrencyCapacity.
    formatCurrency(texts.text[kMoneyText], kCurrencyCapacity);
    char directed[kWindowTextSize];
    for (int i = 0; i < kFigureTextCount; ++i)
        SetWindowTextA(GetDlgItem(window, figureTextIds[i]),
                       directedText(texts.text[i], directed, sizeof directed));
    // The cigarette count is followed only after all ten statics hold their new texts.
    followCigaretteCount(window);
}
