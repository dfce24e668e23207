#pragma once

#include "ui/schematic/VGUISystemIO.h"

/** The analog audio pin of the system view: it fills the audio symbols by direction.
    Everything else is VGUISystemIO's. Owned by its block; message thread only. */
class VGUISystemAudioIO final : public VGUISystemIO
{
public:
    explicit VGUISystemAudioIO(VComponent* modelToShow)
        : VGUISystemIO(modelToShow, kindLook)
    {
    }

private:
    static inline const VSystemPinLook kindLook = VSystemPinLook::Vsymbols(VSystemPinLook::Family::audio, false);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VGUISystemAudioIO)
};
