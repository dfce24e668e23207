#include "ui/kit/VNumberInputTextBox.h"

#include "core/util/VNumberText.h"

VNumberInputTextBox::VNumberInputTextBox() = default;
VNumberInputTextBox::~VNumberInputTextBox() = default;

bool VNumberInputTextBox::VisValidText(const juce::String& text) const
{
    for (int index = 0; index < text.length(); ++index)
    {
        const auto character = text[index];
        const bool sign = character == '+' || character == '-';
        if (sign ? index != 0 : ! juce::CharacterFunctions::isDigit(character))
            return false;
    }
    // Beyond the 64-bit range the reading stops at the nearest limit, which lies outside every box's range.
    const auto number = vparseDecimal64(text);
    return number >= minimum && number <= maximum;
}

bool VNumberInputTextBox::VholdsNumberOrRestore(juce::TextEditor& textEditor)
{
    if (textEditor.getText().containsAnyOf("0123456789"))
        return true;
    VshowRestoreText(textEditor);
    return false;
}
