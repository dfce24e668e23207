#include "ui/schematic/VLinkRoute.h"

#include "model/VLink.h"
#include "ui/schematic/VBlockAvoidingRouter.h"
#include "ui/schematic/VRoutingBlock.h"
#include "ui/schematic/VSchematicGrid.h"

#include <algorithm>
#include <cstdlib>

namespace
{
/** Within 5 px: a corner under the mouse, an end too close for a new bend. */
constexpr int32_t vcornerReach = 5;

/** Within 3 px across a segment: the wire is under the mouse. */
constexpr int32_t vsegmentReach = 3;

/** Radius of the drawn corners. */
constexpr float vcornerRadius = 10.0f;

juce::Point<int32_t> vtruncateToGrid(juce::Point<int32_t> point) noexcept
{
    return { vgridTruncate(point.x), vgridTruncate(point.y) };
}

juce::Point<int32_t> vroundToGrid(juce::Point<int32_t> point) noexcept
{
    return { vgridRound(point.x), vgridRound(point.y) };
}

bool vstrictlyBetween(int32_t value, int32_t a, int32_t b) noexcept
{
    return std::min(a, b) < value && value < std::max(a, b);
}

bool vbetween(int32_t value, int32_t a, int32_t b) noexcept
{
    return std::min(a, b) <= value && value <= std::max(a, b);
}

/** value within [from, to] (either order), the `to` end reaching `reach` further outward. */
bool vbetweenReachingPast(int32_t value, int32_t from, int32_t to, int32_t reach) noexcept
{
    return to >= from ? value >= from && value <= to + reach : value >= to - reach && value <= from;
}

/** The route kind that a number of corners makes (0, 2, 4, 6). */
int32_t vkindWithCorners(int32_t count) noexcept
{
    return count == 0 ? VLinkRoute::straight
                      : count == 2 ? VLinkRoute::twoCorners : count == 4 ? VLinkRoute::fourCorners : VLinkRoute::sixCorners;
}

bool vwithin(juce::Point<int32_t> a, juce::Point<int32_t> b, int32_t reach) noexcept
{
    return std::abs(a.x - b.x) <= reach && std::abs(a.y - b.y) <= reach;
}
} // namespace

int32_t VLinkRoute::VgetCornerCountOf(int32_t routeKind) noexcept
{
    switch (routeKind)
    {
        case twoCorners:
            return 2;
        case fourCorners:
            return 4;
        case sixCorners:
            return 6;
        default:
            return 0;
    }
}

// --- routing -------------------------------------------------------------------------------------------------

bool VLinkRoute::computeRoute(const VRoutingBlock* source, const VRoutingBlock* destination, int32_t linkKind,
                              int32_t sourceIndex, int32_t destinationIndex, Blocks foreignBlocks,
                              const RunsSource& otherWires)
{
    const Surroundings surroundings { VBlockAvoidingRouter::VfromList(foreignBlocks), otherWires };
    return vcomputeRoute(
        source, destination, linkKind, sourceIndex, destinationIndex, [&] { return VcrossesBlocks(foreignBlocks); },
        [&] { vrouteAroundBlocks(*source, *destination, linkKind, surroundings); });
}

bool VLinkRoute::computeRoute(const VRoutingBlock* source, const VRoutingBlock* destination, int32_t linkKind,
                              int32_t sourceIndex, int32_t destinationIndex, const Surroundings& surroundings)
{
    return vcomputeRoute(
        source, destination, linkKind, sourceIndex, destinationIndex,
        [&] {
            if (! surroundings.blocksNear)
                return false;
            // A block that meets no segment lies off the route's box; the box is the whole route before its end.
            bool every = false;
            return VcrossesBlocks(surroundings.blocksNear(vgetPolylineBox(), every));
        },
        [&] { vrouteAroundBlocks(*source, *destination, linkKind, surroundings); });
}

juce::Rectangle<int32_t> VLinkRoute::vgetPolylineBox() const noexcept
{
    auto left = std::min(sourceEnd.x, destinationEnd.x);
    auto right = std::max(sourceEnd.x, destinationEnd.x);
    auto top = std::min(sourceEnd.y, destinationEnd.y);
    auto bottom = std::max(sourceEnd.y, destinationEnd.y);
    for (int32_t index = 0; index < cornerCount; ++index)
    {
        const auto corner = corners[static_cast<size_t>(index)];
        left = std::min(left, corner.x);
        right = std::max(right, corner.x);
        top = std::min(top, corner.y);
        bottom = std::max(bottom, corner.y);
    }
    return juce::Rectangle<int32_t>::leftTopRightBottom(left, top, right, bottom);
}

