#pragma once

#include "ui/kit/VViewGeometry.h"

#include <juce_graphics/juce_graphics.h>

#include <cstdint>
#include <vector>

// The arithmetic of the editors' moves, pastes and drops, kept apart from the views so that it is tested
// without a window. Every result lies on the 10 px grid where the editors need it to.

/** The four values of one step of a move or resize, measured from where the move began. */
struct VMoveResizeDelta
{
    int32_t dx = 0;
    int32_t dy = 0;
    int32_t dw = 0;
    int32_t dh = 0;

    bool operator==(const VMoveResizeDelta&) const = default;
};

/** What a move is bound by: the selection's bounds and size margins taken when it began, and the container's
    size then. */
struct VMoveLimits
{
    VSelectionBounds bounds;
    int32_t containerWidth = 0;
    int32_t containerHeight = 0;
};

/** The limits of a move before any view has widened them: minimums at the container's far edges, maximums at
    0, no room to grow, and shrinking bounded by the container size. */
VMoveLimits vstartMoveLimits(int32_t containerWidth, int32_t containerHeight);

/** The requested step cut at the container's edges and at the blocks' size limits, then truncated toward zero
    to multiples of 10: (17, -3) gives (10, 0), and a selection whose right edge is at 995 of 1000 cannot move
    right. */
VMoveResizeDelta vclampMoveResizeDelta(const VMoveLimits& limits, VMoveResizeDelta requested);

/** Whether one arrow-key step of (dx, dy), each 0 or +-10, keeps the selection inside the container. */
bool varrowStepFits(const VMoveLimits& limits, int32_t dx, int32_t dy);

/** Where the n-th paste after a copy lands, relative to the copied objects: 20 n both ways for one object or a
    heap on one point, (widest + 70) n to the right for a column, (tallest + 10) n below for a row; pulled back
    so that nothing passes the container's right or bottom edge, but never so far that an object lands left of
    (above) 0: objects wider (taller) than the container start at its edge. Each object's X (Y) that is 0 or less lets the
    next object set the column (row) afresh. */
juce::Point<int32_t> vpasteOffset(const std::vector<juce::Rectangle<int32_t>>& copied, int32_t pasteCount,
                                  int32_t containerWidth, int32_t containerHeight);

/** A dropped or pasted object's position kept inside the container: an object passing the right (bottom) edge
    is moved back to touch it, a coordinate below 0 (also of an object wider or taller than the container) becomes
    0, and when either coordinate changed both are truncated toward zero to multiples of 10. */
juce::Point<int32_t> vkeepInsideContainer(juce::Rectangle<int32_t> bounds, int32_t containerWidth,
                                          int32_t containerHeight);
