// The Dante channel pins and subscription wires, headless: what they paint, when a drop or a click subscribes,
// the sample-rate check, the removal click, the hover tracking of a row, and views whose model goes first.

#include "VTestDanteViews.h"
#include "core/text/VLocalisedText.h"
#include "ui/kit/VDragAndDropData.h"

namespace
{
juce::Colour vpixel(const juce::Image& image, int x, int y)
{
    return image.getPixelAt(x, y);
}

/** A painted colour against the one wanted: translucent colours come back premultiplied, a step or two off. */
bool vnear(juce::Colour painted, juce::uint32 argb)
{
    const juce::Colour wanted(argb);
    const auto close = [](int a, int b) { return std::abs(a - b) <= 3; };
    return close(painted.getAlpha(), wanted.getAlpha()) && close(painted.getRed(), wanted.getRed())
           && close(painted.getGreen(), wanted.getGreen()) && close(painted.getBlue(), wanted.getBlue());
}

std::string vtext(const juce::StringArray& lines)
{
    return lines.joinIntoString(" | ").toStdString();
}
} // namespace

TEST_F(VDanteViewTest, TheFactoryGivesDanteChannelsAndSubscriptionsTheirViews)
{
    receiverSide.subscriptions.set(1, "03@Stage-Box");
    container->VreConstructDanteIOConnection(receiver);
    vshowBoth();
    ASSERT_NE(vtransmitPin(0), nullptr);
    ASSERT_NE(vreceivePin(3), nullptr);
    EXPECT_EQ(vtransmitPin(0)->VgetWidth(), 12) << "vertical";
    EXPECT_EQ(vreceivePin(0)->VgetHeight(), 12) << "horizontal";
    auto* wire = vwireOf(2);
    ASSERT_NE(wire, nullptr) << "the subscription's link has its square";
    // The square sits at the transmit pin's left edge and the receive pin's top edge.
    int32_t columnX = 0, columnY = 0, rowX = 0, rowY = 0;
    vtransmitPin(2)->VgetContainerPosition(columnX, columnY);
    vreceivePin(1)->VgetContainerPosition(rowX, rowY);
    EXPECT_EQ(wire->VgetDisplayPath().getBounds().toNearestInt(), juce::Rectangle<int>(columnX, rowY, 12, 12));
    // Pins that form no grid: lines beside the square join it to the transmit pin's end and to the receiving
    // block's edge, in the square's colour, and take no mouse event.
    const auto* lines = wire->VgetJoiningLines();
    ASSERT_NE(lines, nullptr);
    EXPECT_EQ(lines->getParentComponent(), wire->getParentComponent());
    bool clicks = true, childClicks = true;
    lines->getInterceptsMouseClicks(clicks, childClicks);
    EXPECT_FALSE(clicks);
    EXPECT_EQ(lines->getPath().getBounds().toNearestInt(),
              juce::Rectangle<int>::leftTopRightBottom(receiverBlock->getRight(), columnY + vtransmitPin(2)->VgetHeight(),
                                                       columnX + 7, rowY + 7));
    EXPECT_EQ(lines->getFill().colour, juce::Colour(0xFF00FF00));
}

TEST(VDanteSubscriptionLines, JoinTheSquareToItsColumnAndRowFromWhereverItLies)
{
    using Link = VGUISystemDanteConnectionDetailLink;
    const juce::Rectangle<int32_t> pin(100, 50, 12, 20), block(0, 200, 60, 80);
    struct Case
    {
        juce::Rectangle<int32_t> square;
        std::vector<juce::Rectangle<int32_t>> lines;
    };
    const Case cases[] {
        // below the pin, right of the block: down the column, along the row
        { { 100, 220, 12, 12 }, { { 105, 70, 2, 150 }, { 60, 225, 40, 2 } } },
        // above the pin, left of the block (its row runs the other way)
        { { -40, 10, 12, 12 }, { { -35, 22, 2, 28 }, { -28, 15, 28, 2 } } },
        // touching the pin's end and the block's edge: nothing to join
        { { 60, 70, 12, 12 }, {} },
        // level with the pin and within the block's width: neither line
        { { 20, 55, 12, 12 }, {} },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.square.toString());
        EXPECT_EQ(Link::VjoiningLines(c.square, pin, block), c.lines);
    }
}

