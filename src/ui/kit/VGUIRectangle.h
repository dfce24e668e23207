#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>

/** The outline rectangle of an editing display: the rubber band of a selection, and the outlines that stand in
    for the views of a large selection while it moves (each moved by the offsets since the press from the start
    it remembered). A new one has no fill and a red outline 2 px thick.

    Owned by the display that draws it, as one of its child components. Message thread only. */
class VGUIRectangle : public juce::DrawableRectangle
{
public:
    VGUIRectangle();
    ~VGUIRectangle() override;

    /** The outline's colour, and its thickness when that differs from the current one. */
    void VsetStroke(juce::Colour colour, float thickness);

    /** Holds the rectangle and gives the drawable that shape. */
    void VsetRectangle(int32_t x, int32_t y, int32_t width, int32_t height);

    /** The start becomes the current rectangle; VclearStartRectangle makes it 0, 0, 0, 0. */
    void VrememberStartRectangle() noexcept;
    void VclearStartRectangle() noexcept;

    /** The start moved by (dx, dy) and grown by (dw, dh). */
    void VmoveBy(int32_t dx, int32_t dy, int32_t dw, int32_t dh);

    juce::Rectangle<int32_t> VgetRectangle() const noexcept { return { x, y, width, height }; }
    juce::Rectangle<int32_t> VgetStartRectangle() const noexcept { return { startX, startY, startWidth, startHeight }; }

private:
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t startX = 0;
    int32_t startY = 0;
    int32_t startWidth = 0;
    int32_t startHeight = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VGUIRectangle)
};
