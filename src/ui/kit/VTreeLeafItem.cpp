#include "ui/kit/VTreeLeafItem.h"

VTreeLeafItem::VTreeLeafItem(int32_t dragKindToUse, int32_t tooltipIdToUse)
    : dragKind(dragKindToUse), tooltipId(tooltipIdToUse)
{
}
