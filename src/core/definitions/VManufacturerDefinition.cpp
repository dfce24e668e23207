#include "core/definitions/VManufacturerDefinition.h"

#include "core/util/VAttributeIndex.h"

namespace
{
const juce::Identifier manufacturerName { "MANUFACTURER" };
const juce::Identifier oemName { "OEM" };
const juce::Identifier regionName { "REGION" };
} // namespace

int32_t VManufacturerDefinition::vloadDefinition(const juce::XmlElement& element, const VAttributeIndex& attributes)
{
    const auto result = VObjectDefinition::vloadDefinition(element, attributes);
    if (result == 0)
        return 0;

    manufacturer = attributes.VgetText(manufacturerName);
    oem = attributes.VgetText(oemName);
    region = attributes.VgetText(regionName);
    return result;
}
