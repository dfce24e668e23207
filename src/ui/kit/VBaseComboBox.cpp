#include "ui/kit/VBaseComboBox.h"

VBaseComboBox::VBaseComboBox()
{
    combo.addListener(this);
}

VBaseComboBox::~VBaseComboBox()
{
    combo.removeListener(this);
}

void VBaseComboBox::VsetEnabled(bool shouldBeEnabled)
{
    combo.setEnabled(shouldBeEnabled);
    combo.setColour(juce::ComboBox::backgroundColourId,
                    juce::Colour(shouldBeEnabled ? vboxEnabledColour : vboxDisabledColour));
}

void VBaseComboBox::VshowMixedValues()
{
    selectedIndex = 0;
    combo.setSelectedId(vnoValueNumber, juce::sendNotificationAsync);
}

void VBaseComboBox::VsetItems(const juce::StringArray& texts, const juce::Array<int32_t>& ids)
{
    if (texts == itemTexts && ids == itemIds)
        return;
    combo.clear(juce::dontSendNotification);
    itemTexts = texts;
    itemIds = ids;
    combo.addItem(vmixedValuesMarker, vnoValueNumber);
    for (int index = 0; index < itemTexts.size(); ++index)
        combo.addItem(itemTexts[index], index < itemIds.size() ? itemIds[index] : 0);
    selectedIndex = 0;
}

void VBaseComboBox::VsetSelectedIndex(int32_t index)
{
    if (VisMixed())
    {
        VshowMixedValues();
        return;
    }
    if (index == selectedIndex)
        return;
    selectedIndex = index;
    // No item at the index: the item id is 0, which leaves the combo without a selection.
    combo.setSelectedId(combo.getItemId(index), juce::sendNotificationAsync);
}

void VBaseComboBox::comboBoxChanged(juce::ComboBox* comboBox)
{
    const auto index = comboBox->getSelectedItemIndex();
    if (index == selectedIndex || index == 0)
        return;
    selectedIndex = index;
    VcommitSelection(*comboBox);
}

int32_t VBaseComboBox::VgetChosenItem() const
{
    const auto index = combo.getSelectedItemIndex();
    return index >= 1 && index <= itemTexts.size() ? index - 1 : -1;
}
