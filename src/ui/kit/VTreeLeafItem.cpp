#include "ui/kit/VTreeLeafItem.h"

#include "core/definitions/VObjectDefinition.h"
#include "core/text/VLocalisedText.h"
#include "ui/kit/VDragAndDropData.h"
#include "ui/kit/VLookAndFeel.h"
#include "ui/kit/VTreeItemListener.h"

namespace
{
// Blue at alpha 0.3, the alpha byte cut as every fraction of the palette is (0.3 x 255.996 gives 0x4C).
constexpr juce::uint32 selectedLeafFill = 0x4C0000FF;
} // namespace

VTreeLeafItem::VTreeLeafItem(int32_t dragKindToUse, int32_t tooltipIdToUse)
    : dragKind(dragKindToUse), tooltipId(tooltipIdToUse)
{
}

VTreeLeafItem::~VTreeLeafItem() = default;

void VTreeLeafItem::VsetColours(juce::Colour newEnabledColour, juce::Colour newDisabledColour) noexcept
{
    enabledColour = newEnabledColour;
    disabledColour = newDisabledColour;
}

void VTreeLeafItem::VsetItem(const VObjectDefinition* definition) noexcept
{
    carriedDefinition = definition;
    carriedObject = nullptr;
}

void VTreeLeafItem::VsetItem(VBaseObject* object) noexcept
{
    carriedObject = object;
    carriedDefinition = nullptr;
}

void* VTreeLeafItem::VgetItem() const noexcept
{
    // Definitions are read-only; a drop target reads the payload back as a const definition.
    if (carriedDefinition != nullptr)
        return const_cast<VObjectDefinition*>(carriedDefinition);
    return carriedObject;
}

void VTreeLeafItem::VaddListener(VTreeItemListener* listener)
{
    if (listener != nullptr)
        listeners.add(listener);
}

void VTreeLeafItem::paintItem(juce::Graphics& g, int width, int height)
{
    if (isSelected())
        g.fillAll(juce::Colour(selectedLeafFill));
    VLookAndFeel::VdrawCaption(g, text, { 4, 0, width - 4, height }, juce::Justification::centredLeft,
                               juce::Font(static_cast<float>(height) * 0.7f * VLookAndFeel::VgetFontScale()),
                               juce::Colour(enabled ? enabledColour : disabledColour),
                               juce::Colours::transparentBlack);
}

void VTreeLeafItem::itemSelectionChanged(bool isNowSelected)
{
    if (! isNowSelected)
        return;
    const auto rowNumber = static_cast<int32_t>(getRowNumberInTree());
    listeners.call([this, rowNumber](VTreeItemListener& listener) { listener.VtreeLeafItemSelected(rowNumber, *this); });
}

juce::String VTreeLeafItem::getTooltip()
{
    // The tooltip table gives "*** Unknown Message ***" for an id it does not hold.
    return vgetTooltip(tooltipId);
}

juce::var VTreeLeafItem::getDragSourceDescription()
{
    VDragAndDropData::Ptr data(new VDragAndDropData(enabled ? dragKind : VDragAndDropData::inertKind));
    data->VsetPayload(VgetItem());
    return juce::var(data.get());
}
