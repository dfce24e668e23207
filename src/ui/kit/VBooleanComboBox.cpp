#include "ui/kit/VBooleanComboBox.h"

#include "core/text/VLocalisedText.h"

namespace
{
// Made for each box, in the language of the moment: the language can change while the console runs.
juce::StringArray vbooleanTexts()
{
    return { vgetText(666), vgetText(667) };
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