bool VLinkRoute::vcomputeRoute(const VRoutingBlock* source, const VRoutingBlock* destination, int32_t linkKind,
                               int32_t sourceIndex, int32_t destinationIndex,
                               const std::function<bool()>& crossesForeignBlocks,
                               const std::function<void()>& routeAroundBlocks)
{
    if (source == nullptr || destination == nullptr)
        return false;
    juce::Point<int32_t> destinationPoint;
    if (! destination->VgetInputPointContainerPosition(destinationIndex, destinationPoint.x, destinationPoint.y))
        return false;
    juce::Point<int32_t> sourcePoint;
    if (! source->VgetSourcePointContainerPosition(linkKind, sourceIndex, sourcePoint.x, sourcePoint.y))
        return false;
    sourceEnd = vtruncateToGrid(sourcePoint);
    destinationEnd = vtruncateToGrid(destinationPoint);

    const bool routesNow = ! routed || VcheckRerouteNeeded();
    if (routesNow)
    {
        if (sourceEnd.y == destinationEnd.y && sourceEnd.x < destinationEnd.x)
        {
            kind = straight;
            cornerCount = 0;
            corners = {};
            cornerFlags = {};
        }
        else if (saved.kind != notRouted)
        {
            kind = saved.kind;
            cornerCount = saved.cornerCount;
            corners = saved.corners;
            cornerFlags = saved.flags;
            if (cornerCount > 0)
            {
                corners[0].y = sourceEnd.y;
                corners[static_cast<size_t>(cornerCount - 1)].y = destinationEnd.y;
            }
            saved.kind = notRouted;
        }
        else
        {
            vsearchRoute(*source, *destination, linkKind);
        }
        routed = true;
    }
    for (auto& corner : corners)
        corner = vroundToGrid(corner);
    if (routesNow
        && (crossesForeignBlocks()
            || VrunsAlongOwnBlocks(source->VgetRoutingBounds(), destination->VgetRoutingBounds())))
        routeAroundBlocks();
    return true;
}

bool VLinkRoute::VcrossesBlocks(Blocks blocks) const noexcept
{
    // A block the route's box misses meets none of its runs (the box's diagonal touches a block where the box
    // does): a display's many other blocks are passed over with one test each.
    auto topLeft = sourceEnd;
    auto bottomRight = sourceEnd;
    for (int32_t index = 0; index <= cornerCount; ++index)
    {
        const auto point = index < cornerCount ? corners[static_cast<size_t>(index)] : destinationEnd;
        topLeft = { std::min(topLeft.x, point.x), std::min(topLeft.y, point.y) };
        bottomRight = { std::max(bottomRight.x, point.x), std::max(bottomRight.y, point.y) };
    }
    return std::any_of(blocks.begin(), blocks.end(), [this, topLeft, bottomRight](const juce::Rectangle<int32_t>& block) {
        if (! VBlockAvoidingRouter::VsegmentTouches(topLeft, bottomRight, block))
            return false;
        auto from = sourceEnd;
        for (int32_t index = 0; index <= cornerCount; ++index)
        {
            const auto to = index < cornerCount ? corners[static_cast<size_t>(index)] : destinationEnd;
            if (VBlockAvoidingRouter::VsegmentTouches(from, to, block))
                return true;
            from = to;
        }
        return false;
    });
}

bool VLinkRoute::VrunsAlongOwnBlocks(const juce::Rectangle<int32_t>& source,
                                     const juce::Rectangle<int32_t>& destination) const noexcept
{
    for (int32_t index = 1; index < cornerCount; ++index)
        for (const auto* block : { &source, &destination })
            if (VBlockAvoidingRouter::VsegmentTouches(corners[static_cast<size_t>(index - 1)],
                                                      corners[static_cast<size_t>(index)], *block))
                return true;
    return false;
}

