#pragma once

#include "ui/panels/VGUIDrawingComponent.h"

#include <cstdint>

/** What the views of the closed shapes (rectangle and ellipse) share: the outline's thickness and whether the
    shape is filled, copied from a model of the shape's class when the view is made and at every refresh. A model
    of another class leaves them at a thickness of 1, unfilled. Owned by the display that holds the view; message
    thread only. */
template <typename ShapeModel>
class VGUIDrawingOutlineComponent : public VGUIDrawingComponent
{
public:
    /** The movable view's reading, then the thickness and the fill. */
    void VobtainDataFromModel() override
    {
        VGUIDrawingComponent::VobtainDataFromModel();
        vreadOutline();
    }

    int32_t VgetLineThickness() const noexcept { return lineThickness; }
    bool VisFillArea() const noexcept { return fillArea; }

protected:
    explicit VGUIDrawingOutlineComponent(VComponent* modelToShow) : VGUIDrawingComponent(modelToShow)
    {
        vreadOutline();
    }

    int32_t lineThickness = 1;
    bool fillArea = false;

private:
    void vreadOutline()
    {
        if (const auto* shape = dynamic_cast<const ShapeModel*>(VgetDataModel()))
        {
            lineThickness = shape->VgetLineThickness();
            fillArea = shape->VisFillArea();
        }
    }
};
