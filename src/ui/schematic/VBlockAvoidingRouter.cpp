#include "ui/schematic/VBlockAvoidingRouter.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>
#include <queue>
#include <tuple>
#include <type_traits>

namespace
{
/** A turn costs as much as this many pixels of run: fewer corners beat a shorter way. */
constexpr int64_t vturnCost = 500;

/** A run along another wire costs this many times its length on top: a way beside it wins where there is one. */
constexpr int64_t vsharedRunFactor = 4;

/** How far from the ends' box the nearest blocks are first asked for: about a block of a schematic. */
constexpr int32_t vfirstReach = 250;
/** Past this reach the blocks asked for are all there are (a display is far smaller). */
constexpr int32_t vlastReach = 1 << 24;

/** The lanes searched beside each edge of the wire's own blocks. */
constexpr int32_t vownBlockLanes = 3;

/** The grid line just before v (the largest multiple of 10 below it), and just after it. */
int32_t vgridLineBefore(int32_t value) noexcept
{
    const int32_t below = value - 1;
    return below >= 0 ? below / 10 * 10 : -((-below + 9) / 10 * 10);
}

int32_t vgridLineAfter(int32_t value) noexcept
{
    return -vgridLineBefore(-value);
}

/** How far a block lies from a box (0 when they meet). */
int64_t vdistance(const juce::Rectangle<int32_t>& block, const juce::Rectangle<int32_t>& box) noexcept
{
    const int64_t dx = std::max({ 0, box.getX() - block.getRight(), block.getX() - box.getRight() });
    const int64_t dy = std::max({ 0, box.getY() - block.getBottom(), block.getY() - box.getBottom() });
    return dx + dy;
}

void vsortUnique(std::vector<int32_t>& values)
{
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
}

int32_t vindexOf(const std::vector<int32_t>& values, int32_t value)
{
    return static_cast<int32_t>(std::lower_bound(values.begin(), values.end(), value) - values.begin());
}

// The four directions of a run; a turn goes from a horizontal one to a vertical one or back.
enum Direction : int32_t
{
    rightwards = 0,
    leftwards = 1,
    downwards = 2,
    upwards = 3
};
constexpr int32_t vdirectionCount = 4;

bool visHorizontal(int32_t direction) noexcept
{
    return direction == rightwards || direction == leftwards;
}

/** Which blocks stop each run between two neighbouring lines: a bit for a foreign block, one for the source and
    one for the destination block (the stubs at the pins may touch their own block). */
enum Blocker : uint8_t
{
    foreign = 1,
    ownSource = 2,
    ownDestination = 4,
    otherWire = 8 // not a blocker: the run lies along another wire
};

class VLineGrid
{
public:
    VLineGrid(std::vector<int32_t> columns, std::vector<int32_t> rows)
        : xs(std::move(columns)), ys(std::move(rows)),
          horizontalRuns(static_cast<size_t>(std::max<int32_t>(0, width() - 1) * height()), 0),
          verticalRuns(static_cast<size_t>(width() * std::max<int32_t>(0, height() - 1)), 0)
    {
    }

    int32_t width() const noexcept { return static_cast<int32_t>(xs.size()); }
    int32_t height() const noexcept { return static_cast<int32_t>(ys.size()); }

    void Vblock(const juce::Rectangle<int32_t>& block, uint8_t blocker)
    {
        if (block.isEmpty())
            return;
        const auto first = [](const std::vector<int32_t>& lines, int32_t value) {
            return static_cast<int32_t>(std::lower_bound(lines.begin(), lines.end(), value) - lines.begin());
        };
        const auto last = [](const std::vector<int32_t>& lines, int32_t value) {
            return static_cast<int32_t>(std::upper_bound(lines.begin(), lines.end(), value) - lines.begin()) - 1;
        };
        const int32_t firstColumn = first(xs, block.getX());
        const int32_t lastColumn = last(xs, block.getRight());
        const int32_t firstRow = first(ys, block.getY());
        const int32_t lastRow = last(ys, block.getBottom());
        // Rows through the block: every run that reaches into its x range; likewise the columns.
        for (int32_t row = firstRow; row <= lastRow; ++row)
            for (int32_t column = std::max(0, firstColumn - 1); column <= std::min(lastColumn, width() - 2); ++column)
                horizontalRuns[static_cast<size_t>(row * (width() - 1) + column)] |= blocker;
        for (int32_t column = firstColumn; column <= lastColumn; ++column)
            for (int32_t row = std::max(0, firstRow - 1); row <= std::min(lastRow, height() - 2); ++row)
                verticalRuns[static_cast<size_t>(column * (height() - 1) + row)] |= blocker;
    }

