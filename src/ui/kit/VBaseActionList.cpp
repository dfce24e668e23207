#include "ui/kit/VBaseActionList.h"

#include "core/text/VLocalisedText.h"
#include "ui/kit/VFontHeights.h"
#include "ui/kit/VLookAndFeel.h"

#include <algorithm>

namespace
{
constexpr int32_t rowPitch = 35;
constexpr int32_t firstRowTop = 18;
constexpr int32_t rowHeight = 28; // a row's grey box; the rest of the pitch is the gap to the next
} // namespace

VBaseActionList::VBaseActionList()
{
    for (auto& button : deleteButtons)
    {
        button = std::make_unique<juce::TextButton>(vgetText(89));
        button->addListener(this);
    }
}

VBaseActionList::~VBaseActionList()
{
    for (auto& button : deleteButtons)
        button->removeListener(this);
}

void VBaseActionList::VsetEnabled(bool shouldBeEnabled)
{
    const auto colour = juce::Colour(shouldBeEnabled ? vboxEnabledColour : vboxDisabledColour);
    for (int32_t index = 0; index < std::min(rowCount, buttonCount); ++index)
    {
        deleteButtons[static_cast<size_t>(index)]->setEnabled(shouldBeEnabled);
        deleteButtons[static_cast<size_t>(index)]->setColour(juce::TextButton::buttonColourId, colour);
    }
}

void VBaseActionList::VshowMixedValues()
{
    VsetItems(nullptr);
}

void VBaseActionList::VsetItems(const juce::StringArray* newItems)
{
    items = newItems;
    rowCount = items != nullptr ? items->size() : 0;
    for (int32_t index = 0; index < buttonCount; ++index)
    {
        auto& button = *deleteButtons[static_cast<size_t>(index)];
        if (index < rowCount)
            addAndMakeVisible(button);
        else
            removeChildComponent(&button);
    }
    resized();
    repaint();
}

void VBaseActionList::paint(juce::Graphics& g)
{
    if (items == nullptr)
        return;
    const auto rows = std::min(rowCount, static_cast<int32_t>(items->size()));
    for (int32_t row = 0; row < rows; ++row)
    {
        const int32_t top = firstRowTop + rowPitch * row;
        g.setColour(juce::Colour(vboxDisabledColour));
        g.fillRect(2, top, getWidth() - 6 - deleteWidth, rowHeight);
        VLookAndFeel::VdrawCaption(g, (*items)[row], { 2, top, getWidth() - 6 - deleteWidth, rowHeight },
                                   juce::Justification::centredLeft, juce::Font(VFontHeight12()),
                                   juce::Colour(0xFF000000), juce::Colour(vboxDisabledColour));
    }
}

void VBaseActionList::resized()
{
    // The buttons are 30 x 18, unless the language's "Delete" does not fit there at the font size: then they grow
    // to the left, and the rows' text gives way. Where 18 px would draw the caption small (the largest font size)
    // they are as high as it needs within the row's 28 px, and as wide as it needs there within a third of the row.
    auto& first = *deleteButtons.front();
    const int32_t deleteHeight = VLookAndFeel::VgetButtonHeightForSmallCaption(first, 18, rowHeight);
    deleteWidth = deleteHeight == 18
                      ? VLookAndFeel::VgetButtonWidthForCaption(first, 30, 18)
                      : VLookAndFeel::VgetButtonWidthInRoom(first, 30, deleteHeight, std::max(30, (getWidth() - 6) / 3));
    for (int32_t row = 0; row < std::min(rowCount, buttonCount); ++row)
        deleteButtons[static_cast<size_t>(row)]->setBounds(getWidth() - 2 - deleteWidth, firstRowTop + rowPitch * row,
                                                           deleteWidth, deleteHeight);
}

void VBaseActionList::buttonClicked(juce::Button* button)
{
    for (int32_t row = 0; row < std::min(rowCount, buttonCount); ++row)
        if (deleteButtons[static_cast<size_t>(row)].get() == button)
        {
            VnotifyListeners(row);
            return;
        }
}
