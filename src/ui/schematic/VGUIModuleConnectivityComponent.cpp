#include "ui/schematic/VGUIModuleConnectivityComponent.h"

VGUIModuleConnectivityComponent::VGUIModuleConnectivityComponent(VComponent* modelToShow)
    : VGUIConnectivityComponent(modelToShow)
{
}

VGUIModuleConnectivityComponent::~VGUIModuleConnectivityComponent() = default;
