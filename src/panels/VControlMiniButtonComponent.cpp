#include "panels/VControlMiniButtonComponent.h"

#include "core/util/VTextHelpers.h"
#include "core/util/VXmlAttributes.h"
#include "model/VPropertySet.h"

VControlMiniButtonComponent::VControlMiniButtonComponent() = default;

VControlMiniButtonComponent::~VControlMiniButtonComponent() = default;

bool VControlMiniButtonComponent::VloadXMLAttribute(const juce::XmlElement* element)
{
    if (! VControlMiniControlComponent::VloadXMLAttribute(element))
        return false;
    VsetReverse(static_cast<uint8_t>(vreadIntAttribute(*element, "REVERSE", 0) & 0xFF));
    return true;
}

bool VControlMiniButtonComponent::VwriteXMLAttribute(juce::OutputStream& stream, int32_t a, int32_t b) const
{
    if (! VControlMiniControlComponent::VwriteXMLAttribute(stream, a, b))
        return false;
    return VgetReverse() == 0 || vwriteAttribute(stream, "REVERSE", static_cast<int32_t>(VgetReverse()));
}

bool VControlMiniButtonComponent::VfillPropertySet(VPropertySet* set, bool editingAllowed, bool displayEditable) const
{
    if (! VControlMiniControlComponent::VfillPropertySet(set, editingAllowed, displayEditable))
        return false;
    if (set == nullptr)
        return true;
    const bool readOnly = VisStandardRowReadOnly(editingAllowed, displayEditable);
    set->VaddValue(vpropertyInvert, readOnly, VisInverted());
    set->VaddValue(vpropertyControlValue, readOnly, VgetValueText(VgetValue()));
    for (const int32_t rangeRow : { vpropertyUIMax, vpropertyUIMin, vpropertyUIStep })
        set->VresetEntry(rangeRow);
    return true;
}

bool VControlMiniButtonComponent::VsetPropertyValue(int32_t propertyID, const juce::var& value)
{
    if (VControlMiniControlComponent::VsetPropertyValue(propertyID, value))
        return true;
    if (propertyID == vpropertyInvert)
    {
        VsetReverse(static_cast<bool>(value) ? 1 : 0);
        VsetModified(true);
        return true;
    }
    if (propertyID != vpropertyControlValue)
        return false;
    const auto text = value.toString();
    if (! visDecimalText(text))
        return false;
    // A number beyond the parameter's range is refused: the typed-number conversion would answer it with the
    // control's current position, which is not what the user typed.
    const double number = text.getDoubleValue();
    const int32_t typed = VdisplayToControlValue(number);
    if (VconvertDisplayToValue(number) != typed || typed == VgetValue())
        return false;
    VsetValueAttribute(typed);
    VsetModified(true);
    return true;
}