void VLinkRoute::vrouteAroundBlocks(const VRoutingBlock& source, const VRoutingBlock& destination, int32_t linkKind,
                                    const Surroundings& surroundings)
{
    // The lanes the blocks' searches chose stay candidates, so that a way round keeps them where it can.
    VBlockAvoidingRouter::Request request;
    request.start = sourceEnd;
    request.end = destinationEnd;
    request.leavesRightwards = linkKind == 0;
    request.sourceBlock = source.VgetRoutingBounds();
    request.destinationBlock = destination.VgetRoutingBounds();
    request.foreignBlocks = surroundings.blocksNear;
    request.otherWires = surroundings.otherWires;
    for (int32_t index = 0; index < cornerCount; ++index)
    {
        request.preferredColumns.push_back(corners[static_cast<size_t>(index)].x);
        request.preferredRows.push_back(corners[static_cast<size_t>(index)].y);
    }
    const auto found = VBlockAvoidingRouter::VfindCorners(request);
    if (! found.has_value() || found->size() > static_cast<size_t>(maxCorners))
        return; // no way round: the searched route stays
    corners = {};
    cornerFlags = {};
    cornerCount = static_cast<int32_t>(found->size());
    std::copy(found->begin(), found->end(), corners.begin());
    kind = vkindWithCorners(cornerCount);
}

void VLinkRoute::vsearchRoute(const VRoutingBlock& source, const VRoutingBlock& destination, int32_t linkKind)
{
    // Each lane comes from at most laneTries + 1 calls: the candidate is tested against the other block's lanes
    // and, while it is used there, the next free lane of the searching block is taken; the last one untested.
    const auto searchColumn = [](const VRoutingBlock& searching, const VRoutingBlock& testing, int32_t start,
                                 auto next, auto used) {
        int32_t lane = (searching.*next)(start);
        for (int32_t tried = 0; tried < VRoutingBlock::laneTries && (testing.*used)(lane); ++tried)
            lane = (searching.*next)(lane);
        return lane;
    };
    const auto sx = sourceEnd.x;
    const auto sy = sourceEnd.y;
    const auto dx = destinationEnd.x;
    const auto dy = destinationEnd.y;
    corners = {};

    if (sx < dx || linkKind == 1)
    {
        // One vertical run. An inout wire always leaves to the left, into the input lanes: with the destination
        // to the right its column is one of the source block's, else one of the destination block's.
        int32_t column = 0;
        if (linkKind == 0)
        {
            column = searchColumn(source, destination, sx + 20, &VRoutingBlock::VgetFreeOutputColumn,
                                  &VRoutingBlock::VisInputColumnUsed);
            column = vkeepColumnOutOfDestination(source, destination, column);
        }
        else if (sx < dx)
            column = searchColumn(source, destination, sx - 20, &VRoutingBlock::VgetFreeInputColumn,
                                  &VRoutingBlock::VisInputColumnUsed);
        else
            column = searchColumn(destination, source, sx - 20, &VRoutingBlock::VgetFreeInputColumn,
                                  &VRoutingBlock::VisInputColumnUsed);
        kind = twoCorners;
        cornerCount = 2;
        corners[0] = { column, sy };
        corners[1] = { column, dy };
        return;
    }

    // Back to a destination left of the source: out to the right, along a free row below (or above) the source
    // block, and into the destination from a column left of it.
    const int32_t outColumn = source.VgetFreeOutputColumnBounded(sx + 20);
    const bool below = sy <= dy;
    const auto nextRow = below ? &VRoutingBlock::VgetFreeOutputRowBelow : &VRoutingBlock::VgetFreeOutputRowAbove;
    int32_t row = (source.*nextRow)(-1);
    for (int32_t tried = 0; tried < VRoutingBlock::laneTries && destination.VisInputRowUsed(row); ++tried)
        row = (source.*nextRow)(row);
    const int32_t inColumn = vstrictlyBetween(row, sy, dy) ? destination.VgetFreeInputColumnAscending()
                                                           : destination.VgetFreeInputColumnDescending();
    kind = fourCorners;
    cornerCount = 4;
    corners[0] = { outColumn, sy };
    corners[1] = { outColumn, row };
    corners[2] = { inColumn, row };
    corners[3] = { inColumn, dy };
}

