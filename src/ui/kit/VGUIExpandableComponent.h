#pragma once

#include "ui/kit/VGUISizableComponent.h"

/** The step between the movable views and the dragable panel views, kept so that every panel view has the
    same chain of bases; it adds nothing. Owned by the display that holds it; message thread only. */
class VGUIExpandableComponent : public VGUISizableComponent
{
public:
    explicit VGUIExpandableComponent(VComponent* modelToShow);
    ~VGUIExpandableComponent() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VGUIExpandableComponent)
};
