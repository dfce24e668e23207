#pragma once

#include "ui/schematic/VGUISystemIO.h"

/** The Ethernet pin of the system view: it draws its Ethernet icon over a box.
    Everything else is VGUISystemIO's. Owned by its block; message thread only. */
class VGUISystemEthernetIO final : public VGUISystemIO
{
public:
    explicit VGUISystemEthernetIO(VComponent* modelToShow)
        : VGUISystemIO(modelToShow, kindLook)
    {
    }

private:
    static inline const VSystemPinLook kindLook = VSystemPinLook::Vicon(VSharedImageId::networkInterface);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VGUISystemEthernetIO)
};