int32_t VLinkRoute::vkeepColumnOutOfDestination(const VRoutingBlock& source, const VRoutingBlock& destination,
                                                 int32_t column) const
{
    // The column search steps right from the source without regard to the destination: where the blocks stand
    // close and their wires are many, it reaches the destination block, and the wire runs down over its pin
    // labels and turns back to its pin. A column between the two blocks is taken instead: the free one nearest
    // the destination, else (every one used) the one next to the destination, which a wire may share with
    // another there. Blocks that leave no column between them keep the searched one.
    const auto sx = sourceEnd.x;
    const auto dx = destinationEnd.x;
    if (column < dx || dx - sx < 20)
        return column;
    int32_t candidate = dx - 10;
    for (int32_t tried = 0; tried < VRoutingBlock::laneTries && candidate > sx; ++tried, candidate -= 10)
        if (! source.VisOutputColumnUsed(candidate) && ! destination.VisInputColumnUsed(candidate))
            return candidate;
    return dx - 10;
}

bool VLinkRoute::VcheckRerouteNeeded()
{
    const bool onOneRow = sourceEnd.y == destinationEnd.y;
    if (kind == straight)
        return ! onOneRow;
    if (kind == twoCorners && onOneRow)
    {
        saved = { kind, cornerCount, corners, cornerFlags };
        return true;
    }
    return false;
}

void VLinkRoute::vsetSourceEnd(juce::Point<int32_t> position) noexcept
{
    sourceEnd = vtruncateToGrid(position);
    if (cornerCount > 0)
        corners[0].y = sourceEnd.y;
}

void VLinkRoute::vsetDestinationEnd(juce::Point<int32_t> position) noexcept
{
    destinationEnd = vtruncateToGrid(position);
    if (cornerCount > 0)
        corners[static_cast<size_t>(cornerCount - 1)].y = destinationEnd.y;
}

bool VLinkRoute::VfollowSourcePoint(const VRoutingBlock* source, const VRoutingBlock* destination, int32_t linkKind,
                                    int32_t sourceIndex, int32_t destinationIndex,
                                    const Surroundings& surroundings)
{
    return VfollowMovedEndPoints(source, destination, true, false, linkKind, sourceIndex, destinationIndex,
                                 surroundings);
}

bool VLinkRoute::VfollowDestinationPoint(const VRoutingBlock* source, const VRoutingBlock* destination,
                                         int32_t linkKind, int32_t sourceIndex, int32_t destinationIndex,
                                         const Surroundings& surroundings)
{
    return VfollowMovedEndPoints(source, destination, false, true, linkKind, sourceIndex, destinationIndex,
                                 surroundings);
}

bool VLinkRoute::VfollowMovedEndPoints(const VRoutingBlock* source, const VRoutingBlock* destination,
                                       bool sourceMoving, bool destinationMoving, int32_t linkKind,
                                       int32_t sourceIndex, int32_t destinationIndex,
                                       const Surroundings& surroundings)
{
    bool followed = false;
    juce::Point<int32_t> position;
    if (sourceMoving && source != nullptr
        && source->VgetSourcePointContainerPosition(linkKind, sourceIndex, position.x, position.y))
    {
        vsetSourceEnd(position);
        followed = true;
    }
    if (destinationMoving && destination != nullptr
        && destination->VgetInputPointContainerPosition(destinationIndex, position.x, position.y))
    {
        vsetDestinationEnd(position);
        followed = true;
    }
    if (followed && VcheckRerouteNeeded())
    {
        // Most steps of a move only carry the ends along; the surroundings are gathered for those that route.
        computeRoute(source, destination, linkKind, sourceIndex, destinationIndex, surroundings);
    }
    return followed;
}

// --- bends ---------------------------------------------------------------------------------------------------

