#pragma once

#include "ui/kit/VPropertyInputBox.h"

/** The choice kinds of property input box. The combo's first item is always the mixed-values marker with the
    no-value id; the owner's texts and ids follow it, so the selected index counts the marker as 0 and the owner's
    items from 1. The combo holds no item without a text or with the id 0: a table of the positions in its menu
    keeps every later item mapped to its owner's item. The menu's items carry their positions as ids, as owners'
    ids may repeat. Choosing the marker reports nothing; choosing another item
    runs VcommitSelection, which reports the kind's value.

    Message thread only. A selection made by the owner notifies asynchronously; the box ignores that notice,
    since the selected index already holds it. */
class VBaseComboBox : public VPropertyInputBox, public juce::ComboBox::Listener
{
public:
    VBaseComboBox();
    ~VBaseComboBox() override;

    void VsetEnabled(bool shouldBeEnabled) override;
    juce::Component* VgetComponent() override { return &combo; }
    /** Selects the marker. */
    void VshowMixedValues() override;

    /** Reports the selected item, when it is one of the owner's. */
    virtual void VcommitSelection(juce::ComboBox& comboBox) = 0;

    /** Replaces the items unless the lists equal the ones held; ids missing from a shorter list are 0. New
        items leave nothing selected. The menu shows an item's shown text where one is given (a stored name's
        translation), else its text; the texts stay what is compared and reported. */
    void VsetItems(const juce::StringArray& texts, const juce::Array<int32_t>& ids,
                   const juce::StringArray& shownTexts = {});
    /** Selects the owner's item index - 1 (0 is the marker; in the mixed state the marker is shown). An item the
        combo does not hold leaves it without a selection. */
    void VsetSelectedIndex(int32_t index);

    int32_t VgetSelectedIndex() const noexcept { return selectedIndex; }
    const juce::StringArray& VgetItemTexts() const noexcept { return itemTexts; }
    const juce::Array<int32_t>& VgetItemIds() const noexcept { return itemIds; }
    juce::ComboBox& VgetComboBox() noexcept { return combo; }

    void comboBoxChanged(juce::ComboBox* comboBox) override;

protected:
    /** The owner's item at the combo's selected position, or -1 when the marker or nothing is selected. */
    int32_t VgetChosenItem() const;
    /** For the boxes that report texts: the chosen item's text becomes the held one and is reported, when it is
        not the marker and differs from the held text or the box shows several values. */
    void VcommitChosenText(juce::String& heldText);
    /** Whether the value the owner sets may be skipped: it is the one held and it is shown. */
    bool VisShowing(bool heldValue) const noexcept { return heldValue && ! VisMixed() && selectedIndex != 0; }

    juce::ComboBox combo;
    juce::StringArray itemTexts;
    juce::Array<int32_t> itemIds;
    int32_t selectedIndex = 0;

private:
    /** The owner's item at a position of the combo's menu; the marker at position 0 is -1. */
    int32_t vitemAtPosition(int32_t position) const;

    juce::Array<int32_t> positionItems;
    juce::StringArray itemShownTexts;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VBaseComboBox)
};
