#include "ui/panels/VControlGraphThumb.h"

#include "support/VTestWait.h"
#include "ui/kit/VSharedGUIResources.h"
#include "ui/kit/VViewTestSupport.h"
#include "ui/panels/VResponseGraphGeometry.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace VResponseGraphGeometry;

namespace
{
/** Records what the handles ask of their graph. */
struct VRecordingGraph : VControlGraphThumbListener
{
    struct Call
    {
        int32_t action; // 0-2 as the handle's, 3 spread, 4 select
        int32_t graphType, band;
        double x, y;
    };
    std::vector<Call> calls;

    void VselectBand(int32_t graphType, int32_t band) override { calls.push_back({ 4, graphType, band, 0, 0 }); }
    void VbandThumbAction(int32_t action, int32_t, int32_t graphType, int32_t band, double x, double y) override
    {
        calls.push_back({ action, graphType, band, x, y });
    }
    void VbandSpreadChanged(int32_t, int32_t graphType, int32_t band, double value) override
    {
        calls.push_back({ 3, graphType, band, value, 0 });
    }
};

/** Runs the message loop until a timer a little longer than the filter's delay, started now, has fired: a filter
    started before has delivered by then (timers fire in the order they fall due). */
bool vletFilterDeliver()
{
    return vrunMessageLoopUntilTimerFired(VMouseMoveEventFilter::deliveryDelayMs + 10);
}

/** The handles drag through the shared GUI resources' band-handle filter. */
class VControlGraphThumbTest : public ::testing::Test
{
protected:
    void SetUp() override { vloadSharedGUIResources(); }
};

juce::Point<float> vcentreOf(const juce::Component& thumb)
{
    return { static_cast<float>(thumb.getWidth() / 2), static_cast<float>(thumb.getHeight() / 2) };
}
} // namespace

TEST_F(VControlGraphThumbTest, LabelAndSizeFollowTheGraphTypeAndSelection)
{
    struct Case
    {
        int32_t graphType, band;
        const char* label;
        int32_t selectedWidth;
    };
    const Case cases[] = {
        { 5, 0, "HP", 42 }, { 6, 0, "LP", 42 }, { 0, 0, "1", 200 }, { 3, 0, "1", 200 },
        { 4, 0, "1", 200 }, { 7, 30, "31", 42 }, { 0, 7, "8", 200 },
    };
    VRecordingGraph graph;
    for (const auto& entry : cases)
    {
        VControlGraphThumb thumb(vhandleKindOfGraphType(entry.graphType), &graph, false, entry.graphType, entry.band);
        EXPECT_EQ(thumb.VgetLabel(), juce::String(entry.label)) << entry.graphType;
        thumb.VsetCentre(100, 60);
        EXPECT_EQ(thumb.getBounds(), juce::Rectangle<int>(80, 40, 40, 40)) << entry.graphType;
        thumb.VsetBandSelected(true);
        EXPECT_EQ(thumb.getBounds(), juce::Rectangle<int>(100 - entry.selectedWidth / 2, 40, entry.selectedWidth, 40))
            << entry.graphType;
        thumb.VsetBandSelected(false);
        EXPECT_EQ(thumb.getWidth(), 40) << entry.graphType;
    }
}

