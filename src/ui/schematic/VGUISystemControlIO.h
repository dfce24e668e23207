#pragma once

#include "ui/schematic/VGUISystemIO.h"

/** The control pin of the system view: it fills the control symbols by direction.
    Everything else is VGUISystemIO's. Owned by its block; message thread only. */
class VGUISystemControlIO final : public VGUISystemIO
{
public:
    explicit VGUISystemControlIO(VComponent* modelToShow) : VGUISystemIO(modelToShow, vlook()) {}

private:
    static VSystemPinLook vlook()
    {
        VSystemPinLook look;
        look.symbols = VSystemPinLook::Family::control;
        look.connected = &VSharedPalette::systemPinConnected;
        look.unconnected = &VSharedPalette::systemPinUnconnected;
        return look;
    }

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VGUISystemControlIO)
};
