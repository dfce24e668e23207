#include "panels/VControlMeterComponent.h"

#include "core/util/VXmlAttributes.h"
#include "model/VPropertySet.h"

namespace
{
/** The type an older file names by its definition; the peak names first, as each contains a plain name. */
int32_t vmeterTypeFromDefinitionName(const juce::String& name)
{
    static constexpr struct
    {
        const char* name;
        int32_t type;
    } names[] = { { "VerticalPeakMeter", VControlMeterComponent::vmeterVerticalPeak },
                  { "VerticalMeter", VControlMeterComponent::vmeterVertical },
                  { "HorizontalPeakMeter", VControlMeterComponent::vmeterHorizontalPeak },
                  { "HorizontalMeter", VControlMeterComponent::vmeterHorizontal } };
    for (const auto& entry : names)
        if (name == entry.name)
            return entry.type;
    return VControlMeterComponent::vmeterTypeUnset;
}
} // namespace

VControlMeterComponent::VControlMeterComponent() = default;

VControlMeterComponent::~VControlMeterComponent() = default;

void VControlMeterComponent::VobjectInitialize()
{
    ledCount = defaultLedCount;
    meterType = vmeterVertical;
    ledColour.clear();
    maxLabel.clear();
    minLabel.clear();
    VControlBaseComponent::VobjectInitialize();
    VsetEnabledFlag(false);
    VsetSize(50, 100);
}

void VControlMeterComponent::VobjectClone(VBaseObject* target, bool deep) const
{
    VControlBaseComponent::VobjectClone(target, deep);
    if (auto* meter = dynamic_cast<VControlMeterComponent*>(target))
    {
        meter->meterType = meterType;
        meter->ledColour = ledColour;
        meter->ledCount = ledCount;
        meter->maxLabel = maxLabel;
        meter->minLabel = minLabel;
    }
}

bool VControlMeterComponent::VloadXMLAttribute(const juce::XmlElement* element)
{
    if (! VControlBaseComponent::VloadXMLAttribute(element))
        return false;
    // Counts up to 32 stand as read, 0 and negatives too: the view draws no segment for them.
    ledCount = juce::jmin(vreadIntAttribute(*element, "NUM_LED", defaultLedCount), maximumLedCount);
    ledColour = vreadTextAttribute(*element, "LED_COLOR");
    meterType = vreadIntAttribute(*element, "METER_TYPE", vmeterTypeUnset);
    maxLabel = vreadTextAttribute(*element, "MAX_LABEL");
    minLabel = vreadTextAttribute(*element, "MIN_LABEL");
    definitionName = vreadTextAttribute(*element, "DEF_NAME");
    if (meterType == vmeterTypeUnset && definitionName.isNotEmpty())
        meterType = vmeterTypeFromDefinitionName(definitionName);
    return true;
}

bool VControlMeterComponent::VwriteXMLAttribute(juce::OutputStream& stream, int32_t a, int32_t b) const
{
    // Every text is escaped, the colour and the definition name too, so that no typed or read text breaks the
    // element.
    const auto text = [&stream](const char* name, const juce::String& value) {
        return value.isEmpty() || vwriteAttribute(stream, name, value);
    };
    return VControlBaseComponent::VwriteXMLAttribute(stream, a, b)
           && (ledCount == defaultLedCount || vwriteAttribute(stream, "NUM_LED", ledCount))
           && (meterType == vmeterTypeUnset || vwriteAttribute(stream, "METER_TYPE", meterType))
           && text("LED_COLOR", ledColour) && text("MAX_LABEL", maxLabel) && text("MIN_LABEL", minLabel)
           && (b == 0 || text("DEF_NAME", definitionName));
}

bool VControlMeterComponent::VfillPropertySet(VPropertySet* set, bool editingAllowed, bool displayEditable) const
{
    if (! VControlBaseComponent::VfillPropertySet(set, editingAllowed, displayEditable))
        return false;
    if (set == nullptr)
        return true;
    const bool readOnly = VisStandardRowReadOnly(editingAllowed, displayEditable);
    set->VaddValue(vrowMeterType, readOnly, meterType);
    set->VaddValue(vrowLedCount, readOnly, ledCount);
    set->VaddValue(vrowLedColour, readOnly, ledColour);
    set->VaddValue(vrowMaxLabel, readOnly, maxLabel);
    set->VaddValue(vrowMinLabel, readOnly, minLabel);
    return true;
}

bool VControlMeterComponent::VsetPropertyValue(int32_t propertyID, const juce::var& value)
{
    if (VControlBaseComponent::VsetPropertyValue(propertyID, value))
        return true;
    const auto changeText = [this, &value](juce::String& field) {
        if (field == value.toString())
            return false;
        field = value.toString();
        VsetModified(true);
        return true;
    };
    switch (propertyID)
    {
        case vrowLedCount:
            ledCount = static_cast<int>(value);
            break;
        case vrowLedColour:
            ledColour = value.toString();
            break;
        case vrowMeterType:
            if (meterType == static_cast<int>(value))
                return false;
            meterType = static_cast<int>(value);
            break;
        case vrowMaxLabel:
            return changeText(maxLabel);
        case vrowMinLabel:
            return changeText(minLabel);
        default:
            return false;
    }
    VsetModified(true);
    return true;
}
