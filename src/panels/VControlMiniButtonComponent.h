#pragma once

#include "panels/VControlMiniControlComponent.h"

/** A key of a mini (wall) panel (definition 113000, MiniButton): a mini control that may be inverted
    (REVERSE).

    Created by the factory, owned by its mini panel page; message thread only. */
class VControlMiniButtonComponent : public VControlMiniControlComponent
{
public:
    VControlMiniButtonComponent();
    ~VControlMiniButtonComponent() override;

    /** The mini attributes, then REVERSE as a number kept to its low 8 bits (0 when absent; "TRUE" reads 0). */
    bool VloadXMLAttribute(const juce::XmlElement* element) override;

    /** The mini attributes, then REVERSE when not 0. */
    bool VwriteXMLAttribute(juce::OutputStream& stream, int32_t a, int32_t b) const override;

    /** The mini rows, "Invert" and "Control Value"; the range rows the control base filled are withdrawn, since
        a key writes one value. */
    bool VfillPropertySet(VPropertySet* set, bool editingAllowed, bool displayEditable) const override;

    /** The mini rows first; "Control Value" takes a decimal number within the parameter's range as a typed
        value (false when refused or unchanged); "Invert" sets reverse to 1 or 0. */
    bool VsetPropertyValue(int32_t propertyID, const juce::var& value) override;

    /** The rows the key adds. */
    static constexpr int32_t vpropertyControlValue = ::vpropertyControlValue;
    static constexpr int32_t vpropertyInvert = ::vpropertyInvert;
    /** The range rows of the control base ("UI Max Value", "UI Min Value", "UI Step Size"). */
    static constexpr int32_t vpropertyUIMax = vpropertyUIMaxValue;
    static constexpr int32_t vpropertyUIMin = vpropertyUIMinValue;
    static constexpr int32_t vpropertyUIStep = vpropertyUIStepSize;

    /** Whether the key is inverted: reverse exactly 1. */
    bool VisInverted() const noexcept { return VgetReverse() == 1; }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VControlMiniButtonComponent)
};