    /** Marks the runs between lines that lie along the other wire's run. */
    void VmarkAlong(const VBlockAvoidingRouter::Run& run)
    {
        const auto from = run.getStart();
        const auto to = run.getEnd();
        if (from.y == to.y)
        {
            const auto row = std::lower_bound(ys.begin(), ys.end(), from.y);
            if (row == ys.end() || *row != from.y)
                return;
            const auto rowIndex = static_cast<int32_t>(row - ys.begin());
            const auto first = std::lower_bound(xs.begin(), xs.end(), std::min(from.x, to.x)) - xs.begin();
            for (auto column = static_cast<int32_t>(first); column + 1 < width() && xs[static_cast<size_t>(column + 1)] <= std::max(from.x, to.x); ++column)
                horizontalRuns[static_cast<size_t>(rowIndex * (width() - 1) + column)] |= otherWire;
        }
        else if (from.x == to.x)
        {
            const auto column = std::lower_bound(xs.begin(), xs.end(), from.x);
            if (column == xs.end() || *column != from.x)
                return;
            const auto columnIndex = static_cast<int32_t>(column - xs.begin());
            const auto first = std::lower_bound(ys.begin(), ys.end(), std::min(from.y, to.y)) - ys.begin();
            for (auto row = static_cast<int32_t>(first); row + 1 < height() && ys[static_cast<size_t>(row + 1)] <= std::max(from.y, to.y); ++row)
                verticalRuns[static_cast<size_t>(columnIndex * (height() - 1) + row)] |= otherWire;
        }
    }

    /** The blockers of the run from (column, row) one line on in the direction; -1 past the grid's edge. */
    int32_t VrunBlockers(int32_t column, int32_t row, int32_t direction) const noexcept
    {
        switch (direction)
        {
            case rightwards:
                return column + 1 < width() ? horizontalRuns[static_cast<size_t>(row * (width() - 1) + column)] : -1;
            case leftwards:
                return column > 0 ? horizontalRuns[static_cast<size_t>(row * (width() - 1) + column - 1)] : -1;
            case downwards:
                return row + 1 < height() ? verticalRuns[static_cast<size_t>(column * (height() - 1) + row)] : -1;
            default:
                return row > 0 ? verticalRuns[static_cast<size_t>(column * (height() - 1) + row - 1)] : -1;
        }
    }

    const std::vector<int32_t> xs;
    const std::vector<int32_t> ys;

private:
    std::vector<uint8_t> horizontalRuns;
    std::vector<uint8_t> verticalRuns;
};
} // namespace

VBlockAvoidingRouter::BlocksNear VBlockAvoidingRouter::VfromList(Blocks blocks)
{
    return [blocks](juce::Rectangle<int32_t>, bool& every) {
        every = true;
        return std::vector<juce::Rectangle<int32_t>>(blocks.begin(), blocks.end());
    };
}

