// The Dante view headless, on fake Dante devices: the panel's hints and its devices coming and going, the grid's
// bands, labels and crosspoints, subscriptions asked of the device and shown when it reports them, the header
// strips, the overview's route lines and reordering, and the panel's layout.

#include "VOnlineFakeDanteSide.h"
#include "core/definitions/VDefinitionLibraryManager.h"
#include "core/object/VObjectFactory.h"
#include "core/text/VLocalisedText.h"
#include "devices/VDanteConnectionDetailDevice.h"
#include "devices/VDevicesRegistration.h"
#include "model/VDanteConnectionDetailContainer.h"
#include "model/VModelRegistration.h"
#include "model/VSystemDanteConnectionDetailIO.h"
#include "support/VScriptedMessageBoxes.h"
#include "support/VTestWindowSystem.h"
#include "ui/VUIRegistration.h"
#include "ui/kit/VCaptionProbe.h"
#include "ui/kit/VDragAndDropData.h"
#include "ui/kit/VGUIRectangle.h"
#include "ui/kit/VRotatableLabelList.h"
#include "ui/kit/VScreenshotSupport.h"
#include "ui/kit/VSharedGUIResources.h"
#include "ui/kit/VViewTestSupport.h"
#include "ui/schematic/VGUISystemDanteConnectionDetailIO.h"
#include "ui/views/VDVDanteDetailGUIComponent.h"
#include "ui/views/VDVDanteIOLabelGUIComponent.h"
#include "ui/views/VDVDanteOverviewGUIComponent.h"
#include "ui/views/VDanteConnectionViewPanel.h"
#include "ui/views/VDanteDetailConnectionEditor.h"
#include "ui/views/VDanteOverviewEditor.h"
#include "ui/views/VDanteVerReceiverEditor.h"
#include "ui/views/VDanteViewGeometry.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace
{
template <typename Block>
Block* vblockOf(juce::Component& editor, const VDanteConnectionDetailDevice* device)
{
    for (auto* child : editor.getChildren())
        if (auto* block = dynamic_cast<Block*>(child); block != nullptr && block->VgetDataModel() == device)
            return block;
    return nullptr;
}

template <typename Block>
int vcountBlocks(juce::Component& editor)
{
    int count = 0;
    for (auto* child : editor.getChildren())
        count += dynamic_cast<Block*>(child) != nullptr ? 1 : 0;
    return count;
}
} // namespace

class VDanteConnectionViewPanelTest : public ::testing::Test
{
protected:
    static void TearDownTestSuite() { VDefinitionLibraryManager::VgetInstance().VunloadAllLibraries(); }

    void SetUp() override
    {
        vstartDanteViewTest();
        panel = std::make_unique<VDanteConnectionViewPanel>();
        panel->setSize(800, 600);
    }

    void TearDown() override
    {
        panel.reset();
        vdeliverPostedMessages();
    }

    VDanteConnectionDetailDevice* vshow(VOnlineFakeDanteSide& side)
    {
        panel->VphysicalDeviceAdded(&side);
        panel->VgetGridEditor().VlayoutIfPending();
        return vmodelOf(side);
    }

    VDanteConnectionDetailDevice* vmodelOf(const VOnlineFakeDanteSide& side) const
    {
        for (int32_t index = 0; auto* child = panel->VgetModel().VgetNextChild(index);)
            if (auto* device = dynamic_cast<VDanteConnectionDetailDevice*>(child);
                device != nullptr && device->VgetPhysicalDevice() == &side)
                return device;
        return nullptr;
    }

    VGUISystemDanteConnectionDetailIO* vgridPin(const VOnlineFakeDanteSide& side, bool receive, int32_t channel)
    {
        auto* block = vblockOf<VDVDanteDetailGUIComponent>(panel->VgetGridEditor(), vmodelOf(side));
        if (block == nullptr)
            return nullptr;
        return dynamic_cast<VGUISystemDanteConnectionDetailIO*>(receive ? block->VgetInputPoint(channel)
                                                                        : block->VgetOutputPoint(channel));
    }

    VGUIIO* vpartnerAt(VGUIIO* pin, int32_t x, int32_t y)
    {
        VGUIIO* found = nullptr;
        panel->VgetGridEditor().VfindIOAtPosition(pin, x, y, found);
        return found;
    }

    VScriptedMessageBoxes boxes;
    // A with 4 transmit and 2 receive channels, B with 2 and 8, C with 2 and 2.
    VOnlineFakeDanteSide sideA { "Stage-A", 2, 4 };
    VOnlineFakeDanteSide sideB { "Amp-B", 8, 2 };
    VOnlineFakeDanteSide sideC { "Desk-C", 2, 2 };
    std::unique_ptr<VDanteConnectionViewPanel> panel;
};

