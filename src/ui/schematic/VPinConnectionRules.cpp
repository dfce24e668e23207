#include "ui/schematic/VPinConnectionRules.h"

#include "model/VIO.h"

#include <algorithm>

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

bool VPinConnectionRules::VmatchDraggedPins(const Pin& target, const std::vector<const Pin*>& targetSide,
                                            const std::vector<const Pin*>& dragged, std::vector<int32_t>& partners)
{
    partners.clear();
    if (! dragged.empty() && dragged.front() != nullptr && dragged.front()->componentID == target.componentID)
        return false;
    const bool targetHasSide = target.type.direction == VIO::input || target.type.direction == VIO::inOut
                               || target.type.direction == VIO::output;
    for (const auto* pin : dragged)
    {
        if (pin == nullptr)
            continue;
        const int32_t partnerIndex = target.number + pin->dragOffset;
        const Pin* partner = nullptr;
        if (pin->dragOffset == 0)
            partner = &target;
        else if (targetHasSide && partnerIndex >= 0 && partnerIndex < static_cast<int32_t>(targetSide.size()))
            partner = targetSide[static_cast<size_t>(partnerIndex)];
        const bool isItself = partner != nullptr && partner->componentID == pin->componentID
                              && partner->number == pin->number && partner->type.direction == pin->type.direction;
        if (partner == nullptr || isItself || ! VcanConnectTo(partner->type, partner->state, pin->type)
            || ! VcanConnectTo(pin->type, pin->state, partner->type))
        {
            partners.clear(); // a refused hover highlights nothing
            return false;
        }
        if (std::find(partners.begin(), partners.end(), partner->number) == partners.end())
            partners.push_back(partner->number);
    }
    return true;
}
