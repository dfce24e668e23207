#pragma once

#include <juce_graphics/juce_graphics.h>

// How much of a drawing the views draw at the scale a display shows them at. Zoomed out, a schematic shows
// hundreds of blocks and thousands of wires at once: text too small to read is drawn as a thin line where its
// glyphs would be, a wire's lines are drawn one screen pixel wide, since half-covered pixels along every wire
// cost more than the rest of the paint, and boxes whose rounded corners would be a pixel or two on the screen
// are drawn square. At scale 1 and above everything is drawn in full. Plain functions; the drawing ones on the
// thread that paints.

/** What a line of text is drawn as. */
enum class VTextDetail
{
    glyphs, // the glyphs themselves
    line    // one thin line along the text, below the legible size
};

/** What a wire's straight runs are drawn as. */
enum class VStrokeDetail
{
    exact,   // the stroke at its width, as at scale 1
    hairline // one screen pixel wide, on the screen pixel under the stroke's centre
};

/** How a box with rounded corners is drawn. */
enum class VCornerDetail
{
    rounded,
    square // the corners would be too small on the screen to show their curve
};

/** The smallest text height on the screen, in pixels, that is drawn as glyphs. */
constexpr float VlegibleTextHeight = 7.0f;

/** Glyphs when the font height times the scale is at least VlegibleTextHeight, else a line. */
VTextDetail VgetTextDetail(float fontHeight, float pixelScale) noexcept;

/** Exact at scale 1 and above, a hairline below. */
VStrokeDetail VgetStrokeDetail(float pixelScale) noexcept;

/** The smallest corner radius on the screen, in pixels, that is drawn rounded. */
constexpr float VroundedCornerRadius = 4.0f;

/** Rounded when the radius times the scale is at least VroundedCornerRadius, else square. */
VCornerDetail VgetCornerDetail(float cornerRadius, float pixelScale) noexcept;

/** Fills the box with rounded corners of that radius, or square ones where the context's scale makes them too
    small to show (VgetCornerDetail). */
void VfillRoundedBox(juce::Graphics& g, juce::Rectangle<float> box, float cornerRadius);

/** Outlines the box as drawRoundedRectangle does (the line centred on the box's edge), square where the corners
    are too small to show. */
void VdrawRoundedBox(juce::Graphics& g, juce::Rectangle<float> box, float cornerRadius, float thickness);
