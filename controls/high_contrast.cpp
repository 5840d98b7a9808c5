// High contrast: the theme's switch, read afresh each time it matters.
#include "controls/high_contrast.h"

namespace {
// The query set by setHighContrastQuery; while null, the system is asked instead.
HighContrastQuery contrastQuery = nullptr;
} // namespace

void setHighContrastQuery(HighContrastQuery query) {
    contrastQuery = query;
}

bool highContrastOn() {
    // A set query answers alone, so a test fixes the result whatever the system says.
    if (contrastQuery != nullptr) return contrastQuery();
    HIGHCONTRASTA contrast{};
    contrast.cbSize = sizeof contrast;
    // A failed call counts as off.
    if (!SystemParametersInfoA(SPI_GETHIGHCONTRAST, sizeof contrast, &contrast, 0)) return false;
    return (contrast.dwFlags & HCF_HIGHCONTRASTON) != 0;
}

void repaintWithChildren(HWND window) {
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}
