#pragma once

#include "ui/kit/VBaseComboBox.h"

/** A row of numbered choices that the owner supplies; reports the chosen item's id as a 32-bit integer. */
class VNumberComboBox : public VBaseComboBox
{
public:
    VNumberComboBox();
    ~VNumberComboBox() override;

    void VcommitSelection(juce::ComboBox& comboBox) override;

    /** Selects the first item whose id equals the value; nothing when none does. */
    void VsetValue(int32_t number);
    int32_t VgetValue() const noexcept { return value; }

private:
    int32_t value = vnoValueNumber;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VNumberComboBox)
};
