#include "ui/kit/VGUIRectangle.h"

VGUIRectangle::VGUIRectangle()
{
    setFill(juce::Colours::transparentBlack);
    setStrokeFill(juce::Colours::red);
    setStrokeThickness(2.0f);
}

VGUIRectangle::~VGUIRectangle() = default;

void VGUIRectangle::VsetStroke(juce::Colour colour, float thickness)
{
    setStrokeFill(colour);
    if (! juce::approximatelyEqual(getStrokeType().getStrokeThickness(), thickness))
        setStrokeThickness(thickness);
}

void VGUIRectangle::VsetRectangle(int32_t newX, int32_t newY, int32_t newWidth, int32_t newHeight)
{
    x = newX;
    y = newY;
    width = newWidth;
    height = newHeight;
    // The drawable rebuilds its path only when the shape differs.
    setRectangle(juce::Rectangle<int32_t>(x, y, width, height).toFloat());
}

void VGUIRectangle::VrememberStartRectangle() noexcept
{
    startX = x;
    startY = y;
    startWidth = width;
    startHeight = height;
}

void VGUIRectangle::VclearStartRectangle() noexcept
{
    startX = startY = startWidth = startHeight = 0;
}

void VGUIRectangle::VmoveBy(int32_t dx, int32_t dy, int32_t dw, int32_t dh)
{
    VsetRectangle(startX + dx, startY + dy, startWidth + dw, startHeight + dh);
}
