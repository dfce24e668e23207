#include "ui/kit/VGUIExpandableComponent.h"

VGUIExpandableComponent::VGUIExpandableComponent(VComponent* modelToShow) : VGUISizableComponent(modelToShow)
{
}

VGUIExpandableComponent::~VGUIExpandableComponent() = default;
