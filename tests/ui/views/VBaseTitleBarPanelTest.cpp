// The title-bar panels: the geometry of fitting, moving and tiling, and what a panel does with its title bar's
// reports and with the editing attributes of the container it shows.

#include "model/VComponentEditingAttributes.h"
#include "support/VTestWait.h"
#include "ui/kit/VScrollWindow.h"
#include "ui/kit/VTitleBar.h"
#include "ui/views/VBaseTitleBarPanel.h"
#include "ui/views/VTitleBarPanelGeometry.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
struct VRecordingPanelListener : VPanelListener
{
    VRecordingPanelListener(std::vector<juce::String>& record, const char* tag) : calls(record), name(tag) {}
    void VpanelSaveRequest(juce::Component*) override { calls.push_back(name + " save"); }
    void VpanelCloseRequest(juce::Component*) override { calls.push_back(name + " close"); }
    void VpanelActivated(juce::Component*) override { calls.push_back(name + " activated"); }
    void VpanelPresetChanged(int32_t presetId) override { calls.push_back(name + " preset " + juce::String(presetId)); }
    std::vector<juce::String>& calls;
    juce::String name;
};

/** A panel that counts how often it marked its document modified. */
struct VCountingPanel : VBaseTitleBarPanel
{
    using VBaseTitleBarPanel::VBaseTitleBarPanel;
    void VmarkDisplayedDocumentModified() override { ++modifiedMarks; }
    int modifiedMarks = 0;
};

/** A top-level parent of the given size with a 15 px title bar, and a child panel inside it. */
struct VPanelFixture
{
    explicit VPanelFixture(int parentW = 805, int parentH = 420)
    {
        host.setSize(parentW + 4, parentH);
        host.addAndMakeVisible(parent);
        parent.VsetPanelBounds(0, 0, parentW, parentH);
        parent.addAndMakeVisible(child);
        child.VfitToParent();
    }
    juce::Component host;
    VBaseTitleBarPanel parent { nullptr, 0 };
    VCountingPanel child { &parent };
};
} // namespace

TEST(VTitleBarPanelGeometryTest, DragsMoveInWholeTenPixelStepsInsideTheArea)
{
    const struct
    {
        int dx, dy;
        juce::Point<int> expected;
    } cases[] = {
        { 9, 9, { 100, 100 } },     { -15, -15, { 90, 90 } },  { 25, -9, { 120, 100 } },
        { -500, -500, { 0, 17 } },  { 900, 900, { 402, 267 } },
    };
    // A 200 x 150 panel pressed at (100, 100) in an area of 600 x 400 under a 15 px title.
    for (const auto& c : cases)
        EXPECT_EQ(VdragPanelPosition(100, 100, c.dx, c.dy, 200, 150, 600, 400, 15), c.expected)
            << c.dx << "," << c.dy;
}

TEST(VTitleBarPanelGeometryTest, TilesSplitTheAreaAndRefuseOtherCountsAndPositions)
{
    const std::vector<juce::Rectangle<int>> quarters { { 2, 17, 400, 200 },
                                                       { 402, 17, 400, 200 },
                                                       { 2, 217, 400, 200 },
                                                       { 402, 217, 400, 200 } };
    for (int position = 1; position <= 4; ++position)
        EXPECT_EQ(VtileBounds(4, position, 801, 401, 15), quarters[static_cast<size_t>(position - 1)]) << position;
    EXPECT_EQ(VtileBounds(3, 3, 900, 300, 0), juce::Rectangle<int>(602, 2, 300, 300));
    EXPECT_EQ(VtileBounds(2, 2, 801, 300, 30), juce::Rectangle<int>(402, 32, 400, 300));
    for (const auto& refused : { std::pair { 2, 3 }, std::pair { 5, 1 }, std::pair { 1, 1 }, std::pair { 3, 4 },
                                 std::pair { 4, 0 } })
        EXPECT_FALSE(VtileBounds(refused.first, refused.second, 801, 401, 15).has_value())
            << refused.first << "," << refused.second;
}

