#pragma once

#include "ui/kit/VBaseComboBox.h"

/** A row of named choices that the owner supplies; reports the chosen text as a string. */
class VStringComboBox : public VBaseComboBox
{
public:
    VStringComboBox();
    ~VStringComboBox() override;

    void VcommitSelection(juce::ComboBox& comboBox) override;

    /** Selects the item whose text equals the value exactly; a value that is none of them selects the marker. */
    void VsetValue(const juce::String& text);
    const juce::String& VgetValue() const noexcept { return value; }

private:
    juce::String value;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VStringComboBox)
};
