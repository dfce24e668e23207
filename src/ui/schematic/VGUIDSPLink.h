#pragma once

#include "ui/schematic/VGUILink.h"

/** The wire of a DSP schematic: the common base of its audio, logic and control kinds, which stroke dark blue at
    1 px, orange at 4 px while selected with all its corners, and red at 4 px while marked.

    Made by the object factory with its source pin as owner and owned by that pin. Message thread only. */
class VGUIDSPLink : public VGUILink
{
public:
    static constexpr juce::uint32 normalColour = 0xFF00008B;
    static constexpr juce::uint32 wholeSelectedColour = 0xFFFFA500;
    static constexpr juce::uint32 highlightedColour = 0xFFFF0000;
    static constexpr float normalThickness = 1.0f;
    static constexpr float emphasisedThickness = 4.0f;

    explicit VGUIDSPLink(VComponent* modelToShow);
    ~VGUIDSPLink() override;

    /** The wire's initialisation; a kind then takes its normal stroke again. */
    void VobjectInitialize() override;
    /** The wire's own selection; a kind's stroke then shows a whole-selected or a plain wire when the flag
        changed. */
    void VsetSelected(bool shouldBeSelected) override;
    /** The wire's own mark; a kind strokes it in the kind's highlighted or plain colour. */
    void VsetHighlighted(bool on) override;

protected:
    /** For the kinds, whose stroke is the DSP wires' colour from the start. */
    VGUIDSPLink(VComponent* modelToShow, bool kindStroke);

private:
    const bool strokeOfKind = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VGUIDSPLink)
};
