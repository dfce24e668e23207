#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <cstdint>

// The geometry of the drawing views of a panel page: which points of a shape take the mouse, where a line and
// its arrow heads run, and where the web browser item puts its button row. Plain functions, so that the tests
// check them without a window.
namespace VDrawingGeometry
{
/** The band around a shape's outline that still takes the mouse, beyond its line thickness. */
inline constexpr int32_t hitMargin = 3;

/** An unfilled rectangle of the size takes a point within its outline's band (line thickness + 3) of an edge;
    a filled one everywhere. */
bool VrectangleHit(int32_t x, int32_t y, int32_t width, int32_t height, int32_t lineThickness, bool filled) noexcept;

/** An unfilled ellipse of the size takes a point whose distance from the centre of the ellipse, scaled to a
    circle of the smaller side (integer scaling), lies strictly between r - (line thickness + 3) and r; a filled
    one everywhere. */
bool VellipseHit(int32_t x, int32_t y, int32_t width, int32_t height, int32_t lineThickness, bool filled) noexcept;

/** A line of the type takes a point strictly within line thickness + 3 of it (measured across the horizontal
    and vertical types, down for the diagonal ones); a type outside 1 to 16 everywhere. */
bool VlineHit(int32_t x, int32_t y, int32_t width, int32_t height, int32_t lineType, int32_t lineThickness) noexcept;

/** One stroke of a line drawing: from `start` to `end`, with an arrow head at `end` when `arrow` is set. */
struct VLineStroke
{
    juce::Point<float> start;
    juce::Point<float> end;
    bool arrow = false;
};

/** The strokes a line of the type draws in a view of the size: none for a type outside 1 to 16, one, or (types
    4, 8, 12 and 16) two arrows from the middle outward. */
struct VLineStrokes
{
    std::array<VLineStroke, 2> strokes;
    int32_t count = 0;
};
VLineStrokes VgetLineStrokes(int32_t lineType, int32_t width, int32_t height) noexcept;

/** The arrow head of a line of this thickness: at least 10 wide and 20 long, else two and four thicknesses. */
inline constexpr int32_t VarrowHeadWidth(int32_t lineThickness) noexcept
{
    return lineThickness * 2 > 10 ? lineThickness * 2 : 10;
}
inline constexpr int32_t VarrowHeadLength(int32_t lineThickness) noexcept
{
    return lineThickness * 4 > 20 ? lineThickness * 4 : 20;
}

/** Whether a repaint of the clip leaves a rectangle's outline of this thickness alone: the clip lies wholly inside
    the area the outline does not touch. */
bool VclipInsideOutline(juce::Rectangle<int> clip, int32_t width, int32_t height, int32_t lineThickness) noexcept;

/** The side and the gap of the web browser item's navigation buttons. */
inline constexpr int32_t webButtonSize = 25;
inline constexpr int32_t webButtonGap = 20;

/** The row of buttonCount navigation buttons along the bottom of a web browser item of this width: where the
    first one starts and the gap between two. The row fills width - 4; when the buttons with gaps of 20 fit, the
    row is centred in it, else it starts at 0 and the gaps share what is left (none for a single button, never
    below 0). */
struct VButtonRow
{
    int32_t start = 0;
    int32_t gap = 0;
};
VButtonRow VgetWebButtonRow(int32_t width, int32_t buttonCount) noexcept;

/** The top of the button row in an item of this height. */
inline constexpr int32_t VgetWebButtonRowTop(int32_t height) noexcept
{
    return height - 29;
}
} // namespace VDrawingGeometry
