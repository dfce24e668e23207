#pragma once

#include "panels/VDrawingEllipseComponent.h"
#include "ui/panels/VGUIDrawingOutlineComponent.h"

/** The view of an ellipse drawing (view id 501315): its outline in the border colour, filled with the object
    colour when the model says so. An unfilled ellipse takes the mouse only along its outline, unless it is
    selected. Owned by the display that holds it; message thread only. */
class VGUIDrawingEllipseComponent : public VGUIDrawingOutlineComponent<VDrawingEllipseComponent>
{
public:
    explicit VGUIDrawingEllipseComponent(VComponent* modelToShow);
    ~VGUIDrawingEllipseComponent() override;

    // juce::Component
    bool hitTest(int x, int y) override;
    void paint(juce::Graphics& g) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VGUIDrawingEllipseComponent)
};
