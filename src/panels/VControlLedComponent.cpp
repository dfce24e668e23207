#include "panels/VControlLedComponent.h"

#include "core/util/VXmlAttributes.h"
#include "model/VPropertySet.h"

VControlLedComponent::VControlLedComponent() = default;

VControlLedComponent::~VControlLedComponent() = default;

void VControlLedComponent::VobjectInitialize()
{
    threshold = 0;
    ledColour.clear();
    reverse = false;
    VControlBaseComponent::VobjectInitialize();
    VsetEnabledFlag(false);
    VsetSize(70, 30);
}

void VControlLedComponent::VobjectClone(VBaseObject* target, bool deep) const
{
    VControlBaseComponent::VobjectClone(target, deep);
    if (auto* led = dynamic_cast<VControlLedComponent*>(target))
    {
        led->threshold = threshold;
        led->ledColour = ledColour;
        led->reverse = reverse;
    }
}

bool VControlLedComponent::VloadXMLAttribute(const juce::XmlElement* element)
{
    if (! VControlBaseComponent::VloadXMLAttribute(element))
        return false;
    threshold = vreadIntAttribute(*element, "THRESHOLD", 0);
    ledColour = vreadTextAttribute(*element, "LED_COLOR");
    reverse = vreadFlagAttribute(*element, "REVERSE");
    return true;
}

bool VControlLedComponent::VwriteXMLAttribute(juce::OutputStream& stream, int32_t a, int32_t b) const
{
    // The colour is escaped like every other text: a name typed with a quote must not break the element.
    return VControlBaseComponent::VwriteXMLAttribute(stream, a, b)
           && (threshold == 0 || vwriteAttribute(stream, "THRESHOLD", threshold))
           && (ledColour.isEmpty() || vwriteAttribute(stream, "LED_COLOR", ledColour))
           && (! reverse || vwriteFlagAttribute(stream, "REVERSE", true));
}

bool VControlLedComponent::VfillPropertySet(VPropertySet* set, bool editingAllowed, bool displayEditable) const
{
    if (! VControlBaseComponent::VfillPropertySet(set, editingAllowed, displayEditable))
        return false;
    if (set == nullptr)
        return true;
    const bool readOnly = VisStandardRowReadOnly(editingAllowed, displayEditable);
    set->VaddValue(vrowThreshold, readOnly, threshold);
    set->VaddValue(vrowLedColour, readOnly, ledColour);
    set->VaddValue(vrowInvert, readOnly, reverse);
    return true;
}

bool VControlLedComponent::VsetPropertyValue(int32_t propertyID, const juce::var& value)
{
    if (VControlBaseComponent::VsetPropertyValue(propertyID, value))
        return true;
    switch (propertyID)
    {
        case vrowThreshold:
            threshold = static_cast<int>(value);
            break;
        case vrowLedColour:
            ledColour = value.toString();
            break;
        case vrowInvert:
            reverse = static_cast<bool>(value);
            break;
        default:
            return false;
    }
    VsetModified(true);
    return true;
}
