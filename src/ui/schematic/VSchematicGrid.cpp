#include "ui/schematic/VSchematicGrid.h"

int32_t vgridRound(int32_t value) noexcept
{
    int32_t unused = 0;
    vsnapToGrid(value, unused);
    return value;
}

int32_t vgridTruncate(int32_t value) noexcept
{
    int32_t unused = 0;
    vsnapPointToGrid(value, unused);
    return value;
}

int32_t vgridRoundUp(int32_t value) noexcept
{
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    vsnapRectUpToGrid(value, top, right, bottom);
    return value;
}
