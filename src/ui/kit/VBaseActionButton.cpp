#include "ui/kit/VBaseActionButton.h"

VBaseActionButton::VBaseActionButton()
{
    button.addListener(this);
}

VBaseActionButton::~VBaseActionButton()
{
    button.removeListener(this);
}

void VBaseActionButton::VsetEnabled(bool shouldBeEnabled)
{
    button.setEnabled(shouldBeEnabled);
    button.setColour(juce::TextButton::buttonColourId,
                     juce::Colour(shouldBeEnabled ? vboxEnabledColour : vboxDisabledColour));
}

void VBaseActionButton::VshowMixedValues()
{
    button.setEnabled(false);
}

void VBaseActionButton::VsetText(const juce::String& newCaption)
{
    caption = newCaption;
    button.setButtonText(caption);
}

void VBaseActionButton::buttonClicked(juce::Button* clicked)
{
    if (clicked == &button)
        VnotifyListeners(caption);
}
