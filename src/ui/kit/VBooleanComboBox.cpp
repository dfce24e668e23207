#include "ui/kit/VBooleanComboBox.h"

namespace
{
const juce::StringArray& vbooleanTexts()
{
    static const juce::StringArray texts { "True", "False" };
    return texts;
}

const juce::Array<int32_t>& vbooleanIds()
{
    static const juce::Array<int32_t> ids { 1, 2 };
    return ids;
}
} // namespace

VBooleanComboBox::VBooleanComboBox()
{
    VsetItems(vbooleanTexts(), vbooleanIds());
}

VBooleanComboBox::~VBooleanComboBox() = default;

void VBooleanComboBox::VcommitSelection(juce::ComboBox&)
{
    const auto item = VgetChosenItem();
    if (item < 0 || itemTexts[item] == vmixedValuesMarker)
        return;
    const bool chosen = item == 0;
    if (chosen != value || VisMixed())
    {
        value = chosen;
        VnotifyListeners(chosen);
    }
}

void VBooleanComboBox::VsetValue(bool newValue)
{
    if (VisShowing(newValue == value))
        return;
    value = newValue;
    VsetSelectedIndex(newValue ? 1 : 2);
}
