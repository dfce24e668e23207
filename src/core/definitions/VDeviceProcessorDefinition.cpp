#include "core/definitions/VDeviceProcessorDefinition.h"

#include "core/definitions/VDefinitionAttributes.h"
#include "core/util/VXmlAttributes.h"

int32_t VDeviceProcessorDefinition::VloadXML(const juce::XmlElement* element)
{
    const auto result = VObjectDefinition::VloadXML(element);
    if (result == 0)
        return 0;

    vreadBudgetFields(*element);
    return result;
}
