#include "ui/schematic/VGUIDSPIOModuleComponent.h"

#include "compiler/VDSPIOModuleComponent.h"
#include "core/text/VLocalisedText.h"
#include "ui/kit/VDrawingDetail.h"
#include "ui/kit/VFontHeights.h"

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
    // follows the font size as far as its 15 px row holds it; the caption rule keeps it at its minimum at least
    const juce::Font font(VFontHeight10());
    const auto text = vgetText(active ? vactivePhysicalIOTextID : vnoPhysicalIOTextID);
    const juce::Rectangle<int32_t> area(3, 20, getWidth() - 6, 15);
    const auto ink = physicalIOText.VgetInkBounds(font, text, area, juce::Justification::centred, true);
    if (! ink.isEmpty())
    {
        g.setColour(juce::Colour(textBackingColour));
        VfillRoundedBox(g, ink.expanded(3.0f, 0.0f).withY(static_cast<float>(area.getY()))
                               .withHeight(static_cast<float>(area.getHeight()))
                               .getIntersection(area.toFloat()),
                        3.0f);
    }
    g.setFont(font);
    g.setColour(juce::Colour(active ? activeTextColour : inactiveTextColour));
    physicalIOText.Vdraw(g, text, area, juce::Justification::centred, true);
}
