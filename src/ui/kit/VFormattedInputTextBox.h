#pragma once

#include "ui/kit/VStringInputTextBox.h"

/** A text row whose text follows a fixed pattern, such as a time or a date. The pattern ("hh:mm", "yyyy-mm-dd")
    holds a letter for every digit and stands for itself in every other character. Until the owner gives a
    pattern the box only shows its value and takes no typing, since a typed text could not be reported.

    With a pattern, a keystroke is kept only when the text can still become the pattern's form, and a commit
    reports the text as a string once it is complete; an incomplete text goes back to the restore text. */
class VFormattedInputTextBox : public VStringInputTextBox
{
public:
    VFormattedInputTextBox();
    ~VFormattedInputTextBox() override;

    /** The pattern of the texts the box takes; an empty one makes the box read-only again. */
    void VsetFormat(const juce::String& newFormat);
    const juce::String& VgetFormat() const noexcept { return format; }

    bool VisValidText(const juce::String& text) const override;
    void VcommitText(juce::TextEditor& textEditor) override;

    /** Whether the text has the pattern's full form. */
    bool VisCompleteText(const juce::String& text) const;

private:
    juce::String format;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VFormattedInputTextBox)
};
