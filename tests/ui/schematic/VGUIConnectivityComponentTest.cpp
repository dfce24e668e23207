#include "ui/schematic/VGUIConnectivityComponent.h"

#include "VTestSchematicViews.h"
#include "core/object/VObjectTypeIDs.h"
#include "ui/kit/VFontHeights.h"
#include "ui/kit/VLookAndFeel.h"

namespace
{
class VBlockViewTest : public VSchematicViewTest
{
};
} // namespace

TEST_F(VBlockViewTest, PinsRunDownBothEdgesAndWiresAttachBesideThem)
{
    auto* module = vaddGain(8, 200, 100, "Gain");
    ASSERT_NE(module, nullptr);
    auto* block = vshowBlock(*module);
    ASSERT_EQ(block->VgetInputPinCount(), 8);
    ASSERT_EQ(block->VgetOutputPinCount(), 8);
    EXPECT_EQ(block->VgetMinHeight(), 130) << "10 x 9 + 35, up to the grid";
    EXPECT_GE(block->getHeight(), 130) << "the model's 40 is raised to the minimum";

    // Inputs from (3, 35) down by 10; outputs right-aligned 3 px from the right edge.
    struct Case
    {
        bool input;
        int32_t index;
        juce::Rectangle<int32_t> pin;
        juce::Point<int32_t> attach;
    };
    const Case cases[] = {
        { true, 0, { 3, 35, 15, 10 }, { 203, 145 } },
        { true, 7, { 3, 105, 15, 10 }, { 203, 215 } },
        { false, 0, { 82, 35, 15, 10 }, { 200 + 82 + 15 + 8, 145 } },
        { false, 7, { 82, 105, 15, 10 }, { 305, 215 } },
    };
    for (const auto& c : cases)
    {
        auto* pin = c.input ? block->VgetInputPoint(c.index) : block->VgetOutputPoint(c.index);
        ASSERT_NE(pin, nullptr);
        EXPECT_EQ(pin->VgetPinBounds(), c.pin) << (c.input ? "input " : "output ") << c.index;
        EXPECT_EQ(pin->getBounds(), c.pin);
        int32_t x = 0;
        int32_t y = 0;
        ASSERT_TRUE(c.input ? block->VgetInputPointContainerPosition(c.index, x, y)
                            : block->VgetOutputPointContainerPosition(c.index, x, y));
        EXPECT_EQ(juce::Point<int32_t>(x, y), c.attach) << (c.input ? "input " : "output ") << c.index;
    }
    int32_t x = 0;
    int32_t y = 0;
    EXPECT_FALSE(block->VgetInputPointContainerPosition(8, x, y));
    EXPECT_FALSE(block->VgetOutputPointContainerPosition(-1, x, y));
    EXPECT_EQ(block->VgetInputPoint(9), nullptr);
}

TEST_F(VBlockViewTest, SelectedPinsOfOneSideAreDraggedWithTheirSpacing)
{
    auto* block = vshowBlock(*vaddGain(8, 0, 0, "Gain"));
    for (const int32_t index : { 2, 3, 5 })
        block->VgetOutputPoint(index)->VsetSelected(true);
    block->VgetInputPoint(1)->VsetSelected(true);

    VGUIIO::VgetDraggedPins().clear();
    block->VgetSelectedIOPointInfo(VIO::output);
    const auto& dragged = VGUIIO::VgetDraggedPins();
    ASSERT_EQ(dragged.size(), 3u);
    EXPECT_EQ(dragged[0], block->VgetOutputPoint(2));
    EXPECT_EQ(dragged[2], block->VgetOutputPoint(5));
    EXPECT_EQ(dragged[0]->VgetDragOffset(), 0);
    EXPECT_EQ(dragged[1]->VgetDragOffset(), 1);
    EXPECT_EQ(dragged[2]->VgetDragOffset(), 3);

    block->VgetSelectedIOPointInfo(7);
    EXPECT_EQ(dragged.size(), 3u) << "an unknown direction collects nothing";
    VGUIIO::VgetDraggedPins().clear();
}

TEST_F(VBlockViewTest, SelectingTheBlockSelectsItsPinsThroughTheDisplay)
{
    auto* block = vshowBlock(*vaddGain(2, 0, 0, "Gain"));
    editor->Vclear();
    block->VsetSelected(true);
    EXPECT_EQ(std::count(editor->calls.begin(), editor->calls.end(), "VaddIOToSelection"), 4);
    block->VsetSelected(true);
    EXPECT_EQ(std::count(editor->calls.begin(), editor->calls.end(), "VaddIOToSelection"), 4) << "no change, no calls";
    block->VsetSelected(false);
    EXPECT_EQ(std::count(editor->calls.begin(), editor->calls.end(), "VdeselectIO"), 4);
}

TEST_F(VBlockViewTest, PinsArePaintedRedAndHiddenWhileTheBlockMoves)
{
    auto* block = vshowBlock(*vaddGain(2, 0, 0, "Gain"));
    auto* pin = block->VgetInputPoint(0);
    const auto image = vpaint(*block);
    EXPECT_EQ(image.getPixelAt(pin->getX() + 7, pin->getY() + 5), juce::Colour(0xFFFF0000));
    block->VbeginMove();
    EXPECT_FALSE(pin->isVisible());
    EXPECT_NE(vpaint(*block).getPixelAt(pin->getX() + 7, pin->getY() + 5), juce::Colour(0xFFFF0000));
    block->VendMove();
    EXPECT_TRUE(pin->isVisible());
}

