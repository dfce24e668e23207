#include "ui/panels/VGUIControlPresetUpdateComponent.h"

VGUIControlPresetUpdateComponent::VGUIControlPresetUpdateComponent(VComponent* modelToShow)
    : VGUIControlComponent(modelToShow)
{
}

VGUIControlPresetUpdateComponent::~VGUIControlPresetUpdateComponent() = default;

void VGUIControlPresetUpdateComponent::paint(juce::Graphics& g)
{
    VsetFillColour(VgetComponentColour());
    VGUIControlComponent::paint(g);
}
