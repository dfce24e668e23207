#pragma once

#include "ui/kit/VBaseInputTextBox.h"

/** The number rows: a typed text may hold only an optional leading sign and decimal digits, and must read as a
    number within the box's range (the empty text and a lone sign read as 0 while typing). A text without a
    digit is no number to commit: the box shows its previous text again. */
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
    /** Whether the text holds a digit; otherwise (empty, a lone sign) the editor shows the restore text again and
        the caller commits nothing. */
    bool VholdsNumberOrRestore(juce::TextEditor& textEditor);

    int64_t maximum = defaultMaximum;
    int64_t minimum = defaultMinimum;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VNumberInputTextBox)
};
