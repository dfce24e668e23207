#pragma once

#include "ui/schematic/VGUIConnectivityComponent.h"

/** The base of the device blocks of the project view and the Dante device tiles: a block with pins that
    gives its family a type of its own and adds nothing to the block's behaviour.

    Made by the object factory through its concrete kinds, owned by the display that shows it. Message thread
    only. */
class VGUICardConnectivityComponent : public VGUIConnectivityComponent
{
public:
    explicit VGUICardConnectivityComponent(VComponent* modelToShow);
    ~VGUICardConnectivityComponent() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VGUICardConnectivityComponent)
};