std::optional<std::vector<juce::Point<int32_t>>> VBlockAvoidingRouter::VfindCorners(const Request& request)
{
    const auto start = request.start;
    const auto end = request.end;
    const auto span = juce::Rectangle<int32_t>::leftTopRightBottom(std::min(start.x, end.x), std::min(start.y, end.y),
                                                                   std::max(start.x, end.x), std::max(start.y, end.y));

    // The nearest blocks, asked for in ever wider reaches of the ends' box until as many lie within the reach as
    // are looked at: none beyond it can be nearer than those. Equally near ones are taken in the list's order,
    // which every answer keeps, so that the blocks looked at are the same whatever else the display holds.
    bool every = ! request.foreignBlocks;
    std::vector<juce::Rectangle<int32_t>> near;
    for (int32_t reach = vfirstReach; ! every && reach <= vlastReach; reach *= 2)
    {
        near = request.foreignBlocks(span.expanded(reach), every);
        const auto within = std::count_if(near.begin(), near.end(), [&span, reach](const juce::Rectangle<int32_t>& block) {
            return ! block.isEmpty() && vdistance(block, span) <= reach;
        });
        if (within >= maxBlocksLookedAt)
            break;
    }

    // The lines of the search: those just outside the own blocks and the nearest others, the ends' own, and the
    // lanes the wire's blocks would give it.
    std::vector<const juce::Rectangle<int32_t>*> nearby;
    for (const auto& block : near)
        if (! block.isEmpty())
            nearby.push_back(&block);
    const auto closer = [&span](const juce::Rectangle<int32_t>* a, const juce::Rectangle<int32_t>* b) {
        const auto toA = vdistance(*a, span);
        const auto toB = vdistance(*b, span);
        return toA < toB || (toA == toB && a < b); // (the earlier in the list, as both point into it)
    };
    if (nearby.size() > static_cast<size_t>(maxBlocksLookedAt))
    {
        std::nth_element(nearby.begin(), nearby.begin() + maxBlocksLookedAt, nearby.end(), closer);
        nearby.resize(static_cast<size_t>(maxBlocksLookedAt));
    }
    nearby.push_back(&request.sourceBlock);
    nearby.push_back(&request.destinationBlock);

    std::vector<int32_t> columns { start.x, end.x };
    std::vector<int32_t> rows { start.y, end.y };
    for (const auto* block : nearby)
    {
        if (block->isEmpty())
            continue;
        // The first line outside each edge; by the wire's own blocks, where the wires of their pins bunch, also
        // the lanes beyond it.
        const bool own = block == &request.sourceBlock || block == &request.destinationBlock;
        for (int32_t lane = 0; lane <= (own ? vownBlockLanes : 1) * 10 - 10; lane += 10)
        {
            columns.push_back(vgridLineBefore(block->getX()) - lane);
            columns.push_back(vgridLineAfter(block->getRight()) + lane);
            rows.push_back(vgridLineBefore(block->getY()) - lane);
            rows.push_back(vgridLineAfter(block->getBottom()) + lane);
        }
    }
    columns.insert(columns.end(), request.preferredColumns.begin(), request.preferredColumns.end());
    rows.insert(rows.end(), request.preferredRows.begin(), request.preferredRows.end());

    // The other wires' runs in reach of the lines (a lane added below lies one lane outside them). Where one runs
    // along the first line beside another block, the lane beyond it is a line too: two detours round one block
    // keep a lane apart where there is room, rather than running along each other.
    const auto [lowestColumn, highestColumn] = std::minmax_element(columns.begin(), columns.end());
    const auto [lowestRow, highestRow] = std::minmax_element(rows.begin(), rows.end());
    const auto runs = request.otherWires
                          ? request.otherWires(juce::Rectangle<int32_t>::leftTopRightBottom(
                                *lowestColumn - 10, *lowestRow - 10, *highestColumn + 10, *highestRow + 10))
                          : std::vector<Run> {};
    for (const auto* block : nearby)
    {
        if (block == &request.sourceBlock || block == &request.destinationBlock || block->isEmpty())
            continue;
        const auto along = [&runs](bool horizontal, int32_t line, int32_t from, int32_t to) {
            return std::any_of(runs.begin(), runs.end(), [=](const Run& run) {
                const auto a = run.getStart();
                const auto b = run.getEnd();
                return horizontal ? a.y == line && b.y == line && std::max(a.x, b.x) > from && std::min(a.x, b.x) < to
                                  : a.x == line && b.x == line && std::max(a.y, b.y) > from && std::min(a.y, b.y) < to;
            });
        };
        const int32_t left = vgridLineBefore(block->getX()), right = vgridLineAfter(block->getRight());
        const int32_t top = vgridLineBefore(block->getY()), bottom = vgridLineAfter(block->getBottom());
        if (along(false, left, top, bottom))
            columns.push_back(left - 10);
        if (along(false, right, top, bottom))
            columns.push_back(right + 10);
        if (along(true, top, left, right))
            rows.push_back(top - 10);
        if (along(true, bottom, left, right))
            rows.push_back(bottom + 10);
    }
    vsortUnique(columns);
    vsortUnique(rows);

    // Only blocks and runs that meet the box of the lines (edges included) stop or mark a run between them: the
    // rest of a large display is passed over with one test each.
    const juce::Point<int32_t> firstLines { columns.front(), rows.front() };
    const juce::Point<int32_t> lastLines { columns.back(), rows.back() };
    VLineGrid grid(std::move(columns), std::move(rows));
    const auto blocking = every ? std::move(near)
                                : request.foreignBlocks(juce::Rectangle<int32_t>::leftTopRightBottom(
                                                            firstLines.x, firstLines.y, lastLines.x, lastLines.y),
                                                        every);
    for (const auto& block : blocking)
        if (VsegmentTouches(firstLines, lastLines, block))
            grid.Vblock(block, foreign);
    grid.Vblock(request.sourceBlock, ownSource);
    grid.Vblock(request.destinationBlock, ownDestination);
    for (const auto& run : runs)
        grid.VmarkAlong(run);

    const int32_t width = grid.width();
    const int32_t nodeCount = width * grid.height();
    const auto nodeOf = [width](int32_t column, int32_t row) { return row * width + column; };
    const int32_t startColumn = vindexOf(grid.xs, start.x);
    const int32_t startRow = vindexOf(grid.ys, start.y);
    const int32_t startNode = nodeOf(startColumn, startRow);
    const int32_t endNode = nodeOf(vindexOf(grid.xs, end.x), vindexOf(grid.ys, end.y));
    const int32_t leaving = request.leavesRightwards ? rightwards : leftwards;

    // Searched towards the end first: the distance left to it never overestimates what the way still costs. Worked
    // out once for every crossing, so that no step of the searches divides for it.
    std::vector<int64_t> remaining(static_cast<size_t>(nodeCount));
    for (int32_t row = 0; row < grid.height(); ++row)
        for (int32_t column = 0; column < width; ++column)
            remaining[static_cast<size_t>(nodeOf(column, row))] =
                std::abs(grid.xs[static_cast<size_t>(column)] - end.x) + std::abs(grid.ys[static_cast<size_t>(row)] - end.y);

    // A state is a line crossing reached running horizontally or vertically (after some turns, when they are
    // counted). Running back the way it came never pays (the crossing behind was reached for less), so the
    // orientation is enough. The count of turn levels is a constant of each of the two searches. The open list is
    // taken in the order of estimate, then state: both packed in one number where every estimate fits in 32 bits,
    // else as a pair. No cheapest way to a state takes a run between two lines in one direction more than once
    // for each state of its ends, nor turns more often than it has runs: that bounds every estimate.
    const int64_t xExtent = grid.xs.back() - grid.xs.front();
    const int64_t yExtent = grid.ys.back() - grid.ys.front();
    const int64_t largestEstimate = (1 + vsharedRunFactor) * (grid.height() * xExtent + width * yExtent)
                                    + vturnCost * 2 * nodeCount + xExtent + yExtent;
    const auto packs = [largestEstimate](int32_t turnLevels) {
        return largestEstimate * 4 * turnLevels < (int64_t { 1 } << 32);
    };
    const auto search = [&]<int32_t turnLevels, typename Entry>() -> std::optional<std::vector<juce::Point<int32_t>>> {
    const auto stateOf = [](int32_t node, bool vertical, int32_t turns) {
        return (node * 2 + (vertical ? 1 : 0)) * turnLevels + turns;
    };
    const auto stateCount = static_cast<size_t>(nodeCount * 2 * turnLevels);
    std::vector<int64_t> cost(stateCount, std::numeric_limits<int64_t>::max());
    std::vector<int32_t> previous(stateCount, -1);
    constexpr bool packed = std::is_same_v<Entry, uint64_t>;
    const auto entryOf = [](int64_t estimate, int32_t state) {
        if constexpr (packed)
            return (static_cast<uint64_t>(estimate) << 32) | static_cast<uint32_t>(state);
        else
            return Entry { estimate, state };
    };
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    const int32_t first = stateOf(startNode, false, 0);
    cost[static_cast<size_t>(first)] = 0;
    open.push(entryOf(remaining[static_cast<size_t>(startNode)], first));

    int32_t found = -1;
    while (! open.empty())
    {
        const auto entry = open.top();
        open.pop();
        int64_t estimate = 0;
        int32_t state = 0;
        if constexpr (packed)
        {
            estimate = static_cast<int64_t>(entry >> 32);
            state = static_cast<int32_t>(entry & 0xFFFFFFFFu);
        }
        else
        {
            std::tie(estimate, state) = entry;
        }
        const int32_t turns = state % turnLevels;
        const bool vertical = (state / turnLevels) % 2 != 0;
        const int32_t node = state / (turnLevels * 2);
        const int64_t reached = cost[static_cast<size_t>(state)];
        if (estimate != reached + remaining[static_cast<size_t>(node)])
            continue; // reached for less since
        // Only a run from the left reaches the end (the others would cross its block), so a horizontal arrival
        // is the wire entering its pin.
        if (node == endNode && ! vertical)
        {
            found = state;
            break;
        }
        const int32_t column = node % width;
        const int32_t row = node / width;
        for (int32_t next = 0; next < vdirectionCount; ++next)
        {
            const bool nextVertical = ! visHorizontal(next);
            const bool turning = nextVertical != vertical;
            // The wire leaves its pin in the pin's direction, and turns neither there nor more than maxTurns times.
            if (node == startNode ? next != leaving : turning && turnLevels > 1 && turns == maxTurns)
                continue;
            const int32_t blockers = grid.VrunBlockers(column, row, next);
            if (blockers < 0)
                continue;
            const int32_t nextColumn = column + (next == rightwards ? 1 : next == leftwards ? -1 : 0);
            const int32_t nextRow = row + (next == downwards ? 1 : next == upwards ? -1 : 0);
            const int32_t nextNode = nodeOf(nextColumn, nextRow);
            int32_t stops = foreign | ownSource | ownDestination;
            if (node == startNode)
                stops &= ~ownSource;
            if (nextNode == endNode && next == rightwards)
                stops &= ~ownDestination;
            if ((blockers & stops) != 0)
                continue;
            const int64_t length = std::abs(grid.xs[static_cast<size_t>(nextColumn)] - grid.xs[static_cast<size_t>(column)])
                                   + std::abs(grid.ys[static_cast<size_t>(nextRow)] - grid.ys[static_cast<size_t>(row)]);
            const int64_t nextCost = reached + length + (turning ? vturnCost : 0)
                                     + ((blockers & otherWire) != 0 ? vsharedRunFactor * length : 0);
            const int32_t nextState = stateOf(nextNode, nextVertical, turnLevels > 1 && turning ? turns + 1 : turns);
            if (nextCost < cost[static_cast<size_t>(nextState)])
            {
                cost[static_cast<size_t>(nextState)] = nextCost;
                previous[static_cast<size_t>(nextState)] = state;
                open.push(entryOf(nextCost + remaining[static_cast<size_t>(nextNode)], nextState));
            }
        }
    }
    if (found < 0)
        return std::nullopt;

    // Back from the end: a corner stands where the direction changed.
    std::vector<juce::Point<int32_t>> corners;
    for (int32_t state = found; previous[static_cast<size_t>(state)] >= 0; state = previous[static_cast<size_t>(state)])
    {
        const int32_t before = previous[static_cast<size_t>(state)];
        if ((state / turnLevels) % 2 != (before / turnLevels) % 2)
        {
            const int32_t node = before / (turnLevels * 2);
            corners.push_back({ grid.xs[static_cast<size_t>(node % width)], grid.ys[static_cast<size_t>(node / width)] });
        }
    }
    std::reverse(corners.begin(), corners.end());
    return corners;
    };

    // Turns cost so much that a way of more than maxTurns is rare: searched without counting them first, and
    // only when the way found has too many, again with the count in each state (seven times the states).
    using Pair = std::pair<int64_t, int32_t>;
    auto corners = packs(1) ? search.template operator()<1, uint64_t>() : search.template operator()<1, Pair>();
    if (corners.has_value() && corners->size() > static_cast<size_t>(maxTurns))
        corners = packs(maxTurns + 1) ? search.template operator()<maxTurns + 1, uint64_t>()
                        : search.template operator()<maxTurns + 1, Pair>();
    return corners;
}
