#include "ui/kit/VInt64InputTextBox.h"

#include "core/util/VNumberText.h"

#include <limits>

VInt64InputTextBox::VInt64InputTextBox()
{
}

VInt64InputTextBox::~VInt64InputTextBox() = default;

void VInt64InputTextBox::VcommitText(juce::TextEditor& textEditor)
{
    const auto text = textEditor.getText();
    if (text == vmixedValuesMarker || ! VholdsNumberOrRestore(textEditor))
        return;
    const int64_t number = vparseDecimal64(text);
    VkeepCommittedText(text);
    if (number != value || VisMixed())
    {
        value = number;
        VnotifyListeners(juce::var(static_cast<juce::int64>(number)));
    }
}

void VInt64InputTextBox::VsetValue(int64_t newValue)
{
    if (VisMixed())
    {
        VshowMixedValues();
        value = static_cast<int64_t>(vnoValueNumber);
        return;
    }
    if (newValue == value)
        return;
    value = newValue;
    VsetText(juce::String(newValue));
}
