#pragma once

#include "ui/kit/VGUISizableComponent.h"
#include "ui/kit/VLaidOutText.h"

#include <cstdint>

/** A movable view that paints its model's NAME as a caption band, with an optional icon above or below it:
    the base of blocks, device blocks and network cards. The caption runs across the top (mode 1, the
    default), down the left (2) or the right side (3), or is not painted (0).

    Owned by the display that holds it; message thread only. */
class VGUINamedComponent : public VGUISizableComponent
{
public:
    static constexpr int32_t captionBandSize = 15;

    explicit VGUINamedComponent(VComponent* modelToShow);
    ~VGUINamedComponent() override;

    /** The model's NAME, or the empty text when the model is gone or has no name. */
    juce::String VgetComponentName() const;

    int32_t VgetCaptionMode() const noexcept { return captionMode; }
    void VsetCaptionMode(int32_t mode) noexcept { captionMode = mode; }

    /** The box of the movable view, then a small icon (under 16 px high) above the caption or a large one
        below it, and the caption in the model's font size; nothing of these for a model without a name. */
    void paint(juce::Graphics& g) override;

private:
    void vpaintIcon(juce::Graphics& g, int32_t top);

    int32_t captionMode = 1;
    VLaidOutText caption;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VGUINamedComponent)
};
