#include "core/definitions/VIOBoardDefinition.h"

#include "core/util/VXmlAttributes.h"

int32_t VIOBoardDefinition::VloadXML(const juce::XmlElement* element)
{
    const auto result = VConnectivityObjectDefinition::VloadXML(element);
    if (result == 0)
        return 0;

    ioFixed = vreadFlagAttribute(*element, "IOFIX");
    master = vreadFlagAttribute(*element, "MASTER");
    return result;
}
