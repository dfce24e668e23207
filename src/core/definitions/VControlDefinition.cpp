#include "core/definitions/VControlDefinition.h"

#include "core/util/VXmlAttributes.h"

int32_t VControlDefinition::VloadXML(const juce::XmlElement* element)
{
    const auto result = VDragableDefinition::VloadXML(element);
    if (result == 0)
        return 0;

    templateName = vreadTextAttribute(*element, "TEMPLATE");
    tenoroOnly = vreadFlagAttribute(*element, "TENORO_ONLY");
    return result;
}
