#pragma once

#include "ui/schematic/VGUIDSPIO.h"

/** A audio pin of a DSP schematic: 15 x 10, the audio symbol of its direction.

    Made by the object factory with its block as owner and owned by the block. Message thread only. */
class VGUIDSPLocalAudioIO : public VGUIDSPIO
{
public:
    explicit VGUIDSPLocalAudioIO(VComponent* modelToShow);
    ~VGUIDSPLocalAudioIO() override;

    void paint(juce::Graphics& g) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VGUIDSPLocalAudioIO)
};
