#include "ui/panels/model/VControlMiniButtonComponent.h"

#include "core/util/VXmlAttributes.h"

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
