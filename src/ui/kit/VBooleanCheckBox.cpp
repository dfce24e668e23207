#include "ui/kit/VBooleanCheckBox.h"

#include "core/text/VLocalisedText.h"

namespace
{
constexpr int32_t onTextID = 25;
constexpr int32_t offTextID = 26;
} // namespace

VBooleanCheckBox::VBooleanCheckBox()
{
    toggle.addListener(this);
    vshowState();
}

VBooleanCheckBox::~VBooleanCheckBox()
{
    toggle.removeListener(this);
}

void VBooleanCheckBox::VsetEnabled(bool shouldBeEnabled)
{
    toggle.setEnabled(shouldBeEnabled);
}

void VBooleanCheckBox::VshowMixedValues()
{
    toggle.setButtonText(vmixedValuesMarker);
}

void VBooleanCheckBox::VcommitToggle(juce::Button& button)
{
    const bool clicked = button.getToggleState();
    if (clicked == state)
        return;
    state = clicked;
    vshowState();
    VnotifyListeners(state);
}

void VBooleanCheckBox::VsetValue(bool newState)
{
    // The same state still replaces the marker, should it be shown.
    if (newState == state && ! VisMixed() && toggle.getButtonText() != vmixedValuesMarker)
        return;
    state = newState;
    toggle.setToggleState(state, juce::dontSendNotification);
    vshowState();
}

void VBooleanCheckBox::buttonClicked(juce::Button* button)
{
    if (button == &toggle)
        VcommitToggle(*button);
}

void VBooleanCheckBox::vshowState()
{
    toggle.setButtonText(vgetText(state ? onTextID : offTextID));
}
