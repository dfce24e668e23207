#pragma once

#include "ui/schematic/VGUISystemIO.h"

/** The RS232 serial pin of the system view: it draws its RS232 icon over a box.
    Everything else is VGUISystemIO's. Owned by its block; message thread only. */
class VGUISystemRS232IO final : public VGUISystemIO
{
public:
    explicit VGUISystemRS232IO(VComponent* modelToShow)
        : VGUISystemIO(modelToShow, kindLook)
    {
    }

private:
    static inline const VSystemPinLook kindLook = VSystemPinLook::Vicon(VSharedImageId::rs232);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VGUISystemRS232IO)
};
