#include "core/definitions/VMiniPanelDefinition.h"

#include "core/util/VXmlAttributes.h"

int32_t VMiniPanelDefinition::VloadXML(const juce::XmlElement* element)
{
    const auto result = VConnectivityObjectDefinition::VloadXML(element);
    if (result == 0)
        return 0;

    width = vreadIntAttribute(*element, "WIDTH");
    height = vreadIntAttribute(*element, "HEIGHT");
    return result;
}
