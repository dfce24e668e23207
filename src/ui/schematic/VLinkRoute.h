#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

class VLink;
class VRoutingBlock;

/** The route of one wire of a schematic: an orthogonal polyline from the source end through up to six corners to
    the destination end, in display coordinates on the 10 px grid. c0 and c1, c2 and c3, c4 and c5 share x
    (vertical runs), c1 and c2, c3 and c4 share y, and the first and last corners stand on the rows of the two
    ends, so the wire leaves and enters its pins horizontally.

    It holds everything a wire view knows of its shape and what the user does with it: the router that finds free
    lanes next to the blocks (computeRoute), the decision to route again when the ends move (a two-corner route put
    aside while the ends stand on one row comes back when they part), bends inserted by dragging a segment and
    removed when they fall into line, corners flagged for a move and moved with the selection, the hit test and
    the rubber band, and the exchange with the model link that saves the route with the project.

    Owned by its wire view (one per VGUILink), which supplies the blocks and the link's ends and draws the path.
    A plain value; message thread, like the views. */
class VLinkRoute
{
public:
    static constexpr int32_t maxCorners = 6;
    using Corners = std::array<juce::Point<int32_t>, maxCorners>;
    using CornerFlags = std::array<bool, maxCorners>;

    /** The bounds of blocks in the display, in display coordinates. */
    using Blocks = std::span<const juce::Rectangle<int32_t>>;

    /** The runs of the display's other wires that meet an area (edges included), gathered only when a way round
        blocks is searched and its area is known. */
    using RunsSource = std::function<std::vector<juce::Line<int32_t>>(juce::Rectangle<int32_t> area)>;

    /** The display's other blocks near an area (at least every one that meets it, in one order that every answer
        keeps; VBlockAvoidingRouter::BlocksNear), and the runs of its other wires, each asked for only as far as a
        route needs them: those near its box for the check, those near its ends for a way round. */
    struct Surroundings
    {
        std::function<std::vector<juce::Rectangle<int32_t>>(juce::Rectangle<int32_t> area, bool& every)> blocksNear;
        RunsSource otherWires;
    };

    /** Route kinds (the link's T): not routed, straight, two, four and six corners. */
    enum Kind : int32_t
    {
        notRouted = 0,
        straight = 1,
        twoCorners = 2,
        fourCorners = 3,
        sixCorners = 4
    };

    /** The corners a kind uses: 2, 4 and 6 for kinds 2, 3 and 4, none otherwise. */
    static int32_t VgetCornerCountOf(int32_t kind) noexcept;

    // --- routing ---------------------------------------------------------------------------------------------

    /** Reads both ends from the blocks (the destination's input point, the source's output point for link kind
        0 or its inout point for 1), truncated to the grid; then, unless the route is routed already and needs no
        new one, routes: straight when the ends share a row left to right, else the route put aside earlier, else
        a search of free lanes. Last every corner is rounded to the grid; the wire view then writes the route to
        its link. False, changing nothing, without both blocks or when an end cannot be read.

        The foreign blocks are the display's other blocks: a route found here that runs through one of them (or
        along its edge), or along its own blocks between the stubs, is replaced by a way round them all
        (VBlockAvoidingRouter), when there is one; that way keeps beside the other wires' runs where it can. */
    bool computeRoute(const VRoutingBlock* source, const VRoutingBlock* destination, int32_t linkKind,
                      int32_t sourceIndex, int32_t destinationIndex, Blocks foreignBlocks = {},
                      const RunsSource& otherWires = {});
    /** The same, with the foreign blocks asked of the surroundings only as far as the route needs them. */
    bool computeRoute(const VRoutingBlock* source, const VRoutingBlock* destination, int32_t linkKind,
                      int32_t sourceIndex, int32_t destinationIndex, const Surroundings& surroundings);

    /** Whether a segment of the route runs inside or along the edge of one of the blocks. */
    bool VcrossesBlocks(Blocks blocks) const noexcept;

    /** Whether a run between the two stubs at the pins runs inside or along the edge of the wire's own source or
        destination block (the stubs leave and enter them). */
    bool VrunsAlongOwnBlocks(const juce::Rectangle<int32_t>& source,
                             const juce::Rectangle<int32_t>& destination) const noexcept;

    /** Whether moved ends call for a new route: a straight route whose ends left their common row, or a
        two-corner route whose ends came onto one row (that route is put aside first, to come back later). Routes
        of four and six corners, and hand-made bends, keep their shape. */
    bool VcheckRerouteNeeded();

