#pragma once

#include "ui/schematic/VGUISystemIO.h"

/** The network audio pin of the system view: it fills the audio symbols in dark grey by direction.
    Everything else is VGUISystemIO's. Owned by its block; message thread only. */
class VGUISystemNetworkAudioIO final : public VGUISystemIO
{
public:
    explicit VGUISystemNetworkAudioIO(VComponent* modelToShow)
        : VGUISystemIO(modelToShow, kindLook)
    {
    }

private:
    static inline const VSystemPinLook kindLook = VSystemPinLook::Vsymbols(VSystemPinLook::Family::audio, true);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VGUISystemNetworkAudioIO)
};
