#pragma once

#include <juce_graphics/juce_graphics.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <cstdint>
#include <optional>

// The geometry of the movable views as plain functions: drag offsets, the resize handles and their offsets,
// the selection limits, the rubber-band test, the border band of a repaint and the icon of a caption. The
// views only apply them; tests call them without a window. Stateless.

/** The size of a resize handle, and the width of the band along a view's edges where its border and frame
    are painted. */
inline constexpr int32_t vthumbSize = 8;
inline constexpr int32_t vborderBandWidth = 5;

/** The smallest and largest size a movable view takes. */
inline constexpr int32_t vminimumViewSize = 10;
inline constexpr int32_t vmaximumViewSize = 3000;

/** The four offsets of one move step: position and size, each since the press. */
struct VMoveOffsets
{
    int32_t dx = 0;
    int32_t dy = 0;
    int32_t dw = 0;
    int32_t dh = 0;

    bool operator==(const VMoveOffsets&) const = default;
};

/** The mouse offset since the press, each coordinate rounded to the nearest integer with a half going to the
    even neighbour (juce::roundToInt): 2.5 gives 2, 3.5 gives 4. */
juce::Point<int32_t> vdragOffset(juce::Point<float> position, juce::Point<float> mouseDownPosition) noexcept;

/** What a drag of a corner handle (types 0 top-left to 3 bottom-right) by (dx, dy) asks of the selection, each
    value cut toward zero; none for any other type. The top-left handle moves by (dx, dy) and shrinks by the
    same, the bottom-right one only grows. */
std::optional<VMoveOffsets> vthumbMoveOffsets(int32_t thumbType, double dx, double dy) noexcept;

/** The top-left points of the four corner handles inside a view's bounds, in the order top-left, top-right,
    bottom-left, bottom-right. */
std::array<juce::Point<int32_t>, 4> vthumbPositions(juce::Rectangle<int32_t> bounds) noexcept;

/** The mouse cursor of a handle type: the four corner resizes, left-right and up-down for the wire bends (4,
    5), the four-way move for a free wire handle (6), a pointing hand (17), and the parent's cursor for the
    control value handles (7 to 16) and any other type. */
juce::MouseCursor::StandardCursorType vthumbCursor(int32_t thumbType) noexcept;

/** The limits of a selection being moved or resized, gathered over its views. */
struct VSelectionBounds
{
    int32_t minX = 0;
    int32_t minY = 0;
    int32_t maxRight = 0;
    int32_t maxBottom = 0;
    int32_t maxGrowWidth = 0;
    int32_t maxGrowHeight = 0;
    int32_t minGrowWidth = 0;
    int32_t minGrowHeight = 0;

    bool operator==(const VSelectionBounds&) const = default;
};

/** Widens the limits with one view: its left and top lower the minimums, its right and bottom raise the
    maximums, and the room it has to grow (maximum size minus size) and to shrink (minimum size minus size)
    raise the four grow values. */
void vwidenSelectionBounds(VSelectionBounds& limits, juce::Rectangle<int32_t> bounds, int32_t minWidth,
                           int32_t minHeight, int32_t maxWidth, int32_t maxHeight) noexcept;

/** Whether a rubber band from (x1, y1) to (x2, y2), x1 <= x2 and y1 <= y2, selects a view with these bounds: a
    view wholly inside always; otherwise, unless whollyInside is asked, a view the band touches. */
bool vrubberBandSelects(int32_t x1, int32_t y1, int32_t x2, int32_t y2, juce::Rectangle<int32_t> bounds,
                        bool whollyInside) noexcept;

/** Whether a repaint's clip reaches into the band along any edge of a view of this size, where the border
    and the frame lie; a clip wholly inside the band is filled only. */
bool vclipMeetsBorderBand(juce::Rectangle<int32_t> clip, int32_t width, int32_t height) noexcept;

/** Where a caption's icon of this size is drawn on a view of this width, with its top at y: at its own size,
    centred, when it fits with 2 px either side; otherwise 2 px in and scaled to the width that leaves. */
juce::Rectangle<int32_t> vcaptionIconBounds(int32_t viewWidth, int32_t iconWidth, int32_t iconHeight,
                                            int32_t y) noexcept;