    /** One end follows its pin: the end is read again (truncated to the grid), the first (last) corner follows
        its row, and the route is computed again when VcheckRerouteNeeded says so. False, changing nothing, when
        the end cannot be read. */
    bool VfollowSourcePoint(const VRoutingBlock* source, const VRoutingBlock* destination, int32_t linkKind,
                            int32_t sourceIndex, int32_t destinationIndex,
                            const Surroundings& surroundings = {});
    bool VfollowDestinationPoint(const VRoutingBlock* source, const VRoutingBlock* destination, int32_t linkKind,
                                 int32_t sourceIndex, int32_t destinationIndex,
                                 const Surroundings& surroundings = {});

    /** A step of a block move: each end whose block moves follows its pin as above (with the indexes the move
        began with); false when neither end was read. */
    bool VfollowMovedEndPoints(const VRoutingBlock* source, const VRoutingBlock* destination, bool sourceMoving,
                               bool destinationMoving, int32_t linkKind, int32_t sourceIndex, int32_t destinationIndex,
                               const Surroundings& surroundings = {});

    // --- bends -----------------------------------------------------------------------------------------------

    /** Inserts two corners where a segment is pressed at (x, y), dragged toward (nx, ny): the segment's part
        from the press point moves to the target, joined by two new runs. Only the corner that follows the drag is
        flagged afterwards. False for an unrouted route, one with six corners already, or a press that lies on no
        segment (strictly inside its span). */
    bool VinsertBend(int32_t x, int32_t y, int32_t nx, int32_t ny);

    /** Removes corners that fell into line at the end of a move: the whole route when every corner lies on the
        row of both ends, else each pair of corners that stands in one line with its neighbour. The kind follows
        the corner count. False when nothing was removed (and for a straight route). */
    bool VsimplifyRoute();

    // --- lanes -----------------------------------------------------------------------------------------------

    /** The lanes a wire occupies next to its pins, which the block's lane searches avoid: the column of the first
        (last) corner and the row of the second (second-to-last) corner of a route with at least four. */
    bool VusesSourceColumn(int32_t x) const noexcept;
    bool VusesDestinationColumn(int32_t x) const noexcept;
    bool VusesSourceRow(int32_t y) const noexcept;
    bool VusesDestinationRow(int32_t y) const noexcept;

    // --- drawing ---------------------------------------------------------------------------------------------

    /** Source end, the used corners, destination end. */
    juce::Array<juce::Point<int32_t>> VgetPolyline() const;
    /** Appends the runs of the polyline that meet the area (edges included). */
    void VappendRunsMeeting(juce::Rectangle<int32_t> area, std::vector<juce::Line<int32_t>>& runs) const;

    /** The polyline with its corners rounded at radius 10, in display coordinates. */
    juce::Path VcreatePath() const;

    /** The smallest x and y over the ends and the used corners: the origin of the wire's local coordinates. */
    juce::Point<int32_t> VgetMinimum() const noexcept;

    // --- editing ---------------------------------------------------------------------------------------------

    /** A hit test in display coordinates: within 3 px across a segment (the ends of the corner segments reach
        3 px further), and whether the point lies within 5 px of a corner along the hit segment. */
    struct Hit
    {
        bool onSegment = false;
        bool nearCorner = false;
    };
    Hit VhitTest(juce::Point<int32_t> point) const;

    /** The cursor over a hit: the bend cursor where a new bend can be dragged out of the only selected wire of an
        editor, the move cursor over a whole-selected wire or near a corner, else the normal one. */
    enum class HoverCursor
    {
        normal,
        bend,
        move
    };
    HoverCursor VgetHoverCursor(const Hit& hit, bool onlySelectedWireInEditor, bool wholeSelected) const;

    /** A left press (display coordinates, whole pixels): the corners within 5 px in both x and y are flagged and
        the others cleared; with none there, every corner is flagged (the whole wire). The press point becomes the
        position rounded to the grid. True when a corner was pressed. */
    bool VpressAt(juce::Point<int32_t> point);

    /** Whether a drag by the offset since the press pulls a new bend out of the pressed segment: the only
        selected wire of an editor, a route of one to four corners, a drag beyond 5 px, a press point more than
        5 px from both ends and from every corner. */
    bool VcanDragOutBend(juce::Point<int32_t> offset, bool onlySelectedWireInEditor) const;

    /** Inserts the bend of such a drag: from the press point toward the press point plus the offset, the target
        rounded to the grid. */
    bool VinsertBendFromPress(juce::Point<int32_t> offset);

