#include "ui/schematic/VLinkRoute.h"

#include "VTestRoutes.h"

#include <gtest/gtest.h>

namespace
{
/** A straight wire with a bend pulled down out of it: 200,140 > 300,140 > 300,200 > 320,200 > 320,140 > 400,140. */
VLinkRoute vbentRoute()
{
    return vtestRoute(3, { 200, 140 }, { 400, 140 }, { { 300, 140 }, { 300, 200 }, { 320, 200 }, { 320, 140 } });
}

/** A two-corner wire: 200,140 > 230,140 > 230,170 > 400,170. */
VLinkRoute vtwoCornerRoute()
{
    return vtestRoute(2, { 200, 140 }, { 400, 170 }, { { 230, 140 }, { 230, 170 } });
}

juce::String vflags(const VLinkRoute& route)
{
    juce::String text;
    for (int32_t corner = 0; corner < route.VgetCornerCount(); ++corner)
        text << (route.VgetCornerFlags()[static_cast<size_t>(corner)] ? "1" : "0");
    return text;
}
} // namespace

TEST(VLinkRouteEditing, SegmentsAreHitWithin3PixelsAndCornersWithin5)
{
    const auto bent = vbentRoute();
    const auto straight = vtestRoute(1, { 200, 140 }, { 400, 140 }, {});
    struct Case
    {
        const char* what;
        const VLinkRoute& route;
        juce::Point<int32_t> point;
        bool onSegment, nearCorner;
    };
    const Case cases[] = {
        { "straight, on the row", straight, { 300, 143 }, true, false },
        { "straight, at its start", straight, { 200, 140 }, true, false },
        { "straight, before its start", straight, { 199, 140 }, false, false },
        { "straight, 4 px off", straight, { 300, 144 }, false, false },
        { "first segment", bent, { 250, 142 }, true, false },
        { "first segment near its corner", bent, { 297, 140 }, true, true },
        { "first segment reaching past its corner", bent, { 303, 140 }, true, true },
        { "beside everything", bent, { 304, 141 }, false, false },
        { "vertical run", bent, { 301, 170 }, true, false },
        { "horizontal run", bent, { 310, 198 }, true, false },
        { "at the corner of two runs", bent, { 318, 199 }, true, true },
        { "last segment", bent, { 360, 140 }, true, false },
        { "inside the bend", bent, { 310, 170 }, false, false },
    };
    for (const auto& item : cases)
    {
        const auto hit = item.route.VhitTest(item.point);
        EXPECT_EQ(hit.onSegment, item.onSegment) << item.what;
        EXPECT_EQ(hit.nearCorner, item.nearCorner) << item.what;
    }
}

TEST(VLinkRouteEditing, TheCursorShowsWhatADragWouldDo)
{
    using Cursor = VLinkRoute::HoverCursor;
    auto route = vtwoCornerRoute();
    route.VsetPressPoint({ 300, 170 });
    EXPECT_EQ(route.VgetHoverCursor({ true, false }, true, false), Cursor::bend);
    EXPECT_EQ(route.VgetHoverCursor({ true, true }, true, false), Cursor::move) << "near a corner";
    EXPECT_EQ(route.VgetHoverCursor({ true, false }, false, true), Cursor::move) << "whole wire selected";
    EXPECT_EQ(route.VgetHoverCursor({ true, false }, false, false), Cursor::normal);
    route.VsetPressPoint({ 230, 165 });
    EXPECT_EQ(route.VgetHoverCursor({ true, false }, true, false), Cursor::normal) << "pressed next to a corner";
}

TEST(VLinkRouteEditing, APressFlagsTheCornersUnderItOrTheWholeWire)
{
    auto route = vbentRoute();
    EXPECT_TRUE(route.VpressAt({ 302, 198 }));
    EXPECT_EQ(vflags(route), "0100");
    EXPECT_EQ(route.VgetPressPoint(), juce::Point<int32_t>(300, 200));

    EXPECT_FALSE(route.VpressAt({ 254, 141 }));
    EXPECT_EQ(vflags(route), "1111");
    EXPECT_TRUE(route.VareAllCornersFlagged());
    EXPECT_EQ(route.VgetPressPoint(), juce::Point<int32_t>(250, 140)) << "rounded to the grid";
}

TEST(VLinkRouteEditing, ACornerDragKeepsItsNeighboursOrthogonal)
{
    auto route = vbentRoute();
    route.VpressAt({ 300, 200 });
    route.VbeginMove();
    EXPECT_TRUE(route.VapplyMove(20, 30));
    const VLinkRoute::Corners expected { { { 320, 140 }, { 320, 230 }, { 320, 230 }, { 320, 140 }, {}, {} } };
    EXPECT_EQ(route.VgetCorners(), expected) << "c0 follows in x, c2 in y; c0 keeps the source row";
    EXPECT_TRUE(route.VapplyMove(0, 10)) << "offsets count from the press";
    EXPECT_EQ(route.VgetCorners()[1], juce::Point<int32_t>(300, 210));
    EXPECT_TRUE(route.VendMove());
    EXPECT_FALSE(route.VendMove()) << "no move under way";
    EXPECT_FALSE(route.VapplyMove(10, 10)) << "a step without a start moves nothing";

    // The first and last corners move along their row only.
    auto whole = vbentRoute();
    whole.VsetCornerFlags(true);
    whole.VbeginMove();
    whole.VapplyMove(10, 50);
    const VLinkRoute::Corners shifted { { { 310, 140 }, { 310, 250 }, { 330, 250 }, { 330, 140 }, {}, {} } };
    EXPECT_EQ(whole.VgetCorners(), shifted);
    EXPECT_TRUE(whole.VendMove());

    auto untouched = vbentRoute();
    untouched.VbeginMove();
    EXPECT_FALSE(untouched.VendMove()) << "nothing differs from the start";
}

