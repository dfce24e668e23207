#include "core/definitions/VDeviceProcessorDefinition.h"

int32_t VDeviceProcessorDefinition::vloadDefinition(const juce::XmlElement& element,
                                                    const VAttributeIndex& attributes)
{
    const auto result = VObjectDefinition::vloadDefinition(element, attributes);
    if (result == 0)
        return 0;

    vreadBudgetFields(attributes);
    return result;
}
