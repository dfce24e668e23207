#include "ui/panels/VGUIDrawingRectangleComponent.h"

#include "ui/panels/VDrawingGeometry.h"

VGUIDrawingRectangleComponent::VGUIDrawingRectangleComponent(VComponent* modelToShow)
    : VGUIDrawingOutlineComponent<VDrawingRectangleComponent>(modelToShow)
{
}

VGUIDrawingRectangleComponent::~VGUIDrawingRectangleComponent() = default;

bool VGUIDrawingRectangleComponent::hitTest(int pointX, int pointY)
{
    const auto held = VgetHeldBounds();
    return VisSelected() || VDrawingGeometry::VrectangleHit(pointX, pointY, held.getWidth(), held.getHeight(), lineThickness, fillArea);
}

void VGUIDrawingRectangleComponent::paint(juce::Graphics& g)
{
    const auto clip = g.getClipBounds();
    const auto held = VgetHeldBounds();
    if (fillArea)
    {
        g.setColour(VgetComponentColour());
        g.fillRect(clip);
    }
    if (VDrawingGeometry::VclipInsideOutline(clip, held.getWidth(), held.getHeight(), lineThickness))
        return;
    g.setColour(VgetBorderColour());
    g.drawRect(0, 0, held.getWidth(), held.getHeight(), lineThickness);
}