bool VLinkRoute::VinsertBend(int32_t x, int32_t y, int32_t nx, int32_t ny)
{
    if (kind == straight)
    {
        if (y != sourceEnd.y || ! vstrictlyBetween(x, sourceEnd.x, destinationEnd.x))
            return false;
        corners = {};
        corners[0] = { x, y };
        corners[1] = { x, ny };
        corners[2] = { nx, ny };
        corners[3] = { nx, y };
        cornerFlags = {};
        cornerFlags[2] = true;
        kind = fourCorners;
        cornerCount = 4;
        return true;
    }
    if (kind != twoCorners && kind != fourCorners)
        return false; // not routed, or six corners already

    const int32_t count = cornerCount;
    const auto at = [this](int32_t index) -> juce::Point<int32_t>& { return corners[static_cast<size_t>(index)]; };
    int32_t position = -1;
    bool vertical = false;
    if (y == sourceEnd.y && vstrictlyBetween(x, sourceEnd.x, at(0).x))
        position = 0;
    else if (y == destinationEnd.y && vstrictlyBetween(x, at(count - 1).x, destinationEnd.x))
        position = count;
    else
        for (int32_t index = 0; index <= count - 2; ++index)
        {
            const bool segmentIsVertical = index % 2 == 0;
            const bool hit = segmentIsVertical
                                 ? x == at(index).x && vstrictlyBetween(y, at(index).y, at(index + 1).y)
                                 : y == at(index).y && vstrictlyBetween(x, at(index).x, at(index + 1).x);
            if (hit)
            {
                position = index + 1;
                vertical = segmentIsVertical;
            }
        }
    if (position < 0)
        return false;

    for (int32_t index = count - 1; index >= position; --index)
    {
        at(index + 2) = at(index);
        cornerFlags[static_cast<size_t>(index + 2)] = cornerFlags[static_cast<size_t>(index)];
    }
    int32_t moving = 0;
    if (position == 0)
    {
        at(0) = { x, y };
        at(1) = { x, ny };
        at(2).y = ny;
        moving = 1;
    }
    else if (position == count)
    {
        at(count - 1).y = ny;
        at(count) = { x, ny };
        at(count + 1) = { x, y };
        moving = count;
    }
    else
    {
        // An inner run is cut at the press point and its far part moves across to the target; the corner that
        // follows the drag is the far one when the drag goes the way the wire runs, else the near one.
        at(position) = { x, y };
        at(position + 1) = vertical ? juce::Point<int32_t> { nx, y } : juce::Point<int32_t> { x, ny };
        if (vertical)
            at(position + 2).x = nx;
        else
            at(position + 2).y = ny;
        const int32_t pressed = vertical ? x : y;
        const int32_t target = vertical ? nx : ny;
        const int32_t wireStart = vertical ? sourceEnd.x : sourceEnd.y;
        const int32_t wireEnd = vertical ? destinationEnd.x : destinationEnd.y;
        const bool withTheWire = (target > pressed && wireStart < wireEnd) || (target < pressed && wireStart > wireEnd);
        moving = withTheWire ? position + 1 : position;
    }
    kind = kind == twoCorners ? fourCorners : sixCorners;
    cornerCount = count + 2;
    cornerFlags = {};
    cornerFlags[static_cast<size_t>(moving)] = true;
    return true;
}

void VLinkRoute::vremoveCornerPair(int32_t index) noexcept
{
    for (int32_t later = index; later + 2 < maxCorners; ++later)
    {
        corners[static_cast<size_t>(later)] = corners[static_cast<size_t>(later + 2)];
        cornerFlags[static_cast<size_t>(later)] = cornerFlags[static_cast<size_t>(later + 2)];
    }
    for (int32_t freed = maxCorners - 2; freed < maxCorners; ++freed)
    {
        corners[static_cast<size_t>(freed)] = {};
        cornerFlags[static_cast<size_t>(freed)] = false;
    }
    cornerCount -= 2;
}

bool VLinkRoute::VsimplifyRoute()
{
    if (kind == straight)
        return false;
    const auto onTheSourceRow = [this](juce::Point<int32_t> corner) { return corner.y == sourceEnd.y; };
    const bool allOnTheEndsRow = sourceEnd.y == destinationEnd.y
                                 && std::all_of(corners.begin(), corners.begin() + cornerCount, onTheSourceRow);
    if (allOnTheEndsRow)
    {
        corners = {};
        cornerFlags = {};
        cornerCount = 0;
    }
    else
    {
        bool removed = false;
        for (int32_t index = 1; cornerCount >= 4 && index <= cornerCount - 2; ++index)
        {
            const auto& before = corners[static_cast<size_t>(index - 1)];
            const auto& corner = corners[static_cast<size_t>(index)];
            const auto& after = corners[static_cast<size_t>(index + 1)];
            const bool inLine = (index - 1) % 2 == 0 ? before.x == corner.x && corner.x == after.x
                                                     : before.y == corner.y && corner.y == after.y;
            if (inLine)
            {
                vremoveCornerPair(index);
                removed = true;
            }
        }
        if (! removed)
            return false;
    }
    kind = vkindWithCorners(cornerCount);
    return true;
}

// --- lanes ---------------------------------------------------------------------------------------------------

bool VLinkRoute::VusesSourceColumn(int32_t x) const noexcept
{
    return cornerCount >= 1 && corners[0].x == x;
}

bool VLinkRoute::VusesDestinationColumn(int32_t x) const noexcept
{
    return cornerCount >= 2 && corners[static_cast<size_t>(cornerCount - 1)].x == x;
}

