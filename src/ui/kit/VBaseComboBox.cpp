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

void VBaseComboBox::VsetItems(const juce::StringArray& texts, const juce::Array<int32_t>& ids,
                              const juce::StringArray& shownTexts)
{
    if (texts == itemTexts && ids == itemIds && shownTexts == itemShownTexts)
        return;
    combo.clear(juce::dontSendNotification);
    itemTexts = texts;
    itemIds = ids;
    itemShownTexts = shownTexts;
    // A combo selects and reports by item id, and owners' ids repeat (several items of one id, or the marker's
    // no-value id): each menu item's id is its position, so that every item is selected and reported as
    // itself; the owner's ids stay in itemIds. As before, no item without a text or with the id 0 is listed.
    auto& menu = *combo.getRootMenu();
    menu.addItem(vnoValueNumber, vmixedValuesMarker);
    positionItems.clearQuick();
    positionItems.add(-1);
    for (int index = 0; index < itemTexts.size(); ++index)
    {
        const auto id = index < itemIds.size() ? itemIds[index] : 0;
        if (itemTexts[index].isNotEmpty() && id != 0)
        {
            const auto& shown = itemShownTexts[index];
            menu.addItem(positionItems.size(), shown.isNotEmpty() ? shown : itemTexts[index]);
            positionItems.add(index);
        }
    }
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
    // By position: an item the combo does not hold has none, and the id 0 leaves the combo without a selection.
    const auto position = index == 0 ? 0 : positionItems.indexOf(index - 1);
    if (position >= 0)
        combo.setSelectedItemIndex(position, juce::sendNotificationAsync);
    else
        combo.setSelectedId(0, juce::sendNotificationAsync);
}

void VBaseComboBox::comboBoxChanged(juce::ComboBox* comboBox)
{
    const auto position = comboBox->getSelectedItemIndex();
    if (position == 0)
        return;
    const auto item = vitemAtPosition(position);
    const auto index = item >= 0 ? item + 1 : -1;
    if (index == selectedIndex)
        return;
    selectedIndex = index;
    VcommitSelection(*comboBox);
}

int32_t VBaseComboBox::vitemAtPosition(int32_t position) const
{
    return position >= 0 && position < positionItems.size() ? positionItems[position] : -1;
}

int32_t VBaseComboBox::VgetChosenItem() const
{
    const auto item = vitemAtPosition(combo.getSelectedItemIndex());
    return item < itemTexts.size() ? item : -1;
}

void VBaseComboBox::VcommitChosenText(juce::String& heldText)
{
    const auto item = VgetChosenItem();
    if (item < 0)
        return;
    const auto& text = itemTexts[item];
    if (text == vmixedValuesMarker)
        return;
    if (text != heldText || VisMixed())
    {
        heldText = text;
        VnotifyListeners(text);
    }
}
