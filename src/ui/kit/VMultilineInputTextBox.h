#pragma once

#include "ui/kit/VStringInputTextBox.h"

/** A text row of several lines: Return starts a new line, so only the loss of focus commits. */
class VMultilineInputTextBox : public VStringInputTextBox
{
public:
    VMultilineInputTextBox();
    ~VMultilineInputTextBox() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VMultilineInputTextBox)
};