TEST(VTitleBarPanelGeometryTest, PanelsKeepTheMinimumSizeAndStayInsideTheirArea)
{
    EXPECT_EQ(VfitPanelBounds({ 10, 20, 30, 10 }, 600, 400, 15), juce::Rectangle<int>(10, 20, 120, 50));
    EXPECT_EQ(VfitPanelBounds({ 550, 390, 100, 100 }, 600, 400, 15), juce::Rectangle<int>(480, 315, 120, 100));
    EXPECT_EQ(VfitPanelBounds({ 0, 0, 900, 900 }, 600, 400, 15), juce::Rectangle<int>(0, 0, 600, 400));
    // Placed with less than 120 px inside the right edge, a panel is moved left to exactly 120 px inside.
    EXPECT_EQ(VplacePanelBounds({ 550, 10, 300, 200 }, 600, 400), juce::Rectangle<int>(480, 10, 120, 200));
    EXPECT_EQ(VplacePanelBounds({ 10, 380, 300, 200 }, 600, 400), juce::Rectangle<int>(10, 350, 300, 50));
    EXPECT_EQ(VplacePanelBounds({ 100, 100, 300, 200 }, 600, 400), juce::Rectangle<int>(100, 100, 300, 200));
}

TEST(VBaseTitleBarPanelTest, ChildPanelsMoveByTheirTitleBarOnlyWhenNormal)
{
    VPanelFixture fixture;
    auto& child = fixture.child;
    child.VsetPanelBounds(100, 100, 200, 150);
    EXPECT_EQ(child.getBounds(), juce::Rectangle<int>(100, 100, 200, 150));

    child.VtitleBarDragStarted();
    EXPECT_TRUE(child.VisDragging());
    EXPECT_FALSE(child.VgetViewport()->isVisible());
    child.VtitleBarDragged(9, -15);
    EXPECT_EQ(child.getPosition(), juce::Point<int>(100, 90));
    child.VtitleBarDragEnded();
    EXPECT_FALSE(child.VisDragging());
    EXPECT_TRUE(child.VgetViewport()->isVisible());

    // Neither a maximised panel nor a top-level one moves.
    child.VmaximizePanel();
    const auto maximised = child.getBounds();
    child.VtitleBarDragStarted();
    child.VtitleBarDragged(50, 50);
    EXPECT_EQ(child.getBounds(), maximised);
    EXPECT_FALSE(child.VisDragging());
    child.VresumePanel();
    EXPECT_EQ(child.getBounds(), juce::Rectangle<int>(100, 90, 200, 150));

    const auto parentBounds = fixture.parent.getBounds();
    fixture.parent.VtitleBarDragStarted();
    fixture.parent.VtitleBarDragged(50, 50);
    EXPECT_EQ(fixture.parent.getBounds(), parentBounds);
}

TEST(VBaseTitleBarPanelTest, ThePanelKeepsTheBoundsItIsFittedToWhileResizing)
{
    VPanelFixture fixture;
    auto& child = fixture.child;
    VComponentEditingAttributes attributes;
    child.VsetEditingAttributes(&attributes);
    fixture.parent.VsetPanelBounds(0, 0, 400, 300);
    // Resized beyond the 396 x 281 area that the smaller parent leaves: the panel is fitted from its own bounds
    // (0, 0, 396, 381), and the bounds it keeps and writes are the fitted ones it shows, not the oversized request.
    child.setBounds(100, 100, 600, 300);
    EXPECT_EQ(child.getBounds(), juce::Rectangle<int>(0, 0, 396, 281));
    EXPECT_EQ(child.VgetNormalBounds(), child.getBounds());
    EXPECT_EQ(attributes.VgetEditWidth(), 396);
    EXPECT_EQ(attributes.VgetEditHeight(), 281);
}

TEST(VBaseTitleBarPanelTest, MaximiseFillsTheParentAreaAndSwapsItsButtons)
{
    VPanelFixture fixture;
    auto& child = fixture.child;
    child.VsetPanelBounds(100, 100, 200, 150);
    child.VtitleButtonActionHandler(VTitleBarButtonType::maximize);
    EXPECT_TRUE(child.VisMaximised());
    // The parent is 805 x 420 with a 15 px title: the area is 801 x 401.
    EXPECT_EQ(child.getBounds(), juce::Rectangle<int>(2, 17, 801, 401));
    EXPECT_FALSE(child.VgetTitleBar()->VisButtonShown(VTitleBarButtonType::maximize));
    EXPECT_TRUE(child.VgetTitleBar()->VisButtonShown(VTitleBarButtonType::resume));
    EXPECT_FALSE(child.VgetResizableBorder()->isVisible());

    child.VtilePanel(4, 1);
    EXPECT_FALSE(child.VisTiled());

    child.VtitleButtonActionHandler(VTitleBarButtonType::resume);
    EXPECT_FALSE(child.VisMaximised());
    EXPECT_TRUE(child.VgetTitleBar()->VisButtonShown(VTitleBarButtonType::maximize));
    EXPECT_TRUE(child.VgetResizableBorder()->isVisible());
    EXPECT_EQ(child.getBounds(), juce::Rectangle<int>(100, 100, 200, 150));
}

