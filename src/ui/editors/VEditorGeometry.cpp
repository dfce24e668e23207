#include "ui/editors/VEditorGeometry.h"

#include "core/util/VDrawingHelpers.h"

#include <algorithm>
#include <limits>

VMoveLimits vstartMoveLimits(int32_t containerWidth, int32_t containerHeight)
{
    VMoveLimits limits;
    limits.containerWidth = containerWidth;
    limits.containerHeight = containerHeight;
    limits.bounds.minX = containerWidth;
    limits.bounds.minY = containerHeight;
    limits.bounds.minGrowWidth = -containerWidth;
    limits.bounds.minGrowHeight = -containerHeight;
    return limits;
}

namespace
{
// One axis of a move: the offset cut at the near and the far edge.
int32_t vclampOffset(int32_t offset, int32_t lowEdge, int32_t highEdge, int32_t extent)
{
    if (offset < 0 && lowEdge + offset < 0)
        return -lowEdge;
    if (offset > 0 && highEdge + offset > extent)
        return extent - highEdge;
    return offset;
}

// One axis of a resize: the growth cut so that the selection still fits, at the far edge when it does not move
// meanwhile, and at the blocks' own limits.
int32_t vclampGrowth(int32_t growth, int32_t offset, int32_t lowEdge, int32_t highEdge, int32_t extent,
                     int32_t maxGrow, int32_t maxShrink)
{
    if (growth > 0 && (highEdge - lowEdge) + growth > extent)
        growth = extent - highEdge + lowEdge;
    if (growth > 0 && highEdge + growth > extent && offset == 0)
        growth = extent - highEdge;
    growth = std::min(growth, maxGrow);
    return std::max(growth, maxShrink);
}
} // namespace

VMoveResizeDelta vclampMoveResizeDelta(const VMoveLimits& limits, VMoveResizeDelta requested)
{
    const auto& bounds = limits.bounds;
    auto delta = requested;
    delta.dx = vclampOffset(delta.dx, bounds.minX, bounds.maxRight, limits.containerWidth);
    delta.dy = vclampOffset(delta.dy, bounds.minY, bounds.maxBottom, limits.containerHeight);
    delta.dw = vclampGrowth(delta.dw, delta.dx, bounds.minX, bounds.maxRight, limits.containerWidth,
                            bounds.maxGrowWidth, bounds.minGrowWidth);
    delta.dh = vclampGrowth(delta.dh, delta.dy, bounds.minY, bounds.maxBottom, limits.containerHeight,
                            bounds.maxGrowHeight, bounds.minGrowHeight);
    vsnapRectToGrid(delta.dx, delta.dy, delta.dw, delta.dh);
    return delta;
}

bool varrowStepFits(const VMoveLimits& limits, int32_t dx, int32_t dy)
{
    const auto& bounds = limits.bounds;
    if (dy < 0)
        return bounds.minY + dy >= 0;
    if (dy > 0)
        return bounds.maxBottom + dy <= limits.containerHeight;
    if (dx < 0)
        return bounds.minX + dx >= 0;
    if (dx > 0)
        return bounds.maxRight + dx <= limits.containerWidth;
    return true;
}

juce::Point<int32_t> vpasteOffset(const std::vector<juce::Rectangle<int32_t>>& copied, int32_t pasteCount,
                                  int32_t containerWidth, int32_t containerHeight)
{
    bool sameX = true;
    bool sameY = true;
    int32_t rememberedX = 0;
    int32_t rememberedY = 0;
    int32_t maxWidth = 0;
    int32_t maxHeight = 0;
    int32_t maxRight = 0;
    int32_t maxBottom = 0;
    auto minX = std::numeric_limits<int32_t>::max();
    auto minY = std::numeric_limits<int32_t>::max();
    for (const auto& bounds : copied)
    {
        minX = std::min(minX, bounds.getX());
        minY = std::min(minY, bounds.getY());
        if (rememberedX <= 0)
            rememberedX = bounds.getX();
        else if (bounds.getX() != rememberedX)
            sameX = false;
        if (sameX)
            maxWidth = std::max(maxWidth, bounds.getWidth());

        if (rememberedY <= 0)
            rememberedY = bounds.getY();
        else if (bounds.getY() != rememberedY)
            sameY = false;
        if (sameY)
            maxHeight = std::max(maxHeight, bounds.getHeight());

        maxRight = std::max(maxRight, bounds.getRight());
        maxBottom = std::max(maxBottom, bounds.getBottom());
    }

    juce::Point<int32_t> offset(20 * pasteCount, 20 * pasteCount);
    if (sameX && ! sameY)
        offset = { (maxWidth + 70) * pasteCount, 0 };
    else if (sameY && ! sameX)
        offset = { 0, (maxHeight + 10) * pasteCount };

    if (maxRight + offset.x > containerWidth)
        offset.x = containerWidth - maxRight;
    if (maxBottom + offset.y > containerHeight)
        offset.y = containerHeight - maxBottom;
    // Objects wider (taller) than the room left keep their left (top) edge inside: nothing lands below 0.
    if (! copied.empty())
        offset = { std::max(offset.x, -minX), std::max(offset.y, -minY) };
    return offset;
}

juce::Point<int32_t> vkeepInsideContainer(juce::Rectangle<int32_t> bounds, int32_t containerWidth,
                                          int32_t containerHeight)
{
    auto x = bounds.getX();
    auto y = bounds.getY();
    bool changed = false;
    if (x + bounds.getWidth() > containerWidth)
    {
        x = containerWidth - bounds.getWidth();
        changed = true;
    }
    if (y + bounds.getHeight() > containerHeight)
    {
        y = containerHeight - bounds.getHeight();
        changed = true;
    }
    // An object wider (taller) than the container, or placed before its edge, starts at its left (top) edge.
    if (x < 0 || y < 0)
    {
        x = std::max(x, 0);
        y = std::max(y, 0);
        changed = true;
    }
    if (changed)
        vsnapPointToGrid(x, y);
    return { x, y };
}
