// The scenario engine's side of the main window: the radio buttons, the captions
// of the mode and the colour of the panel.
#include "desktop/scenario_window.h"

#include "resources/resource_ids.h"
#include "state/app_state.h"
#include "desktop/figure_window.h"
#include "core/scenario_engine.h"
#include "controls/colour_tags.h"
#include "controls/language.h"
#include "core/figure_format.h"

const int radioCaptionIds[3] = {IDC_SCENARIO_1, IDC_SCENARIO_2, IDC_SCENARIO_3};
const int figureCaptionIds[5] = {IDC_LABEL_1, IDC_LABEL_2, IDC_LABEL_3, IDC_LABEL_4, IDC_LABEL_5};
const int panelCaptionIds[3] = {IDC_PANEL_CAPTION_1, IDC_PANEL_CAPTION_2, IDC_PANEL_CAPTION_3};

namespace {

// The caption after the cigarette figure, as last set: its form follows the count.
const char* cigaretteCaptionShown = nullptr;
constexpr int kCigaretteCaption = 3;

void setCaption(HWND window, int id, const char* text) {
    char directed[kWindowTextSize];
    setItemText(window, id, "%s", directedText(text, directed, sizeof directed));
}

const CaptionSet& modeCaptions() {
    // A hand-edited smoking flag other than 0 and 1 gets the quitter's words.
    return app.currentProfile.smoking == 1 ? smokerCaptions : quitterCaptions;
}

// The caption after the cigarettes in the form of the whole count shown. English
// has one form for every count.
const char* cigaretteCaption() {
    const char* english = modeCaptions().figure[app.selectedScenario - 1][kCigaretteCaption];
    const double count = app.selectedFigures != nullptr ? app.selectedFigures->cigarettes : 0.0;
    return localPlural(english, english, pluralCount(count));
}

// Writes the captions of the current profile's mode and the selected scenario, in
// the language in force.
void applyCaptions(HWND window) {
    const CaptionSet& captions = modeCaptions();
    for (int i = 0; i < 3; ++i)
        setCaption(window, radioCaptionIds[i], localText(captions.radio[i]));
    if (app.selectedScenario >= 1 && app.selectedScenario <= 3) {
        for (int i = 0; i < 5; ++i) {
            const char* text = localText(captions.figure[app.selectedScenario - 1][i]);
            if (i == kCigaretteCaption) text = cigaretteCaptionShown = cigaretteCaption();
            setCaption(window, figureCaptionIds[i], text);
        }
    }
    for (int i = 0; i < 3; ++i)
        setCaption(window, panelCaptionIds[i], localText(captions.panel[i]));
}

} // namespace

void followCigaretteCount(HWND window) {
    if (app.selectedScenario < 1 || app.selectedScenario > 3) return;
    const char* text = cigaretteCaption();
    if (text == cigaretteCaptionShown) return;
    cigaretteCaptionShown = text;
    setCaption(window, figureCaptionIds[kCigaretteCaption], text);
}

void showCaptions(HWND window) {
    applyCaptions(window);
}

void resetScenario(HWND window) {
    CheckRadioButton(window, IDC_SCENARIO_1, IDC_SCENARIO_3, IDC_SCENARIO_1);
    app.selectedScenario = 1;
}

void selectScenario(HWND window, int index) {
    // Only three buttons and three caption columns exist.
    if (index < 1 || index > 3) return;
    const bool smokerMode = app.currentProfile.smoking != 0;
    tagPanelStatics(window, smokerMode ? kSmokerPanelTag : kQuitterPanelTag);
    app.selectedFigures = scenarioFigures(app.currentProfile.smoking, index);
    CheckRadioButton(window, IDC_SCENARIO_1, IDC_SCENARIO_3, IDC_SCENARIO_1 - 1 + index);
    app.selectedScenario = index;
    applyCaptions(window);
    refreshFigures(window);
}