TEST(VBaseTitleBarPanelTest, FourTiledPanelsShareTheParentAndReturnToTheirOwnBounds)
{
    VPanelFixture fixture;
    VBaseTitleBarPanel others[] = { VBaseTitleBarPanel(&fixture.parent), VBaseTitleBarPanel(&fixture.parent),
                                    VBaseTitleBarPanel(&fixture.parent) };
    std::vector<VBaseTitleBarPanel*> panels { &fixture.child, &others[0], &others[1], &others[2] };
    const std::vector<juce::Rectangle<int>> tiles { { 2, 17, 400, 200 },
                                                    { 402, 17, 400, 200 },
                                                    { 2, 217, 400, 200 },
                                                    { 402, 217, 400, 200 } };
    for (size_t index = 0; index < panels.size(); ++index)
    {
        fixture.parent.addAndMakeVisible(*panels[index]);
        panels[index]->VsetPanelBounds(10 + 20 * static_cast<int>(index), 30, 150, 100);
        panels[index]->VtilePanel(4, static_cast<int>(index) + 1);
        EXPECT_TRUE(panels[index]->VisTiled());
        EXPECT_EQ(panels[index]->getBounds(), tiles[index]) << index;
        EXPECT_FALSE(panels[index]->VgetTitleBar()->VisButtonShown(VTitleBarButtonType::close));
        EXPECT_FALSE(panels[index]->VgetTitleBar()->VisButtonShown(VTitleBarButtonType::maximize));
        int w = 0, h = 0;
        panels[index]->VgetPanelSize(w, h);
        EXPECT_EQ(juce::Point<int>(w, h), juce::Point<int>(400, 200));
    }

    auto& child = fixture.child;
    for (const auto& refused : { std::pair { 2, 3 }, std::pair { 5, 1 } })
    {
        others[0].VuntilePanel();
        others[0].VtilePanel(refused.first, refused.second);
        EXPECT_FALSE(others[0].VisTiled()) << refused.first << "," << refused.second;
    }
    child.VuntilePanel();
    EXPECT_EQ(child.getBounds(), juce::Rectangle<int>(10, 30, 150, 100));
    EXPECT_TRUE(child.VgetTitleBar()->VisButtonShown(VTitleBarButtonType::close));
    // A top-level panel is never tiled.
    fixture.parent.VtilePanel(2, 1);
    EXPECT_FALSE(fixture.parent.VisTiled());
}

TEST(VBaseTitleBarPanelTest, DesignModeWritesPositionSizeAndZoomIntoTheEditingAttributesOnlineModeDoesNot)
{
    VPanelFixture fixture;
    auto& child = fixture.child;
    VComponentEditingAttributes attributes;
    child.VsetEditingAttributes(&attributes);

    child.VsetPanelBounds(100, 100, 200, 150);
    EXPECT_EQ(attributes.VgetEditX(), 100);
    EXPECT_EQ(attributes.VgetEditY(), 100);
    EXPECT_EQ(attributes.VgetEditWidth(), 200);
    EXPECT_EQ(attributes.VgetEditHeight(), 150);
    EXPECT_EQ(child.modifiedMarks, 1);

    child.VtitleBarDragStarted();
    child.VtitleBarDragged(30, 20);
    child.VtitleBarDragEnded();
    EXPECT_EQ(attributes.VgetEditX(), 130);
    EXPECT_EQ(attributes.VgetEditY(), 120);
    EXPECT_EQ(child.modifiedMarks, 2);

    child.VtitleBarZoomChanged(0.995);
    EXPECT_EQ(attributes.VgetEditScale(), 1.0);
    EXPECT_EQ(child.modifiedMarks, 2);
    child.VsetZoom(0.8f);
    EXPECT_NEAR(attributes.VgetEditScale(), 0.8, 1e-6);
    EXPECT_EQ(child.modifiedMarks, 3);

    child.VsetDisplayMode(1, 42, nullptr);
    EXPECT_EQ(child.VgetTitleBar()->VgetBackgroundColour(), juce::Colour(0xFFD06060));
    child.VsetPanelBounds(200, 200, 300, 180);
    child.VtitleBarDragStarted();
    child.VtitleBarDragged(-40, 0);
    child.VtitleBarDragEnded();
    child.VsetZoom(0.5f);
    EXPECT_EQ(attributes.VgetEditX(), 130);
    EXPECT_EQ(attributes.VgetEditY(), 120);
    EXPECT_EQ(attributes.VgetEditWidth(), 200);
    EXPECT_NEAR(attributes.VgetEditScale(), 0.8, 1e-6);
    EXPECT_EQ(child.modifiedMarks, 3);
    EXPECT_NEAR(child.VgetTitleBar()->VgetZoom(), 0.5, 1e-6);
}

