#include "core/definitions/VIOBoardDefinition.h"

#include "core/util/VAttributeIndex.h"

namespace
{
const juce::Identifier ioFixedName { "IOFIX" };
const juce::Identifier masterName { "MASTER" };
} // namespace

int32_t VIOBoardDefinition::vloadDefinition(const juce::XmlElement& element, const VAttributeIndex& attributes)
{
    const auto result = VConnectivityObjectDefinition::vloadDefinition(element, attributes);
    if (result == 0)
        return 0;

    ioFixed = attributes.VisTrue(ioFixedName);
    master = attributes.VisTrue(masterName);
    return result;
}
