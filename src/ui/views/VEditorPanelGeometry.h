#pragma once

#include <juce_graphics/juce_graphics.h>

// The geometry of the editor panel's sub-panels: where a sub-panel first opens, the size a module or device
// control panel takes the first time, and the scaled size of the shown editor. Plain functions, so the rules are
// tried without a window.

/** Where a sub-panel opened for a block first sits: 30 px right of and below the block as the viewport shows it
    (the view's position subtracted), or (10, 10) for a component without a position of its own. */
juce::Point<int> VsubPanelOrigin(bool sizable, int blockX, int blockY, int viewX, int viewY) noexcept;

/** The place, size and zoom a panel of a control page first takes. */
struct VControlPagePanelPlace
{
    juce::Rectangle<int> bounds;
    float zoom = 1.0f;
};

/** A module parameter or device control panel opened the first time over a page of pageW x pageH: zoom 0.8, the
    page scaled by it with 4 px for the border and 27 for the title bar and its margins, cut to whole pixels. */
VControlPagePanelPlace VfirstControlPagePanelPlace(int x, int y, int pageW, int pageH) noexcept;

/** The preamplifier panel of a processor's three input-stage modules, which keeps no place of its own: at (0, 0)
    the page with 4 px for the border and 17 for the title bar, at zoom 0.8. */
VControlPagePanelPlace VmicPrePanelPlace(int pageW, int pageH) noexcept;

/** The content size of an editor of W x H shown at zoom z, cut to whole pixels. */
juce::Point<int> VscaledEditorSize(int width, int height, double zoom) noexcept;

/** The zoom that fits a control page of pageW x pageH into a panel of panelW x panelH: the smaller of the two
    ratios, kept between 0.3 and 1.0. A page without a size has nothing to fit and stays at 1.0. */
float VfitControlPageZoom(int panelW, int panelH, int pageW, int pageH) noexcept;
