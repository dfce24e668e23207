#include "core/definitions/VDragableDefinition.h"

#include "core/util/VXmlAttributes.h"

int32_t VDragableDefinition::VloadXML(const juce::XmlElement* element)
{
    const auto result = VManufacturerDefinition::VloadXML(element);
    if (result == 0)
        return 0;

    image = vreadTextAttribute(*element, "IMAGE");
    dragCursor = vreadTextAttribute(*element, "DRAG_CURSOR");
    dragType = vreadTextAttribute(*element, "DRAG_TYPE");
    displayOrder = vreadIntAttribute(*element, "DISPLAY_ORDER");
    limitedObject = vreadFlagAttribute(*element, "LIMITED_OBJ");
    limitedObjectCount = vreadIntAttribute(*element, "LIMITED_OBJ_COUNT");
    return result;
}