TEST_F(VDanteConnectionViewPanelTest, TheHintsFollowTheDevicesAndAnOfflineDeviceJoinsWhenItComesOnLine)
{
    const auto noDevice = vgetText(189);
    EXPECT_EQ(panel->VgetOverviewHint().getText(), noDevice);
    EXPECT_EQ(panel->VgetCornerHint().getText(), noDevice);

    ASSERT_NE(vshow(sideA), nullptr);
    EXPECT_EQ(panel->VgetOverviewHint().getText(), vgetText(177));
    EXPECT_EQ(panel->VgetCornerHint().getText(), vgetText(184));
    // Reported again, it keeps its one tile.
    panel->VphysicalDeviceAdded(&sideA);
    EXPECT_EQ(panel->VgetModel().VgetChildCount(), 1);

    // Off line when reported: not shown, but heard when it comes on line and again when it goes.
    sideB.online = false;
    EXPECT_EQ(vshow(sideB), nullptr);
    sideB.online = true;
    sideB.VsendDanteNotice([&](VPhysicalDanteDeviceStatusListener& l) { l.VdanteDeviceOnlineStatusChanged(&sideB, true); });
    EXPECT_NE(vmodelOf(sideB), nullptr);
    sideB.online = false;
    sideB.VsendDanteNotice([&](VPhysicalDanteDeviceStatusListener& l) { l.VdanteDeviceOnlineStatusChanged(&sideB, false); });
    EXPECT_EQ(vmodelOf(sideB), nullptr);

    panel->VphysicalDeviceRemoved(&sideA);
    EXPECT_EQ(panel->VgetModel().VgetChildCount(), 0);
    EXPECT_EQ(panel->VgetOverviewHint().getText(), noDevice);
    EXPECT_EQ(panel->VgetCornerHint().getText(), noDevice);
}

TEST_F(VDanteConnectionViewPanelTest, TheGridPutsEachDeviceInItsBandAndFindsCrosspointsByPosition)
{
    auto* deviceA = vshow(sideA);
    auto* deviceB = vshow(sideB);
    ASSERT_TRUE(deviceA != nullptr && deviceB != nullptr);
    auto& grid = panel->VgetGridEditor();
    EXPECT_EQ(grid.getWidth(), 130);
    EXPECT_EQ(grid.getHeight(), 180);
    auto* blockA = vblockOf<VDVDanteDetailGUIComponent>(grid, deviceA);
    auto* blockB = vblockOf<VDVDanteDetailGUIComponent>(grid, deviceB);
    ASSERT_TRUE(blockA != nullptr && blockB != nullptr);
    EXPECT_EQ(blockA->VgetPinOrigin(), juce::Point<int32_t>(10, 10));
    EXPECT_EQ(blockB->VgetPinOrigin(), juce::Point<int32_t>(90, 60));
    EXPECT_EQ(blockA->getBounds(), juce::Rectangle<int>(0, 0, 130, 180)) << "every block covers the grid";
    ASSERT_NE(blockA->VgetSameDeviceLabel(), nullptr);
    EXPECT_EQ(blockA->VgetSameDeviceLabel()->getBounds(), juce::Rectangle<int>(10, 10, 52, 26));
    EXPECT_EQ(blockA->VgetSameDeviceLabel()->getText(), vgetText(183));
    EXPECT_EQ(blockA->VgetOutputPoint(2)->getX(), 36);
    EXPECT_EQ(blockB->VgetInputPoint(7)->getY(), 151);

    // B's receive row 0 pairs with A's transmit column under x; A's own row with nothing in A's columns.
    auto* rowB = vgridPin(sideB, true, 0);
    auto* rowA = vgridPin(sideA, true, 0);
    ASSERT_TRUE(rowB != nullptr && rowA != nullptr);
    struct Case
    {
        VGUIIO* asking;
        int32_t x, y;
        VGUIIO* partner;
    };
    const Case cases[] {
        { rowB, 10, 65, blockA->VgetOutputPoint(0) }, { rowB, 22, 65, blockA->VgetOutputPoint(0) },
        { rowB, 23, 65, blockA->VgetOutputPoint(1) }, { rowB, 9, 65, nullptr },
        { rowB, 62, 65, nullptr },                    { rowB, 95, 65, nullptr },
        { rowA, 10, 15, nullptr },                    { rowA, 95, 15, blockB->VgetOutputPoint(0) },
        // A transmit column pairs with the receive row under y.
        { vgridPin(sideA, false, 0), 15, 73, blockB->VgetInputPoint(1) },
        { vgridPin(sideA, false, 0), 15, 20, nullptr },
    };
    for (const auto& row : cases)
        EXPECT_EQ(vpartnerAt(row.asking, row.x, row.y), row.partner) << "at " << row.x << ", " << row.y;
}

