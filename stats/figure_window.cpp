// The ten figure statics of the main window, rewritten on every refresh tick.
// Stack buffers only: this runs three times a second.
#include <cmath>
#include <cstdarg>
#include <cstdio>

#include "resources/resource_ids.h"
#include "shell/app_state.h"
#include "stats/figure_format.h"
#include "stats/report.h"
#include "stats/scenario_engine.h"

namespace {

constexpr std::size_t kCurrencyCapacity = 999;
constexpr std::size_t kSubUnitSize = 16; // "%04d" of a number below 10,000

constexpr double kMoneyStep = 0.01;
constexpr double kMoneySubunit = 0.000001;
constexpr double kCigaretteStep = 1.0;
constexpr double kCigaretteSubunit = 0.0001;

// Whole days into one static, hours, minutes and seconds into the other.
void setSpan(HWND window, int daysId, int restId, double seconds) {
    const SplitSpan span = splitDuration(seconds);
    char text[kWindowTextSize];
    formatDays(text, sizeof text, span.days);
    setItemText(window, daysId, "%s", text);
    formatRemainder(text, sizeof text, span.hours, span.minutes, span.secs);
    setItemText(window, restId, "%s", text);
}

// A day of the habit costs whole seconds (11 minutes a cigarette), but the
// per-second rate carries a rounding error: 20 a day come to 13,199.999999999998 s,
// which would read 3h 39min. Rounded to the second it reads 3h 40min.
void setPerDay(HWND window, double lifeSeconds) {
    const SplitSpan span = splitHours(std::round(lifeSeconds));
    setItemText(window, IDC_PANEL_PER_DAY, "%01dh %02dmin", span.hours, span.minutes);
}

void setMoney(HWND window, double money) {
    char amount[kWindowTextSize];
    char subUnit[kSubUnitSize];
    formatFloored(money, kMoneyStep, kMoneySubunit, "%.02f", amount, sizeof amount, subUnit,
                  sizeof subUnit);
    formatCurrency(amount, kCurrencyCapacity);
    setItemText(window, IDC_FIGURE_MONEY, "%s", amount);
    setItemText(window, IDC_DETAIL_MONEY, "(%s)", subUnit);
}

void setCigarettes(HWND window, double cigarettes) {
    char count[kWindowTextSize];
    char subUnit[kSubUnitSize];
    formatFloored(cigarettes, kCigaretteStep, kCigaretteSubunit, "%.0f", count, sizeof count,
                  subUnit, sizeof subUnit);
    setItemText(window, IDC_FIGURE_CIGARETTES, "%s", count);
}

} // namespace

void setItemText(HWND window, int id, const char* format, ...) {
    char text[kWindowTextSize];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    SetWindowTextA(GetDlgItem(window, id), text);
}

void refreshFigures(HWND window) {
    if (!windowVisible || dialogOpen || selectedFigures == nullptr)
        return;
    computeScenarios();

    const ScenarioFigures& running = currentProfile.smoking != 0 ? sinceStart : sinceQuit;
    setSpan(window, IDC_PANEL_DAYS, IDC_PANEL_DETAIL, running.seconds);
    setPerDay(window, perDay.life);

    const ScenarioFigures& shown = *selectedFigures;
    setSpan(window, IDC_FIGURE_LIFE, IDC_DETAIL_LIFE, shown.life);
    setMoney(window, shown.money);
    setCigarettes(window, shown.cigarettes);
    setSpan(window, IDC_FIGURE_SMOKING_TIME, IDC_DETAIL_SMOKING_TIME, shown.smokingTime);
}
