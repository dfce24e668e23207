#pragma once

#include "ui/schematic/VGUISystemLink.h"

/** The potentiometer cable of the system view, stroked in dark grey. Everything else is VGUISystemLink's. Owned by its
    source pin; message thread only. */
class VGUISystemPotLink final : public VGUISystemLink
{
public:
    explicit VGUISystemPotLink(VComponent* modelToShow)
        : VGUISystemLink(modelToShow, &VSharedPalette::systemOtherWire)
    {
    }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VGUISystemPotLink)
};