TEST_F(VDanteConnectionViewPanelTest, AClickAsksTheDeviceAndTheMarkWaitsForItsReport)
{
    vshow(sideA);
    vshow(sideB);
    auto* rowB = vgridPin(sideB, true, 3);
    ASSERT_NE(rowB, nullptr);
    auto* receivePoint = dynamic_cast<VSystemDanteConnectionDetailIO*>(vmodelOf(sideB)->VgetInputPoint(3));
    ASSERT_NE(receivePoint, nullptr);

    // Over A's transmit channel 1 (named "02").
    const auto over = juce::Point<float>(23.0f + 4.0f - static_cast<float>(rowB->getX()), 5.0f);
    rowB->mouseDown(vmouseAt(*rowB, over, vleft));
    EXPECT_EQ(sideB.requests.joinIntoString("|"), "connect 3 02@Stage-A");
    EXPECT_FALSE(receivePoint->VisConnected()) << "nothing shown before the device reports it";
    sideB.vreportSubscription(3, "02@Stage-A", true);
    EXPECT_TRUE(receivePoint->VisConnected());

    // A dragged pin let go over the grid asks the same way.
    sideB.requests.clear();
    panel->VgetGridEditor().VconnectDraggedIO(vgridPin(sideB, true, 4), 49, 0);
    EXPECT_EQ(sideB.requests.joinIntoString("|"), "connect 4 04@Stage-A");

    // Different rates: message 220 and nothing sent.
    sideB.requests.clear();
    sideA.sampleRate = 96000;
    boxes.pressButton("Ok");
    const auto asked = boxes.getNumAsked();
    rowB->mouseDown(vmouseAt(*rowB, over, vleft));
    EXPECT_TRUE(sideB.requests.isEmpty());
    ASSERT_EQ(boxes.getNumAsked(), asked + 1);
    EXPECT_TRUE(boxes.getAsked().back().message.startsWith(vgetMessage(220)));
}

TEST_F(VDanteConnectionViewPanelTest, TheGridHandsTheMouseToTheNoteMarkerRowOrColumnUnderIt)
{
    auto* deviceA = vshow(sideA);
    auto* deviceB = vshow(sideB);
    ASSERT_TRUE(deviceA != nullptr && deviceB != nullptr);
    auto& grid = panel->VgetGridEditor();
    auto* blockA = vblockOf<VDVDanteDetailGUIComponent>(grid, deviceA);
    auto* blockB = vblockOf<VDVDanteDetailGUIComponent>(grid, deviceB);
    ASSERT_TRUE(blockA != nullptr && blockB != nullptr);
    // A marker on B's receive row 3 over A's transmit column 1 (x 23 to 35).
    auto* markedPoint = dynamic_cast<VSystemDanteConnectionDetailIO*>(deviceB->VgetInputPoint(3));
    ASSERT_NE(markedPoint, nullptr);
    markedPoint->VsetDragMarker(23);
    vgridPin(sideB, true, 3)->VobtainDataFromModel();
    ASSERT_NE(vgridPin(sideB, true, 3)->VgetMarker(), nullptr);

    // A at (10, 10) with 4 columns and 2 rows, B at (90, 60) with 2 columns and 8 rows; lines of 12 px on 13.
    struct Case
    {
        int32_t x, y;
        const juce::Component* target;
    };
    const Case cases[] {
        { 15, 65, vgridPin(sideB, true, 0) },   // B's row over A's column: the row
        { 95, 15, vgridPin(sideA, true, 0) },   // A's row over B's column
        { 15, 45, vgridPin(sideA, false, 0) },  // A's column between the bands' rows
        { 95, 168, vgridPin(sideB, false, 0) }, // B's column below every row
        { 15, 20, blockA->VgetSameDeviceLabel() },
        { 100, 100, blockB->VgetSameDeviceLabel() },
        { 28, 104, vgridPin(sideB, true, 3)->VgetMarker() },
        { 40, 104, vgridPin(sideB, true, 3) }, // the same row past its marker
        { 5, 5, nullptr },                     // before every line
        { 22, 45, nullptr },                   // the gap after A's column 0
        { 70, 45, nullptr },                   // between A's columns and B's
        { 129, 179, nullptr },
    };
    for (const auto& row : cases)
        EXPECT_EQ(grid.VgetPointerTargetAt({ row.x, row.y }), row.target) << "at " << row.x << ", " << row.y;

    // The pointer over B's row 0 and A's column 0 highlights both; along the row to A's column 2 the highlight
    // follows once the filter delivers; off the lines it goes.
    auto* rowPoint = dynamic_cast<VSystemDanteConnectionDetailIO*>(deviceB->VgetInputPoint(0));
    const auto columnPoint = [&](int32_t channel) {
        return dynamic_cast<VSystemDanteConnectionDetailIO*>(deviceA->VgetOutputPoint(channel));
    };
    ASSERT_TRUE(rowPoint != nullptr && columnPoint(0) != nullptr && columnPoint(2) != nullptr);
    grid.mouseEnter(vmouseAt(grid, { 15.0f, 65.0f }, {}));
    EXPECT_TRUE(rowPoint->VisHighlighted());
    EXPECT_TRUE(columnPoint(0)->VisHighlighted());
    grid.mouseMove(vmouseAt(grid, { 40.0f, 65.0f }, {}));
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return columnPoint(2)->VisHighlighted(); }));
    EXPECT_FALSE(columnPoint(0)->VisHighlighted());
    grid.mouseMove(vmouseAt(grid, { 70.0f, 45.0f }, {}));
    EXPECT_FALSE(rowPoint->VisHighlighted() || columnPoint(2)->VisHighlighted());

    // A press at a crosspoint asks the receiving device; on a note or a marker nothing happens; on the empty area
    // the display's rubber band starts and ends with the release.
    const auto press = [&](float x, float y) {
        grid.mouseMove(vmouseAt(grid, { x, y }, {}));
        grid.mouseDown(vmouseAt(grid, { x, y }, vleft));
        const bool banding = grid.VgetRubberBand().getParentComponent() == &grid;
        grid.mouseUp(vmouseAt(grid, { x, y }, vleft));
        return banding;
    };
    EXPECT_FALSE(press(27.0f, 65.0f));
    EXPECT_EQ(sideB.requests.joinIntoString("|"), "connect 0 02@Stage-A");
    sideB.requests.clear();
    EXPECT_FALSE(press(15.0f, 20.0f));
    EXPECT_FALSE(press(28.0f, 104.0f));
    EXPECT_TRUE(sideB.requests.isEmpty() && sideA.requests.isEmpty());
    EXPECT_TRUE(press(70.0f, 45.0f));
    EXPECT_EQ(grid.VgetRubberBand().getParentComponent(), nullptr);
    grid.mouseExit(vmouseAt(grid, { 70.0f, 45.0f }, {}));
}