bool VLinkRoute::VusesSourceRow(int32_t y) const noexcept
{
    return cornerCount >= 4 && corners[1].y == y;
}

bool VLinkRoute::VusesDestinationRow(int32_t y) const noexcept
{
    return cornerCount >= 4 && corners[static_cast<size_t>(cornerCount - 2)].y == y;
}

// --- drawing -------------------------------------------------------------------------------------------------

juce::Array<juce::Point<int32_t>> VLinkRoute::VgetPolyline() const
{
    juce::Array<juce::Point<int32_t>> points;
    points.add(sourceEnd);
    for (int32_t index = 0; index < cornerCount; ++index)
        points.add(corners[static_cast<size_t>(index)]);
    points.add(destinationEnd);
    return points;
}

void VLinkRoute::VappendRunsMeeting(juce::Rectangle<int32_t> area, std::vector<juce::Line<int32_t>>& runs) const
{
    const auto append = [&area, &runs](juce::Point<int32_t> from, juce::Point<int32_t> to) {
        if (std::max(from.x, to.x) >= area.getX() && std::min(from.x, to.x) <= area.getRight()
            && std::max(from.y, to.y) >= area.getY() && std::min(from.y, to.y) <= area.getBottom())
            runs.emplace_back(from, to);
    };
    auto from = sourceEnd;
    for (int32_t index = 0; index < cornerCount; ++index)
    {
        append(from, corners[static_cast<size_t>(index)]);
        from = corners[static_cast<size_t>(index)];
    }
    append(from, destinationEnd);
}

juce::Path VLinkRoute::VcreatePath() const
{
    juce::Path polyline;
    const auto points = VgetPolyline();
    polyline.startNewSubPath(points.getFirst().toFloat());
    for (int32_t index = 1; index < points.size(); ++index)
        polyline.lineTo(points.getReference(index).toFloat());
    return polyline.createPathWithRoundedCorners(vcornerRadius);
}

juce::Point<int32_t> VLinkRoute::VgetMinimum() const noexcept
{
    juce::Point<int32_t> minimum { std::min(sourceEnd.x, destinationEnd.x), std::min(sourceEnd.y, destinationEnd.y) };
    for (int32_t index = 0; index < cornerCount; ++index)
    {
        minimum.x = std::min(minimum.x, corners[static_cast<size_t>(index)].x);
        minimum.y = std::min(minimum.y, corners[static_cast<size_t>(index)].y);
    }
    return minimum;
}

// --- editing -------------------------------------------------------------------------------------------------

VLinkRoute::Hit VLinkRoute::VhitTest(juce::Point<int32_t> point) const
{
    Hit hit;
    if (cornerCount == 0)
    {
        hit.onSegment = std::abs(point.y - sourceEnd.y) <= vsegmentReach
                        && vbetween(point.x, sourceEnd.x, destinationEnd.x);
        return hit;
    }
    const auto& first = corners[0];
    const auto& last = corners[static_cast<size_t>(cornerCount - 1)];
    if (std::abs(point.y - sourceEnd.y) <= vsegmentReach
        && vbetweenReachingPast(point.x, sourceEnd.x, first.x, vsegmentReach))
        return { true, std::abs(point.x - first.x) <= vcornerReach };
    if (std::abs(point.y - destinationEnd.y) <= vsegmentReach
        && vbetweenReachingPast(point.x, destinationEnd.x, last.x, vsegmentReach))
        return { true, std::abs(point.x - last.x) <= vcornerReach };
    for (int32_t index = 1; index < cornerCount; ++index)
    {
        const auto& from = corners[static_cast<size_t>(index - 1)];
        const auto& to = corners[static_cast<size_t>(index)];
        const bool horizontal = index % 2 == 0;
        const int32_t across = horizontal ? point.y - to.y : point.x - to.x;
        const int32_t along = horizontal ? point.x : point.y;
        const int32_t start = horizontal ? from.x : from.y;
        const int32_t end = horizontal ? to.x : to.y;
        if (std::abs(across) <= vsegmentReach
            && vbetween(along, std::min(start, end) - vsegmentReach, std::max(start, end) + vsegmentReach))
            hit = { true, std::abs(along - start) <= vcornerReach || std::abs(along - end) <= vcornerReach };
    }
    return hit;
}

