#include "ui/kit/VGUIThumb.h"

#include "ui/kit/VGUIComponent.h"
#include "ui/kit/VViewGeometry.h"

namespace
{
juce::Parallelogram<float> vrectangleAt(int32_t x, int32_t y, int32_t width, int32_t height)
{
    return juce::Rectangle<int32_t>(x, y, width, height).toFloat();
}
} // namespace

VGUIThumb::VGUIThumb(int32_t type, juce::Colour fillColour, int32_t thumbWidth, int32_t thumbHeight,
                     VGUIComponent* actionOwner)
    : thumbType(type), owner(actionOwner), colour(fillColour), width(thumbWidth), height(thumbHeight)
{
    setRectangle(vrectangleAt(0, 0, width, height));
    setFill(colour);
    setStrokeThickness(0.0f);
    setMouseCursor(vthumbCursor(thumbType));
    // Drawables let the mouse through to what lies beneath; a handle is there to be pressed.
    setInterceptsMouseClicks(true, false);
}

VGUIThumb::~VGUIThumb() = default;

void VGUIThumb::VsetPosition(int32_t x, int32_t y)
{
    setRectangle(vrectangleAt(x, y, width, height));
}

void VGUIThumb::mouseDown(const juce::MouseEvent& event)
{
    if (owner != nullptr && event.mods.isLeftButtonDown())
        owner->VperformThumbAction(thumbType, 0, 0.0, 0.0, user);
}

void VGUIThumb::mouseUp(const juce::MouseEvent& event)
{
    if (owner != nullptr && event.mods.isLeftButtonDown())
        owner->VperformThumbAction(thumbType, 1, 0.0, 0.0, user);
}

void VGUIThumb::mouseDrag(const juce::MouseEvent& event)
{
    if (owner == nullptr || ! event.mods.isLeftButtonDown())
        return;
    const auto offset = vdragOffset(event.position, event.mouseDownPosition);
    owner->VperformThumbAction(thumbType, 2, static_cast<double>(offset.x), static_cast<double>(offset.y), user);
}
