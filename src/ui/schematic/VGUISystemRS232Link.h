#pragma once

#include "ui/schematic/VGUISystemLink.h"

/** The RS232 serial cable of the system view, stroked in dark grey. Everything else is VGUISystemLink's. Owned by its
    source pin; message thread only. */
class VGUISystemRS232Link final : public VGUISystemLink
{
public:
    explicit VGUISystemRS232Link(VComponent* modelToShow)
        : VGUISystemLink(modelToShow, &VSharedPalette::systemOtherWire)
    {
    }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VGUISystemRS232Link)
};
