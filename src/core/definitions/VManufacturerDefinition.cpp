#include "core/definitions/VManufacturerDefinition.h"

#include "core/util/VXmlAttributes.h"

int32_t VManufacturerDefinition::VloadXML(const juce::XmlElement* element)
{
    const auto result = VObjectDefinition::VloadXML(element);
    if (result == 0)
        return 0;

    manufacturer = vreadTextAttribute(*element, "MANUFACTURER");
    oem = vreadTextAttribute(*element, "OEM");
    region = vreadTextAttribute(*element, "REGION");
    return result;
}
