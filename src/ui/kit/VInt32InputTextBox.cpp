#include "ui/kit/VInt32InputTextBox.h"

#include "core/util/VNumberText.h"

#include <limits>

VInt32InputTextBox::VInt32InputTextBox()
{
    // Keys that would take the number beyond 32 bits are refused: the value could not be held.
    maximum = std::numeric_limits<int32_t>::max();
    minimum = std::numeric_limits<int32_t>::min();
}

VInt32InputTextBox::~VInt32InputTextBox() = default;

void VInt32InputTextBox::VcommitText(juce::TextEditor& textEditor)
{
    const auto text = textEditor.getText();
    if (text == vmixedValuesMarker || ! VholdsNumberOrRestore(textEditor))
        return;
    const int32_t number = vparseDecimal(text);
    VkeepCommittedText(text);
    if (number != value || VisMixed())
    {
        value = number;
        VnotifyListeners(juce::var(number));
    }
}

void VInt32InputTextBox::VsetValue(int32_t newValue)
{
    if (VisMixed())
    {
        VshowMixedValues();
        value = vnoValueNumber;
        return;
    }
    if (newValue == value)
        return;
    value = newValue;
    VsetText(juce::String(newValue));
}
