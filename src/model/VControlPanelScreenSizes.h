#pragma once

#include "model/VControlPanelContainer.h"

// The screen-size presets of the page kinds: fixed tables, one per kind.

/** "800 x 600", "1000 x 750" and "1200 x 900": the web, mini, PC and expandable pages. */
inline constexpr VControlPanelContainer::ScreenSize vbasePanelSizes[] = {
    { "800 x 600", 800, 600 }, { "1000 x 750", 1000, 750 }, { "1200 x 900", 1200, 900 }
};

/** The control device's page: phones, tablets and panels. The last three are 20 pixels higher than their names:
    the control device's title bar. */
inline constexpr VControlPanelContainer::ScreenSize vcontrolDevicePanelSizes[] = {
    { "iPhone 4 Landscape", 480, 290 },      { "iPhone 4 Portrait", 320, 450 },
    { "iPhone 5/6/6+ Landsacpe", 568, 290 }, { "iPhone 5/6/6+ Portrait", 320, 538 },
    { "iPad Landscape", 1024, 718 },         { "iPad Portrait", 768, 974 },
    { "Touch Panel", 1360, 600 },            { "800 x 430", 800, 450 },
    { "1024 x 550", 1024, 570 },             { "1024 x 718", 1024, 738 },
};

/** The touch page: one size and no other. */
inline constexpr VControlPanelContainer::ScreenSize vtouchPanelSizes[] = { { "800 x 430", 800, 430 } };