TEST_F(VControlGraphThumbTest, CentreDragIsThinnedAndDividedByTheClicksThatStartedIt)
{
    VRecordingGraph graph;
    VControlGraphThumb thumb(bandwidthHandle, &graph, false, 0, 2);
    thumb.VsetCentre(300, 120);
    const auto centre = vcentreOf(thumb);

    thumb.mouseDown(vmouseAt(thumb, centre, vleft, 2)); // a double click: eight times finer
    ASSERT_EQ(graph.calls.size(), 1u);
    EXPECT_EQ(graph.calls[0].action, 0);
    EXPECT_EQ(graph.calls[0].x, 300.0);
    EXPECT_EQ(graph.calls[0].y, 120.0);
    EXPECT_EQ(thumb.VgetDragDivisor(), 8);

    thumb.mouseDrag(vmouseEvent(thumb, centre, centre + juce::Point<float>(16, -24), vleft, 2));
    thumb.mouseDrag(vmouseEvent(thumb, centre, centre + juce::Point<float>(40, 80), vleft, 2));
    EXPECT_EQ(graph.calls.size(), 1u); // nothing before the filter delivers
    ASSERT_TRUE(vletFilterDeliver());
    ASSERT_EQ(graph.calls.size(), 2u);
    EXPECT_EQ(graph.calls[1].action, 2);
    EXPECT_DOUBLE_EQ(graph.calls[1].x, 5.0);
    EXPECT_DOUBLE_EQ(graph.calls[1].y, 10.0);

    thumb.mouseUp(vmouseEvent(thumb, centre, centre + juce::Point<float>(40, 80), vleft, 2));
    ASSERT_EQ(graph.calls.size(), 3u);
    EXPECT_EQ(graph.calls[2].action, 1);
    EXPECT_FALSE(thumb.VisPressed());
    EXPECT_EQ(thumb.VgetDragDivisor(), 1);
    EXPECT_FALSE(thumb.VgetMouseFilter()->VisPending());
}

TEST_F(VControlGraphThumbTest, SelectedBandsSpreadMarkerDragChangesTheSpread)
{
    VRecordingGraph graph;
    VControlGraphThumb thumb(bandwidthHandle, &graph, false, 1, 0);
    thumb.VsetCentre(300, 120);
    thumb.VsetBandSelected(true);
    ASSERT_EQ(thumb.VgetSpreadOffset(), 50);
    const auto marker = vcentreOf(thumb) + juce::Point<float>(50, 0);
    EXPECT_TRUE(thumb.hitTest(static_cast<int>(marker.x), static_cast<int>(marker.y)));

    thumb.mouseDown(vmouseAt(thumb, marker, vleft));
    EXPECT_TRUE(thumb.VisSpreadDrag());
    EXPECT_TRUE(graph.calls.empty()); // a marker press does not select or move the band
    thumb.mouseDrag(vmouseEvent(thumb, marker, marker + juce::Point<float>(55, 3), vleft));
    ASSERT_TRUE(vletFilterDeliver());
    ASSERT_EQ(graph.calls.size(), 1u);
    EXPECT_EQ(graph.calls[0].action, 3);
    EXPECT_NEAR(graph.calls[0].x, (55.0 + 50.0 - 30.0) / 55.0, 1e-12);
    thumb.mouseUp(vmouseEvent(thumb, marker, marker + juce::Point<float>(55, 3), vleft));
    EXPECT_FALSE(thumb.VisSpreadDrag());

    // Spread markers belong to kinds 3 to 5; a gain handle keeps its offset.
    VControlGraphThumb gain(gainHandle, &graph, false, 7, 0);
    gain.VsetSpread(1.0);
    EXPECT_EQ(gain.VgetSpreadOffset(), 50);
    thumb.VsetSpread(1.0);
    EXPECT_EQ(thumb.VgetSpreadOffset(), 85);
}

