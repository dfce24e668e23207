#pragma once

#include "ui/schematic/VGUISystemIO.h"

/** The potentiometer pin of the system view: it draws its potentiometer icon over a box.
    Everything else is VGUISystemIO's. Owned by its block; message thread only. */
class VGUISystemPotIO final : public VGUISystemIO
{
public:
    explicit VGUISystemPotIO(VComponent* modelToShow)
        : VGUISystemIO(modelToShow, kindLook)
    {
    }

private:
    static inline const VSystemPinLook kindLook = VSystemPinLook::Vicon(VSharedImageId::pot);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VGUISystemPotIO)
};
