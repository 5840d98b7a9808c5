// The controls of the main window that the scenario captions go to.
#include <gtest/gtest.h>

#include "desktop/scenario_window.h"

namespace {

TEST(Captions, ControlsTheyGoTo) {
    const int radio[3] = {1100, 1101, 1102};
    const int figure[5] = {1026, 1030, 1036, 1037, 1038};
    const int panel[3] = {1045, 1048, 1050};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(radioCaptionIds[i], radio[i]);
        EXPECT_EQ(panelCaptionIds[i], panel[i]);
    }
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(figureCaptionIds[i], figure[i]);
}

} // namespace
