#pragma once

#include "panels/VControlBaseComponent.h"

/** A single indicator lamp of a panel page (definitions 112006 Led, 115003 3rdPartyLED, 116003 GenericLED): a
    control that shows its bound value instead of setting it. Its view lights the lamp when the current value
    reaches THRESHOLD (below it with REVERSE), in the colour named by LED_COLOR.

    Created by the factory, owned by its page; message thread only. */
class VControlLedComponent : public VControlBaseComponent
{
public:
    /** The rows of the property sheet the LED adds. */
    enum : int32_t
    {
        vrowThreshold = 28,
        vrowLedColour = 29,
        vrowInvert = 31
    };

    VControlLedComponent();
    ~VControlLedComponent() override;

    /** Threshold 0, no colour, not inverted; the control base's initialisation; not enabled; 70 x 30. */
    void VobjectInitialize() override;

    /** The control base's copy, then threshold, colour and inversion for an LED target. */
    void VobjectClone(VBaseObject* target, bool deep) const override;

    /** The control base's attributes, then THRESHOLD (0 when absent), LED_COLOR and REVERSE ("TRUE" only). */
    bool VloadXMLAttribute(const juce::XmlElement* element) override;

    /** The control base's attributes, then THRESHOLD unless 0, LED_COLOR when not empty, REVERSE when set. */
    bool VwriteXMLAttribute(juce::OutputStream& stream, int32_t a, int32_t b) const override;

    /** The control base's rows, then threshold, colour and inversion. */
    bool VfillPropertySet(VPropertySet* set, bool editingAllowed, bool displayEditable) const override;

    /** Rows 28, 29 and 31 store the value and mark the LED modified, changed or not. */
    bool VsetPropertyValue(int32_t propertyID, const juce::var& value) override;

    int32_t VgetThreshold() const noexcept { return threshold; }
    const juce::String& VgetLedColour() const noexcept { return ledColour; }
    bool VisReverse() const noexcept { return reverse; }

private:
    int32_t threshold = 0;  // THRESHOLD
    juce::String ledColour; // LED_COLOR
    bool reverse = false;   // REVERSE

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VControlLedComponent)
};