    /** A move of the selection: remembers the ends and the corners; each step moves every flagged corner by
        the offset since the press, dragging its partners along so the runs stay orthogonal (the first and the
        last corner keep their rows); the end reports whether anything differs from the start and forgets. */
    void VbeginMove() noexcept;
    bool VapplyMove(int32_t dx, int32_t dy) noexcept;
    bool VendMove() noexcept;

    /** Widens the selection's bounds by what of the wire moves: the source end into the minimum, the destination
        end into the maximum, each flagged corner into the minimum. */
    void VgetSelectionBounds(bool sourceMoving, bool destinationMoving, int32_t& minX, int32_t& minY,
                             int32_t& maxX, int32_t& maxY) const noexcept;

    /** A rubber band (bounds inclusive). Wholly inside: the corners inside it are flagged, a hit when there was
        one (a wire without corners when both ends are inside). Partly: a hit when the band's edges cross a
        segment or the whole wire lies inside, and every corner is flagged. */
    bool VselectIfInRectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, bool whollyInside);

    // --- the model link --------------------------------------------------------------------------------------

    /** The route as the link stores it: kind, ends, corners (unused ones 0) and the routed flag. */
    void VreadFromLink(const VLink& link);
    void VwriteToLink(VLink& link) const;

    // --- state -----------------------------------------------------------------------------------------------

    int32_t VgetKind() const noexcept { return kind; }
    int32_t VgetCornerCount() const noexcept { return cornerCount; }
    const Corners& VgetCorners() const noexcept { return corners; }
    juce::Point<int32_t> VgetSourceEnd() const noexcept { return sourceEnd; }
    juce::Point<int32_t> VgetDestinationEnd() const noexcept { return destinationEnd; }
    juce::Point<int32_t> VgetPressPoint() const noexcept { return pressPoint; }
    void VsetPressPoint(juce::Point<int32_t> point) noexcept { pressPoint = point; }
    bool VisRouted() const noexcept { return routed; }
    bool VhasSavedRoute() const noexcept { return saved.kind != notRouted; }
    const CornerFlags& VgetCornerFlags() const noexcept { return cornerFlags; }

    /** The flags of the used corners; whether every used corner is flagged (true without corners). */
    void VsetCornerFlags(bool flagged) noexcept;
    bool VareAllCornersFlagged() const noexcept;

    /** Back to a wire that was never routed. */
    void Vclear() noexcept;

private:
    /** The searched column of a wire to a destination on the right, or one between the blocks where the searched
        one lies at or beyond the destination's end (over the destination block). */
    int32_t vkeepColumnOutOfDestination(const VRoutingBlock& source, const VRoutingBlock& destination,
                                        int32_t column) const;
    struct SavedRoute
    {
        int32_t kind = notRouted;
        int32_t cornerCount = 0;
        Corners corners {};
        CornerFlags flags {};
    };
    struct MoveStart
    {
        bool active = false;
        juce::Point<int32_t> sourceEnd;
        juce::Point<int32_t> destinationEnd;
        Corners corners {};
    };

    void vsearchRoute(const VRoutingBlock& source, const VRoutingBlock& destination, int32_t linkKind);
    void vrouteAroundBlocks(const VRoutingBlock& source, const VRoutingBlock& destination, int32_t linkKind,
                            const Surroundings& surroundings);
    /** computeRoute's steps, with the check against the foreign blocks and the way round them given. */
    bool vcomputeRoute(const VRoutingBlock* source, const VRoutingBlock* destination, int32_t linkKind,
                       int32_t sourceIndex, int32_t destinationIndex, const std::function<bool()>& crossesForeignBlocks,
                       const std::function<void()>& routeAroundBlocks);
    /** The box of the route's polyline, its edges on the outermost points. */
    juce::Rectangle<int32_t> vgetPolylineBox() const noexcept;
    void vsetSourceEnd(juce::Point<int32_t> position) noexcept;
    void vsetDestinationEnd(juce::Point<int32_t> position) noexcept;
    void vremoveCornerPair(int32_t index) noexcept;
    bool visNearAnyPoint(juce::Point<int32_t> point) const noexcept;
    bool vcrossesSegments(int32_t x1, int32_t y1, int32_t x2, int32_t y2) const noexcept;

    int32_t kind = notRouted; // T
    juce::Point<int32_t> sourceEnd;
    juce::Point<int32_t> destinationEnd;
    Corners corners {};
    int32_t cornerCount = 0;
    CornerFlags cornerFlags {};
    bool routed = false;
    SavedRoute saved;
    MoveStart moveStart;
    juce::Point<int32_t> pressPoint; // the grid point of the last left press on the wire
};
