#pragma once

#include "ui/panels/VGUIControlComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

class VControlLedComponent;

/** The view of an LED control: one lamp, lit while the control's value reaches its threshold (below it when
    inverted), with the threshold's text and unit beside it. A change of the lamp repaints only the lamp.

    Made by the factory (view id 501306) with its LED, owned by the display; it observes the LED. Message thread
    only. */
class VGUIControlLedComponent : public VGUIControlComponent
{
public:
    explicit VGUIControlLedComponent(VComponent* modelToShow);
    ~VGUIControlLedComponent() override;

    void VobjectInitialize() override;
    /** The model's rows, then "Detail Config" for 3rd-party and (expert) generic LEDs. */
    bool VfillPropertySet(VPropertySet* set, bool editingAllowed, bool displayEditable) const override;
    /** Reads the device, never writes it. */
    bool VgetThirdPartyAccess(bool& readAllowed, bool& writeAllowed) const override;
    /** The control base's reading, then the colours and the lamp from the LED. */
    void VobtainDataFromModel() override;

    void paint(juce::Graphics& g) override;

    /** The lamp recomputed; a change repaints the lamp alone. */
    void VcontrolValueChanged(VControlBaseComponent* control) override;

    bool VisLit() const noexcept { return lit; }
    juce::Colour VgetOnColour() const noexcept { return onColour; }
    juce::Colour VgetOffColour() const noexcept { return offColour; }
    /** Where the lamp is drawn in a view of this height. */
    static juce::Rectangle<int32_t> vlampBounds(int32_t height) noexcept { return { 5, 5, 15, height - 10 }; }

private:
    VControlLedComponent* vled() const noexcept;
    void vreadColours();
    bool vcomputeLit() const;

    juce::Colour onColour { 0xFFFF0000 };
    juce::Colour offColour { onColour.withAlpha(0.3f) };
    bool lit = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VGUIControlLedComponent)
};