TEST_F(VDanteConnectionViewPanelTest, TheGridPaintsTheLinesNotesAndMarkersInView)
{
    auto* deviceB = vshow(sideA) != nullptr ? vshow(sideB) : nullptr;
    ASSERT_NE(deviceB, nullptr);
    auto* markedPoint = dynamic_cast<VSystemDanteConnectionDetailIO*>(deviceB->VgetInputPoint(3));
    ASSERT_NE(markedPoint, nullptr);
    markedPoint->VsetDragMarker(23);
    vgridPin(sideB, true, 3)->VobtainDataFromModel();
    auto& grid = panel->VgetGridEditor();

    // Painted alone on a clear image, and once more through a clip that leaves out the upper half.
    for (const bool clipped : { false, true })
    {
        SCOPED_TRACE(clipped ? "clipped" : "whole");
        juce::Image image(juce::Image::ARGB, grid.getWidth(), grid.getHeight(), true);
        {
            juce::Graphics g(image);
            if (clipped)
                g.reduceClipRegion(0, 90, grid.getWidth(), grid.getHeight() - 90);
            grid.paintEntireComponent(g, false);
        }
        const auto alphaAt = [&](int x, int y) { return image.getPixelAt(x, y).getAlpha(); };
        const auto row = alphaAt(70, 155);     // B's row 7 alone
        const auto crossing = alphaAt(15, 155); // B's row 7 over A's column 0
        EXPECT_GT(row, 0);
        EXPECT_GT(crossing, row) << "a column over a row";
        EXPECT_EQ(alphaAt(70, 175), 0) << "below the rows";
        EXPECT_EQ(alphaAt(22, 155), row) << "the gap after a column";
        EXPECT_EQ(image.getPixelAt(95, 150), juce::Colour(0xFF555555)) << "B's note";
        const auto marker = image.getPixelAt(29, 105);
        EXPECT_GT(marker.getRed(), marker.getBlue()) << "the marker's red over B's row 3";
        EXPECT_LT(image.getPixelAt(70, 105).getRed(), image.getPixelAt(70, 105).getBlue()) << "the row past it";
        if (clipped)
            EXPECT_EQ(alphaAt(70, 65), 0) << "out of the clip";
        else
        {
            EXPECT_EQ(alphaAt(70, 65), row) << "B's row 0";
            EXPECT_EQ(image.getPixelAt(12, 12), juce::Colour(0xFF555555)) << "A's note";
        }
    }
}

