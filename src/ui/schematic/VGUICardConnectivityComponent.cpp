#include "ui/schematic/VGUICardConnectivityComponent.h"

VGUICardConnectivityComponent::VGUICardConnectivityComponent(VComponent* modelToShow)
    : VGUIConnectivityComponent(modelToShow)
{
}

VGUICardConnectivityComponent::~VGUICardConnectivityComponent() = default;
