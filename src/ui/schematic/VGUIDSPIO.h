#pragma once

#include "ui/kit/VSharedGUIResources.h"
#include "ui/schematic/VGUIIO.h"

/** The pin of a DSP schematic: the common base of its audio, logic and control kinds, which draw the kind's
    symbol for the point's direction in the colour of the pin's state.

    Made by the object factory with its block as owner and owned by the block. Message thread only. */
class VGUIDSPIO : public VGUIIO
{
public:
    static constexpr juce::uint32 dropTargetColour = 0xFFFF0000;
    static constexpr juce::uint32 selectedColour = 0xFFC6802F;
    static constexpr juce::uint32 connectedColour = 0xFFFFC0CB;
    static constexpr juce::uint32 unconnectedColour = 0x66FFC0CB;

    explicit VGUIDSPIO(VComponent* modelToShow);
    ~VGUIDSPIO() override;

    /** The fill of the pin's state: drop target, else selected, else connected or not. */
    juce::Colour VgetStateColour() const;

protected:
    /** Draws the kind's symbol for the point's direction (the kind's input symbol, then output, then inout, in
        the symbols' order), red over the whole pin without a point, the plain pin for any other direction. */
    void VpaintKindSymbol(juce::Graphics& g, VPinSymbol inputSymbol);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VGUIDSPIO)
};
