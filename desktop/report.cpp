// The clipboard summary of the current profile: scenario 1 of its mode, with the
// money in the user's currency format.
#include "desktop/report.h"

#include "state/app_state.h"
#include "controls/currency.h"
#include "controls/language.h"
#include "core/figure_format.h"
#include "core/report_text.h"
#include "core/scenario_engine.h"

void composeReport(char* output, std::size_t size) {
    computeScenarios();
    const int smoking = app.currentProfile.smoking;
    const ScenarioFigures& figures = runningFigures(smoking);
    char money[kReportPieceSize];
    char cents[kReportPieceSize]; // the digits after the cents are not reported
    formatMoney(figures.money, money, sizeof money, cents, sizeof cents);
    formatCurrency(money, kCurrencyCapacity);
    composeReportText(output, size, smoking, figures, money, app.words, rightToLeft());
}