TEST_F(VDanteViewTest, PinsPaintTheirStateAndARowItsFill)
{
    vshowBoth();
    auto* pin = vreceivePin(0);
    auto* point = vreceivePoint(0);
    ASSERT_TRUE(pin != nullptr && point != nullptr);
    // The horizontal symbol points left: its middle at (14, 6) is always inside.
    const auto probe = [pin] { return vpixel(vpaint(*pin), 14, 6); };
    struct Case
    {
        const char* state;
        std::function<void()> apply;
        juce::uint32 argb;
    };
    const std::vector<Case> cases {
        { "not connected", [] {}, 0x66FFA500 },
        { "selected", [pin] { pin->VsetSelected(true); }, 0xFF1187D4 },
        { "model highlighted beats selected", [point] { point->VsetHighlighted(true); }, 0xFFFF0000 },
        { "drop highlight beats everything", [pin] { pin->VsetDropHighlight(true); }, 0xFF1187D4 },
    };
    for (const auto& row : cases)
    {
        SCOPED_TRACE(row.state);
        row.apply();
        const auto colour = probe();
        EXPECT_TRUE(vnear(colour, row.argb)) << colour.toDisplayString(true);
    }

    // A subscribed receive pin carries the grey bar across its right two thirds; its tip stays in the state colour.
    pin->VsetDropHighlight(false);
    point->VsetHighlighted(false);
    pin->VsetSelected(false);
    pin->VaddConnectionInfo("01@Stage-Box");
    const auto subscribed = vpaint(*pin);
    EXPECT_EQ(vpixel(subscribed, 16, 6), juce::Colour(0xFFD3D3D3));
    EXPECT_EQ(vpixel(subscribed, 3, 6).getAlpha(), 0x66);

    // A row fills its whole length, translucent blue.
    pin->VsetOrientation(VGUISystemDanteConnectionDetailIO::rowOrientation);
    pin->VsetSize(200, 12);
    const auto row = vpaint(*pin);
    EXPECT_TRUE(vnear(vpixel(row, 190, 1), 0x6684A0E8)) << vpixel(row, 190, 1).toDisplayString(true);
}

TEST_F(VDanteViewTest, ATransmitPinIsGreenOnceConnected)
{
    receiverSide.subscriptions.set(0, "01@Stage-Box");
    container->VreConstructDanteIOConnection(receiver);
    vshowBoth();
    // The vertical symbol points down: (6, 6) is inside.
    EXPECT_EQ(vpixel(vpaint(*vtransmitPin(0)), 6, 6), juce::Colour(0xFF4AB436));
    EXPECT_EQ(vpixel(vpaint(*vtransmitPin(1)), 6, 6).getAlpha(), 0x66);
}

TEST_F(VDanteViewTest, ADropSubscribesOnlyWhenTheSampleRatesAllow)
{
    struct Case
    {
        int64_t transmitRate, receiveRate;
        bool subscribes;
    };
    const Case cases[] { { 48000, 48000, true }, { 48000, 96000, false }, { 96000, 44100, false },
                         { 0, 96000, true },      { 96000, 0, true } };
    vshowBoth();
    for (const auto& row : cases)
    {
        SCOPED_TRACE(juce::String(row.transmitRate) + " -> " + juce::String(row.receiveRate));
        transmitterSide.sampleRate = row.transmitRate;
        receiverSide.sampleRate = row.receiveRate;
        receiverSide.requests.clear();
        boxes.pressButton("Ok");
        const auto asked = boxes.getNumAsked();
        // Dropping transmit channel 3 (named "03") on receive channel 2, and the other way round.
        for (const bool ontoReceiver : { true, false })
        {
            if (ontoReceiver)
                vreceivePin(2)->VhandleDropItem(vtransmitPin(2));
            else
                vtransmitPin(2)->VhandleDropItem(vreceivePin(2));
            int32_t columnX = 0, columnY = 0;
            vtransmitPin(2)->VgetContainerPosition(columnX, columnY);
            EXPECT_EQ(vreceivePoint(2)->VgetDragMarker(), row.subscribes ? columnX : -1);
        }
        if (row.subscribes)
        {
            EXPECT_EQ(vtext(receiverSide.requests), vtext(juce::StringArray({ "connect 2 03@Stage-Box", "connect 2 03@Stage-Box" })));
            EXPECT_EQ(boxes.getNumAsked(), asked);
        }
        else
        {
            EXPECT_TRUE(receiverSide.requests.isEmpty());
            ASSERT_EQ(boxes.getNumAsked(), asked + 2);
            EXPECT_EQ(boxes.getAsked().back().message, vgetMessage(220) + juce::String(row.transmitRate) + " -- "
                                                           + juce::String(row.receiveRate));
            EXPECT_EQ(vtransmitPoint(2)->VgetDragMarker(), -1);
        }
        vreceivePoint(2)->VclearDragMarker();
    }
}

