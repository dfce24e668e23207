#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

/** The blocks of a display bucketed by area, so that a wire asks for the few near its route instead of walking
    every block of the display: a rebuild that routes every wire of a large system view stays linear in its size.

    A broad phase only: it answers the blocks whose area (edges included) meets the one asked for, in the order
    they were added, and the caller applies its own exact tests to them. A block is the number its caller gave
    it (its place in the caller's own list), with its area as it was when added; whoever makes the index keeps
    it only while the blocks stand still (the display's rebuild, while it shows its wires). Plain geometry;
    message thread, like the display. */
class VRoutingBlockIndex
{
public:
    VRoutingBlockIndex() = default;

    /** Adds a block with the area that stands for it in every lookup. */
    void VaddBlock(int32_t block, juce::Rectangle<int32_t> area);

    /** The blocks whose area meets `area` (touching edges count), each once, in the order they were added. */
    std::vector<int32_t> VgetBlocksMeeting(juce::Rectangle<int32_t> area) const;

    /** Whether the area holds the areas of every block (edges included), so that VgetBlocksMeeting gives them
        all. */
    bool VholdsEveryBlock(juce::Rectangle<int32_t> area) const noexcept;

    int32_t VgetBlockCount() const noexcept { return static_cast<int32_t>(blocks.size()); }

    /** The side of a bucket: about two blocks of a system view. */
    static constexpr int32_t cellSize = 256;

    /** The bucket of a coordinate (rounded down, also left of and above the origin), and the key of a bucket;
        the wires' index buckets by them too. */
    static int32_t VcellOf(int32_t coordinate) noexcept;
    static int64_t VcellKey(int32_t column, int32_t row) noexcept;

private:
    struct Entry
    {
        int32_t block;
        juce::Rectangle<int32_t> area;
    };


    std::vector<Entry> blocks;
    juce::Rectangle<int32_t> extent; // of every block's area, kept by hand: JUCE's union leaves out empty ones
    std::unordered_map<int64_t, std::vector<int32_t>> cells; // indexes into blocks, ascending

    JUCE_DECLARE_NON_COPYABLE(VRoutingBlockIndex)
};
