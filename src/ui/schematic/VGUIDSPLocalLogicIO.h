#pragma once

#include "ui/schematic/VGUIDSPIO.h"

/** A logic pin of a DSP schematic: 15 x 10, the logic symbol of its direction.

    Made by the object factory with its block as owner and owned by the block. Message thread only. */
class VGUIDSPLocalLogicIO : public VGUIDSPIO
{
public:
    explicit VGUIDSPLocalLogicIO(VComponent* modelToShow);
    ~VGUIDSPLocalLogicIO() override;

    void paint(juce::Graphics& g) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VGUIDSPLocalLogicIO)
};
