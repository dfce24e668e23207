#include "ui/schematic/VBlockPinLayout.h"

#include "core/log/VDebugLog.h"
#include "ui/schematic/VSchematicGrid.h"

#include <algorithm>

int32_t VBlockPinLayout::VgetPitch() const noexcept
{
    return orientation != 0 ? orientedPitch : plainPitch;
}

juce::Point<int32_t> VBlockPinLayout::VgetOrientedPinSize(int32_t pinOrientation, juce::Point<int32_t> ownSize) noexcept
{
    if (pinOrientation == 1)
        return { 12, 20 };
    if (pinOrientation == 2)
        return { 20, 12 };
    return ownSize;
}

int32_t VBlockPinLayout::VlimitPinCount(int32_t count)
{
    if (count <= maxPinsPerSide)
        return std::max(count, 0);
    VDEBUG_LOG(debug, "VBlockPinLayout::VlimitPinCount: More points than one side of a block shows, the first "
                          + juce::String(maxPinsPerSide) + " get pins. Count:" + juce::String(count));
    return maxPinsPerSide;
}

juce::Point<int32_t> VBlockPinLayout::VgetMinimumSize(int32_t inputCount, int32_t outputCount, int32_t sizeHintWidth,
                                                      int32_t sizeHintHeight, int32_t extraHeight) const
{
    const int32_t pitch = VgetPitch();
    int32_t width = sizeHintWidth;
    int32_t height = sizeHintHeight;
    const auto needOf = [&](int32_t placement, int32_t count) {
        count = VlimitPinCount(count);
        if (placement == left || placement == right)
            height = std::max(height, vgridRoundUp(pitch * (count + 1) + verticalOffset));
        else if (placement == top || placement == bottom)
            width = std::max(width, vgridRoundUp(pitch * (count + 1) + horizontalOffset));
    };
    needOf(inputPlacement, inputCount);
    needOf(outputPlacement, outputCount);
    return { width, extraHeight + height };
}

void VBlockPinLayout::VlayoutPins(juce::Point<int32_t> blockSize, juce::Point<int32_t> minimumSize,
                                  std::vector<PinSlot>& inputs, std::vector<PinSlot>& outputs) const
{
    const bool placesInputs = inputPlacement != noPins && ! inputs.empty();
    const bool placesOutputs = outputPlacement != noPins && ! outputs.empty();
    if (! placesInputs && ! placesOutputs)
        return;

    // Stretched pins take the size the block has now; the edges are laid out on the block raised to its minimum.
    const int32_t stretchedWidth = blockSize.x - 10;
    const int32_t stretchedHeight = blockSize.y - 10;
    const int32_t width = std::max(blockSize.x, minimumSize.x);
    const int32_t height = std::max(blockSize.y, minimumSize.y);

    juce::Point<int32_t> pinSize { plainPinWidth, plainPinHeight };
    const auto firstPresent = [](const std::vector<PinSlot>& slots) -> const PinSlot* {
        const auto found = std::find_if(slots.begin(), slots.end(), [](const PinSlot& slot) { return slot.present; });
        return found != slots.end() ? &*found : nullptr;
    };
    if (const auto* first = firstPresent(inputs))
        pinSize = { first->bounds.getWidth(), first->bounds.getHeight() };
    else if (const auto* firstOutput = firstPresent(outputs))
        pinSize = { firstOutput->bounds.getWidth(), firstOutput->bounds.getHeight() };

    const int32_t pitch = VgetPitch();
    const auto placeSide = [&](int32_t placement, bool isInput, std::vector<PinSlot>& slots) {
        juce::Point<int32_t> position;
        juce::Point<int32_t> step;
        switch (placement)
        {
            case top:
                position = { horizontalOffset, verticalOffset };
                step = { pitch, 0 };
                break;
            case bottom:
                position = { horizontalOffset, height - verticalOffset - pinSize.y };
                step = { pitch, 0 };
                break;
            case left:
                position = { horizontalOffset, verticalOffset };
                step = { 0, pitch };
                break;
            case right:
                position = { width - horizontalOffset - pinSize.x, verticalOffset };
                step = { 0, pitch };
                break;
            case stretched:
                position = isInput ? juce::Point<int32_t> { 0, verticalOffset }
                                   : juce::Point<int32_t> { horizontalOffset, 0 };
                step = isInput ? juce::Point<int32_t> { 0, pitch } : juce::Point<int32_t> { pitch, 0 };
                break;
            default:
                return; // no pins on this side, or a placement no block uses
        }
        const auto shown = std::min(slots.size(), static_cast<size_t>(maxPinsPerSide));
        for (const bool last : { false, true })
            for (size_t index = 0; index < shown; ++index)
            {
                auto& slot = slots[index];
                if (! slot.present || slot.laidOutLast != last)
                    continue;
                slot.bounds.setPosition(position.x, position.y);
                if (placement == stretched)
                    slot.bounds.setSize(isInput ? stretchedWidth : 12, isInput ? 12 : stretchedHeight);
                position += step;
            }
    };
    if (placesInputs)
        placeSide(inputPlacement, true, inputs);
    if (placesOutputs)
        placeSide(outputPlacement, false, outputs);
}

int32_t VBlockPinLayout::vgetIndexAtPosition(int32_t position, int32_t offset, int32_t count,
                                             int32_t arraySize) noexcept
{
    if (position < offset || position > offset + orientedPitch * count)
        return -1;
    const int32_t index = (position - offset) / orientedPitch;
    return index < arraySize ? index : -1;
}

int32_t VBlockPinLayout::VgetInputIndexAtPosition(int32_t y, int32_t inputCount, int32_t arraySize) const noexcept
{
    return vgetIndexAtPosition(y, verticalOffset, inputCount, arraySize);
}

int32_t VBlockPinLayout::VgetOutputIndexAtPosition(int32_t x, int32_t outputCount, int32_t arraySize) const noexcept
{
    return vgetIndexAtPosition(x, horizontalOffset, outputCount, arraySize);
}

juce::Point<int32_t> VBlockPinLayout::VgetInputAttachPoint(juce::Point<int32_t> blockPosition,
                                                           juce::Rectangle<int32_t> pin) noexcept
{
    return blockPosition + juce::Point<int32_t> { pin.getX(), pin.getY() + 10 };
}

juce::Point<int32_t> VBlockPinLayout::VgetOutputAttachPoint(juce::Point<int32_t> blockPosition,
                                                            juce::Rectangle<int32_t> pin) noexcept
{
    return blockPosition + juce::Point<int32_t> { pin.getRight() + 8, pin.getY() + 10 };
}
