#include "ui/kit/VBooleanCheckBox.h"

namespace
{
const juce::String onText { "ON" };
const juce::String offText { "OFF" };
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
    toggle.setButtonText(state ? onText : offText);
}
