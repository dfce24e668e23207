#pragma once

#include "ui/kit/VFormattedInputTextBox.h"

/** The row of a time: read-only until the owner gives the time pattern (VsetFormat), then it takes
    typing that follows the pattern and reports a complete time as a string. */
class VTimeSelectorBox : public VFormattedInputTextBox
{
public:
    VTimeSelectorBox();
    ~VTimeSelectorBox() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VTimeSelectorBox)
};
