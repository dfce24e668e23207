#pragma once

#include "panels/VControlBaseComponent.h"

/** A level meter of a panel page, drawn by its view as a bar of LED segments (definitions 112003 VerticalMeter,
    112004 HorizontalMeter, 112007 VerticalPeakMeter, 112008 HorizontalPeakMeter, 115002 3rdPartyMeter,
    116002 GenericMeter): a control that shows its bound value. The definition does not choose the type: every
    new meter is a vertical one until METER_TYPE says otherwise.

    Created by the factory, owned by its page; message thread only. */
class VControlMeterComponent : public VControlBaseComponent
{
public:
    /** The meter types; 0 means not set (a file whose DEF_NAME names no type). */
    enum : int32_t
    {
        vmeterTypeUnset = 0,
        vmeterVertical = 1,
        vmeterHorizontal = 2,
        vmeterVerticalPeak = 3,
        vmeterHorizontalPeak = 4
    };

    /** The rows of the property sheet the meter adds. */
    enum : int32_t
    {
        vrowLedCount = 63,
        vrowLedColour = 64,
        vrowMeterType = 73,
        vrowMaxLabel = 76,
        vrowMinLabel = 77
    };

    static constexpr int32_t defaultLedCount = 16;
    /** The most segments a meter read from a file keeps. */
    static constexpr int32_t maximumLedCount = 32;

    VControlMeterComponent();
    ~VControlMeterComponent() override;

    /** 16 LEDs, vertical, no colour or labels; the control base's initialisation; not enabled; 50 x 100. */
    void VobjectInitialize() override;

    /** The control base's copy, then type, colour, LED count and labels for a meter target (DEF_NAME stays). */
    void VobjectClone(VBaseObject* target, bool deep) const override;

    /** The control base's attributes, then NUM_LED (16 when absent, at most 32), LED_COLOR, METER_TYPE (0 when
        absent), MAX_LABEL, MIN_LABEL and DEF_NAME; an older file without METER_TYPE takes the type its DEF_NAME
        names. */
    bool VloadXMLAttribute(const juce::XmlElement* element) override;

    /** The control base's attributes, then NUM_LED unless 16, METER_TYPE unless 0, LED_COLOR and the labels when
        not empty, and DEF_NAME in the panel devices' form (flag b) when not empty. */
    bool VwriteXMLAttribute(juce::OutputStream& stream, int32_t a, int32_t b) const override;

    /** The control base's rows, then type, LED count, colour and the two labels. */
    bool VfillPropertySet(VPropertySet* set, bool editingAllowed, bool displayEditable) const override;

    /** Rows 63 and 64 store and mark modified whatever the value; rows 73, 76 and 77 only a changed value. */
    bool VsetPropertyValue(int32_t propertyID, const juce::var& value) override;

    int32_t VgetMeterType() const noexcept { return meterType; }
    int32_t VgetNumLed() const noexcept { return ledCount; }
    const juce::String& VgetLedColour() const noexcept { return ledColour; }
    const juce::String& VgetMaxLabel() const noexcept { return maxLabel; }
    const juce::String& VgetMinLabel() const noexcept { return minLabel; }
    const juce::String& VgetDefinitionName() const noexcept { return definitionName; }

private:
    int32_t meterType = vmeterVertical;  // METER_TYPE
    int32_t ledCount = defaultLedCount;  // NUM_LED
    juce::String ledColour;              // LED_COLOR
    juce::String maxLabel;               // MAX_LABEL
    juce::String minLabel;               // MIN_LABEL
    juce::String definitionName;         // DEF_NAME, kept from older files

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VControlMeterComponent)
};
