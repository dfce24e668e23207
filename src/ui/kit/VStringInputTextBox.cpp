#include "ui/kit/VStringInputTextBox.h"

VStringInputTextBox::VStringInputTextBox() = default;
VStringInputTextBox::~VStringInputTextBox() = default;

bool VStringInputTextBox::VisValidText(const juce::String&) const
{
    return true;
}

void VStringInputTextBox::VcommitText(juce::TextEditor& textEditor)
{
    const auto text = textEditor.getText();
    if (text == vmixedValuesMarker)
        return;
    VkeepCommittedText(text);
    if (text != value || VisMixed())
    {
        value = text;
        VnotifyListeners(text);
    }
}

void VStringInputTextBox::VsetValue(const juce::String& newValue)
{
    if (VisMixed())
    {
        VshowMixedValues();
        value = vmixedValuesMarker;
        return;
    }
    if (newValue == value)
        return;
    value = newValue;
    VsetText(newValue);
}
