#include "ui/schematic/VBlockAvoidingRouter.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>
#include <queue>

namespace
{
/** A turn costs as much as this many pixels of run: fewer corners beat a shorter way. */
constexpr int64_t vturnCost = 500;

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
    ownDestination = 4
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

bool VBlockAvoidingRouter::VsegmentTouches(juce::Point<int32_t> a, juce::Point<int32_t> b,
                                           const juce::Rectangle<int32_t>& block) noexcept
{
    if (block.isEmpty())
        return false;
    return std::max(a.x, b.x) >= block.getX() && std::min(a.x, b.x) <= block.getRight()
           && std::max(a.y, b.y) >= block.getY() && std::min(a.y, b.y) <= block.getBottom();
}

std::optional<std::vector<juce::Point<int32_t>>> VBlockAvoidingRouter::VfindCorners(const Request& request)
{
    const auto start = request.start;
    const auto end = request.end;
    const auto span = juce::Rectangle<int32_t>::leftTopRightBottom(std::min(start.x, end.x), std::min(start.y, end.y),
                                                                   std::max(start.x, end.x), std::max(start.y, end.y));

    // The lines of the search: those just outside the own blocks and the nearest others, the ends' own, and the
    // lanes the wire's blocks would give it.
    std::vector<const juce::Rectangle<int32_t>*> nearby;
    for (const auto& block : request.foreignBlocks)
        if (! block.isEmpty())
            nearby.push_back(&block);
    const auto closer = [&span](const juce::Rectangle<int32_t>* a, const juce::Rectangle<int32_t>* b) {
        return vdistance(*a, span) < vdistance(*b, span);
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
        columns.push_back(vgridLineBefore(block->getX()));
        columns.push_back(vgridLineAfter(block->getRight()));
        rows.push_back(vgridLineBefore(block->getY()));
        rows.push_back(vgridLineAfter(block->getBottom()));
    }
    columns.insert(columns.end(), request.preferredColumns.begin(), request.preferredColumns.end());
    rows.insert(rows.end(), request.preferredRows.begin(), request.preferredRows.end());
    vsortUnique(columns);
    vsortUnique(rows);

    VLineGrid grid(std::move(columns), std::move(rows));
    for (const auto& block : request.foreignBlocks)
        grid.Vblock(block, foreign);
    grid.Vblock(request.sourceBlock, ownSource);
    grid.Vblock(request.destinationBlock, ownDestination);

    const int32_t width = grid.width();
    const int32_t nodeCount = width * grid.height();
    const auto nodeOf = [width](int32_t column, int32_t row) { return row * width + column; };
    const int32_t startNode = nodeOf(vindexOf(grid.xs, start.x), vindexOf(grid.ys, start.y));
    const int32_t endNode = nodeOf(vindexOf(grid.xs, end.x), vindexOf(grid.ys, end.y));
    const int32_t leaving = request.leavesRightwards ? rightwards : leftwards;

    // A state is a line crossing reached running in a direction after some turns.
    constexpr int32_t turnLevels = maxTurns + 1;
    const auto stateOf = [](int32_t node, int32_t direction, int32_t turns) {
        return (node * vdirectionCount + direction) * turnLevels + turns;
    };
    const auto stateCount = static_cast<size_t>(nodeCount * vdirectionCount * turnLevels);
    std::vector<int64_t> cost(stateCount, std::numeric_limits<int64_t>::max());
    std::vector<int32_t> previous(stateCount, -1);
    using Entry = std::pair<int64_t, int32_t>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    const int32_t first = stateOf(startNode, leaving, 0);
    cost[static_cast<size_t>(first)] = 0;
    open.push({ 0, first });

    int32_t found = -1;
    while (! open.empty())
    {
        const auto [reached, state] = open.top();
        open.pop();
        if (reached != cost[static_cast<size_t>(state)])
            continue;
        const int32_t turns = state % turnLevels;
        const int32_t direction = (state / turnLevels) % vdirectionCount;
        const int32_t node = state / (turnLevels * vdirectionCount);
        if (node == endNode && direction == rightwards)
        {
            found = state;
            break;
        }
        const int32_t column = node % width;
        const int32_t row = node / width;
        for (int32_t next = 0; next < vdirectionCount; ++next)
        {
            const bool turning = next != direction;
            // On, or a quarter turn (never back); no turn on the source end, where the wire leaves its pin.
            if (turning && (visHorizontal(next) == visHorizontal(direction) || node == startNode || turns == maxTurns))
                continue;
            const int32_t blockers = grid.VrunBlockers(column, row, next);
            if (blockers < 0)
                continue;
            const int32_t nextColumn = column + (next == rightwards ? 1 : next == leftwards ? -1 : 0);
            const int32_t nextRow = row + (next == downwards ? 1 : next == upwards ? -1 : 0);
            const int32_t nextNode = nodeOf(nextColumn, nextRow);
            int32_t allowed = foreign | ownSource | ownDestination;
            if (node == startNode && next == leaving)
                allowed &= ~ownSource;
            if (nextNode == endNode && next == rightwards)
                allowed &= ~ownDestination;
            if ((blockers & allowed) != 0)
                continue;
            const int64_t length = std::abs(grid.xs[static_cast<size_t>(nextColumn)] - grid.xs[static_cast<size_t>(column)])
                                   + std::abs(grid.ys[static_cast<size_t>(nextRow)] - grid.ys[static_cast<size_t>(row)]);
            const int64_t nextCost = reached + length + (turning ? vturnCost : 0);
            const int32_t nextState = stateOf(nextNode, next, turns + (turning ? 1 : 0));
            if (nextCost < cost[static_cast<size_t>(nextState)])
            {
                cost[static_cast<size_t>(nextState)] = nextCost;
                previous[static_cast<size_t>(nextState)] = state;
                open.push({ nextCost, nextState });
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
        if ((state / turnLevels) % vdirectionCount != (before / turnLevels) % vdirectionCount)
        {
            const int32_t node = before / (turnLevels * vdirectionCount);
            corners.push_back({ grid.xs[static_cast<size_t>(node % width)], grid.ys[static_cast<size_t>(node / width)] });
        }
    }
    std::reverse(corners.begin(), corners.end());
    return corners;
}
