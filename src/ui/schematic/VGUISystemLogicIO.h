#pragma once

#include "ui/schematic/VGUISystemIO.h"

/** The logic pin of the system view: it fills the logic symbols by direction.
    Everything else is VGUISystemIO's. Owned by its block; message thread only. */
class VGUISystemLogicIO final : public VGUISystemIO
{
public:
    explicit VGUISystemLogicIO(VComponent* modelToShow) : VGUISystemIO(modelToShow, vlook()) {}

private:
    static VSystemPinLook vlook()
    {
        VSystemPinLook look;
        look.symbols = VSystemPinLook::Family::logic;
        look.connected = &VSharedPalette::systemPinConnected;
        look.unconnected = &VSharedPalette::systemPinUnconnected;
        return look;
    }

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VGUISystemLogicIO)
};
