#include "ui/panels/VGUIDrawingEllipseComponent.h"

#include "ui/panels/VDrawingGeometry.h"

#include <algorithm>

VGUIDrawingEllipseComponent::VGUIDrawingEllipseComponent(VComponent* modelToShow) : VGUIDrawingOutlineComponent<VDrawingEllipseComponent>(modelToShow)
{
}

VGUIDrawingEllipseComponent::~VGUIDrawingEllipseComponent() = default;

bool VGUIDrawingEllipseComponent::hitTest(int pointX, int pointY)
{
    return VisSelected() || VDrawingGeometry::VellipseHit(pointX, pointY, getWidth(), getHeight(), lineThickness, fillArea);
}

void VGUIDrawingEllipseComponent::paint(juce::Graphics& g)
{
    const auto viewWidth = static_cast<float>(getWidth());
    const auto viewHeight = static_cast<float>(getHeight());
    if (fillArea)
    {
        g.setColour(VgetComponentColour());
        g.fillEllipse(0.0f, 0.0f, viewWidth, viewHeight);
    }
    // The outline runs on the centre of its stroke, half a thickness inside the view's edge.
    const auto inset = static_cast<float>(std::max(lineThickness / 2, 1));
    const auto thickness = static_cast<float>(lineThickness);
    g.setColour(VgetBorderColour());
    g.drawEllipse(inset, inset, viewWidth - thickness, viewHeight - thickness, thickness);
}
