#pragma once

#include "ui/schematic/VGUISystemLink.h"

/** The logic cable of the system view, stroked in blue. Everything else is VGUISystemLink's. Owned by its
    source pin; message thread only. */
class VGUISystemLogicLink final : public VGUISystemLink
{
public:
    explicit VGUISystemLogicLink(VComponent* modelToShow)
        : VGUISystemLink(modelToShow, &VSharedPalette::systemSignalWire)
    {
    }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VGUISystemLogicLink)
};
