#include "ui/kit/VTreeBranchItem.h"

#include "core/log/VDebugLog.h"
#include "ui/kit/VDragAndDropData.h"
#include "ui/kit/VLookAndFeel.h"
#include "ui/kit/VTreeItemListener.h"

#include <array>

namespace
{
// Transparent until the component library sets them, like every branch colour at process start.
std::array<juce::Colour, VTreeBranchItem::levelCount> branchTextColours {};

constexpr std::array<float, VTreeBranchItem::levelCount> levelFontScales { 0.9f, 0.8f, 0.8f, 0.7f };
} // namespace

VTreeBranchItem::VTreeBranchItem() = default;

VTreeBranchItem::~VTreeBranchItem() = default;

void VTreeBranchItem::VsetTextColour(int32_t level, juce::Colour colour)
{
    if (level < 0 || level >= levelCount)
    {
        VDEBUG_LOG(error, "VTreeBranchItem::VsetTextColour : invalid level to set color :" + juce::String(level));
        return;
    }
    branchTextColours[static_cast<size_t>(level)] = colour;
}

juce::Colour VTreeBranchItem::VgetTextColour(int32_t level) noexcept
{
    return branchTextColours[static_cast<size_t>(juce::jlimit(0, levelCount - 1, level))];
}

void VTreeBranchItem::VsetLevel(int32_t newLevel) noexcept
{
    // The level indexes the shared colours and scales, so it never leaves their range.
    level = juce::jlimit(0, levelCount - 1, newLevel);
}

void VTreeBranchItem::VaddListener(VTreeItemListener* listener)
{
    if (listener != nullptr)
        listeners.add(listener);
}

void VTreeBranchItem::paintItem(juce::Graphics& g, int width, int height)
{
    const juce::Font font(static_cast<float>(height) * levelFontScales[static_cast<size_t>(level)]
                          * VLookAndFeel::VgetFontScale());
    VLookAndFeel::VdrawCaption(g, text, { 4, 0, width - 4, height }, juce::Justification::centredLeft, font,
                               VgetTextColour(level), juce::Colours::transparentBlack);
}

bool VTreeBranchItem::isInterestedInDragSource(const juce::DragAndDropTarget::SourceDetails& dragSourceDetails)
{
    return acceptsDrops && VDragAndDropData::VisOfKind(dragSourceDetails.description, VDragAndDropData::pageKind);
}

void VTreeBranchItem::itemDropped(const juce::DragAndDropTarget::SourceDetails& dragSourceDetails, int insertIndex)
{
    if (! isInterestedInDragSource(dragSourceDetails))
        return;
    auto* payload = VDragAndDropData::VfromDescription(dragSourceDetails.description)->VgetPayload();
    if (payload == nullptr)
        return;
    listeners.call([insertIndex, payload](VTreeItemListener& listener) {
        listener.VtreeItemDropped(static_cast<int32_t>(insertIndex), payload);
    });
}
