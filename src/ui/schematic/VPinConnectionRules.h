#pragma once

#include <cstdint>
#include <vector>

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

    /** A pin as a hover sees it: its block's COMP_ID, its point's number (NU), type and state, and, for a dragged
        pin, its drag offset (its index minus that of the first selected pin). */
    struct Pin
    {
        uint16_t componentID = 0;
        int32_t number = 0;
        PinType type;
        PinState state;
        int32_t dragOffset = 0;
    };

    /** The partners of a group of dragged pins over the target pin: the target itself for the pin of offset 0,
        else the pin at the target's number plus the offset on the target's side of its block (the inputs for an
        input or inout target, the outputs for an output). targetSide holds that side's pins by index (null for an
        empty entry). A hover is refused as a whole (false) over a pin of the first dragged pin's block, or when
        any dragged pin finds no partner, finds itself, or the two do not accept each other (partners then empty);
        otherwise partners holds each partner's number once, in the order of the dragged pins, and replaces what
        an earlier hover found. */
    static bool VmatchDraggedPins(const Pin& target, const std::vector<const Pin*>& targetSide,
                                  const std::vector<const Pin*>& dragged, std::vector<int32_t>& partners);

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
