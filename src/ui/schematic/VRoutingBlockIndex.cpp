#include "ui/schematic/VRoutingBlockIndex.h"

#include <algorithm>

int32_t VRoutingBlockIndex::VcellOf(int32_t coordinate) noexcept
{
    // Rounded down, also left of and above the origin.
    return coordinate >= 0 ? coordinate / cellSize : -((-coordinate + cellSize - 1) / cellSize);
}

int64_t VRoutingBlockIndex::VcellKey(int32_t column, int32_t row) noexcept
{
    return (static_cast<int64_t>(column) << 32) ^ static_cast<int64_t>(static_cast<uint32_t>(row));
}

void VRoutingBlockIndex::VaddBlock(int32_t block, juce::Rectangle<int32_t> area)
{
    const auto index = static_cast<int32_t>(blocks.size());
    extent = blocks.empty() ? area
                            : juce::Rectangle<int32_t>::leftTopRightBottom(
                                  std::min(extent.getX(), area.getX()), std::min(extent.getY(), area.getY()),
                                  std::max(extent.getRight(), area.getRight()), std::max(extent.getBottom(), area.getBottom()));
    blocks.push_back({ block, area });
    for (int32_t row = VcellOf(area.getY()); row <= VcellOf(area.getBottom()); ++row)
        for (int32_t column = VcellOf(area.getX()); column <= VcellOf(area.getRight()); ++column)
            cells[VcellKey(column, row)].push_back(index);
}

std::vector<int32_t> VRoutingBlockIndex::VgetBlocksMeeting(juce::Rectangle<int32_t> area) const
{
    std::vector<int32_t> found;
    for (int32_t row = VcellOf(area.getY()); row <= VcellOf(area.getBottom()); ++row)
        for (int32_t column = VcellOf(area.getX()); column <= VcellOf(area.getRight()); ++column)
            if (const auto cell = cells.find(VcellKey(column, row)); cell != cells.end())
                for (const auto index : cell->second)
                {
                    const auto& entry = blocks[static_cast<size_t>(index)].area;
                    if (entry.getX() <= area.getRight() && area.getX() <= entry.getRight()
                        && entry.getY() <= area.getBottom() && area.getY() <= entry.getBottom())
                        found.push_back(index);
                }
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    std::vector<int32_t> meeting;
    meeting.reserve(found.size());
    for (const auto index : found)
        meeting.push_back(blocks[static_cast<size_t>(index)].block);
    return meeting;
}

bool VRoutingBlockIndex::VholdsEveryBlock(juce::Rectangle<int32_t> area) const noexcept
{
    return blocks.empty()
           || (area.getX() <= extent.getX() && area.getY() <= extent.getY() && area.getRight() >= extent.getRight()
               && area.getBottom() >= extent.getBottom());
}
