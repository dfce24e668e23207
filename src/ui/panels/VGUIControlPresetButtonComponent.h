#pragma once

#include "ui/panels/VGUIControlComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

class VControlPresetButtonComponent;

/** The view of a preset button: the preset's number and name, framed in red while that preset is the current one;
    a release writes the preset's number to the bound parameter, which recalls it.

    Made by the factory (view id 501308) with its preset button, owned by the display; it observes the button.
    Message thread only. */
class VGUIControlPresetButtonComponent : public VGUIControlComponent
{
public:
    explicit VGUIControlPresetButtonComponent(VComponent* modelToShow);
    ~VGUIControlPresetButtonComponent() override;

    void VobjectInitialize() override;
    void vcontrolMouseDown(const juce::MouseEvent& event) override;
    void vcontrolMouseUp(const juce::MouseEvent& event) override;

    void paint(juce::Graphics& g) override;

    bool VisPressed() const noexcept { return pressed; }

private:
    VControlPresetButtonComponent* vpresetButton() const noexcept;

    bool pressed = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VGUIControlPresetButtonComponent)
};
