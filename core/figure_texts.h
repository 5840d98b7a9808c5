// The ten texts of the main window's figure statics, made from the scenario figures
// without any Windows call; the money amount is left as a plain number, for the
// window to put into the user's currency format.
#pragma once

#include "core/catalogue.h"
#include "core/figure_format.h"
#include "core/scenario_engine.h"

// The texts in the order the window sets them.
enum FigureText {
    kRunningDaysText,   // days since starting or quitting
    kRunningDetailText, // "+ 01h02m03s" of that span
    kPerDayText,        // life of one day of the habit, "3h 40min"
    kLifeDaysText,
    kLifeDetailText,
    kMoneyText,       // "%.02f", not yet in the currency format
    kMoneyDetailText, // "(5678)", the four digits after the cents
    kCigarettesText,
    kSmokingDaysText,
    kSmokingDetailText,
    kFigureTextCount
};

struct FigureTexts {
    char text[kFigureTextCount][kWindowTextSize];
};

// `running` is the span since starting or quitting, `day` the figures of one day of
// the habit, `shown` the selected scenario; the words are English unless `words`
// holds another language's catalogue.
void makeFigureTexts(FigureTexts& texts, const ScenarioFigures& running, const ScenarioFigures& day,
                     const ScenarioFigures& shown, const Catalogue& words = englishCatalogue);