TEST(VBaseTitleBarPanelTest, TitleButtonsAndDisplayReportsReachThePanelListenersLastAddedFirst)
{
    VPanelFixture fixture;
    auto& child = fixture.child;
    std::vector<juce::String> calls;
    VRecordingPanelListener first(calls, "first"), second(calls, "second");
    child.VaddPanelListener(&first);
    child.VaddPanelListener(&second);
    child.VaddPanelListener(nullptr);

    child.VtitleButtonActionHandler(VTitleBarButtonType::close);
    EXPECT_TRUE(calls.empty()) << "the close request is posted";
    ASSERT_TRUE(vdeliverPostedMessages());
    child.VtitleButtonActionHandler(VTitleBarButtonType::save);
    child.VtitleButtonActionHandler(VTitleBarButtonType::pin);
    child.VdisplaySelectionChanged(nullptr);
    child.VdisplayPresetChanged(7);
    EXPECT_EQ(calls, (std::vector<juce::String> { "second close", "first close", "second save", "first save",
                                                  "second activated", "first activated", "second preset 7",
                                                  "first preset 7" }));

    child.VtitleBarMouseDown();
    EXPECT_TRUE(child.VisSelected());
    EXPECT_TRUE(child.VgetTitleBar()->VisActive());
    child.VactivatePanel(&fixture.parent);
    EXPECT_FALSE(child.VisSelected());
    EXPECT_FALSE(child.VgetTitleBar()->VisActive());
}

TEST(VBaseTitleBarPanelTest, PanelsCompareTopToBottomThenLeftToRight)
{
    VPanelFixture fixture;
    VBaseTitleBarPanel other(&fixture.parent);
    fixture.parent.addAndMakeVisible(other);
    fixture.child.VsetPanelBounds(100, 100, 150, 100);
    other.VsetPanelBounds(50, 100, 150, 100);
    EXPECT_EQ(fixture.child.VcomparePanelPosition(&other), 1);
    EXPECT_EQ(other.VcomparePanelPosition(&fixture.child), -1);
    other.VsetPanelBounds(300, 40, 150, 100);
    EXPECT_EQ(fixture.child.VcomparePanelPosition(&other), 1);
    other.VsetPanelBounds(100, 100, 150, 100);
    EXPECT_EQ(fixture.child.VcomparePanelPosition(&other), 0);
}

TEST(VBaseTitleBarPanelTest, WhatThePanelObservesMayGoFirstAndAClosedPanelMayBeDeletedByItsListener)
{
    auto parent = std::make_unique<VBaseTitleBarPanel>(nullptr, 0);
    auto attributes = std::make_unique<VComponentEditingAttributes>();
    auto child = std::make_unique<VCountingPanel>(parent.get());
    child->VsetEditingAttributes(attributes.get());
    attributes.reset();
    parent.reset();
    EXPECT_EQ(child->VgetParentPanel(), nullptr);
    child->VfitToParent();
    child->VtitleBarDragStarted();
    child->VtitleBarDragged(20, 20); // no record left to write into
    child->VtitleBarDragEnded();
    EXPECT_EQ(child->modifiedMarks, 0);

    // The listener deletes the panel on its close request; the click has returned by then.
    struct VDeletingListener : VPanelListener
    {
        void VpanelSaveRequest(juce::Component*) override {}
        void VpanelCloseRequest(juce::Component* panel) override
        {
            EXPECT_EQ(panel, owned.get());
            owned.reset();
        }
        void VpanelActivated(juce::Component*) override {}
        void VpanelPresetChanged(int32_t) override {}
        std::unique_ptr<VCountingPanel> owned;
    } deleting;
    deleting.owned = std::move(child);
    deleting.owned->VaddPanelListener(&deleting);
    deleting.owned->VtitleButtonActionHandler(VTitleBarButtonType::close);
    EXPECT_NE(deleting.owned, nullptr);
    EXPECT_TRUE(vrunMessageLoopUntil([&] { return deleting.owned == nullptr; }));
    EXPECT_EQ(deleting.owned, nullptr);

    // A panel deleted before its posted request arrives tells nobody.
    std::vector<juce::String> calls;
    VRecordingPanelListener recording(calls, "late");
    auto closing = std::make_unique<VBaseTitleBarPanel>(nullptr, 0);
    closing->VaddPanelListener(&recording);
    closing->VtitleButtonActionHandler(VTitleBarButtonType::close);
    closing.reset();
    ASSERT_TRUE(vdeliverPostedMessages());
    EXPECT_TRUE(calls.empty());
}
