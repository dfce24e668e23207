#pragma once

#include "ui/kit/VBaseComboBox.h"

/** A yes-or-no row shown as a choice of "True" (id 1) and "False" (id 2) in the language of the moment it is
    made; reports a bool. */
class VBooleanComboBox : public VBaseComboBox
{
public:
    VBooleanComboBox();
    ~VBooleanComboBox() override;

    void VcommitSelection(juce::ComboBox& comboBox) override;

    /** True selects "True", false "False". */
    void VsetValue(bool newValue);
    bool VgetValue() const noexcept { return value; }

private:
    bool value = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VBooleanComboBox)
};
