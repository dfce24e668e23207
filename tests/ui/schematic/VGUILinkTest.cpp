#include "ui/schematic/VGUILink.h"

#include "VTestRoutes.h"
#include "VTestSchematicViews.h"

namespace
{
/** A at (100, 100) wired from output 0 to input 0 of B, which stands 200 px to the right and `drop` px lower. */
class VWireViewTest : public VSchematicViewTest
{
protected:
    VGUILink* vmakeWire(int32_t drop)
    {
        a = vaddGain(2, 100, 100, "A");
        b = vaddGain(2, 300, 100 + drop, "B");
        if (a == nullptr || b == nullptr || ! vwire(*a, 0, *b, 0))
            return nullptr;
        blockA = vshowBlock(*a);
        blockB = vshowBlock(*b);
        vshowWires();
        link = a->VgetOutputPoint(0)->VgetOutputLinks().getFirst();
        return vwireOf(*link);
    }

    /** The editor's pixel at a display point. */
    juce::Colour vpixel(juce::Point<int32_t> point) { return vpaint(*editor).getPixelAt(point.x, point.y); }

    VDSPModuleComponent* a = nullptr;
    VDSPModuleComponent* b = nullptr;
    VGUIConnectivityComponent* blockA = nullptr;
    VGUIConnectivityComponent* blockB = nullptr;
    VLink* link = nullptr;
};
} // namespace

TEST_F(VWireViewTest, AWireOnOneRowIsStraightAndCoversItsRouteBoxAndMargin)
{
    auto* wire = vmakeWire(0);
    ASSERT_NE(wire, nullptr);
    EXPECT_EQ(wire->VgetSourceBlock(), blockA);
    EXPECT_EQ(wire->VgetDestinationBlock(), blockB);
    EXPECT_EQ(blockB->VgetInputPoint(0)->VgetInputLinkView(), wire) << "attached at its destination";
    const auto& route = wire->VgetRoute();
    EXPECT_EQ(route.VgetKind(), VLinkRoute::straight);
    EXPECT_EQ(route.VgetSourceEnd(), juce::Point<int32_t>(200, 140)) << "182 + 15 + 8 = 205, truncated to the grid";
    EXPECT_EQ(route.VgetDestinationEnd(), juce::Point<int32_t>(300, 140));
    EXPECT_EQ(wire->getBounds(), juce::Rectangle<int>(195, 135, 110, 10));
    EXPECT_EQ(link->VgetRouteKind(), VLinkRoute::straight) << "the route is written to the link";
    EXPECT_TRUE(link->VisRouteEdited());
}

TEST_F(VWireViewTest, TheStrokeShowsNormalAndHighlightedWires)
{
    auto* wire = vmakeWire(30);
    ASSERT_NE(wire, nullptr);
    const auto& route = wire->VgetRoute();
    ASSERT_EQ(route.VgetKind(), VLinkRoute::twoCorners);
    const auto column = route.VgetCorners()[0].x;
    EXPECT_EQ(column, 230) << "the first column tried for a source at x is x + 30";

    // The vertical run, away from the rounded corners.
    const juce::Point<int32_t> onRun { column, 155 };
    EXPECT_EQ(vpixel(onRun), juce::Colour(0xFF000000));
    EXPECT_NE(vpixel(onRun + juce::Point<int32_t>(2, 0)), juce::Colour(0xFF000000)) << "1 px wide";

    wire->VsetHighlighted(true);
    EXPECT_EQ(vpixel(onRun + juce::Point<int32_t>(1, 0)), juce::Colour(0xFFFF0000)) << "4 px red while marked";
    wire->VsetHighlighted(false);
    EXPECT_EQ(vpixel(onRun), juce::Colour(0xFF000000));
    EXPECT_NE(vpixel(onRun + juce::Point<int32_t>(1, 0)), juce::Colour(0xFFFF0000));
}

