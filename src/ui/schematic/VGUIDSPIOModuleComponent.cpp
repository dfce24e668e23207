#include "ui/schematic/VGUIDSPIOModuleComponent.h"

#include "compiler/VDSPIOModuleComponent.h"
#include "core/text/VLocalisedText.h"

namespace
{
constexpr int32_t vnoPhysicalIOTextID = 240;
constexpr int32_t vactivePhysicalIOTextID = 441;
} // namespace

VGUIDSPIOModuleComponent::VGUIDSPIOModuleComponent(VComponent* modelToShow) : VGUIDSPModuleComponent(modelToShow) {}

VGUIDSPIOModuleComponent::~VGUIDSPIOModuleComponent() = default;

void VGUIDSPIOModuleComponent::VobjectInitialize()
{
    VGUIDSPModuleComponent::VobjectInitialize();
}

void VGUIDSPIOModuleComponent::VobtainDataFromModel()
{
    if (const auto* module = dynamic_cast<const VDSPIOModuleComponent*>(VgetDataModel()))
        VsetHighlightedCounts(module->VgetActivePhysicalInputCount(), module->VgetActivePhysicalOutputCount());
    VGUIDSPModuleComponent::VobtainDataFromModel();
}

void VGUIDSPIOModuleComponent::paint(juce::Graphics& g)
{
    VGUIDSPModuleComponent::paint(g);
    if (VisMoving())
        return;
    const auto* module = dynamic_cast<const VDSPIOModuleComponent*>(VgetDataModel());
    const bool active = module != nullptr
                        && (module->VgetActivePhysicalInputCount() > 0 || module->VgetActivePhysicalOutputCount() > 0);
    g.setFont(juce::Font(10.0f));
    g.setColour(juce::Colour(active ? activeTextColour : inactiveTextColour));
    g.drawText(vgetText(active ? vactivePhysicalIOTextID : vnoPhysicalIOTextID),
               juce::Rectangle<int>(3, 20, getWidth() - 6, 15), juce::Justification::centred, true);
}
