#include "ui/kit/VTreeLeafItem.h"

VTreeLeafItem::VTreeLeafItem(int32_t dragKindToUse, int32_t tooltipIdToUse)
    : dragKind(dragKindToUse), tooltipId(tooltipIdToUse)
{
}

void VTreeLeafItem::VsetItem(const VObjectDefinition* definition) noexcept
{
    carriedDefinition = definition;
    carriedObject = nullptr;
}

void VTreeLeafItem::VsetItem(VBaseObject* object) noexcept
{
    carriedObject = object;
    carriedDefinition = nullptr;
}