TEST_F(VBlockViewTest, PinLabelsAreDrawnAsOneLineOfTextAndFollowTheirPoint)
{
    auto* module = vaddGain(2, 0, 0, "Gain");
    auto* block = vshowBlock(*module);
    auto* point = module->VgetInputPoint(0);
    ASSERT_NE(point, nullptr);
    // The first input label's box: beside the pin (3 + 15) and 2 px clear of it, 10 high from the first row.
    const juce::Rectangle<int> box { 20, 35, block->getWidth() / 2 - 23, 10 };
    const auto withLabel = [&](const juce::String& text) {
        point->VsetLabel(text);
        return vpaint(*block);
    };

    const auto shown = withLabel("In 1");
    const auto baseLabel = point->VgetBaseLabel();
    point->VsetBaseLabel({});
    const auto blank = withLabel({}); // no label at all: nothing drawn
    point->VsetBaseLabel(baseLabel);
    // The label is what the caption rule draws in its box (one row high: one line, made smaller down to the
    // minimum, cut with an ellipsis only when even that cannot hold it), at the font size's pin caption height.
    for (const juce::String text : { "Wide label", "A label far too long for the box" })
    {
        auto expected = blank.createCopy();
        {
            juce::Graphics g(expected);
            VLookAndFeel::VdrawCaption(g, text, box, juce::Justification::centredLeft, juce::Font(VFontHeight10()),
                                       juce::Colours::white, juce::Colours::transparentBlack);
        }
        EXPECT_EQ(vcountDifferingPixels(withLabel(text), expected), 0) << text;
    }
    // A label changed back after paints with other texts is drawn as it was first.
    EXPECT_EQ(vcountDifferingPixels(withLabel("In 1"), shown), 0);
}

TEST_F(VBlockViewTest, APinWhosePointIsGoneStillPaintsAndGoesSafely)
{
    auto* module = vaddGain(2, 0, 0, "Gain");
    auto* block = vshowBlock(*module);
    auto* pin = block->VgetInputPoint(1);
    schematic.reset(); // the module and its points go while the views live
    EXPECT_EQ(block->VgetDataModel(), nullptr);
    EXPECT_EQ(pin->VgetIOModel(), nullptr);
    EXPECT_EQ(pin->VgetDirection(), VIO::input) << "read while the point lived";
    EXPECT_EQ(pin->VgetLabel(), juce::String());
    EXPECT_EQ(vpaint(*pin).getPixelAt(7, 5), juce::Colour(0xFFFF0000)) << "the red of a pin without its own symbol";
    block->VobtainDataFromModel(); // a block without a model keeps its pins and reads nothing
    EXPECT_EQ(block->VgetInputPoint(1), pin);
}

TEST_F(VBlockViewTest, ARebuildKeepsThePinsOfPointsThatStay)
{
    auto* module = vaddGain(2, 0, 0, "Gain");
    auto* block = vshowBlock(*module);
    auto* first = block->VgetInputPoint(0);
    auto* second = block->VgetInputPoint(1);
    block->VobtainDataFromModel();
    EXPECT_EQ(block->VgetInputPoint(0), first) << "nothing changed, nothing rebuilt";
    EXPECT_EQ(block->VgetInputPoint(1), second);
}

TEST_F(VBlockViewTest, ThePlainPointAndLinkGetThePinAndWireViewsThatAnswerNoModelOnceTheirsIsGone)
{
    auto point = vcreateObjectAs<VIO>(VTypeID::genericPoint, nullptr);
    auto link = vcreateObjectAs<VLink>(VTypeID::genericLink, nullptr);
    ASSERT_TRUE(point != nullptr && link != nullptr);
    std::unique_ptr<VBaseObject> pin(point->VcreateGUIComponent(nullptr));
    std::unique_ptr<VBaseObject> wire(link->VcreateGUIComponent(nullptr));
    auto* pinView = dynamic_cast<VGUIIO*>(pin.get());
    auto* wireView = dynamic_cast<VGUILink*>(wire.get());
    ASSERT_NE(pinView, nullptr);
    ASSERT_NE(wireView, nullptr);
    EXPECT_EQ(pinView->VgetIOModel(), point.get());
    EXPECT_EQ(wireView->VgetLinkModel(), link.get());

    // The models go while their views live: the typed models the views keep go with them.
    point.reset();
    link.reset();
    EXPECT_EQ(pinView->VgetIOModel(), nullptr);
    EXPECT_EQ(wireView->VgetLinkModel(), nullptr);

    // A view made over no model, or over a model of another kind, has none of that kind.
    VGUIIO noPoint(nullptr);
    VGUILink noLink(nullptr);
    EXPECT_EQ(noPoint.VgetIOModel(), nullptr);
    EXPECT_EQ(noLink.VgetLinkModel(), nullptr);
    auto otherLink = vcreateObjectAs<VLink>(VTypeID::genericLink, nullptr);
    VGUIIO pinOfALink(otherLink.get());
    EXPECT_EQ(pinOfALink.VgetIOModel(), nullptr);
    EXPECT_EQ(pinOfALink.VgetDataModel(), otherLink.get());
}
