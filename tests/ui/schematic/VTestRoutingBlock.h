#pragma once

#include "ui/schematic/VBlockPinLayout.h"
#include "ui/schematic/VLinkRoute.h"
#include "ui/schematic/VRoutingBlock.h"

#include <vector>

/** A block as the router sees it, without a view: its pins laid out by the block layout (inputs left, outputs
    right, 15 x 10 pins), and the routes of the wires at each pin, which decide the used lanes as a pin view's
    wires do: a wire leaving a pin by its source lanes, a wire arriving by its destination lanes. Shared by the
    geometry tests and the routing benchmark. */
class VTestRoutingBlock : public VRoutingBlock
{
public:
    VTestRoutingBlock(juce::Rectangle<int32_t> blockBounds, int32_t inputs, int32_t outputs) : bounds(blockBounds)
    {
        inputPins.resize(static_cast<size_t>(inputs), { true, { 0, 0, VBlockPinLayout::plainPinWidth,
                                                                VBlockPinLayout::plainPinHeight } });
        outputPins.resize(static_cast<size_t>(outputs), { true, { 0, 0, VBlockPinLayout::plainPinWidth,
                                                                  VBlockPinLayout::plainPinHeight } });
        inputWires.resize(inputPins.size());
        outputWires.resize(outputPins.size());
        vlayout();
    }

    /** Moves the block; its pins go with it. */
    void VmoveTo(juce::Point<int32_t> position)
    {
        bounds.setPosition(position);
        vlayout();
    }

    /** The route of a new wire from output `from` of this block (leaving) to input `to` of the other (arriving). */
    static void Vconnect(VTestRoutingBlock& source, int32_t from, VTestRoutingBlock& destination, int32_t to,
                         const VLinkRoute& route)
    {
        source.outputWires[static_cast<size_t>(from)].push_back({ &route, true });
        destination.inputWires[static_cast<size_t>(to)].push_back({ &route, false });
    }

    /** An inout wire, which leaves and arrives at pins of the input side. */
    static void VconnectInOut(VTestRoutingBlock& source, int32_t from, VTestRoutingBlock& destination, int32_t to,
                              const VLinkRoute& route)
    {
        source.inputWires[static_cast<size_t>(from)].push_back({ &route, true });
        destination.inputWires[static_cast<size_t>(to)].push_back({ &route, false });
    }

    juce::Rectangle<int32_t> VgetRoutingBounds() const override { return bounds; }
    int32_t VgetInputPinCount() const override { return static_cast<int32_t>(inputPins.size()); }
    int32_t VgetOutputPinCount() const override { return static_cast<int32_t>(outputPins.size()); }

    bool VgetInputPointContainerPosition(int32_t index, int32_t& x, int32_t& y) const override
    {
        return vattachPoint(inputPins, index, true, x, y);
    }

    bool VgetOutputPointContainerPosition(int32_t index, int32_t& x, int32_t& y) const override
    {
        return vattachPoint(outputPins, index, false, x, y);
    }

    bool VisOutputRowUsed(int32_t y) const override
    {
        return vuses(outputWires, y, &VLinkRoute::VusesSourceRow, &VLinkRoute::VusesDestinationRow);
    }
    bool VisOutputColumnUsed(int32_t x) const override
    {
        return vuses(outputWires, x, &VLinkRoute::VusesSourceColumn, &VLinkRoute::VusesDestinationColumn);
    }
    bool VisInputRowUsed(int32_t y) const override
    {
        return vuses(inputWires, y, &VLinkRoute::VusesSourceRow, &VLinkRoute::VusesDestinationRow);
    }
    bool VisInputColumnUsed(int32_t x) const override
    {
        return vuses(inputWires, x, &VLinkRoute::VusesSourceColumn, &VLinkRoute::VusesDestinationColumn);
    }

    /** How many lane tests the router asked (for the benchmark). */
    mutable int64_t laneTests = 0;

private:
    struct Wire
    {
        const VLinkRoute* route = nullptr;
        bool leaving = false;
    };
    using PinWires = std::vector<std::vector<Wire>>;

    bool vattachPoint(const std::vector<VBlockPinLayout::PinSlot>& pins, int32_t index, bool input, int32_t& x,
                      int32_t& y) const
    {
        if (index < 0 || index >= static_cast<int32_t>(pins.size()))
            return false;
        const auto& pin = pins[static_cast<size_t>(index)].bounds;
        const auto point = input ? VBlockPinLayout::VgetInputAttachPoint(bounds.getPosition(), pin)
                                 : VBlockPinLayout::VgetOutputAttachPoint(bounds.getPosition(), pin);
        x = point.x;
        y = point.y;
        return true;
    }

    void vlayout()
    {
        const VBlockPinLayout layout;
        layout.VlayoutPins({ bounds.getWidth(), bounds.getHeight() },
                           layout.VgetMinimumSize(VgetInputPinCount(), VgetOutputPinCount()), inputPins, outputPins);
    }

    /** Whether a wire at the side's pins uses the lane: a leaving wire by its source lanes, an arriving one by
        its destination lanes. */
    bool vuses(const PinWires& pins, int32_t lane, bool (VLinkRoute::*leavingUses)(int32_t) const noexcept,
               bool (VLinkRoute::*arrivingUses)(int32_t) const noexcept) const
    {
        ++laneTests;
        for (const auto& wires : pins)
            for (const auto& wire : wires)
                if ((wire.route->*(wire.leaving ? leavingUses : arrivingUses))(lane))
                    return true;
        return false;
    }

    juce::Rectangle<int32_t> bounds;
    std::vector<VBlockPinLayout::PinSlot> inputPins;
    std::vector<VBlockPinLayout::PinSlot> outputPins;
    PinWires inputWires;
    PinWires outputWires;
};
