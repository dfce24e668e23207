#pragma once

#include "ui/kit/VFormattedInputTextBox.h"

/** The row of a date: read-only until the owner gives the date pattern (VsetFormat), then it takes
    typing that follows the pattern and reports a complete date as a string. */
class VDateSelectorBox : public VFormattedInputTextBox
{
public:
    VDateSelectorBox();
    ~VDateSelectorBox() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VDateSelectorBox)
};
