#pragma once

#include <cstdint>

/** Which pins may be joined by a pin drag, and what a drop makes: the rules a pin view applies to both ends of
    every pair while a drag hovers over it, the order in which a group of dragged pins is dropped, and the link
    that each accepted pair becomes. Plain functions over the points' types and directions (VIO::Direction), so
    that the pin views and their tests share one statement of them. Message thread, like the views. */
class VPinConnectionRules
{
public:
    /** What a pin knows of a point for the rules: its type (PT) and direction (IO). */
    struct PinType
    {
        int32_t pointType = 0;
        int32_t direction = 0;
    };

    /** What a pin's own state adds: whether its point has any link, and whether a wire arrives at it. */
    struct PinState
    {
        bool connected = false;
        bool hasInputWire = false;
    };

    /** Whether this pin accepts the other point as the far end of a new link: the same point type; an output takes
        inputs and inout points, an inout point takes inputs and inout points and an output only while no wire
        arrives at it, an input takes an output or an inout point and only while it has no link at all. */
    static bool VcanConnectTo(PinType self, PinState state, PinType other) noexcept;

    /** The link a drop of pin P on target pin T makes, and which point makes it. */
    enum class DropLink
    {
        none,
        outputLinkFromTarget, // T's output point links to P
        inOutLinkFromTarget,  // T's inout point links to P
        outputLinkFromDropped, // P's output point links to T
        inOutLinkFromDropped   // P's inout point links to T
    };
    static DropLink VgetDropLink(int32_t targetDirection, int32_t droppedDirection) noexcept;

    /** Whether the dragged pins are dropped from the last to the first: onto an output above the first dragged
        pin, or onto an input or inout pin below it (display y), so that each new wire lands beside the ones
        before it. */
    static bool VdropsInReverse(int32_t targetY, int32_t firstDraggedY, int32_t targetDirection) noexcept;
};
