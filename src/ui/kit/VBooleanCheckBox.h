#pragma once

#include "ui/kit/VPropertyInputBox.h"

/** A yes-or-no row shown as a toggle captioned "ON" or "OFF" (in the text language); a click reports the new state as a bool. */
class VBooleanCheckBox : public VPropertyInputBox, public juce::Button::Listener
{
public:
    VBooleanCheckBox();
    ~VBooleanCheckBox() override;

    void VsetEnabled(bool shouldBeEnabled) override;
    juce::Component* VgetComponent() override { return &toggle; }
    /** Captions the toggle with the marker. */
    void VshowMixedValues() override;

    /** Reports the toggle's state when it differs from the one held. */
    virtual void VcommitToggle(juce::Button& button);

    /** Sets the state without reporting it. */
    void VsetValue(bool newState);
    bool VgetValue() const noexcept { return state; }
    juce::ToggleButton& VgetToggle() noexcept { return toggle; }

    void buttonClicked(juce::Button* button) override;

private:
    void vshowState();

    juce::ToggleButton toggle;
    bool state = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VBooleanCheckBox)
};
