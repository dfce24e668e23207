#include "ui/kit/VRotatableLabelList.h"

#include "ui/kit/VFontHeights.h"
#include "ui/kit/VLookAndFeel.h"

VRotatableLabelList::VRotatableLabelList(juce::Colour background, juce::Colour textInk)
    : VRotatableLabel(background, textInk)
{
}

VRotatableLabelList::~VRotatableLabelList() = default;

void VRotatableLabelList::VsetNames(const juce::String* newNames, int32_t count)
{
    names = newNames;
    nameCount = newNames != nullptr ? count : 0;
    alternativeNames = nullptr; // they belonged to the names before, and may be fewer
    repaint();
}

void VRotatableLabelList::VsetAlternativeNames(const juce::String* newAlternativeNames, int32_t count)
{
    if (count != nameCount)
        return;
    alternativeNames = newAlternativeNames;
    repaint();
}

juce::String VRotatableLabelList::VgetShownName(int32_t row) const
{
    if (names == nullptr || row < 0 || row >= nameCount)
        return {};
    if (alternativeNames != nullptr && alternativeNames[row].isNotEmpty())
        return alternativeNames[row];
    return names[row];
}

void VRotatableLabelList::paint(juce::Graphics& g)
{
    if (names == nullptr || nameCount <= 0)
        return;
    const int32_t pitch = itemSize;
    g.setColour(backgroundColour);
    for (int32_t row = 0; row < nameCount; ++row)
        g.fillRect(1, row * pitch, getWidth() - 2, pitch - 1);
    // The names follow the font size like every caption; the rule keeps them within their row.
    const juce::Font preferred(VFontHeight12());
    const auto justification = VjustificationOf(justificationCode);
    for (int32_t row = 0; row < nameCount; ++row)
        VLookAndFeel::VdrawCaption(g, VgetShownName(row), { 5, row * pitch, getWidth() - 10, pitch - 1 }, justification,
                                   preferred, textColour, backgroundColour);
}