TEST_F(VDanteConnectionViewPanelTest, TheHeaderStripsLineUpWithTheGrid)
{
    auto* deviceA = vshow(sideA);
    auto* deviceB = vshow(sideB);
    panel->VrefreshConnectionViews();
    auto* receiverB = vblockOf<VDVDanteVerReceiverGUIComponent>(panel->VgetReceiverEditor(), deviceB);
    auto* receiverA = vblockOf<VDVDanteVerReceiverGUIComponent>(panel->VgetReceiverEditor(), deviceA);
    auto* transmitterA = vblockOf<VDVDanteHorTransmitterGUIComponent>(panel->VgetTransmitterEditor(), deviceA);
    auto* transmitterB = vblockOf<VDVDanteHorTransmitterGUIComponent>(panel->VgetTransmitterEditor(), deviceB);
    ASSERT_TRUE(receiverA != nullptr && receiverB != nullptr && transmitterA != nullptr && transmitterB != nullptr);
    EXPECT_EQ(receiverA->getBounds(), juce::Rectangle<int>(0, 0, 150, 50));
    EXPECT_EQ(receiverB->getBounds(), juce::Rectangle<int>(0, 50, 150, 130));
    EXPECT_EQ(panel->VgetReceiverEditor().getHeight(), 200);
    EXPECT_EQ(transmitterA->getBounds(), juce::Rectangle<int>(0, 0, 80, 150));
    EXPECT_EQ(transmitterB->getBounds(), juce::Rectangle<int>(80, 0, 50, 150));
    // Receive pin j and label j level with grid row j of the device.
    EXPECT_EQ(receiverB->VgetInputPoint(7)->getY(), 10 + 13 * 7);
    EXPECT_EQ(receiverB->VgetInputPoint(0)->getX(), 150 - 23);
    ASSERT_NE(receiverB->VgetChannelList(), nullptr);
    EXPECT_EQ(receiverB->VgetChannelList()->getBounds(), juce::Rectangle<int>(30, 10, 97, 104));
    EXPECT_EQ(transmitterA->VgetOutputPoint(3)->getX(), 10 + 13 * 3);
    EXPECT_EQ(transmitterA->VgetOutputPoint(3)->getY(), 150 - 23);
    ASSERT_NE(transmitterA->VgetTitle(), nullptr);
    EXPECT_EQ(transmitterA->VgetTitle()->VgetText(), "Stage-A");
    EXPECT_EQ(transmitterA->VgetChannelList()->VgetShownName(1), "02");

    // The strips follow the grid's scrolling.
    VOnlineFakeDanteSide large { "Large", 128, 128 };
    vshow(large);
    panel->VrefreshConnectionViews();
    panel->VgetGridWindow().setViewPosition(40, 30);
    EXPECT_EQ(panel->VgetReceiverWindow().getViewPositionY(), 30);
    EXPECT_EQ(panel->VgetTransmitterWindow().getViewPositionX(), 40);
    panel.reset(); // before the large device, which is this test's own, goes
}

TEST_F(VDanteConnectionViewPanelTest, TheStripsDrawEveryChannelNameByTheCaptionRuleAtEveryFontSize)
{
    panel.reset();
    for (const auto& [language, fontSize] : { std::pair { 0, 3 }, std::pair { 0, 0 }, std::pair { 1, 0 } })
    {
        SCOPED_TRACE(juce::String(language) + " size " + juce::String(fontSize));
        const VScopedScreenLanguage scoped(language, fontSize);
        VDanteConnectionViewPanel shown;
        shown.setSize(1100, 720);
        for (auto* side : { &sideA, &sideB })
            shown.VphysicalDeviceAdded(side);
        shown.VgetGridEditor().VlayoutIfPending();
        shown.VrefreshConnectionViews();

        VCaptionProbe probe;
        juce::Image image(juce::Image::ARGB, 1100, 720, true);
        {
            juce::Graphics g(image);
            shown.paintEntireComponent(g, false);
        }
        EXPECT_TRUE(probe.VgetFaults().isEmpty()) << probe.VgetFaults().joinIntoString("\n");
        // Every receive row of B and every transmit column of A shows its name whole, in its row's 12 pixels.
        juce::StringArray shownNames;
        for (const auto& record : probe.VgetRecords())
            if (record.box.getHeight() == vdanteChannelPitch - 1 && ! record.fit.cut)
                shownNames.add(record.fit.lines.joinIntoString(""));
        for (const auto* name : { "01", "02", "03", "04", "05", "06", "07", "08" })
            EXPECT_GE(shownNames.indexOf(name), 0) << name << " not drawn";
        for (auto* side : { &sideA, &sideB })
            shown.VphysicalDeviceRemoved(side);
    }
}

