#include "ui/kit/VNumberComboBox.h"

VNumberComboBox::VNumberComboBox() = default;
VNumberComboBox::~VNumberComboBox() = default;

void VNumberComboBox::VcommitSelection(juce::ComboBox&)
{
    const auto item = VgetChosenItem();
    if (item < 0)
        return;
    const auto number = item < itemIds.size() ? itemIds[item] : 0;
    if (number == vnoValueNumber)
        return;
    if (number != value || VisMixed())
    {
        value = number;
        VnotifyListeners(number);
    }
}

void VNumberComboBox::VsetValue(int32_t number)
{
    if (VisShowing(number == value))
        return;
    value = number;
    if (VisMixed())
    {
        VshowMixedValues();
        return;
    }
    const auto index = itemIds.indexOf(number);
    if (index >= 0 && index < itemTexts.size())
        VsetSelectedIndex(index + 1);
}