TEST_F(VDanteViewTest, WhatAChannelAcceptsAndWhatADropIgnores)
{
    vshowBoth();
    const VPinConnectionRules::PinType transmitType { vtransmitPoint(0)->VgetPointType(), VIO::output };
    const VPinConnectionRules::PinType receiveType { vreceivePoint(0)->VgetPointType(), VIO::input };
    EXPECT_TRUE(vreceivePin(0)->VcanConnectTo(transmitType));
    EXPECT_FALSE(vtransmitPin(1)->VcanConnectTo(transmitType)) << "transmit onto transmit";
    EXPECT_TRUE(vtransmitPin(1)->VcanConnectTo(receiveType));
    vreceivePin(0)->VaddConnectionInfo("02@Stage-Box");
    vreceivePin(0)->VaddConnectionInfo("(unresolved)");
    EXPECT_EQ(vreceivePin(0)->VgetInfoText(), "02@Stage-Box\n(unresolved)");
    EXPECT_FALSE(vreceivePin(0)->VcanConnectTo(transmitType)) << "a subscribed receive channel takes no other";
    vreceivePin(0)->VclearConnectionInfo();
    EXPECT_TRUE(vreceivePin(0)->VcanConnectTo(transmitType));

    // Nothing happens for a drop of something that is no channel, or of a channel without its point.
    VGUIIO plain(vreceivePoint(3));
    vreceivePin(1)->VhandleDropItem(&plain);
    vreceivePin(1)->VhandleDropItem(nullptr);
    EXPECT_TRUE(receiverSide.requests.isEmpty());
    EXPECT_EQ(vreceivePoint(1)->VgetDragMarker(), -1);

    // Only the horizontal pin shows the subscription as its tooltip.
    vreceivePin(1)->VaddConnectionInfo("04@Stage-Box");
    for (const auto& [orientation, shown] : { std::pair { 1, false }, { 2, true }, { 3, false } })
    {
        vreceivePin(1)->VsetOrientation(orientation);
        EXPECT_EQ(vreceivePin(1)->getTooltip().isNotEmpty(), shown) << orientation;
    }
}

TEST_F(VDanteViewTest, ARowShowsTheMarkerClicksToSubscribeAndNeverDrags)
{
    vshowBoth();
    auto* row = vmakeRow(1);
    auto* point = vreceivePoint(1);

    for (const auto& [position, shown] : { std::pair { 40, true }, { 0, false }, { 70, true }, { -1, false } })
    {
        point->VsetDragMarker(position);
        row->VobtainDataFromModel();
        ASSERT_EQ(row->VgetMarker() != nullptr, shown) << position;
        if (shown)
        {
            EXPECT_EQ(row->VgetMarker()->getParentComponent(), row);
            EXPECT_EQ(row->VgetMarker()->getPath().getBounds(), juce::Rectangle<float>(static_cast<float>(position), 0, 12, 12));
        }
    }

    // A press on the row over transmit column 1 subscribes to it; a drag starts nothing.
    int32_t columnX = 0, columnY = 0;
    vtransmitPin(1)->VgetContainerPosition(columnX, columnY);
    row->mouseDown(vmouseAt(*row, voverColumn(*row, 1), vleft));
    EXPECT_EQ(vtext(receiverSide.requests), vtext(juce::StringArray({ "connect 1 02@Stage-Box" })));
    EXPECT_EQ(point->VgetDragMarker(), columnX);
    row->mouseDown(vmouseAt(*row, { 299.0f, 5.0f }, vleft));
    EXPECT_EQ(receiverSide.requests.size(), 1) << "no column under the press";
    row->mouseDrag(vmouseEvent(*row, { 5.0f, 5.0f }, { 60.0f, 5.0f }, vleft));
    EXPECT_FALSE(VGUIIO::VisPinDragRunning());

    VDragAndDropData::Ptr data(new VDragAndDropData(VDragAndDropData::draggedPinsKind));
    std::vector<VGUIIO*> dragged { vtransmitPin(0) };
    data->VsetPayload(&dragged);
    const juce::DragAndDropTarget::SourceDetails drag { juce::var(data.get()), vtransmitPin(0), {} };
    EXPECT_FALSE(row->isInterestedInDragSource(drag));
    EXPECT_TRUE(vreceivePin(2)->isInterestedInDragSource(drag));
    vreceivePin(2)->itemDragExit(drag);
}