TEST_F(VDanteConnectionViewPanelTest, AHighlightedTileIsJoinedToEveryTileItSharesASubscriptionWith)
{
    auto* deviceA = vshow(sideA);
    vshow(sideB);
    auto* deviceC = vshow(sideC);
    auto& overview = panel->VgetOverviewEditor();
    auto* tileA = vblockOf<VDVDanteOverviewGUIComponent>(overview, deviceA);
    auto* tileB = vblockOf<VDVDanteOverviewGUIComponent>(overview, vmodelOf(sideB));
    auto* tileC = vblockOf<VDVDanteOverviewGUIComponent>(overview, deviceC);
    ASSERT_TRUE(tileA != nullptr && tileB != nullptr && tileC != nullptr);
    EXPECT_EQ(tileA->getBounds(), juce::Rectangle<int>(5, 10, 270, 120));
    EXPECT_EQ(tileB->getY(), 150);
    EXPECT_EQ(tileC->getY(), 290);
    EXPECT_EQ(overview.getHeight(), 580);

    // C receives two of A's channels: one line, from A's mark down to C's.
    sideC.subscriptions.set(0, "01@Stage-A");
    sideC.subscriptions.set(1, "02@Stage-A");
    overview.VselectOnlyComponent(tileA);
    ASSERT_EQ(overview.VgetRouteLineCount(), 1);
    const auto bounds = overview.VgetRouteLine(0)->getDrawableBounds();
    EXPECT_NEAR(bounds.getX(), 271.0f, 1.0f);
    EXPECT_NEAR(bounds.getRight(), 290.0f, 1.0f);
    EXPECT_NEAR(bounds.getY(), 60.0f, 1.0f);
    EXPECT_NEAR(bounds.getBottom(), 340.0f, 1.0f);
    EXPECT_TRUE(tileA->VisRelated() && tileC->VisRelated());
    EXPECT_FALSE(tileB->VisRelated());

    // From C's side the same line; a ctrl-click on the highlighted tile, or a left click on the empty area, takes
    // the lines away; a right click there does not.
    overview.VselectOnlyComponent(tileC);
    EXPECT_EQ(overview.VgetRouteLineCount(), 1);
    overview.VtoggleComponentSelection(tileC);
    EXPECT_EQ(overview.VgetRouteLineCount(), 0);
    EXPECT_EQ(overview.VgetHighlightedTile(), nullptr);
    overview.VselectOnlyComponent(tileA);
    overview.mouseUp(vmouseAt(overview, { 100.0f, 500.0f }, vright));
    EXPECT_EQ(overview.VgetRouteLineCount(), 1);
    overview.mouseUp(vmouseAt(overview, { 100.0f, 500.0f }, vleft));
    EXPECT_EQ(overview.VgetRouteLineCount(), 0);
}

TEST_F(VDanteConnectionViewPanelTest, DroppingATileReordersEveryEditor)
{
    auto* deviceA = vshow(sideA);
    auto* deviceB = vshow(sideB);
    auto* deviceC = vshow(sideC);
    auto& overview = panel->VgetOverviewEditor();
    auto* tileA = vblockOf<VDVDanteOverviewGUIComponent>(overview, deviceA);
    auto* tileC = vblockOf<VDVDanteOverviewGUIComponent>(overview, deviceC);
    ASSERT_TRUE(tileA != nullptr && tileC != nullptr);

    VDragAndDropData::Ptr data = new VDragAndDropData(VDragAndDropData::danteOverviewTileKind);
    data->VsetPayload(tileA);
    const juce::var description(data.get());
    // Over itself no bar; over C's lower half the bar at its bottom, and the drop puts A after C.
    EXPECT_FALSE(tileA->isInterestedInDragSource({ description, tileA, { 10, 90 } }));
    EXPECT_TRUE(tileC->isInterestedInDragSource({ description, tileA, { 10, 90 } }));
    EXPECT_TRUE(tileC->VisDropAfter() && ! tileC->VisDropBefore());
    tileC->itemDropped({ description, tileA, { 10, 90 } });
    EXPECT_FALSE(tileC->VisDropAfter());
    panel->VgetGridEditor().VlayoutIfPending();

    EXPECT_EQ(deviceB->VgetDisplayOrder(), 0);
    EXPECT_EQ(deviceC->VgetDisplayOrder(), 1);
    EXPECT_EQ(deviceA->VgetDisplayOrder(), 2);
    EXPECT_EQ(tileA->getY(), 290);
    EXPECT_EQ(vblockOf<VDVDanteDetailGUIComponent>(panel->VgetGridEditor(), deviceA)->VgetPinOrigin(),
              juce::Point<int32_t>(10 + 50 + 50, 10 + 130 + 50));
    EXPECT_EQ(vblockOf<VDVDanteHorTransmitterGUIComponent>(panel->VgetTransmitterEditor(), deviceA)->getX(), 100);
    EXPECT_EQ(vblockOf<VDVDanteVerReceiverGUIComponent>(panel->VgetReceiverEditor(), deviceA)->getY(), 180);

    // Anything but another tile is refused.
    VDragAndDropData::Ptr pins = new VDragAndDropData(VDragAndDropData::draggedPinsKind);
    EXPECT_FALSE(tileC->isInterestedInDragSource({ juce::var(pins.get()), tileA, { 10, 10 } }));
}

