#pragma once

#include "panels/VDrawingRectangleComponent.h"
#include "ui/panels/VGUIDrawingOutlineComponent.h"

/** The view of a rectangle drawing (view id 501311): its outline in the border colour, filled with the object
    colour when the model says so. An unfilled rectangle takes the mouse only along its outline, unless it is
    selected. Owned by the display that holds it; message thread only. */
class VGUIDrawingRectangleComponent : public VGUIDrawingOutlineComponent<VDrawingRectangleComponent>
{
public:
    explicit VGUIDrawingRectangleComponent(VComponent* modelToShow);
    ~VGUIDrawingRectangleComponent() override;

    // juce::Component
    bool hitTest(int x, int y) override;
    /** The fill over the clip, then the outline unless the clip lies wholly inside it. */
    void paint(juce::Graphics& g) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VGUIDrawingRectangleComponent)
};
