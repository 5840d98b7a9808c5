// Colour tags of statics: window properties that tell the main window which colour
// of the current scheme paints a control's text.
#include "ui/colour_tags.h"

namespace {

constexpr const char* kTagProperties[3] = {"_Static_Color1", "_Static_Color2", "_Static_Color3"};

// Properties set to this value mark a tag.
const HANDLE kTagMark = reinterpret_cast<HANDLE>(1);

void tagAll(HWND dialog, const int* ids, int count, int tag) {
    for (int i = 0; i < count; ++i)
        setColourTag(dialog, ids[i], tag);
}

} // namespace

const int panelStaticIds[6] = {1045, 1046, 1047, 1048, 1049, 1050};
const int figureStaticIds[12] = {1026, 1029, 1039, 1030, 1031, 1041,
                                 1036, 1034, 1037, 1035, 1044, 1038};

void setColourTag(HWND dialog, int id, int tag) {
    HWND control = GetDlgItem(dialog, id);
    if (control == nullptr) return;
    // Column by column: the one property of the tag is set, the others removed.
    for (int column = 1; column <= 3; ++column) {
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
    for (int tag = 1; tag <= 3; ++tag) {
        if (GetPropA(control, kTagProperties[tag - 1]) != nullptr) return tag;
    }
    return 0;
}
