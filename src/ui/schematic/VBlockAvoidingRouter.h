#pragma once

#include <juce_graphics/juce_graphics.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

/** Finds a wire's way round the blocks that stand between its ends, where the lanes next to its own two blocks
    lead through another one. The wire leaves its source end horizontally (rightwards from an output, leftwards
    from an inout point), enters its destination pin from the left, and turns at most six times; it never runs
    inside or along the edge of a block, its own blocks included (but for the stubs at its two pins).

    The search runs over the lines just outside the nearby blocks' edges (the first line of the 10 px grid
    outside each; by the wire's own blocks the next two lanes as well, and by another block the next lane where
    another wire already runs along the first line beside it): a shortest path in which every turn costs as much
    as a long run, so that the fewest corners win, and a run along another wire costs more than a way beside it,
    so that two wires are not drawn as one and two detours round one block keep a lane apart. It is bounded
    by the blocks it looks at (the nearest ones, at most maxBlocksLookedAt, the earlier in the list first among
    equally near ones), whatever the schematic's size; the others still block its lines. It asks for the blocks
    near the wire only, so that a display that keeps its blocks in an index answers without walking them all.
    Plain geometry, no state; message thread, like the router that calls it. */
class VBlockAvoidingRouter
{
public:
    using Blocks = std::span<const juce::Rectangle<int32_t>>;

    /** The foreign blocks near an area: at least every one that meets it (edges included), in the order of one
        list of them that every answer keeps, with `every` set when the answer is the whole list. */
    using BlocksNear = std::function<std::vector<juce::Rectangle<int32_t>>(juce::Rectangle<int32_t> area, bool& every)>;

    /** Blocks near answered from a list of them all, whatever the area. */
    static BlocksNear VfromList(Blocks blocks);

    /** A straight run of another wire, horizontal or vertical. */
    using Run = juce::Line<int32_t>;

    struct Request
    {
        juce::Point<int32_t> start;       // the source end, on the grid
        juce::Point<int32_t> end;         // the destination end, on the grid
        bool leavesRightwards = true;     // an output pin; false for an inout point
        juce::Rectangle<int32_t> sourceBlock;
        juce::Rectangle<int32_t> destinationBlock;
        BlocksNear foreignBlocks; // none when empty
        // The runs of the display's other wires that meet the area given (the search's lines and a lane beyond):
        // running along one costs extra, crossing does not. Asked for once the search's lines are known.
        std::function<std::vector<Run>(juce::Rectangle<int32_t> area)> otherWires;
        std::vector<int32_t> preferredColumns; // lanes the wire would take by its own blocks' searches
        std::vector<int32_t> preferredRows;
    };

    /** The corners of a way from start to end (an even number, at most six), or nothing when there is none. */
    static std::optional<std::vector<juce::Point<int32_t>>> VfindCorners(const Request& request);

    /** Whether the segment from a to b (horizontal or vertical) runs inside or along the edge of the block. */
    static bool VsegmentTouches(juce::Point<int32_t> a, juce::Point<int32_t> b,
                                const juce::Rectangle<int32_t>& block) noexcept
    {
        return ! block.isEmpty() && std::max(a.x, b.x) >= block.getX() && std::min(a.x, b.x) <= block.getRight()
               && std::max(a.y, b.y) >= block.getY() && std::min(a.y, b.y) <= block.getBottom();
    }

    static constexpr int32_t maxTurns = 6;
    static constexpr int32_t maxBlocksLookedAt = 24;
};
