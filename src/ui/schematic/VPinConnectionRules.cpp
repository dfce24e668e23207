#include "ui/schematic/VPinConnectionRules.h"

#include "model/VIO.h"

bool VPinConnectionRules::VcanConnectTo(PinType self, PinState state, PinType other) noexcept
{
    if (self.pointType != other.pointType)
        return false;
    const bool otherTakesInput = other.direction == VIO::input || other.direction == VIO::inOut;
    const bool otherGivesOutput = other.direction == VIO::output || other.direction == VIO::inOut;
    switch (self.direction)
    {
        case VIO::output:
            return otherTakesInput;
        case VIO::inOut:
            return other.direction == VIO::output ? ! state.hasInputWire : otherTakesInput;
        case VIO::input:
            return otherGivesOutput && ! state.connected; // an input takes one wire
        default:
            return false;
    }
}

VPinConnectionRules::DropLink VPinConnectionRules::VgetDropLink(int32_t targetDirection,
                                                               int32_t droppedDirection) noexcept
{
    if (targetDirection == VIO::output)
        return droppedDirection == VIO::input || droppedDirection == VIO::inOut ? DropLink::outputLinkFromTarget
                                                                                : DropLink::none;
    if (targetDirection == VIO::inOut && droppedDirection == VIO::input)
        return DropLink::inOutLinkFromTarget;
    if (targetDirection == VIO::input || targetDirection == VIO::inOut)
    {
        if (droppedDirection == VIO::output)
            return DropLink::outputLinkFromDropped;
        if (droppedDirection == VIO::inOut)
            return DropLink::inOutLinkFromDropped;
    }
    return DropLink::none;
}

bool VPinConnectionRules::VdropsInReverse(int32_t targetY, int32_t firstDraggedY, int32_t targetDirection) noexcept
{
    const bool targetIsOutput = targetDirection == VIO::output;
    return (targetY < firstDraggedY && targetIsOutput) || (targetY > firstDraggedY && ! targetIsOutput);
}
