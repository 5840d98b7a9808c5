// The scenario engine's side of the main window: the radio buttons, the captions
// of the mode and the colour of the panel.
#include "desktop/scenario_window.h"

#include "resources/resource_ids.h"
#include "state/app_state.h"
#include "desktop/figure_window.h"
#include "core/scenario_engine.h"
#include "controls/colour_tags.h"

const int radioCaptionIds[3] = {IDC_SCENARIO_1, IDC_SCENARIO_2, IDC_SCENARIO_3};
const int figureCaptionIds[5] = {IDC_LABEL_1, IDC_LABEL_2, IDC_LABEL_3, IDC_LABEL_4, IDC_LABEL_5};
const int panelCaptionIds[3] = {IDC_PANEL_CAPTION_1, IDC_PANEL_CAPTION_2, IDC_PANEL_CAPTION_3};

namespace {

void setCaption(HWND window, int id, const char* text) {
    setItemText(window, id, "%s", text);
}

// Writes the captions of the current profile's mode and the selected scenario.
void applyCaptions(HWND window) {
    // A hand-edited smoking flag other than 0 and 1 gets the quitter's words.
    const CaptionSet& captions = app.currentProfile.smoking == 1 ? smokerCaptions : quitterCaptions;
    for (int i = 0; i < 3; ++i)
        setCaption(window, radioCaptionIds[i], captions.radio[i]);
    if (app.selectedScenario >= 1 && app.selectedScenario <= 3) {
        for (int i = 0; i < 5; ++i)
            setCaption(window, figureCaptionIds[i], captions.figure[app.selectedScenario - 1][i]);
    }
    for (int i = 0; i < 3; ++i)
        setCaption(window, panelCaptionIds[i], captions.panel[i]);
}

} // namespace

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
