#pragma once

#include "ui/schematic/VGUISystemIO.h"

/** The network logic pin of the system view: it fills the logic symbols in dark grey by direction.
    Everything else is VGUISystemIO's. Owned by its block; message thread only. */
class VGUISystemNetworkLogicIO final : public VGUISystemIO
{
public:
    explicit VGUISystemNetworkLogicIO(VComponent* modelToShow)
        : VGUISystemIO(modelToShow, kindLook)
    {
    }

private:
    static inline const VSystemPinLook kindLook = VSystemPinLook::Vsymbols(VSystemPinLook::Family::logic, true);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VGUISystemNetworkLogicIO)
};
