#pragma once

#include "ui/schematic/VGUISystemIO.h"

/** The network control pin of the system view: it fills the control symbols in dark grey by direction.
    Everything else is VGUISystemIO's. Owned by its block; message thread only. */
class VGUISystemNetworkControlIO final : public VGUISystemIO
{
public:
    explicit VGUISystemNetworkControlIO(VComponent* modelToShow)
        : VGUISystemIO(modelToShow, kindLook)
    {
    }

private:
    static inline const VSystemPinLook kindLook = VSystemPinLook::Vsymbols(VSystemPinLook::Family::control, true);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VGUISystemNetworkControlIO)
};
