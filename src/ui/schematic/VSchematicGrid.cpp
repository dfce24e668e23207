#include "ui/schematic/VSchematicGrid.h"

int32_t vgridRound(int32_t value) noexcept
{
    return (value + 5) / vschematicGridStep * vschematicGridStep;
}

int32_t vgridTruncate(int32_t value) noexcept
{
    return value / vschematicGridStep * vschematicGridStep;
}

int32_t vgridRoundUp(int32_t value) noexcept
{
    return (value + vschematicGridStep - 1) / vschematicGridStep * vschematicGridStep;
}
