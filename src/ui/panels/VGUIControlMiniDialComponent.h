#pragma once

#include "ui/panels/VGUIControlMiniControlComponent.h"

/** The tile of a wall panel's knob (view id 501313): it takes controls of parameters a knob may drive. */
class VGUIControlMiniDialComponent : public VGUIControlMiniControlComponent
{
public:
    explicit VGUIControlMiniDialComponent(VComponent* modelToShow);
    ~VGUIControlMiniDialComponent() override;

    bool VisInterestedInControlDrop(const VDragAndDropData* data) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VGUIControlMiniDialComponent)
};
