#include "core/definitions/VObjectDefinition.h"

#include "core/log/VDebugLog.h"
#include "core/util/VXmlAttributes.h"

int32_t VObjectDefinition::VloadXML(const juce::XmlElement* element)
{
    if (element == nullptr)
    {
        VDEBUG_LOG(error, "VObjectDeifnition->VloadXML: XML element is null. Definition Skipped!");
        return 0;
    }

    id = vreadIntAttribute(*element, "ID");
    if (id == 0 && ! idZeroAllowed)
    {
        VDEBUG_LOG(error, "VObjectDeifnition->VloadXML: Cannot find definition ID. Definition Skipped!");
        return 0;
    }

    hidden = vreadFlagAttribute(*element, "HIDDEN");
    name = vreadTextAttribute(*element, "NAME");
    desc = vreadTextAttribute(*element, "DESC");
    category1 = vreadTextAttribute(*element, "CATEGORY1");
    category2 = vreadTextAttribute(*element, "CATEGORY2");
    return id;
}