TEST_F(VDanteViewTest, OnlyARowMakesTheWireOfANewSubscriptionAndTheWireTakesTheMarker)
{
    vshowBoth();
    // A vertical transmit pin shows no subscription wires; the same channel as a row does.
    vreceivePoint(0)->VsetDragMarker(40);
    receiverSide.vreportSubscription(0, "01@Stage-Box");
    ASSERT_EQ(transmitter->VgetOutputPoint(0)->VgetOutputLinks().size(), 1);
    EXPECT_EQ(vwireOf(0), nullptr);
    EXPECT_EQ(vreceivePoint(0)->VgetDragMarker(), 40);

    vtransmitPin(1)->VsetOrientation(VGUISystemDanteConnectionDetailIO::rowOrientation);
    vreceivePoint(3)->VsetDragMarker(50);
    receiverSide.vreportSubscription(3, "02@Stage-Box");
    auto* wire = vwireOf(1);
    ASSERT_NE(wire, nullptr);
    EXPECT_EQ(wire->getParentComponent(), editor.get());
    EXPECT_EQ(vreceivePoint(3)->VgetDragMarker(), -1) << "the square shows the subscription now";
    EXPECT_EQ(vreceivePin(3)->VgetInputLinkView(), wire);

    receiverSide.vreportSubscription(3, "");
    EXPECT_EQ(vwireOf(1), nullptr) << "the unsubscribed link took its wire";
    EXPECT_EQ(vreceivePin(3)->VgetInputLinkView(), nullptr);
}

TEST_F(VDanteViewTest, ALeftClickOnTheSquareAsksForRemovalAndTurnsItRed)
{
    receiverSide.subscriptions.set(2, "04@Stage-Box");
    container->VreConstructDanteIOConnection(receiver);
    vshowBoth();
    auto* wire = vwireOf(3);
    ASSERT_NE(wire, nullptr);
    const auto centre = juce::Point<float>(static_cast<float>(wire->getWidth()) / 2.0f, static_cast<float>(wire->getHeight()) / 2.0f);
    EXPECT_TRUE(wire->hitTest(0, 0)) << "the whole square reacts";
    EXPECT_EQ(vpixel(vpaint(*wire), 11, 11), juce::Colour(0xFF00FF00));

    // Hovering shows both channels.
    wire->mouseEnter(vmouseAt(*wire, centre, {}));
    EXPECT_TRUE(vtransmitPoint(3)->VisHighlighted());
    EXPECT_TRUE(vreceivePoint(2)->VisHighlighted());
    wire->mouseExit(vmouseAt(*wire, centre, {}));
    EXPECT_FALSE(vtransmitPoint(3)->VisHighlighted() || vreceivePoint(2)->VisHighlighted());

    // A right click, a press and a drag do nothing; the left release asks the receiver.
    wire->mouseDown(vmouseAt(*wire, centre, vright));
    wire->mouseUp(vmouseAt(*wire, centre, vright));
    wire->mouseDown(vmouseAt(*wire, centre, vleft));
    wire->mouseDrag(vmouseEvent(*wire, centre, centre + juce::Point<float>(30, 0), vleft));
    EXPECT_TRUE(receiverSide.requests.isEmpty());
    EXPECT_FALSE(wire->VisSelected());
    wire->mouseUp(vmouseAt(*wire, centre, vleft));
    EXPECT_EQ(vtext(receiverSide.requests), vtext(juce::StringArray({ "clear 2" })));
    auto* link = dynamic_cast<VSystemDanteConnectionDetailLink*>(wire->VgetLinkModel());
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->VgetConnectionState(), 1);
    vdeliverChanges();
    const auto pending = vpixel(vpaint(*wire), 11, 11);
    EXPECT_TRUE(vnear(pending, 0x66FF0000)) << pending.toDisplayString(true);

    // The outline follows a change of selection: orange and thick when the square is selected whole.
    wire->VsetSelected(true);
    EXPECT_EQ(wire->VgetStrokeColour(), juce::Colour(0xFFFFA500));
    EXPECT_EQ(wire->VgetStrokeThickness(), 4.0f);
    wire->VsetSelected(false);
    EXPECT_EQ(wire->VgetStrokeColour(), juce::Colour(0xFF202020));
    EXPECT_EQ(wire->VgetStrokeThickness(), 1.0f);
}

