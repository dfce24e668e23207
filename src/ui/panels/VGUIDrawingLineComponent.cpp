#include "ui/panels/VGUIDrawingLineComponent.h"

#include "panels/VDrawingLineComponent.h"
#include "ui/panels/VDrawingGeometry.h"

VGUIDrawingLineComponent::VGUIDrawingLineComponent(VComponent* modelToShow) : VGUIDrawingComponent(modelToShow)
{
    vreadShape();
}

VGUIDrawingLineComponent::~VGUIDrawingLineComponent() = default;

void VGUIDrawingLineComponent::vreadShape()
{
    if (const auto* line = dynamic_cast<const VDrawingLineComponent*>(VgetDataModel()))
    {
        lineType = line->VgetLineType();
        lineThickness = line->VgetLineThickness();
    }
}

void VGUIDrawingLineComponent::VobtainDataFromModel()
{
    VGUIDrawingComponent::VobtainDataFromModel();
    vreadShape();
}

bool VGUIDrawingLineComponent::hitTest(int pointX, int pointY)
{
    return VisSelected() || VDrawingGeometry::VlineHit(pointX, pointY, getWidth(), getHeight(), lineType, lineThickness);
}

void VGUIDrawingLineComponent::paint(juce::Graphics& g)
{
    const auto strokes = VDrawingGeometry::VgetLineStrokes(lineType, getWidth(), getHeight());
    const auto thickness = static_cast<float>(lineThickness);
    const auto headWidth = static_cast<float>(VDrawingGeometry::VarrowHeadWidth(lineThickness));
    const auto headLength = static_cast<float>(VDrawingGeometry::VarrowHeadLength(lineThickness));
    g.setColour(VgetBorderColour());
    for (int32_t index = 0; index < strokes.count; ++index)
    {
        const auto& stroke = strokes.strokes[static_cast<size_t>(index)];
        const juce::Line<float> line(stroke.start, stroke.end);
        if (stroke.arrow)
            g.drawArrow(line, thickness, headWidth, headLength);
        else
            g.drawLine(line, thickness);
    }
}
