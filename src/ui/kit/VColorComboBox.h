#pragma once

#include "ui/kit/VBaseComboBox.h"

/** A colour row: offers the console's named colours with ids 1 to 29 in the table's order (the lists are built
    once per process and shared by every colour box) and reports the chosen name as a string. The names are
    stored as they are; the menu shows each in the current language (text ids from firstColourTextID on, in the
    table's order). */
class VColorComboBox : public VBaseComboBox
{
public:
    /** The text id of the colour with item id 1; the item id n has firstColourTextID + n - 1. */
    static constexpr int32_t firstColourTextID = 706;

    VColorComboBox();
    ~VColorComboBox() override;

    void VcommitSelection(juce::ComboBox& comboBox) override;

    /** Selects the first name that equals the given one ignoring case; nothing when none does. */
    void VsetValue(const juce::String& colourName);
    const juce::String& VgetValue() const noexcept { return value; }

private:
    juce::String value;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VColorComboBox)
};
