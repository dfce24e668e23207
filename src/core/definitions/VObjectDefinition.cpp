#include "core/definitions/VObjectDefinition.h"

#include "core/log/VDebugLog.h"
#include "core/util/VAttributeIndex.h"
#include "core/util/VXmlAttributes.h"

namespace
{
const juce::Identifier idName { "ID" };
const juce::Identifier hiddenName { "HIDDEN" };
const juce::Identifier nameName { "NAME" };
const juce::Identifier descName { "DESC" };
const juce::Identifier category1Name { "CATEGORY1" };
const juce::Identifier category2Name { "CATEGORY2" };
} // namespace

int32_t VObjectDefinition::VloadXML(const juce::XmlElement* element)
{
    if (element == nullptr)
    {
        VDEBUG_LOG(error, "VObjectDeifnition->VloadXML: XML element is null. Definition Skipped!");
        return 0;
    }
    return vloadDefinition(*element, VAttributeIndex(*element));
}

int32_t VObjectDefinition::vloadDefinition(const juce::XmlElement&, const VAttributeIndex& attributes)
{
    id = attributes.VgetInteger(idName);
    if (id == 0 && ! idZeroAllowed)
    {
        VDEBUG_LOG(error, "VObjectDeifnition->VloadXML: Cannot find definition ID. Definition Skipped!");
        return 0;
    }

    hidden = attributes.VisTrue(hiddenName);
    name = attributes.VgetText(nameName);
    desc = attributes.VgetText(descName);
    category1 = attributes.VgetText(category1Name);
    category2 = attributes.VgetText(category2Name);
    return id;
}
