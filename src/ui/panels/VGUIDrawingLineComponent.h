#pragma once

#include "ui/panels/VGUIDrawingComponent.h"

#include <cstdint>

/** The view of a line drawing (view id 501314): a horizontal, vertical or diagonal line across the view, in the
    border colour, with arrow heads at one, the other or both ends by its type (1 to 16; any other type draws
    nothing). It takes the mouse only near the line, unless it is selected. Owned by the display that holds it;
    message thread only. */
class VGUIDrawingLineComponent : public VGUIDrawingComponent
{
public:
    explicit VGUIDrawingLineComponent(VComponent* modelToShow);
    ~VGUIDrawingLineComponent() override;

    /** The movable view's reading, then the type and the thickness. */
    void VobtainDataFromModel() override;

    // juce::Component
    bool hitTest(int x, int y) override;
    void paint(juce::Graphics& g) override;

    int32_t VgetLineType() const noexcept { return lineType; }
    int32_t VgetLineThickness() const noexcept { return lineThickness; }

private:
    void vreadShape();

    int32_t lineType = 1;
    int32_t lineThickness = 1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VGUIDrawingLineComponent)
};
