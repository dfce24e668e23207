#pragma once

#include "model/VPropertyID.h"
#include "panels/VControlBaseComponent.h"

/** The model of every continuous or stepped value control of a panel page: round dials, vertical and horizontal
    sliders, text dials, up/down dials with and without a scale, option boxes and compact dials. One class serves
    them all; DIAL_TYPE chooses the look, which the dial view reads. Binding, range and value road are the
    control base's; the dial adds its look, its labels and whether the value may be typed.

    Created by the factory, owned by its page; message thread only. */
class VControlDialComponent : public VControlBaseComponent
{
public:
    /** The looks (DIAL_TYPE); 0 means not set. */
    enum VDialType : int32_t
    {
        vdialTypeNone = 0,
        vdialTypeRound = 1,
        vdialTypeVerticalSlider = 2,
        vdialTypeHorizontalSlider = 3,
        vdialTypeText = 4,
        vdialTypeUpDown = 5,
        vdialTypeUpDownScale = 6,
        vdialTypeOptionBox = 7,
        vdialTypeCompact = 8
    };

    /** The property rows the dial adds (besides vpropertyDialType, whose id is the shared one). */
    enum : int32_t
    {
        vpropertyMaxLabel = vpropertyMaxValueDisplay,
        vpropertyMinLabel = vpropertyMinValueDisplay,
        vpropertyOptionLabel = vpropertyOptionValueDisplay,
        vpropertyNoTextInput = vpropertyDisableTextInput
    };

    VControlDialComponent();
    ~VControlDialComponent() override;

    /** A vertical slider with empty labels; then the control base's initialisation, the control disabled until it
        is bound, and the size 50 x 100. */
    void VobjectInitialize() override;

    /** The control base's copy; for a dial target also the look, the labels and the text-input flag (not the
        name kept from an older file). */
    void VobjectClone(VBaseObject* target, bool deep) const override;

    /** The control base's attributes, then the dial's. A file without DIAL_TYPE (or with 0) takes the look from
        its DEF_NAME when that names one. */
    bool VloadXMLAttribute(const juce::XmlElement* element) override;

    /** The control base's attributes, then DIAL_TYPE, the labels and NO_TEXT_INPUT, each only when set; DEF_NAME
        only in the panel files of panel devices (b set). */
    bool VwriteXMLAttribute(juce::OutputStream& stream, int32_t a, int32_t b) const override;

    /** The control base's rows, then the dial type, the two value labels, "Disable Text Input" (not for an
        option box) and, for an option box of a 3rd-party or generic control, its option texts. */
    bool VfillPropertySet(VPropertySet* set, bool editingAllowed, bool displayEditable) const override;

    /** The control base's rows first; the dial's rows change the field only when the value differs. */
    bool VsetPropertyValue(int32_t propertyID, const juce::var& value) override;

    int32_t VgetDialType() const noexcept { return dialType; }
    const juce::String& VgetMaxLabel() const noexcept { return maxLabel; }
    const juce::String& VgetMinLabel() const noexcept { return minLabel; }
    const juce::String& VgetOptionLabel() const noexcept { return optionLabel; }
    bool VisNoTextInput() const noexcept { return noTextInput; }
    const juce::String& VgetDefinitionName() const noexcept { return definitionName; }

    /** The look an older file names by DEF_NAME; 0 for a name that names none. */
    static int32_t vdialTypeForDefinitionName(const juce::String& name);

private:
    int32_t dialType = vdialTypeVerticalSlider; // DIAL_TYPE
    juce::String maxLabel;                      // MAX_LABEL
    juce::String minLabel;                      // MIN_LABEL
    juce::String optionLabel;                   // OPTION_LABEL
    bool noTextInput = false;                   // NO_TEXT_INPUT
    juce::String definitionName;                // DEF_NAME, kept from older files

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VControlDialComponent)
};
