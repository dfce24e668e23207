#pragma once

#include "ui/panels/VGUIControlComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The view of a preset update button: its face only.

    Made by the factory (view id 501310), owned by the display. Message thread only. */
class VGUIControlPresetUpdateComponent : public VGUIControlComponent
{
public:
    explicit VGUIControlPresetUpdateComponent(VComponent* modelToShow);
    ~VGUIControlPresetUpdateComponent() override;

    void paint(juce::Graphics& g) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VGUIControlPresetUpdateComponent)
};
