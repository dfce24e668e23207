#pragma once

#include "ui/kit/VStringInputTextBox.h"

/** A text row that holds a secret (a panel password): the editor shows a dot for every character, and,
    as JUCE does for masked editors, nothing can be copied out of it. It reports like a string box; the
    listener receives the plain text, and neither the box nor its editor writes it anywhere. */
class VPasswordInputTextBox : public VStringInputTextBox
{
public:
    /** The character shown in place of each typed one. */
    static constexpr juce::juce_wchar maskCharacter = 0x2022;

    VPasswordInputTextBox();
    ~VPasswordInputTextBox() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VPasswordInputTextBox)
};
