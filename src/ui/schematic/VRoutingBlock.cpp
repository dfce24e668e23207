#include "ui/schematic/VRoutingBlock.h"

#include "ui/schematic/VSchematicGrid.h"

#include <algorithm>

namespace
{
/** The first grid line more than 10 px beyond s: 10 x ((s + 1) / 10 + 1). */
int32_t vnextLaneAfter(int32_t start) noexcept
{
    return vschematicGridStep * ((start + 1) / vschematicGridStep + 1);
}

/** The grid line 20 px before a grid value s: T(s - 1) - 10. */
int32_t vlaneBefore(int32_t start) noexcept
{
    return vgridTruncate(start - 1) - vschematicGridStep;
}
} // namespace

bool VRoutingBlock::VgetSourcePointContainerPosition(int32_t linkKind, int32_t index, int32_t& x, int32_t& y) const
{
    if (linkKind == 0)
        return VgetOutputPointContainerPosition(index, x, y);
    if (linkKind == 1)
        return VgetInputPointContainerPosition(index, x, y);
    return false;
}

int32_t VRoutingBlock::vsearch(Lanes lanes, int32_t first, int32_t step, const int32_t* limit) const
{
    const bool inputs = lanes == Lanes::inputColumns;
    const bool hasPins = (inputs ? VgetInputPinCount() : VgetOutputPinCount()) > 0;
    int32_t lane = first;
    for (int32_t tried = 0; tried < laneTries && hasPins; ++tried)
    {
        if (limit != nullptr && (step > 0 ? lane >= *limit : lane <= *limit))
            break;
        const bool used = lanes == Lanes::outputRows      ? VisOutputRowUsed(lane)
                          : lanes == Lanes::outputColumns ? VisOutputColumnUsed(lane)
                                                          : VisInputColumnUsed(lane);
        if (! used)
            break;
        lane += step;
    }
    return inputs ? std::max(lane, 0) : lane;
}

int32_t VRoutingBlock::VgetFreeOutputRowBelow(int32_t start) const
{
    const auto bounds = VgetRoutingBounds();
    const int32_t first = start < 0 ? vgridTruncate(bounds.getBottom() + 10) : vnextLaneAfter(start);
    return vsearch(Lanes::outputRows, first, vschematicGridStep, nullptr);
}

int32_t VRoutingBlock::VgetFreeOutputRowAbove(int32_t start) const
{
    const auto bounds = VgetRoutingBounds();
    const int32_t first = start < 0 ? vgridTruncate(bounds.getY() - 10) : vlaneBefore(start);
    return vsearch(Lanes::outputRows, first, -vschematicGridStep, nullptr);
}

int32_t VRoutingBlock::VgetFreeOutputColumnBounded(int32_t start) const
{
    const auto bounds = VgetRoutingBounds();
    const int32_t first = start < 0 ? vgridTruncate(bounds.getRight() + 10) : vnextLaneAfter(start);
    const int32_t limit = vgridTruncate(bounds.getRight() + 10 * (VgetOutputPinCount() + 1));
    return vsearch(Lanes::outputColumns, first, vschematicGridStep, &limit);
}

int32_t VRoutingBlock::VgetFreeOutputColumn(int32_t start) const
{
    return vsearch(Lanes::outputColumns, vnextLaneAfter(start), vschematicGridStep, nullptr);
}

int32_t VRoutingBlock::VgetFreeInputColumnAscending() const
{
    const auto bounds = VgetRoutingBounds();
    const int32_t first = vgridTruncate(bounds.getX() - 10 * VgetInputPinCount());
    const int32_t limit = vgridTruncate(bounds.getX() - 10);
    return vsearch(Lanes::inputColumns, first, vschematicGridStep, &limit);
}

int32_t VRoutingBlock::VgetFreeInputColumnDescending() const
{
    const auto bounds = VgetRoutingBounds();
    const int32_t first = vgridTruncate(bounds.getX() - 10);
    const int32_t limit = vgridTruncate(bounds.getX() - 10 * (VgetInputPinCount() + 1));
    return vsearch(Lanes::inputColumns, first, -vschematicGridStep, &limit);
}

int32_t VRoutingBlock::VgetFreeInputColumn(int32_t start) const
{
    const auto bounds = VgetRoutingBounds();
    const int32_t first = start < 0 ? vgridTruncate(bounds.getX() - 10 * VgetInputPinCount()) : vlaneBefore(start);
    return vsearch(Lanes::inputColumns, first, vschematicGridStep, nullptr);
}