TEST_F(VDanteViewTest, ARowHighlightsItselfAndTheChannelUnderTheMouseAfterTheFilterDelay)
{
    vshowBoth();
    auto* row = vmakeRow(0);
    const auto overColumn = [&](int32_t channel) { return voverColumn(*row, channel); };

    row->mouseEnter(vmouseAt(*row, overColumn(0), {}));
    EXPECT_TRUE(vreceivePoint(0)->VisHighlighted());
    EXPECT_TRUE(vtransmitPoint(0)->VisHighlighted());
    EXPECT_EQ(row->VgetHoveredPin(), vtransmitPin(0));

    row->mouseMove(vmouseAt(*row, overColumn(2), {}));
    EXPECT_TRUE(vtransmitPoint(0)->VisHighlighted()) << "not before the filter delivers";
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return row->VgetHoveredPin() == vtransmitPin(2); }, 1000));
    EXPECT_FALSE(vtransmitPoint(0)->VisHighlighted());
    EXPECT_TRUE(vtransmitPoint(2)->VisHighlighted());

    row->mouseMove(vmouseAt(*row, { 299.0f, 4.0f }, {}));
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return row->VgetHoveredPin() == nullptr; }, 1000)) << "past the columns";
    EXPECT_FALSE(vtransmitPoint(2)->VisHighlighted());

    row->mouseMove(vmouseAt(*row, overColumn(1), {}));
    row->mouseExit(vmouseAt(*row, overColumn(1), {}));
    EXPECT_FALSE(row->VgetMouseFilter().VisPending()) << "the exit cancels what was posted";
    vdeliverChanges();
    juce::MessageManager::getInstance()->runDispatchLoopUntil(60);
    EXPECT_EQ(row->VgetHoveredPin(), nullptr);
    EXPECT_FALSE(vreceivePoint(0)->VisHighlighted() || vtransmitPoint(1)->VisHighlighted());
}

TEST_F(VDanteViewTest, ViewsOutliveTheirDevicesAndHoveredPinsWithoutTouchingThem)
{
    receiverSide.subscriptions.set(1, "02@Stage-Box");
    container->VreConstructDanteIOConnection(receiver);
    vshowBoth();
    auto* row = vmakeRow(0);
    const auto over = voverColumn(*row, 3);
    row->mouseEnter(vmouseAt(*row, over, {}));
    ASSERT_EQ(row->VgetHoveredPin(), vtransmitPin(3));
    row->mouseMove(vmouseAt(*row, over, {}));

    // The transmitter's block goes while the row tracks one of its pins and a delivery is pending.
    editor->blocks.erase(std::find(editor->blocks.begin(), editor->blocks.end(), transmitterBlock));
    auto* wire = vwireOf(1);
    ASSERT_NE(wire, nullptr);
    transmitterBlock->VdisconnectGUILinks();
    editor->VremoveChild(blocks.front()); // deletes it
    blocks.erase(blocks.begin());
    transmitterBlock = nullptr;
    EXPECT_EQ(row->VgetHoveredPin(), nullptr);
    juce::MessageManager::getInstance()->runDispatchLoopUntil(80);
    row->mouseExit(vmouseAt(*row, over, {}));

    // Then the receiving device itself: its pins stay on screen without a model.
    auto* pin = vreceivePin(2);
    ASSERT_TRUE(container->VremoveChild(receiver)); // deletes it
    receiver = nullptr;
    vdeliverChanges();
    EXPECT_EQ(pin->VgetIOModel(), nullptr);
    EXPECT_EQ(vpixel(vpaint(*pin), 7, 5), juce::Colour(0xFFFFFFFF)) << "the pin without a model paints as a system pin";
    pin->VhandleDropItem(vreceivePin(1));
    pin->VobtainDataFromModel();
    row->mouseEnter(vmouseAt(*row, over, {}));
    row->mouseDown(vmouseAt(*row, over, vleft));
    row->mouseExit(vmouseAt(*row, over, {}));
    EXPECT_TRUE(receiverSide.requests.isEmpty());
    EXPECT_TRUE(vpaint(*row).isValid());
}
