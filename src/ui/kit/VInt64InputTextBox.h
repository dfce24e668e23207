#pragma once

#include "ui/kit/VNumberInputTextBox.h"

/** A 64-bit number row, within the number rule's range. A commit reports the number as a 64-bit integer when it differs from the value the box
    holds, or always while the box shows mixed values. */
class VInt64InputTextBox : public VNumberInputTextBox
{
public:
    VInt64InputTextBox();
    ~VInt64InputTextBox() override;

    void VcommitText(juce::TextEditor& textEditor) override;

    /** The value set by the owner, shown in decimal; in the mixed state the box shows the marker and holds
        the no-value number (sign-extended). */
    void VsetValue(int64_t newValue);
    int64_t VgetValue() const noexcept { return value; }

private:
    int64_t value = static_cast<int64_t>(vnoValueNumber);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VInt64InputTextBox)
};
