#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

// Snapping of positions to the editors' 10-pixel grid, and the lookup of named colours. Division truncates
// toward zero, so negative values move toward zero (-7 snaps to 0, -19 down to -10). Stateless.

/** The pitch of the editors' grid in pixels. */
inline constexpr int32_t vgridPitch = 10;

/** The farthest from the origin a position, and the largest a size or drawing area, that a file may give: a
    million pixels, some 500 screens, which no design reaches. Everything the views add to or multiply with
    such values stays well inside 32 bits. */
inline constexpr int32_t vmaximumCoordinate = 1000000;

/** The value limited to [-vmaximumCoordinate, vmaximumCoordinate]. */
constexpr int32_t vboundCoordinate(int64_t value) noexcept
{
    return static_cast<int32_t>(value < -vmaximumCoordinate ? -vmaximumCoordinate
                                                            : (value > vmaximumCoordinate ? vmaximumCoordinate : value));
}

/** A point to the nearest grid line, a remainder of 5 upward: v = ((v + 5) / 10) * 10. */
void vsnapToGrid(int32_t& x, int32_t& y);

/** A rectangle's four values up to the next grid line: v = ((v + 9) / 10) * 10. */
void vsnapRectUpToGrid(int32_t& left, int32_t& top, int32_t& right, int32_t& bottom);

/** A rectangle's four values down to a grid line: v = (v / 10) * 10. */
void vsnapRectToGrid(int32_t& left, int32_t& top, int32_t& right, int32_t& bottom);

/** A point down to a grid line: v = (v / 10) * 10. */
void vsnapPointToGrid(int32_t& x, int32_t& y);

/** The ARGB colour of the first named colour whose name matches without regard to case; FFFFFFFF when none
    does. The drawing export uses the low 24 bits. */
uint32_t vgetNamedColour(const juce::String& colourName);