TEST_F(VControlGraphThumbTest, HandleDeletedWhilePressedLeavesTheSharedFilterFree)
{
    VRecordingGraph graph;
    auto first = std::make_unique<VControlGraphThumb>(frequencyHandle, &graph, false, 5, 0);
    VControlGraphThumb second(gainHandle, &graph, false, 7, 3);
    first->VsetCentre(100, 100);
    second.VsetCentre(200, 100);

    const auto centre = vcentreOf(*first);
    first->mouseDown(vmouseAt(*first, centre, vleft));
    first->mouseDrag(vmouseEvent(*first, centre, centre + juce::Point<float>(30, 0), vleft));
    ASSERT_TRUE(second.VgetMouseFilter()->VisPending());
    first.reset(); // the graph rebuilt its handles mid-drag
    EXPECT_FALSE(second.VgetMouseFilter()->VisPending());
    graph.calls.clear();
    ASSERT_TRUE(vletFilterDeliver());
    EXPECT_TRUE(graph.calls.empty());

    // The next handle drags as usual.
    const auto other = vcentreOf(second);
    second.mouseDown(vmouseAt(second, other, vleft));
    second.mouseDrag(vmouseEvent(second, other, other + juce::Point<float>(0, -12), vleft));
    ASSERT_TRUE(vletFilterDeliver());
    ASSERT_EQ(graph.calls.size(), 2u);
    EXPECT_EQ(graph.calls[1].action, 2);
    EXPECT_DOUBLE_EQ(graph.calls[1].y, -12.0);
    second.mouseUp(vmouseEvent(second, other, other + juce::Point<float>(0, -12), vleft));
}

TEST_F(VControlGraphThumbTest, NonControllableHandleNeitherSelectsNorDrags)
{
    VRecordingGraph graph;
    VControlGraphThumb thumb(bandwidthHandle, &graph, true, 0, 0);
    thumb.VsetCentre(100, 100);
    const auto centre = vcentreOf(thumb);
    thumb.mouseDown(vmouseAt(thumb, centre, vleft));
    thumb.mouseDrag(vmouseEvent(thumb, centre, centre + juce::Point<float>(30, 30), vleft));
    ASSERT_TRUE(vletFilterDeliver());
    thumb.mouseUp(vmouseEvent(thumb, centre, centre + juce::Point<float>(30, 30), vleft));
    EXPECT_TRUE(graph.calls.empty());
    EXPECT_FALSE(thumb.VisPressed());
    EXPECT_FALSE(thumb.VgetMouseFilter()->VisPending());
}

TEST_F(VControlGraphThumbTest, DiscsShowSelectionAndHowFinelyTheyAreDragged)
{
    VRecordingGraph graph;
    VControlGraphThumb thumb(bandwidthHandle, &graph, false, 0, 0);
    thumb.VsetCentre(300, 120);
    const auto probe = [&thumb]
    {
        const auto image = thumb.createComponentSnapshot(thumb.getLocalBounds(), true, 1.0f);
        return image.getPixelAt(thumb.getWidth() / 2, thumb.getHeight() / 2 + 17);
    };
    const auto idle = probe(); // white at alpha 0.2
    EXPECT_EQ(idle.getAlpha(), 0x33);
    EXPECT_EQ(idle.getRed(), 0xFF);
    EXPECT_EQ(idle.getBlue(), 0xFF);

    thumb.VsetBandSelected(true);
    const auto selected = probe(); // green at alpha 0.7
    EXPECT_EQ(selected.getAlpha(), 0xB3);
    EXPECT_NEAR(selected.getGreen(), 0xFF, 3); // unpremultiplied from the snapshot
    EXPECT_EQ(selected.getRed(), 0x00);

    struct Case
    {
        int32_t clicks;
        juce::uint8 alpha, green;
    };
    for (const auto& entry : { Case { 1, 0x66, 0xC0 }, Case { 2, 0x4C, 0x00 }, Case { 4, 0x7F, 0x00 } })
    {
        const auto centre = vcentreOf(thumb);
        thumb.mouseDown(vmouseAt(thumb, centre, vleft, entry.clicks));
        const auto pressed = probe();
        EXPECT_EQ(pressed.getAlpha(), entry.alpha) << entry.clicks;
        EXPECT_EQ(pressed.getRed(), 0xFF) << entry.clicks;
        EXPECT_NEAR(pressed.getGreen(), entry.green, 3) << entry.clicks;
        thumb.mouseUp(vmouseAt(thumb, centre, vleft, entry.clicks));
    }
}
