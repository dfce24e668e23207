#pragma once

#include "ui/kit/VBaseInputTextBox.h"

/** A property row edited as one line of text; any text may stand. A commit reports the text as a string when
    it differs from the value the box holds, or always while the box shows mixed values. */
class VStringInputTextBox : public VBaseInputTextBox
{
public:
    VStringInputTextBox();
    ~VStringInputTextBox() override;

    bool VisValidText(const juce::String& text) const override;
    void VcommitText(juce::TextEditor& textEditor) override;

    /** The value set by the owner; in the mixed state the box shows the marker and holds it as its value. */
    void VsetValue(const juce::String& newValue);
    const juce::String& VgetValue() const noexcept { return value; }

protected:
    juce::String value;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VStringInputTextBox)
};
