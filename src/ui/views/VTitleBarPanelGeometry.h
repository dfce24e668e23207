#pragma once

#include <juce_graphics/juce_graphics.h>

#include <optional>

// The geometry of the title-bar panels: where a panel may sit inside the area its parent gives it, where a title-bar
// drag takes it and where the tiles of a tiled parent lie. Plain functions, so the rules are tried without a window.

/** The smallest size of a panel inside another panel. */
constexpr int vminimumPanelWidth = 120;
constexpr int vminimumPanelHeight = 50;

/** The title bar's height of a panel kind: 0 a plain title bar (15), 1 the project title bar (30), else none. */
int VgetTitleBarHeightOfKind(int titleBarKind) noexcept;

/** The normal bounds kept inside the available area (areaW x areaH below a title of height titleOffset): wider or
    higher than the area takes the area, else at least the minimum size; moved left or up until it fits. */
juce::Rectangle<int> VfitPanelBounds(juce::Rectangle<int> bounds, int areaW, int areaH, int titleOffset) noexcept;

/** The bounds a panel placed at (x, y, w, h) takes: cut at the area's right and bottom edges, but never below the
    minimum size, in which case it is moved in by that much. */
juce::Rectangle<int> VplacePanelBounds(juce::Rectangle<int> bounds, int areaW, int areaH) noexcept;

/** Where a title-bar drag of (dx, dy) from the press position (startX, startY) takes a panel of size w x h: whole
    steps of 10 px toward zero, kept inside the area below the parent's title of height parentTitle. */
juce::Point<int> VdragPanelPosition(int startX, int startY, int dx, int dy, int w, int h, int areaW, int areaH,
                                    int parentTitle) noexcept;

/** The bounds of tile `position` (1 ..) of `count` (2 side by side, 3 columns, 4 a 2 x 2 grid) in the area below
    the parent's title of height parentTitle; none for any other count or position. */
std::optional<juce::Rectangle<int>> VtileBounds(int count, int position, int areaW, int areaH,
                                                int parentTitle) noexcept;
