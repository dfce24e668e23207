#pragma once

#include "ui/schematic/VGUIConnectivityComponent.h"

/** The base of the DSP module blocks and the blocks of the system view: a block with pins that
    gives its family a type of its own and adds nothing to the block's behaviour.

    Made by the object factory through its concrete kinds, owned by the display that shows it. Message thread
    only. */
class VGUIModuleConnectivityComponent : public VGUIConnectivityComponent
{
public:
    explicit VGUIModuleConnectivityComponent(VComponent* modelToShow);
    ~VGUIModuleConnectivityComponent() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VGUIModuleConnectivityComponent)
};
