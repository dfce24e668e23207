#pragma once

#include "ui/schematic/VGUISystemIO.h"

/** The RS232 serial pin of the system view: it draws its RS232 icon over a box.
    Everything else is VGUISystemIO's. Owned by its block; message thread only. */
class VGUISystemRS232IO final : public VGUISystemIO
{
public:
    explicit VGUISystemRS232IO(VComponent* modelToShow) : VGUISystemIO(modelToShow, vlook()) {}

private:
    static VSystemPinLook vlook()
    {
        VSystemPinLook look;
        look.icon = VSharedImageId::rs232;
        look.connected = &VSharedPalette::systemIconPinConnected;
        look.unconnected = &VSharedPalette::systemIconPinUnconnected;
        return look;
    }

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VGUISystemRS232IO)
};