TEST_F(VDanteConnectionViewPanelTest, AVanishedDeviceLeavesAllFourEditors)
{
    vshow(sideA);
    auto* deviceB = vshow(sideB);
    vshow(sideC);
    auto& overview = panel->VgetOverviewEditor();
    overview.VselectOnlyComponent(vblockOf<VDVDanteOverviewGUIComponent>(overview, deviceB));
    panel->VphysicalDeviceDeleted(&sideB);
    panel->VgetGridEditor().VlayoutIfPending();
    EXPECT_EQ(vcountBlocks<VDVDanteOverviewGUIComponent>(overview), 2);
    EXPECT_EQ(vcountBlocks<VDVDanteDetailGUIComponent>(panel->VgetGridEditor()), 2);
    EXPECT_EQ(vcountBlocks<VDVDanteHorTransmitterGUIComponent>(panel->VgetTransmitterEditor()), 2);
    EXPECT_EQ(vcountBlocks<VDVDanteVerReceiverGUIComponent>(panel->VgetReceiverEditor()), 2);
    EXPECT_EQ(overview.VgetHighlightedTile(), nullptr);
    EXPECT_EQ(panel->VgetGridEditor().getWidth(), 130);
    EXPECT_EQ(panel->VgetGridEditor().getHeight(), 100);
    // Its reports no longer reach the panel.
    sideB.VsendDanteNotice([&](VPhysicalDanteDeviceStatusListener& l) { l.VdanteDeviceOnlineStatusChanged(&sideB, true); });
    EXPECT_EQ(vmodelOf(sideB), nullptr);
}

TEST_F(VDanteConnectionViewPanelTest, MinimisingTheOverviewWidensTheGridAndResumeRestoresIt)
{
    EXPECT_EQ(panel->VgetGridWindow().getBounds(), juce::Rectangle<int>(485, 185, 315, 415));
    panel->VgetMinimizeButton().triggerClick();
    ASSERT_TRUE(vdeliverPostedMessages());
    EXPECT_TRUE(panel->VisOverviewMinimised());
    EXPECT_EQ(panel->VgetOverviewWindow().getWidth(), 20);
    EXPECT_EQ(panel->VgetGridWindow().getWidth(), 615);
    EXPECT_TRUE(panel->VgetResumeButton().isVisible());
    EXPECT_FALSE(panel->VgetMinimizeButton().isVisible());
    panel->VsetOverviewMinimised(false);
    EXPECT_EQ(panel->VgetOverviewWindow().getWidth(), 320);
    EXPECT_EQ(panel->VgetGridWindow().getBounds(), juce::Rectangle<int>(485, 185, 315, 415));

}

TEST_F(VDanteConnectionViewPanelTest, ATilesClockStateIsDrawnAtTheSizeOfTheLinesAboveItInGermanAtTheLargestSize)
{
    // "SYNCHRON" needs more than the 55 px the English "SYNC" has. Without a preferred master it takes the line; with
    // one, the tile's width holds neither at full size, and both are drawn whole at one size (the scoped language
    // fails the test on a cut; "SYNCHRON" was squeezed smaller than "Bevorzugter Master").
    for (const bool preferred : { false, true })
    {
        SCOPED_TRACE(preferred ? "preferred master" : "no preferred master");
        const VScopedScreenLanguage language(3, 0);
        VOnlineFakeDanteSide side { "Tile", 2, 2 };
        side.interfaces = 1;
        side.clockStates = { 6, 0 };
        side.preferredMaster = preferred;
        auto* device = vshow(side);
        auto* tile = vblockOf<VDVDanteOverviewGUIComponent>(panel->VgetOverviewEditor(), device);
        ASSERT_NE(tile, nullptr);
        juce::ignoreUnused(tile->createComponentSnapshot(tile->getLocalBounds()));
        const auto drawnAt = [&](const juce::String& text) {
            for (const auto& record : language.VgetCaptionProbe().VgetRecords())
                if (record.text == text)
                    return record.fit.font.getHeight();
            return 0.0f;
        };
        const float lineHeight = drawnAt(vgetText(350)); // the "Clock" caption of the same line
        ASSERT_GT(lineHeight, 0.0f);
        if (preferred)
        {
            EXPECT_GT(drawnAt(vgetText(361)), 0.0f); // "Bevorzugter Master"
            EXPECT_FLOAT_EQ(drawnAt("SYNCHRON"), drawnAt(vgetText(361)));
            EXPECT_LT(drawnAt("SYNCHRON"), lineHeight);
        }
        else
        {
            EXPECT_FLOAT_EQ(drawnAt("SYNCHRON"), lineHeight);
        }
        panel->VphysicalDeviceRemoved(&side);
    }
}

