#include "core/definitions/VControlDefinition.h"

#include "core/util/VAttributeIndex.h"

namespace
{
const juce::Identifier templateAttributeName { "TEMPLATE" };
const juce::Identifier tenoroOnlyName { "TENORO_ONLY" };
} // namespace

int32_t VControlDefinition::vloadDefinition(const juce::XmlElement& element, const VAttributeIndex& attributes)
{
    const auto result = VDragableDefinition::vloadDefinition(element, attributes);
    if (result == 0)
        return 0;

    templateName = attributes.VgetText(templateAttributeName);
    tenoroOnly = attributes.VisTrue(tenoroOnlyName);
    return result;
}
