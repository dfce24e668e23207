#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstdint>
#include <vector>

/** Where a block view puts its pins: the edge of each side, the offsets from the block's corner, the pin
    orientation, and what follows from them (pin sizes and pitch, the block's minimum size, each pin's place, the
    pin under a position and the points at which wires attach). Plain values and arithmetic, no component: the
    block view holds one, sets it up in its constructor and asks it in its initialisation, its layout and its
    lookups. Message thread, like the views; no state beyond the settings. */
class VBlockPinLayout
{
public:
    /** The edge a side's pins run along. */
    enum Placement : int32_t
    {
        noPins = 0,
        top = 1,
        bottom = 2,
        left = 3,
        right = 4,
        stretched = 5 // inputs as full-width rows, outputs as full-height columns (the crosspoint grids)
    };

    /** A block shows at most this many pins on a side; every loop over a side's pins stops there. */
    static constexpr int32_t maxPinsPerSide = 128;

    /** A pin's size when nothing else sets it, and the distance from one pin to the next at orientation 0 and
        at every other orientation (the lookup by position always steps by the second). */
    static constexpr int32_t plainPinWidth = 15;
    static constexpr int32_t plainPinHeight = 10;
    static constexpr int32_t plainPitch = 10;
    static constexpr int32_t orientedPitch = 13;

    /** One entry of a side's pin array as the layout sees it: an empty entry takes no place; an entry laid out
        last follows every other pin of its side (in array order among its kind), whatever its index. */
    struct PinSlot
    {
        bool present = false;
        juce::Rectangle<int32_t> bounds; // in the block; the layout writes the position (and, stretched, the size)
        bool laidOutLast = false;
    };

    int32_t inputPlacement = left;
    int32_t outputPlacement = right;
    int32_t horizontalOffset = 3;
    int32_t verticalOffset = 35; // room for the caption above the first pin
    int32_t orientation = 0;

    /** 13 px for every non-zero orientation, else 10. */
    int32_t VgetPitch() const noexcept;

    /** The size a pin takes at an orientation: 1 gives 12 x 20 (top and bottom edges), 2 gives 20 x 12 (left and
        right edges), any other keeps the pin's own size. */
    static juce::Point<int32_t> VgetOrientedPinSize(int32_t pinOrientation, juce::Point<int32_t> ownSize) noexcept;

    /** The number of pins a side of `count` points shows: at most maxPinsPerSide, with a diagnostic when the
        model holds more. */
    static int32_t VlimitPinCount(int32_t count);

    /** The smallest size that holds the pins (counts limited as above), each edge's need rounded up to the grid,
        at least the size hints; the extra height is added to the height. */
    juce::Point<int32_t> VgetMinimumSize(int32_t inputCount, int32_t outputCount, int32_t sizeHintWidth = 10,
                                         int32_t sizeHintHeight = 10, int32_t extraHeight = 0) const;

    /** Places the pins of a block of the given size (raised to the minimum size first) along their edges: each
        present slot of a side with a placement gets its position, stretched pins also their size; an empty slot
        does not advance the position. The slots are the side's array entries up to its count. */
    void VlayoutPins(juce::Point<int32_t> blockSize, juce::Point<int32_t> minimumSize, std::vector<PinSlot>& inputs,
                     std::vector<PinSlot>& outputs) const;

    /** The index of the input row under y (outputs: the column under x), 13 px a pin from the offset; -1 above the
        first, beyond the last counted pin or past the array. */
    int32_t VgetInputIndexAtPosition(int32_t y, int32_t inputCount, int32_t arraySize) const noexcept;
    int32_t VgetOutputIndexAtPosition(int32_t x, int32_t outputCount, int32_t arraySize) const noexcept;

    /** Where a wire attaches, in display coordinates, given the block's position and the pin's bounds in the
        block: an input wire ends at the pin's left edge, an output wire starts 8 px right of its right edge, both
        10 px below the pin's top. */
    static juce::Point<int32_t> VgetInputAttachPoint(juce::Point<int32_t> blockPosition,
                                                     juce::Rectangle<int32_t> pin) noexcept;
    static juce::Point<int32_t> VgetOutputAttachPoint(juce::Point<int32_t> blockPosition,
                                                      juce::Rectangle<int32_t> pin) noexcept;

private:
    static int32_t vgetIndexAtPosition(int32_t position, int32_t offset, int32_t count, int32_t arraySize) noexcept;
};
