#pragma once

#include "ui/kit/VNumberInputTextBox.h"

/** A 32-bit number row. Keys that would take the text beyond the 32-bit range are refused, so every
    text that stands reads as the number it shows. A commit reports the number as a 32-bit integer when it differs from the value the box
    holds, or always while the box shows mixed values. */
class VInt32InputTextBox : public VNumberInputTextBox
{
public:
    VInt32InputTextBox();
    ~VInt32InputTextBox() override;

    void VcommitText(juce::TextEditor& textEditor) override;

    /** The value set by the owner, shown in decimal; in the mixed state the box shows the marker and holds
        the no-value number. */
    void VsetValue(int32_t newValue);
    int32_t VgetValue() const noexcept { return value; }

private:
    int32_t value = vnoValueNumber;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VInt32InputTextBox)
};