TEST(VLinkRouteEditing, ABendIsDraggedOutOfTheOnlySelectedWire)
{
    auto route = vtwoCornerRoute();
    route.VpressAt({ 301, 171 });
    EXPECT_FALSE(route.VcanDragOutBend({ 3, 5 }, true)) << "not beyond 5 px yet";
    EXPECT_FALSE(route.VcanDragOutBend({ 0, 28 }, false)) << "not the only selected wire";
    ASSERT_TRUE(route.VcanDragOutBend({ 0, 28 }, true));
    ASSERT_TRUE(route.VinsertBendFromPress({ 0, 28 }));
    const VLinkRoute::Corners expected { { { 230, 140 }, { 230, 200 }, { 300, 200 }, { 300, 170 }, {}, {} } };
    EXPECT_EQ(route.VgetCorners(), expected) << "the target rounded to the grid";
    EXPECT_EQ(vflags(route), "0010");

    auto nearTheEnd = vtwoCornerRoute();
    nearTheEnd.VpressAt({ 203, 140 });
    EXPECT_FALSE(nearTheEnd.VcanDragOutBend({ 0, 30 }, true)) << "pressed at the source end";
    auto nearACorner = vtwoCornerRoute();
    nearACorner.VpressAt({ 232, 143 });
    EXPECT_FALSE(nearACorner.VcanDragOutBend({ 30, 0 }, true)) << "pressed within 5 px of a corner";
    auto six = vtestRoute(4, { 200, 140 }, { 400, 140 },
                        { { 300, 140 }, { 300, 200 }, { 310, 200 }, { 310, 250 }, { 320, 250 }, { 320, 140 } });
    six.VpressAt({ 250, 140 });
    EXPECT_FALSE(six.VcanDragOutBend({ 0, 30 }, true)) << "six corners already";
}

TEST(VLinkRouteEditing, ARubberBandCrossingAnySegmentSelectsTheWholeWire)
{
    struct Case
    {
        const char* what;
        juce::Rectangle<int32_t> band; // x1, y1 and x2, y2 as given to the test
        bool reversed;
        bool whollyInside;
        bool hit;
        const char* flags;
    };
    const Case cases[] = {
        { "crossing a vertical run", { 290, 160, 20, 20 }, false, false, true, "1111" },
        { "crossing it drawn backwards", { 290, 160, 20, 20 }, true, false, true, "1111" },
        { "crossing the first segment", { 250, 130, 10, 20 }, false, false, true, "1111" },
        { "beside the wire", { 330, 160, 20, 20 }, false, false, false, "0000" },
        { "holding the whole wire", { 190, 130, 220, 80 }, false, false, true, "1111" },
        { "wholly inside: the corners in the band", { 290, 190, 40, 20 }, false, true, true, "0110" },
        { "wholly inside: no corner in the band", { 210, 130, 40, 20 }, false, true, false, "0000" },
    };
    for (const auto& item : cases)
    {
        auto route = vbentRoute();
        const auto& band = item.band;
        const bool hit = item.reversed ? route.VselectIfInRectangle(band.getRight(), band.getBottom(), band.getX(),
                                                                    band.getY(), item.whollyInside)
                                       : route.VselectIfInRectangle(band.getX(), band.getY(), band.getRight(),
                                                                    band.getBottom(), item.whollyInside);
        EXPECT_EQ(hit, item.hit) << item.what;
        EXPECT_EQ(vflags(route), item.flags) << item.what;
    }

    auto straight = vtestRoute(1, { 200, 140 }, { 400, 140 }, {});
    EXPECT_TRUE(straight.VselectIfInRectangle(250, 130, 260, 150, false)) << "crossing its row";
    EXPECT_FALSE(straight.VselectIfInRectangle(250, 130, 260, 150, true));
    EXPECT_TRUE(straight.VselectIfInRectangle(190, 130, 410, 150, true)) << "both ends inside";
}

TEST(VLinkRouteEditing, TheSelectionBoundsTakeWhatMoves)
{
    auto route = vbentRoute();
    route.VpressAt({ 300, 200 }); // c1 only
    int32_t minX = 1000, minY = 1000, maxX = -1000, maxY = -1000;
    route.VgetSelectionBounds(false, false, minX, minY, maxX, maxY);
    EXPECT_EQ(juce::String(minX) + " " + juce::String(minY) + " " + juce::String(maxX) + " " + juce::String(maxY),
              "300 200 -1000 -1000");
    route.VgetSelectionBounds(true, true, minX, minY, maxX, maxY);
    EXPECT_EQ(juce::String(minX) + " " + juce::String(minY) + " " + juce::String(maxX) + " " + juce::String(maxY),
              "200 140 400 140");
}

TEST(VLinkRouteEditing, ThePathRunsThroughTheUsedCornersOnly)
{
    const auto route = vbentRoute();
    EXPECT_EQ(route.VgetPolyline().size(), 6);
    EXPECT_EQ(route.VgetMinimum(), juce::Point<int32_t>(200, 140));
    const auto bounds = route.VcreatePath().getBounds();
    EXPECT_EQ(bounds, juce::Rectangle<float>(200.0f, 140.0f, 200.0f, 60.0f));
}
