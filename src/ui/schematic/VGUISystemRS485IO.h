#pragma once

#include "ui/schematic/VGUISystemIO.h"

/** The RS485 serial pin of the system view: it draws its RS485 icon over a box.
    Everything else is VGUISystemIO's. Owned by its block; message thread only. */
class VGUISystemRS485IO final : public VGUISystemIO
{
public:
    explicit VGUISystemRS485IO(VComponent* modelToShow)
        : VGUISystemIO(modelToShow, kindLook)
    {
    }

private:
    static inline const VSystemPinLook kindLook = VSystemPinLook::Vicon(VSharedImageId::rs485);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VGUISystemRS485IO)
};
