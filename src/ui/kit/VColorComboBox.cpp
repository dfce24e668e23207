#include "ui/kit/VColorComboBox.h"

#include "core/text/VLocalisedText.h"
#include "core/util/VConstants.h"

namespace
{
struct VColourItems
{
    juce::StringArray texts;
    juce::Array<int32_t> ids;
};

const VColourItems& vcolourItems()
{
    static const VColourItems items = [] {
        VColourItems built;
        for (const auto& colour : VColourNameTable)
        {
            built.texts.add(juce::String(colour.name.data(), colour.name.size()));
            built.ids.add(colour.itemId);
        }
        return built;
    }();
    return items;
}
} // namespace

VColorComboBox::VColorComboBox()
{
    juce::StringArray shownTexts;
    for (const auto id : vcolourItems().ids)
        shownTexts.add(vgetText(firstColourTextID + id - 1));
    VsetItems(vcolourItems().texts, vcolourItems().ids, shownTexts);
}

VColorComboBox::~VColorComboBox() = default;

void VColorComboBox::VcommitSelection(juce::ComboBox&)
{
    VcommitChosenText(value);
}

void VColorComboBox::VsetValue(const juce::String& colourName)
{
    if (VisShowing(colourName == value))
        return;
    value = colourName;
    if (VisMixed())
    {
        VshowMixedValues();
        return;
    }
    for (int index = 0; index < itemTexts.size(); ++index)
        if (itemTexts[index].equalsIgnoreCase(colourName))
        {
            VsetSelectedIndex(index + 1);
            return;
        }
}
