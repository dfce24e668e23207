#include "ui/panels/VGUIControlLedComponent.h"

#include "core/definitions/VDSPParameterDefinition.h"
#include "panels/VControlLedComponent.h"
#include "ui/kit/VSharedGUIResources.h"

namespace
{
const juce::Colour defaultOnColour { 0xFFFF0000 };
constexpr float lampCorner = 5.0f;
constexpr int32_t lampRight = 20;

/** The threshold as the parameter writes its values, then its unit (the control's value texts carry the unit
    already, so the definition's own text is taken where there is one). */
juce::String vthresholdText(const VControlLedComponent& led)
{
    if (const auto* definition = led.VgetParameterDefinition())
        return definition->VgetValueText(led.VgetThreshold()) + led.VgetUnitText();
    return led.VgetValueText(led.VgetThreshold());
}
} // namespace

VGUIControlLedComponent::VGUIControlLedComponent(VComponent* modelToShow) : VGUIControlComponent(modelToShow) {}

VGUIControlLedComponent::~VGUIControlLedComponent() = default;

VControlLedComponent* VGUIControlLedComponent::vled() const noexcept
{
    return dynamic_cast<VControlLedComponent*>(VgetDataModel());
}

void VGUIControlLedComponent::vreadColours()
{
    if (auto* led = vled())
    {
        onColour = juce::Colours::findColourForName(led->VgetLedColour(), defaultOnColour);
        offColour = VSharedGUIResources::VwithAlphaFraction(onColour, 0.3f);
    }
}

bool VGUIControlLedComponent::vcomputeLit() const
{
    auto* led = vled();
    if (led == nullptr)
        return false;
    const bool reached = led->VgetControlValue() >= led->VgetThreshold();
    return reached != led->VisReverse();
}

void VGUIControlLedComponent::VobjectInitialize()
{
    vreadColours();
    VGUIControlComponent::VobjectInitialize();
    lit = false;
}

bool VGUIControlLedComponent::VgetThirdPartyAccess(bool& readAllowed, bool& writeAllowed) const
{
    readAllowed = true;
    writeAllowed = false;
    return true;
}

bool VGUIControlLedComponent::VfillPropertySet(VPropertySet* set, bool editingAllowed, bool displayEditable) const
{
    return VfillPropertySetWithDetailConfig(set, editingAllowed, displayEditable, true);
}

void VGUIControlLedComponent::VobtainDataFromModel()
{
    VGUIControlComponent::VobtainDataFromModel();
    vreadColours();
    lit = vcomputeLit();
}

void VGUIControlLedComponent::VcontrolValueChanged(VControlBaseComponent*)
{
    if (vled() == nullptr)
        return;
    const bool nowLit = vcomputeLit();
    if (nowLit == lit)
        return;
    lit = nowLit;
    repaint(vlampBounds(getHeight()));
}

void VGUIControlLedComponent::paint(juce::Graphics& g)
{
    VsetFillColour(VgetComponentColour());
    VGUIControlComponent::paint(g);
    auto* led = vled();
    if (led == nullptr)
        return;
    g.setColour(lit ? onColour : offColour);
    g.fillRoundedRectangle(vlampBounds(getHeight()).toFloat(), lampCorner);
    if (g.getClipBounds().getRight() <= lampRight)
        return;
    VdrawValueText(g, VgetShownValueText(vthresholdText(*led)),
                   juce::Rectangle<int32_t>(25, 5, getWidth() - 25, getHeight() - 10), juce::Justification::centredLeft,
                   juce::Font(static_cast<float>(led->VgetFontSize())));
}