TEST_F(VDanteConnectionViewPanelTest, ATileDrawsAColumnPerInterfaceAndItsClockState)
{
    struct Case
    {
        int32_t interfaces;
        std::array<int32_t, 2> clockStates;
        int32_t servoState;
        juce::uint32 led;
    };
    // Clock port state 6 on any interface makes the LED lime whatever the servo; servo 3 does too; else yellow.
    const Case cases[] { { 2, { 0, 6 }, 0, 0xFF00FF00 }, { 2, { 0, 0 }, 3, 0xFF00FF00 }, { 1, { 0, 0 }, 0, 0xFFFFFF00 },
                         { 0, { 6, 6 }, 0, 0xFFFFFF00 } };
    for (const auto& row : cases)
    {
        SCOPED_TRACE(row.interfaces);
        VOnlineFakeDanteSide side { "Tile", 2, 2 };
        side.interfaces = row.interfaces;
        side.clockStates = row.clockStates;
        side.servoState = row.servoState;
        auto* device = vshow(side);
        auto* tile = vblockOf<VDVDanteOverviewGUIComponent>(panel->VgetOverviewEditor(), device);
        ASSERT_NE(tile, nullptr);
        const auto image = tile->createComponentSnapshot(tile->getLocalBounds());
        EXPECT_EQ(image.getPixelAt(74, 106), juce::Colour(row.led));
        EXPECT_EQ(image.getPixelAt(264, 50), juce::Colour(0xFF000000)) << "the route mark, black while unrelated";
        panel->VphysicalDeviceRemoved(&side);
    }
    EXPECT_EQ(VgetDanteTileColumnWidth(270, 2), 99);
}

TEST_F(VDanteConnectionViewPanelTest, TheHintsKeepToTheirBoxesInEveryLanguageAndFontSize)
{
    panel.reset();
    struct Case
    {
        int32_t language;
        int32_t fontSize; // 3 the smallest, 0 the largest
        bool keepsTheFont; // the text fits at the label's own font
    };
    // the smallest size fits as it is; at the largest the text is made to fit (the Chinese corner hint, a sentence
    // without blanks, ran out of its box at the right)
    const Case cases[] { { 0, 3, true }, { 3, 3, true }, { 1, 3, true }, { 0, 0, false }, { 3, 0, false }, { 1, 0, false } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(juce::String(c.language) + " size " + juce::String(c.fontSize));
        const VScopedScreenLanguage scoped(c.language, c.fontSize);
        VDanteConnectionViewPanel shown;
        shown.setSize(1100, 720);
        for (const bool withDevices : { false, true })
        {
            if (withDevices)
                shown.VphysicalDeviceAdded(&sideA);
            const VCaptionProbe probe;
            (void) shown.createComponentSnapshot(shown.getLocalBounds());
            for (const auto* hint : { &shown.VgetOverviewHint(), &shown.VgetCornerHint() })
            {
                // drawn whole by the caption rule, every line inside the box, at the label's font where it fits
                const auto area = hint->getBorderSize().subtractedFrom(hint->getLocalBounds());
                int32_t drawn = 0;
                for (const auto& record : probe.VgetRecords())
                    if (record.text == hint->getText() && record.box == area)
                    {
                        ++drawn;
                        EXPECT_FALSE(record.fit.cut) << record.fit.lines.joinIntoString("|");
                        EXPECT_LE(record.fit.font.getHeight() * static_cast<float>(record.fit.lines.size()),
                                  static_cast<float>(area.getHeight()))
                            << record.fit.lines.joinIntoString("|");
                        for (const auto& line : record.fit.lines)
                        {
                            EXPECT_LE(record.fit.font.getStringWidthFloat(line), static_cast<float>(area.getWidth())) << line;
                        }
                        if (c.keepsTheFont)
                        {
                            EXPECT_EQ(record.fit.font.getHeight(),
                                      std::max(hint->getFont().getHeight(), VLookAndFeel::minimumCaptionHeight))
                                << hint->getText();
                        }
                    }
                EXPECT_GE(drawn, 1) << hint->getText();
            }
        }
        // the overview's two-line hint is the one that must shrink at the largest size
        if (! c.keepsTheFont)
        {
            const auto& hint = shown.VgetOverviewHint();
            const auto fit = VLookAndFeel::VfitCaption(hint.getText(), hint.getFont(),
                                                       hint.getBorderSize().subtractedFrom(hint.getLocalBounds()));
            EXPECT_LT(fit.font.getHeight(), hint.getFont().getHeight());
        }
        shown.VphysicalDeviceRemoved(&sideA);
    }
}
