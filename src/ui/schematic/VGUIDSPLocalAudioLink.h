#pragma once

#include "ui/schematic/VGUIDSPLink.h"

/** A audio wire of a DSP schematic, in the DSP wires' colours.

    Made by the object factory with its source pin as owner and owned by that pin. Message thread only. */
class VGUIDSPLocalAudioLink : public VGUIDSPLink
{
public:
    explicit VGUIDSPLocalAudioLink(VComponent* modelToShow);
    ~VGUIDSPLocalAudioLink() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VGUIDSPLocalAudioLink)
};
