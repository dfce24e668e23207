#pragma once

#include "ui/schematic/VGUISystemLink.h"

/** The network logic cable of the system view, stroked in dark grey. Everything else is VGUISystemLink's. Owned by its
    source pin; message thread only. */
class VGUISystemNetworkLogicLink final : public VGUISystemLink
{
public:
    explicit VGUISystemNetworkLogicLink(VComponent* modelToShow)
        : VGUISystemLink(modelToShow, &VSharedPalette::systemOtherWire)
    {
    }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VGUISystemNetworkLogicLink)
};
