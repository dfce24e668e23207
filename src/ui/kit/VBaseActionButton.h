#pragma once

#include "ui/kit/VPropertyInputBox.h"

/** A row that is one button; a press reports the button's caption as a string. */
class VBaseActionButton : public VPropertyInputBox, public juce::Button::Listener
{
public:
    VBaseActionButton();
    ~VBaseActionButton() override;

    void VsetEnabled(bool shouldBeEnabled) override;
    juce::Component* VgetComponent() override { return &button; }
    /** Disables the button: one caption cannot stand for several. */
    void VshowMixedValues() override;

    void VsetText(const juce::String& newCaption);
    const juce::String& VgetText() const noexcept { return caption; }

    void buttonClicked(juce::Button* clicked) override;

private:
    juce::TextButton button;
    juce::String caption;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VBaseActionButton)
};