TEST_F(VWireViewTest, RoundedCornersAreDrawnWholeUnderTheZoom)
{
    // Each corner is stroked in a clip cut to its own box: at full size the wire keeps the ink of its whole
    // stroked path, none of a corner cut off. Zoomed out it is a hairline: every pixel it touches is filled whole
    // (no blended pixel along it), and it follows the stroked path, none of it cut off and nothing beside it.
    auto* wire = vmakeWire(30);
    ASSERT_NE(wire, nullptr);
    for (const float zoom : { 1.0f, 0.75f, 0.5f, 0.3f })
    {
        const auto painted = wire->createComponentSnapshot(wire->getLocalBounds(), true, zoom);
        juce::Image expected(juce::Image::ARGB, painted.getWidth(), painted.getHeight(), true);
        {
            juce::Graphics g(expected);
            g.addTransform(juce::AffineTransform::scale(static_cast<float>(painted.getWidth()) / static_cast<float>(wire->getWidth()),
                                                        static_cast<float>(painted.getHeight()) / static_cast<float>(wire->getHeight())));
            g.setColour(wire->VgetStrokeColour());
            g.strokePath(wire->VgetDisplayPath(), juce::PathStrokeType(wire->VgetStrokeThickness()),
                         juce::AffineTransform::translation(0.5f - static_cast<float>(wire->getX()),
                                                            0.5f - static_cast<float>(wire->getY())));
        }
        const auto inkNear = [](const juce::Image& image, int x, int y) {
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (image.getPixelAt(x + dx, y + dy).getAlpha() > 0)
                        return true;
            return false;
        };
        int32_t worst = 0;
        int64_t paintedInk = 0;
        int64_t expectedInk = 0;
        int32_t blended = 0;
        int32_t cutOff = 0;
        int32_t astray = 0;
        for (int y = 0; y < painted.getHeight(); ++y)
            for (int x = 0; x < painted.getWidth(); ++x)
            {
                const int32_t have = painted.getPixelAt(x, y).getAlpha();
                const int32_t want = expected.getPixelAt(x, y).getAlpha();
                worst = std::max(worst, std::abs(have - want));
                paintedInk += have;
                expectedInk += want;
                blended += have > 0 && have < 255 ? 1 : 0;
                cutOff += want >= 32 && ! inkNear(painted, x, y) ? 1 : 0;
                astray += have > 0 && ! inkNear(expected, x, y) ? 1 : 0;
            }
        if (zoom == 1.0f)
        {
            // Where the runs meet the corners, pieces stroked apart and one joined stroke may differ a little.
            EXPECT_LE(worst, 64);
            EXPECT_NEAR(static_cast<double>(paintedInk), static_cast<double>(expectedInk), 0.05 * static_cast<double>(expectedInk));
            continue;
        }
        EXPECT_GT(paintedInk, 0) << "zoom " << zoom;
        EXPECT_EQ(blended, 0) << "zoom " << zoom;
        EXPECT_EQ(cutOff, 0) << "zoom " << zoom;
        EXPECT_EQ(astray, 0) << "zoom " << zoom;
    }
}

TEST_F(VWireViewTest, ASelectedWireShowsItsBendHandlesInTheEditor)
{
    auto* wire = vmakeWire(30);
    ASSERT_NE(wire, nullptr);
    wire->VsetCornerFlags(true);
    wire->VsetSelected(true);
    EXPECT_TRUE(wire->VisWholeSelected());
    for (int32_t corner = 0; corner < 2; ++corner)
    {
        auto* thumb = wire->VgetBendThumb(corner);
        ASSERT_NE(thumb, nullptr);
        EXPECT_EQ(thumb->getParentComponent(), editor.get());
        const auto at = wire->VgetRoute().VgetCorners()[static_cast<size_t>(corner)];
        EXPECT_EQ(thumb->getBounds(), juce::Rectangle<int>(at.x - 4, at.y - 4, 8, 8));
        EXPECT_EQ(vpixel(at + juce::Point<int32_t>(3, 3)), juce::Colour(0xFFFF0000));
    }
    EXPECT_EQ(wire->VgetBendThumb(2), nullptr);
    wire->VsetSelected(false);
    EXPECT_EQ(wire->VgetBendThumb(0), nullptr);
    EXPECT_FALSE(wire->VisWholeSelected());
}

TEST_F(VWireViewTest, DraggingASegmentOutInsertsABendThatTheLinkSaves)
{
    auto* wire = vmakeWire(30);
    ASSERT_NE(wire, nullptr);
    wire->VsetSelected(true);
    // Press on the first run (y 140, between 200 and the column at 230), drag 40 down.
    const juce::Point<float> press { 215.0f - static_cast<float>(wire->getX()), 140.0f - static_cast<float>(wire->getY()) };
    ASSERT_TRUE(wire->hitTest(juce::roundToInt(press.x), juce::roundToInt(press.y)));
    wire->mouseDown(vmouseAt(*wire, press, vleft));
    editor->Vclear();
    wire->mouseDrag(vmouseEvent(*wire, press, press + juce::Point<float>(0.0f, 40.0f), vleft));
    EXPECT_EQ(wire->VgetRoute().VgetKind(), VLinkRoute::fourCorners);
    EXPECT_NE(std::find(editor->calls.begin(), editor->calls.end(), "VbeginMoveSelection"), editor->calls.end());

    // The bend stands at the target already; the editor's move from there takes the flagged corner 10 px
    // further, and the end of the move saves the route.
    wire->VbeginMove();
    wire->VapplyMove(0, 10, 0, 0, true);
    wire->VendMove();
    wire->mouseUp(vmouseEvent(*wire, press, press + juce::Point<float>(0.0f, 40.0f), vleft));
    EXPECT_EQ(link->VgetRouteKind(), VLinkRoute::fourCorners);
    EXPECT_EQ(link->VgetRoutePointCount(), 4);
    for (int32_t corner = 0; corner < 4; ++corner)
        EXPECT_EQ(link->VgetRoutePoints()[static_cast<size_t>(corner)],
                  wire->VgetRoute().VgetCorners()[static_cast<size_t>(corner)]);
    EXPECT_TRUE(std::any_of(link->VgetRoutePoints().begin(), link->VgetRoutePoints().begin() + 4,
                            [](auto corner) { return corner.y == 190; }))
        << "the bend reaches the dragged row";
}

