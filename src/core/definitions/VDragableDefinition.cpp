#include "core/definitions/VDragableDefinition.h"

#include "core/util/VAttributeIndex.h"

namespace
{
const juce::Identifier imageName { "IMAGE" };
const juce::Identifier dragCursorName { "DRAG_CURSOR" };
const juce::Identifier dragTypeName { "DRAG_TYPE" };
const juce::Identifier displayOrderName { "DISPLAY_ORDER" };
const juce::Identifier limitedObjectName { "LIMITED_OBJ" };
const juce::Identifier limitedObjectCountName { "LIMITED_OBJ_COUNT" };
} // namespace

int32_t VDragableDefinition::vloadDefinition(const juce::XmlElement& element, const VAttributeIndex& attributes)
{
    const auto result = VManufacturerDefinition::vloadDefinition(element, attributes);
    if (result == 0)
        return 0;

    image = attributes.VgetText(imageName);
    dragCursor = attributes.VgetText(dragCursorName);
    dragType = attributes.VgetText(dragTypeName);
    displayOrder = attributes.VgetInteger(displayOrderName);
    limitedObject = attributes.VisTrue(limitedObjectName);
    limitedObjectCount = attributes.VgetInteger(limitedObjectCountName);
    return result;
}
