#include "ui/panels/VGUIControlPresetButtonComponent.h"

#include "panels/VControlPresetButtonComponent.h"
#include "ui/kit/VFontHeights.h"

namespace
{
const juce::Colour pressMark { 0x66FFC0CB };
const juce::Colour currentFrame { 0xFFFF0000 };
constexpr float corner = 5.0f;
} // namespace

VGUIControlPresetButtonComponent::VGUIControlPresetButtonComponent(VComponent* modelToShow)
    : VGUIControlComponent(modelToShow)
{
}

VGUIControlPresetButtonComponent::~VGUIControlPresetButtonComponent() = default;

VControlPresetButtonComponent* VGUIControlPresetButtonComponent::vpresetButton() const noexcept
{
    return dynamic_cast<VControlPresetButtonComponent*>(VgetDataModel());
}

void VGUIControlPresetButtonComponent::VobjectInitialize()
{
    pressed = false;
    VGUIControlComponent::VobjectInitialize();
}

void VGUIControlPresetButtonComponent::vcontrolMouseDown(const juce::MouseEvent&)
{
    pressed = true;
    repaint();
}

void VGUIControlPresetButtonComponent::vcontrolMouseUp(const juce::MouseEvent&)
{
    pressed = false;
    if (auto* button = vpresetButton())
        button->VupdateNetworkDSPValue(button->VgetRecallPresetID());
    repaint();
}

void VGUIControlPresetButtonComponent::paint(juce::Graphics& g)
{
    VsetFillColour(VgetComponentColour());
    VGUIControlComponent::paint(g);
    const auto bounds = getLocalBounds();
    if (auto* button = vpresetButton())
    {
        const auto face = VgetComponentColour();
        VLookAndFeel::VdrawCaption(g, juce::String(button->VgetRecallPresetID() + 1), { 5, 5, 25, 15 },
                                   juce::Justification::topLeft, juce::Font(VFontHeight12()), juce::Colours::white, face);
        VLookAndFeel::VdrawCaption(g, button->VgetShownPresetName(), bounds.withTrimmedLeft(12),
                                   juce::Justification::centred, juce::Font(static_cast<float>(button->VgetFontSize())),
                                   VgetTextColour(), face);
        if (button->VgetControlValue() == button->VgetRecallPresetID())
        {
            g.setColour(currentFrame);
            g.drawRoundedRectangle(bounds.toFloat(), corner, 5.0f);
        }
    }
    if (pressed)
    {
        g.setColour(pressMark);
        g.fillRoundedRectangle(bounds.toFloat(), corner);
    }
}
