// Colour tags of statics: window properties that tell the main window which colour
// of the current scheme paints a control's text.
#include "controls/colour_tags.h"

#include "resources/resource_ids.h"

namespace {

constexpr const char* kTagProperties[kColourTags] = {"_Static_Color1", "_Static_Color2",
                                                     "_Static_Color3"};

// Properties set to this value mark a tag.
const HANDLE kTagMark = reinterpret_cast<HANDLE>(1);

void tagAll(HWND dialog, const int* ids, int count, int tag) {
    for (int i = 0; i < count; ++i)
        setColourTag(dialog, ids[i], tag);
}

} // namespace

const int panelStaticIds[6] = {IDC_PANEL_CAPTION_1, IDC_PANEL_DAYS,    IDC_PANEL_DETAIL,
                               IDC_PANEL_CAPTION_2, IDC_PANEL_PER_DAY, IDC_PANEL_CAPTION_3};
const int figureStaticIds[12] = {
    IDC_LABEL_1,
    IDC_FIGURE_LIFE,
    IDC_DETAIL_LIFE,
    IDC_LABEL_2,
    IDC_FIGURE_MONEY,
    IDC_DETAIL_MONEY,
    IDC_LABEL_3,
    IDC_FIGURE_CIGARETTES,
    IDC_LABEL_4,
    IDC_FIGURE_SMOKING_TIME,
    IDC_DETAIL_SMOKING_TIME,
    IDC_LABEL_5,
};

void setColourTag(HWND dialog, int id, int tag) {
    HWND control = GetDlgItem(dialog, id);
    if (control == nullptr) return;
    // Column by column: the one property of the tag is set, the others removed.
    for (int column = 1; column <= kColourTags; ++column) {
        if (column == tag)
            SetPropA(control, kTagProperties[column - 1], kTagMark);
        else
            RemovePropA(control, kTagProperties[column - 1]);
    }
}

void tagPanelStatics(HWND dialog, int tag) {
    tagAll(dialog, panelStaticIds, static_cast<int>(sizeof panelStaticIds / sizeof *panelStaticIds),
           tag);
}

void tagFigureStatics(HWND dialog, int tag) {
    tagAll(dialog, figureStaticIds,
           static_cast<int>(sizeof figureStaticIds / sizeof *figureStaticIds), tag);
}

int colourTagOf(HWND control) {
    for (int tag = 1; tag <= kColourTags; ++tag) {
        if (GetPropA(control, kTagProperties[tag - 1]) != nullptr) return tag;
    }
    return kNoColourTag;
}
