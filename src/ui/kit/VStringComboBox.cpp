#include "ui/kit/VStringComboBox.h"

VStringComboBox::VStringComboBox() = default;
VStringComboBox::~VStringComboBox() = default;

void VStringComboBox::VcommitSelection(juce::ComboBox&)
{
    VcommitChosenText(value);
}

void VStringComboBox::VsetValue(const juce::String& text)
{
    if (VisShowing(text == value))
        return;
    value = text;
    // indexOf compares exactly; a text that is not there gives -1, so the marker (index 0).
    VsetSelectedIndex(itemTexts.indexOf(text) + 1);
}
