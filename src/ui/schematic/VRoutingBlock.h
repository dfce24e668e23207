#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstdint>

/** A block as the wire router sees it: its bounds in the display, how many pin views each side holds, where the
    wires of its pins attach, and which lanes next to it those wires already run in. From these it finds free
    lanes for a new wire: each search tries at most ten lanes 10 px apart and then takes the next one untested,
    so routing stays bounded however crowded a block is.

    The block views implement it (a lane is used when a wire of one of the side's pins runs in it); the router
    (VLinkRoute::computeRoute) only reads. Message thread. */
class VRoutingBlock
{
public:
    virtual ~VRoutingBlock() = default;

    /** The block's position and size in the display. */
    virtual juce::Rectangle<int32_t> VgetRoutingBounds() const = 0;

    /** The number of pin views on each side. */
    virtual int32_t VgetInputPinCount() const = 0;
    virtual int32_t VgetOutputPinCount() const = 0;

    /** Where the wire of the input (output) pin at the index attaches, in display coordinates; false, with the
        block's diagnostic, when the side has no pin there. */
    virtual bool VgetInputPointContainerPosition(int32_t index, int32_t& x, int32_t& y) const = 0;
    virtual bool VgetOutputPointContainerPosition(int32_t index, int32_t& x, int32_t& y) const = 0;

    /** Whether a wire of a pin of the side already runs horizontally at y (vertically at x). */
    virtual bool VisOutputRowUsed(int32_t y) const = 0;
    virtual bool VisOutputColumnUsed(int32_t x) const = 0;
    virtual bool VisInputRowUsed(int32_t y) const = 0;
    virtual bool VisInputColumnUsed(int32_t x) const = 0;

    /** Where a link's source end attaches: link kind 0 starts at an output pin, 1 at an inout pin, which sits
        among the inputs; any other kind has no source end (false). */
    bool VgetSourcePointContainerPosition(int32_t linkKind, int32_t index, int32_t& x, int32_t& y) const;

    // The lane searches. A negative start means "from the block itself"; otherwise the search begins one lane
    // past the start (rows below and output columns: the first grid line more than 10 px beyond it; rows above
    // and input columns: 20 px before it). Input columns never come out negative.

    /** A free output row below the block (stepping down). */
    int32_t VgetFreeOutputRowBelow(int32_t start) const;

    /** A free output row above the block (stepping up). */
    int32_t VgetFreeOutputRowAbove(int32_t start) const;

    /** A free output column right of the block, not searched beyond one lane per output pin past the block. */
    int32_t VgetFreeOutputColumnBounded(int32_t start) const;

    /** A free output column right of the start. */
    int32_t VgetFreeOutputColumn(int32_t start) const;

    /** A free input column left of the block, searched from one lane per input pin away toward the block. */
    int32_t VgetFreeInputColumnAscending() const;

    /** A free input column left of the block, searched from the block outward, one lane per input pin. */
    int32_t VgetFreeInputColumnDescending() const;

    /** A free input column, searched rightward from the start (or from one lane per input pin left of the block). */
    int32_t VgetFreeInputColumn(int32_t start) const;

    /** The number of lanes a search tries before it takes the next one untested. */
    static constexpr int32_t laneTries = 10;

private:
    enum class Lanes
    {
        outputRows,
        outputColumns,
        inputColumns
    };

    /** Steps from the first lane by `step` while the lane is used, at most laneTries times, stopping early at the
        limit (when given: reached at or beyond it in the direction of the step). */
    int32_t vsearch(Lanes lanes, int32_t first, int32_t step, const int32_t* limit) const;
};
