#include "ui/panels/VControlMiniControlComponent.h"

#include "core/util/VXmlAttributes.h"

VControlMiniControlComponent::VControlMiniControlComponent() = default;

VControlMiniControlComponent::~VControlMiniControlComponent() = default;

void VControlMiniControlComponent::VobjectInitialize()
{
    reverse = 0;
    controllerID = 0;
    VControlBaseComponent::VobjectInitialize();
}

void VControlMiniControlComponent::VobjectClone(VBaseObject* target, bool deep) const
{
    VControlBaseComponent::VobjectClone(target, deep);
    if (auto* mini = dynamic_cast<VControlMiniControlComponent*>(target))
    {
        mini->reverse = reverse;
        mini->controllerID = controllerID;
        mini->miniLabel = miniLabel;
    }
}

bool VControlMiniControlComponent::VloadXMLAttribute(const juce::XmlElement* element)
{
    if (! VControlBaseComponent::VloadXMLAttribute(element))
        return false;
    controllerID = static_cast<uint8_t>(vreadIntAttribute(*element, "CONTROLLER_ID", 0) & 0xFF);
    miniLabel = vreadTextAttribute(*element, "MINI_LABEL");
    return true;
}

bool VControlMiniControlComponent::VwriteXMLAttribute(juce::OutputStream& stream, int32_t a, int32_t b) const
{
    if (! VControlBaseComponent::VwriteXMLAttribute(stream, a, b))
        return false;
    if (controllerID != 0 && ! vwriteAttribute(stream, "CONTROLLER_ID", static_cast<int32_t>(controllerID)))
        return false;
    // Escaped like every other text: a label holding a quote or "<" must not break the page's element.
    return miniLabel.isEmpty() || vwriteAttribute(stream, "MINI_LABEL", miniLabel);
}
