#include "core/definitions/VMiniPanelDefinition.h"

#include "core/util/VAttributeIndex.h"

namespace
{
const juce::Identifier widthName { "WIDTH" };
const juce::Identifier heightName { "HEIGHT" };
} // namespace

int32_t VMiniPanelDefinition::vloadDefinition(const juce::XmlElement& element, const VAttributeIndex& attributes)
{
    const auto result = VConnectivityObjectDefinition::vloadDefinition(element, attributes);
    if (result == 0)
        return 0;

    width = attributes.VgetInteger(widthName);
    height = attributes.VgetInteger(heightName);
    return result;
}
