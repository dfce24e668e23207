#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <optional>

/** A label that draws its text turned by quarter turns: orientation 0 leaves the text upright, 1, 2 and 3 turn
    the whole label (through its component transform) so that the text reads upwards, upside down or
    downwards. The justification code puts the text at the left (1), in the middle (0) or at the right (any
    other value). The channel headers of the routing grid use it. Message thread only. */
class VRotatableLabel : public juce::Component
{
public:
    /** Black text on white. */
    VRotatableLabel();
    VRotatableLabel(juce::Colour backgroundColour, juce::Colour textColour);
    ~VRotatableLabel() override;

    /** Orientation 0 to 3 and the justification code; the transform follows at once. */
    void VsetOrientation(int32_t newOrientation, int32_t newJustification);
    void VsetColours(juce::Colour newBackground, juce::Colour newText);
    /** The row pitch and font height of the list variant. */
    void VsetItemSize(int32_t newItemSize);
    void VsetText(const juce::String& newText);
    void VsetFontHeight(float newFontHeight);

    int32_t VgetOrientation() const noexcept { return orientation; }
    int32_t VgetJustificationCode() const noexcept { return justificationCode; }
    const juce::String& VgetText() const noexcept { return text; }

    /** The JUCE justification of a code: 1 left, 0 centred across, any other right. */
    static juce::Justification VjustificationOf(int32_t code) noexcept;
    /** The transform that turns a label of this size by the orientation; none for an orientation outside 1
        to 3, which leaves the transform as it is. */
    static std::optional<juce::AffineTransform> VtransformFor(int32_t orientation, float width, float height) noexcept;

    void paint(juce::Graphics& g) override;
    void resized() override;

protected:
    int32_t orientation = 0;
    int32_t justificationCode = 0;
    juce::Colour textColour { 0xFF000000 };
    juce::Colour backgroundColour { 0xFFFFFFFF };
    int32_t itemSize = 20;
    juce::String text;
    float fontHeight = 20.0f;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VRotatableLabel)
};