TEST_F(VWireViewTest, DeletingTheLinkDeletesExactlyItsWire)
{
    auto* wire = vmakeWire(0);
    ASSERT_NE(wire, nullptr);
    auto* sourcePin = blockA->VgetOutputPoint(0);
    auto* destinationPin = blockB->VgetInputPoint(0);
    editor->Vclear();
    wire->VdetachFromModelPoints();
    EXPECT_EQ(sourcePin->VgetNumOutputLinks(), 0);
    EXPECT_EQ(destinationPin->VgetInputLinkView(), nullptr) << "detached from both pins before it went";
    EXPECT_TRUE(a->VgetOutputPoint(0)->VgetOutputLinks().isEmpty());
    EXPECT_NE(std::find(editor->calls.begin(), editor->calls.end(), "VforgetLink"), editor->calls.end());
    for (auto* child : editor->getChildren())
        EXPECT_EQ(dynamic_cast<VGUILink*>(child), nullptr);
}

TEST_F(VWireViewTest, AWireOutlivesItsDestinationBlockAndItsModel)
{
    auto* wire = vmakeWire(0);
    ASSERT_NE(wire, nullptr);
    // The destination block's view goes first: the wire forgets that end and never reaches it again.
    vremoveBlock(1);
    EXPECT_EQ(wire->VgetDestinationBlock(), nullptr);
    wire->VrefreshBounds();
    // The model goes under the remaining views.
    schematic.reset();
    EXPECT_EQ(wire->VgetDataModel(), nullptr);
    wire->VshowInDisplay();
    wire->VrefreshBounds();
    vremoveBlock(0); // the source pin deletes the wire: no pin or model is touched
}

TEST_F(VWireViewTest, ThePopupOffersDeleteOnlyInDesignMode)
{
    auto* wire = vmakeWire(0);
    ASSERT_NE(wire, nullptr);
    juce::PopupMenu design;
    EXPECT_TRUE(wire->VaddPopupItems(design));
    EXPECT_EQ(design.getNumItems(), 1);
    juce::PopupMenu run;
    wire->VsetDisplayMode(1, true);
    EXPECT_TRUE(wire->VaddPopupItems(run));
    EXPECT_EQ(run.getNumItems(), 0);
    editor->Vclear();
    wire->VperformPopupAction(30);
    EXPECT_EQ(editor->calls, std::vector<juce::String> { "VdeleteSelection" });
}

TEST_F(VWireViewTest, AStoredRouteThroughAnotherBlockIsRoutedAgainWhenRead)
{
    a = vaddGain(2, 100, 100, "A");
    b = vaddGain(2, 500, 100, "B");
    ASSERT_TRUE(a != nullptr && b != nullptr && vwire(*a, 0, *b, 0));
    blockA = vshowBlock(*a);
    blockB = vshowBlock(*b);
    vshowWires();
    link = a->VgetOutputPoint(0)->VgetOutputLinks().getFirst();
    auto* wire = vwireOf(*link);
    ASSERT_NE(wire, nullptr);
    ASSERT_EQ(wire->VgetRoute().VgetKind(), VLinkRoute::straight);

    // Read again with nothing in its way, the stored route stays as it is.
    wire->VshowInDisplay();
    EXPECT_EQ(vdescribeRoute(wire->VgetRoute()), "200, 140 > 500, 140 T1");

    // A block placed on the straight wire: read again, the wire goes round it, and the link stores the new route.
    auto* between = vaddGain(2, 300, 90, "Between");
    ASSERT_NE(between, nullptr);
    auto* betweenBlock = vshowBlock(*between);
    ASSERT_NE(betweenBlock, nullptr);
    wire->VshowInDisplay();
    const std::vector<juce::Rectangle<int32_t>> others { betweenBlock->VgetRoutingBounds() };
    EXPECT_EQ(vrouteFaults(wire->VgetRoute(), others), "") << vdescribeRoute(wire->VgetRoute());
    EXPECT_NE(wire->VgetRoute().VgetKind(), VLinkRoute::straight);
    EXPECT_EQ(link->VgetRouteKind(), wire->VgetRoute().VgetKind());
}