VLinkRoute::HoverCursor VLinkRoute::VgetHoverCursor(const Hit& hit, bool onlySelectedWireInEditor,
                                                    bool wholeSelected) const
{
    if (onlySelectedWireInEditor && ! hit.nearCorner && kind >= straight && kind <= fourCorners
        && ! visNearAnyPoint(pressPoint))
        return HoverCursor::bend;
    if (wholeSelected || hit.nearCorner)
        return HoverCursor::move;
    return HoverCursor::normal;
}

bool VLinkRoute::visNearAnyPoint(juce::Point<int32_t> point) const noexcept
{
    if (vwithin(point, sourceEnd, vcornerReach) || vwithin(point, destinationEnd, vcornerReach))
        return true;
    return std::any_of(corners.begin(), corners.begin() + cornerCount,
                       [point](juce::Point<int32_t> corner) { return vwithin(point, corner, vcornerReach); });
}

bool VLinkRoute::VpressAt(juce::Point<int32_t> point)
{
    bool pressedCorner = false;
    for (int32_t index = 0; index < cornerCount; ++index)
    {
        const bool pressed = vwithin(corners[static_cast<size_t>(index)], point, vcornerReach);
        cornerFlags[static_cast<size_t>(index)] = pressed;
        pressedCorner = pressedCorner || pressed;
    }
    if (! pressedCorner)
        VsetCornerFlags(true);
    pressPoint = vroundToGrid(point);
    return pressedCorner;
}

bool VLinkRoute::VcanDragOutBend(juce::Point<int32_t> offset, bool onlySelectedWireInEditor) const
{
    return onlySelectedWireInEditor && kind >= straight && kind <= fourCorners
           && (std::abs(offset.x) > vcornerReach || std::abs(offset.y) > vcornerReach) && ! visNearAnyPoint(pressPoint);
}

bool VLinkRoute::VinsertBendFromPress(juce::Point<int32_t> offset)
{
    const auto target = vroundToGrid(pressPoint + offset);
    return VinsertBend(pressPoint.x, pressPoint.y, target.x, target.y);
}

void VLinkRoute::VbeginMove() noexcept
{
    moveStart = { true, sourceEnd, destinationEnd, corners };
}

bool VLinkRoute::VapplyMove(int32_t dx, int32_t dy) noexcept
{
    if (! moveStart.active)
        return false;
    bool moved = false;
    const auto& from = moveStart.corners;
    for (int32_t index = 0; index < cornerCount; ++index)
    {
        if (! cornerFlags[static_cast<size_t>(index)])
            continue;
        moved = true;
        const auto corner = static_cast<size_t>(index);
        corners[corner].x = from[corner].x + dx;
        const int32_t xPartner = index % 2 == 0 ? index + 1 : index - 1;
        if (xPartner < cornerCount && ! cornerFlags[static_cast<size_t>(xPartner)])
            corners[static_cast<size_t>(xPartner)].x = from[static_cast<size_t>(xPartner)].x + dx;
        if (index == 0 || index == cornerCount - 1)
            continue; // the first and last corners stay on the rows of their pins
        corners[corner].y = from[corner].y + dy;
        const int32_t yPartner = index % 2 == 0 ? index - 1 : index + 1;
        if (yPartner >= 0 && yPartner < cornerCount && ! cornerFlags[static_cast<size_t>(yPartner)])
            corners[static_cast<size_t>(yPartner)].y = from[static_cast<size_t>(yPartner)].y + dy;
    }
    return moved;
}

bool VLinkRoute::VendMove() noexcept
{
    const bool changed = moveStart.active
                         && (moveStart.sourceEnd != sourceEnd || moveStart.destinationEnd != destinationEnd
                             || moveStart.corners != corners);
    moveStart = {};
    return changed;
}

void VLinkRoute::VgetSelectionBounds(bool sourceMoving, bool destinationMoving, int32_t& minX, int32_t& minY,
                                     int32_t& maxX, int32_t& maxY) const noexcept
{
    if (sourceMoving)
    {
        minX = std::min(minX, sourceEnd.x);
        minY = std::min(minY, sourceEnd.y);
    }
    if (destinationMoving)
    {
        maxX = std::max(maxX, destinationEnd.x);
        maxY = std::max(maxY, destinationEnd.y);
    }
    for (int32_t index = 0; index < cornerCount; ++index)
        if (cornerFlags[static_cast<size_t>(index)])
        {
            minX = std::min(minX, corners[static_cast<size_t>(index)].x);
            minY = std::min(minY, corners[static_cast<size_t>(index)].y);
        }
}

