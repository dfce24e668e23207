#pragma once

#include "ui/kit/VBaseInputTextBox.h"

/** The number rows: a typed text may hold only an optional leading sign and decimal digits, and must read as a
    number within the box's range (the empty text and a lone sign read as 0). */
class VNumberInputTextBox : public VBaseInputTextBox
{
public:
    static constexpr int64_t defaultMaximum = 0x0FFFFFFFFFFFFFFFLL;
    static constexpr int64_t defaultMinimum = -0x0FFFFFFFFFFFFFFFLL;

    VNumberInputTextBox();
    ~VNumberInputTextBox() override;

    bool VisValidText(const juce::String& text) const override;

    int64_t VgetMaximum() const noexcept { return maximum; }
    int64_t VgetMinimum() const noexcept { return minimum; }

protected:
    int64_t maximum = defaultMaximum;
    int64_t minimum = defaultMinimum;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VNumberInputTextBox)
};