bool VLinkRoute::vcrossesSegments(int32_t x1, int32_t y1, int32_t x2, int32_t y2) const noexcept
{
    const auto edgeOnRow = [&](int32_t row, int32_t from, int32_t to) {
        return vbetween(row, y1, y2) && (vbetween(x1, from, to) || vbetween(x2, from, to));
    };
    const auto edgeOnColumn = [&](int32_t column, int32_t from, int32_t to) {
        return vbetween(column, x1, x2) && (vbetween(y1, from, to) || vbetween(y2, from, to));
    };
    const auto& first = corners[0];
    const auto& last = corners[static_cast<size_t>(cornerCount - 1)];
    if (edgeOnRow(sourceEnd.y, sourceEnd.x, first.x) || edgeOnRow(destinationEnd.y, last.x, destinationEnd.x))
        return true;
    for (int32_t index = 0; index + 1 < cornerCount; ++index)
    {
        const auto& from = corners[static_cast<size_t>(index)];
        const auto& to = corners[static_cast<size_t>(index + 1)];
        if (index % 2 == 0 ? edgeOnColumn(from.x, from.y, to.y) : edgeOnRow(from.y, from.x, to.x))
            return true;
    }
    return false;
}

bool VLinkRoute::VselectIfInRectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, bool whollyInside)
{
    const juce::Rectangle<int32_t> band { std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1), std::abs(y2 - y1) };
    const auto inside = [&band](juce::Point<int32_t> point) {
        return point.x >= band.getX() && point.x <= band.getRight() && point.y >= band.getY()
               && point.y <= band.getBottom();
    };
    const auto polyline = VgetPolyline();
    const bool wireInside = std::all_of(polyline.begin(), polyline.end(), inside);
    if (cornerCount == 0)
        return wireInside
               || (! whollyInside && vbetween(sourceEnd.y, y1, y2)
                   && (vbetween(x1, sourceEnd.x, destinationEnd.x) || vbetween(x2, sourceEnd.x, destinationEnd.x)));
    if (whollyInside)
    {
        bool flagged = false;
        for (int32_t index = 0; index < cornerCount; ++index)
            if (inside(corners[static_cast<size_t>(index)]))
                flagged = cornerFlags[static_cast<size_t>(index)] = true;
        return flagged;
    }
    // A band that holds the whole wire takes it too: its blocks are in the band, and a wire left out of the
    // selection would be bent out of shape when the selection moves.
    if (! wireInside && ! vcrossesSegments(x1, y1, x2, y2))
        return false;
    VsetCornerFlags(true);
    return true;
}

// --- the model link ------------------------------------------------------------------------------------------

void VLinkRoute::VreadFromLink(const VLink& link)
{
    kind = link.VgetRouteKind();
    sourceEnd = link.VgetStart();
    destinationEnd = link.VgetEnd();
    routed = link.VisRouteEdited();
    cornerCount = std::clamp(link.VgetRoutePointCount(), 0, maxCorners);
    corners = {};
    const auto& points = link.VgetRoutePoints();
    std::copy(points.begin(), points.begin() + cornerCount, corners.begin());
}

void VLinkRoute::VwriteToLink(VLink& link) const
{
    link.VsetStart(sourceEnd);
    link.VsetEnd(destinationEnd);
    link.VsetRouteKind(kind);
    link.VsetRouteEdited(routed);
    // Every place is written, the unused ones as 0, so that a file holds no corner of an earlier route.
    for (int32_t index = 0; index < maxCorners; ++index)
        link.VsetRoutePoint(index, index < cornerCount ? corners[static_cast<size_t>(index)] : juce::Point<int32_t>());
}

// --- state ---------------------------------------------------------------------------------------------------

void VLinkRoute::VsetCornerFlags(bool flagged) noexcept
{
    for (int32_t index = 0; index < maxCorners; ++index)
        cornerFlags[static_cast<size_t>(index)] = flagged && index < cornerCount;
}

bool VLinkRoute::VareAllCornersFlagged() const noexcept
{
    return std::all_of(cornerFlags.begin(), cornerFlags.begin() + cornerCount, [](bool flag) { return flag; });
}

void VLinkRoute::Vclear() noexcept
{
    *this = VLinkRoute();
}
