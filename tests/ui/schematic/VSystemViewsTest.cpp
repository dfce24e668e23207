// The blocks, pins and cables of the system view, headless: what the factory makes of each model, how each
// kind paints, the block's picture, sizes and menu, and the cable labels in the editor.

#include "VTestSystemViews.h"

#include "core/definitions/VDefinitionLibraryManager.h"
#include "core/definitions/VSystemComponentDefinition.h"
#include "core/text/VLocalisedText.h"
#include "ui/kit/VLookAndFeel.h"
#include "ui/kit/VViewTestSupport.h"
#include "ui/schematic/VGUISystemAudioIO.h"
#include "ui/schematic/VGUISystemIO.h"
#include "VTestRoutes.h"

namespace
{
/** Whether two colours agree (alpha included) within the few steps that edge coverage and rounding take. */
bool vnear(juce::Colour p, juce::Colour colour)
{
    return std::abs(p.getRed() - colour.getRed()) <= 3 && std::abs(p.getGreen() - colour.getGreen()) <= 3
           && std::abs(p.getBlue() - colour.getBlue()) <= 3 && std::abs(p.getAlpha() - colour.getAlpha()) <= 3;
}

/** Whether any pixel of the image has this colour. */
bool vhasPixel(const juce::Image& image, juce::Colour colour)
{
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (vnear(image.getPixelAt(x, y), colour))
                return true;
    return false;
}
} // namespace

TEST_F(VSystemViewTest, EveryCableKindGetsItsPinAndWireViewsFromTheFactory)
{
    // Per kind, an output of "From" cabled to an input of "To"; the editor makes every view through the factory.
    juce::String fromPoints, toPoints;
    int32_t number = 0;
    for (const auto& kind : vtestCableKinds)
    {
        fromPoints << vpoint(kind, 1, number, kind.tag);
        toPoints << vpoint(kind, 0, number, kind.tag);
        ++number;
    }
    auto* from = vaddEquipment(genericComponentID, "From", 20, 20, 120, 260, fromPoints);
    auto* to = vaddEquipment(genericComponentID, "To", 400, 20, 120, 260, toPoints);
    ASSERT_TRUE(from != nullptr && to != nullptr);
    for (int32_t index = 0; index < number; ++index)
        ASSERT_NE(vcable(*from, index, *to, index), nullptr);
    vshowProject();

    struct Expected
    {
        juce::String pinClass;
        juce::String wireClass;
        juce::uint32 wireColour;
    };
    const Expected expected[] = {
        { "VGUISystemAudioIO", "VGUISystemAudioLink", 0xFF2020A0 },
        { "VGUISystemLogicIO", "VGUISystemLogicLink", 0xFF2020A0 },
        { "VGUISystemControlIO", "VGUISystemControlLink", 0xFF2020A0 },
        { "VGUISystemNetworkAudioIO", "VGUISystemNetworkAudioLink", 0xFF202020 },
        { "VGUISystemNetworkLogicIO", "VGUISystemNetworkLogicLink", 0xFF202020 },
        { "VGUISystemNetworkControlIO", "VGUISystemNetworkControlLink", 0xFF202020 },
        { "VGUISystemRS232IO", "VGUISystemRS232Link", 0xFF202020 },
        { "VGUISystemRS485IO", "VGUISystemRS485Link", 0xFF202020 },
        { "VGUISystemPotIO", "VGUISystemPotLink", 0xFF202020 },
        { "VGUISystemEthernetIO", "VGUISystemEthernetLink", 0xFF202020 },
    };
    auto* fromBlock = dynamic_cast<VGUISystemComponent*>(vblockOf(*from));
    auto* toBlock = dynamic_cast<VGUISystemComponent*>(vblockOf(*to));
    ASSERT_TRUE(fromBlock != nullptr && toBlock != nullptr) << "the system block view";
    const auto className = [](const auto* object) {
        return object == nullptr ? juce::String("none")
                                 : juce::String(typeid(*object).name()).trimCharactersAtStart("0123456789");
    };
    for (int32_t index = 0; index < number; ++index)
    {
        const auto& e = expected[index];
        const auto* output = fromBlock->VgetOutputPoint(index);
        const auto* input = toBlock->VgetInputPoint(index);
        EXPECT_EQ(className(output), e.pinClass);
        EXPECT_EQ(className(input), e.pinClass);
        const auto* wire = vwireOf(*from->VgetOutputPoint(index)->VgetOutputLinks().getFirst());
        ASSERT_NE(wire, nullptr) << e.wireClass;
        EXPECT_EQ(className(wire), e.wireClass);
        EXPECT_EQ(wire->VgetStrokeColour(), juce::Colour(e.wireColour)) << e.wireClass;
        EXPECT_FLOAT_EQ(wire->VgetStrokeThickness(), 1.0f);
        EXPECT_EQ(wire->VgetDestinationBlock(), toBlock) << "attached to its destination pin";
    }
}

TEST_F(VSystemViewTest, AnEquipmentBlockShowsItsPictureKeepsItsSizesAndIsGreyWhateverItsModelSays)
{
    auto* speaker = vaddEquipment(vspeakerID, "Speaker", 20, 20, 20, 20); // smaller than a block may be
    auto* box = vaddEquipment(genericComponentID, "Box", 200, 20, 100, 80, vpoint(vtestCableKinds[0], 0, 0, "In"));
    ASSERT_TRUE(speaker != nullptr && box != nullptr);
    for (auto* model : { speaker, box })
    {
        model->VsetPropertyValue(7, "red");  // COMP_COLOR
        model->VsetPropertyValue(8, "blue"); // BORDER_COLOR
    }
    vshowProject();
    auto* speakerView = dynamic_cast<VGUISystemComponent*>(vblockOf(*speaker));
    auto* boxView = dynamic_cast<VGUISystemComponent*>(vblockOf(*box));
    ASSERT_TRUE(speakerView != nullptr && boxView != nullptr);

    const auto picture = VSharedGUIResources::VgetResourceImage("Speaker_Symbol_png");
    ASSERT_TRUE(picture.isValid());
    EXPECT_TRUE(speakerView->VgetIcon().isValid());
    EXPECT_EQ(speakerView->VgetIconWidth(), picture.getWidth());
    EXPECT_EQ(speakerView->VgetIconHeight(), picture.getHeight());
    EXPECT_FALSE(boxView->VgetIcon().isValid()) << "a definition without a picture shows none";
    for (auto* view : { speakerView, boxView })
    {
        EXPECT_EQ(view->VgetFillColour(), juce::Colour(0xFF808080));
        EXPECT_EQ(view->VgetBorderColour(), juce::Colour(0xFF000000));
        EXPECT_EQ(view->VgetMinWidth(), 80);
        EXPECT_EQ(view->VgetMinHeight(), 60);
        int32_t minX = 10000, minY = 10000, maxRight = 0, maxBottom = 0, maxGrowWidth = -10000,
                maxGrowHeight = -10000, minGrowWidth = -10000, minGrowHeight = -10000;
        view->VgetSelectionBounds(minX, minY, maxRight, maxBottom, maxGrowWidth, maxGrowHeight, minGrowWidth,
                                  minGrowHeight);
        EXPECT_EQ(maxGrowWidth, 300 - view->getWidth());
        EXPECT_EQ(maxGrowHeight, 500 - view->getHeight());
    }
    EXPECT_EQ(speakerView->getWidth(), 80) << "raised to the minimum";
    EXPECT_EQ(speakerView->getHeight(), 60);

    // The picture is painted: the block without it differs.
    const auto withPicture = vpaint(*speakerView);
    speakerView->VsetIcon(juce::Image());
    const auto without = vpaint(*speakerView);
    int differing = 0;
    for (int y = 0; y < withPicture.getHeight(); ++y)
        for (int x = 0; x < withPicture.getWidth(); ++x)
            differing += withPicture.getPixelAt(x, y) != without.getPixelAt(x, y) ? 1 : 0;
    EXPECT_GT(differing, 20);
}

TEST_F(VSystemViewTest, EveryEquipmentPictureTheLibrariesNameIsEmbedded)
{
    int named = 0;
    for (int32_t library = 0; library < 16; ++library)
        for (auto* definition : VDefinitionLibraryManager::VgetInstance().VgetDefinitionList(library))
            if (auto* equipment = dynamic_cast<VSystemComponentDefinition*>(definition);
                equipment != nullptr && equipment->VgetImage().isNotEmpty())
            {
                ++named;
                EXPECT_TRUE(VSharedGUIResources::VgetResourceImage(equipment->VgetImage()).isValid())
                    << equipment->VgetImage() << " of " << equipment->VgetID();
            }
    EXPECT_GT(named, 50);
}

TEST_F(VSystemViewTest, TheBlockMenuOffersItsFourItemsOnlyInDesignModeWhenEditableInTheTextLanguage)
{
    auto* speaker = vaddEquipment(vspeakerID, "Speaker", 20, 20, 100, 70);
    ASSERT_NE(speaker, nullptr);
    vshowProject();
    auto* view = dynamic_cast<VGUISystemComponent*>(vblockOf(*speaker));
    ASSERT_NE(view, nullptr);

    const auto itemsOf = [view](int32_t mode, bool editable) {
        view->VsetDisplayMode(mode, editable);
        juce::PopupMenu menu;
        EXPECT_TRUE(view->VaddPopupItems(menu));
        juce::StringArray items;
        for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
        {
            const auto& item = it.getItem();
            items.add(item.isSeparator ? juce::String("-")
                                       : juce::String(item.itemID) + " " + item.text + (item.isEnabled ? "" : " off")
                                             + (item.isTicked ? " ticked" : ""));
        }
        return items.joinIntoString("|");
    };
    for (const int32_t language : { 0, 3, 1 }) // English, German, Chinese
    {
        vsetTextLanguage(language);
        // JUCE drops the separator that would open an otherwise empty menu.
        const auto expected = "31 " + vgetText(87) + "|30 " + vgetText(89) + "|-|32 " + vgetText(438) + "|33 "
                              + vgetText(439);
        EXPECT_EQ(itemsOf(0, true), expected) << language;
        EXPECT_EQ(itemsOf(1, true), "") << "run mode";
        EXPECT_EQ(itemsOf(0, false), "") << "not editable";
    }
    vsetTextLanguage(0);
    EXPECT_EQ(vgetText(87), "Copy");
    EXPECT_EQ(vgetText(439), "Move to Back");

    // The items reach the listeners, which act on their selection; any other id goes to the base.
    VRecordingListener first, second;
    view->VaddGUIComponentListener(&first);
    view->VaddGUIComponentListener(&second);
    juce::StringArray order;
    for (const int32_t item : { 30, 31, 32, 33, 99 })
        view->VperformPopupAction(item);
    const std::vector<juce::String> expected { "VdeleteSelection", "VcopySelection", "VmoveSelectionToTop",
                                               "VmoveSelectionToBack" };
    EXPECT_EQ(first.calls, expected);
    EXPECT_EQ(second.calls, expected);
    view->VremoveGUIComponentListener(&first);
    view->VremoveGUIComponentListener(&second);
}

namespace
{
struct VPinCase
{
    const char* name;
    int32_t kindIndex; // into vtestCableKinds
    bool icon;
    juce::uint32 connected;
    juce::uint32 unconnected;
};
const VPinCase vpinCases[] = {
    { "audio", 0, false, 0xFF2020A0, 0x662020A0 },          { "logic", 1, false, 0xFF2020A0, 0x662020A0 },
    { "control", 2, false, 0xFF2020A0, 0x662020A0 },        { "network audio", 3, false, 0xFF202020, 0x66202020 },
    { "network logic", 4, false, 0xFF202020, 0x66202020 },  { "network control", 5, false, 0xFF202020, 0x66202020 },
    { "RS232", 6, true, 0xFFFFC0CB, 0x66FFC0CB },           { "RS485", 7, true, 0xFFFFC0CB, 0x66FFC0CB },
    { "potentiometer", 8, true, 0xFFFFC0CB, 0x66FFC0CB },   { "Ethernet", 9, true, 0xFFFFC0CB, 0x66FFC0CB },
};
} // namespace

TEST_F(VSystemViewTest, EachPinKindPaintsItsColourForADropASelectionAndWithAndWithoutLinks)
{
    // Per kind an input, an output and an in-out point; the output is cabled to the next block's input.
    juce::String points, sinkPoints;
    for (const auto& c : vpinCases)
    {
        const auto& kind = vtestCableKinds[c.kindIndex];
        points << vpoint(kind, 0, c.kindIndex, "in") << vpoint(kind, 1, c.kindIndex, "out");
        sinkPoints << vpoint(kind, 0, c.kindIndex, "in");
    }
    auto* block = vaddEquipment(genericComponentID, "Pins", 20, 20, 120, 240, points);
    auto* sink = vaddEquipment(genericComponentID, "Sink", 400, 20, 120, 240, sinkPoints);
    ASSERT_TRUE(block != nullptr && sink != nullptr);
    for (const auto& c : vpinCases)
        ASSERT_NE(vcable(*block, c.kindIndex, *sink, c.kindIndex), nullptr);
    vshowProject();
    auto* view = vblockOf(*block);
    ASSERT_NE(view, nullptr);

    for (const auto& c : vpinCases)
    {
        SCOPED_TRACE(c.name);
        auto* input = view->VgetInputPoint(c.kindIndex);
        auto* output = view->VgetOutputPoint(c.kindIndex);
        ASSERT_TRUE(input != nullptr && output != nullptr);
        EXPECT_EQ(input->VgetWidth(), 15);
        EXPECT_EQ(input->VgetHeight(), 10);
        // The cabled output is connected, the input is not.
        EXPECT_TRUE(vhasPixel(vpaint(*output), juce::Colour(c.connected)));
        EXPECT_TRUE(vhasPixel(vpaint(*input), juce::Colour(c.unconnected)));
        EXPECT_FALSE(vhasPixel(vpaint(*input), juce::Colour(c.connected)));
        input->VsetSelected(true);
        EXPECT_TRUE(vhasPixel(vpaint(*input), juce::Colour(0xFFC6802F))) << "selected";
        input->VsetDropHighlight(true);
        EXPECT_TRUE(vhasPixel(vpaint(*input), juce::Colour(0xFFFF0000))) << "a drop target, also while selected";
        input->VsetDropHighlight(false);
        input->VsetSelected(false);
        if (c.icon)
        {
            // The box behind the icon shows at its right end, the icon itself from x 2.
            const auto image = vpaint(*output);
            EXPECT_TRUE(vnear(image.getPixelAt(14, 5), juce::Colour(c.connected)));
            int iconPixels = 0;
            for (int y = 0; y < 10; ++y)
                for (int x = 2; x < 12; ++x)
                    iconPixels += vnear(image.getPixelAt(x, y), juce::Colour(c.connected)) ? 0 : 1;
            EXPECT_GT(iconPixels, 5) << "the icon is drawn";
        }
    }
}

TEST_F(VSystemViewTest, PinsWithoutAPointOrWithAnUnknownDirectionDrawAsThePlainSystemPin)
{
    const auto plainWhite = juce::Colour(0xFFFFFFFF);
    // A symbol kind without its point: the white box, red while selected.
    VGUISystemAudioIO orphanSymbol(nullptr);
    orphanSymbol.VobjectInitialize();
    auto image = vpaint(orphanSymbol);
    EXPECT_EQ(image.getPixelAt(7, 5), plainWhite);
    EXPECT_EQ(image.getPixelAt(0, 5), plainWhite);
    orphanSymbol.VsetSelected(true);
    EXPECT_EQ(vpaint(orphanSymbol).getPixelAt(7, 5), juce::Colour(0xFFFF0000));

    // An icon kind without its point: the icon only, no box behind it.
    std::unique_ptr<VBaseObject> made(VObjectFactory::VgetInstance().VcreateObject(501108, nullptr, nullptr));
    auto* orphanIcon = dynamic_cast<VGUISystemIO*>(made.get());
    ASSERT_NE(orphanIcon, nullptr) << "the RS232 pin";
    image = vpaint(*orphanIcon);
    EXPECT_EQ(image.getPixelAt(14, 5).getAlpha(), 0) << "no box right of the icon";
    EXPECT_EQ(image.getPixelAt(0, 5).getAlpha(), 0) << "no box left of the icon";
    int iconPixels = 0;
    for (int y = 0; y < 10; ++y)
        for (int x = 2; x < 12; ++x)
            iconPixels += image.getPixelAt(x, y).getAlpha() != 0 ? 1 : 0;
    EXPECT_GT(iconPixels, 5);

    // A symbol kind whose point has a direction beyond in-out.
    auto* box = vaddEquipment(genericComponentID, "Box", 20, 20, 100, 80, vpoint(vtestCableKinds[1], 0, 0, "In"));
    ASSERT_NE(box, nullptr);
    vshowProject();
    auto* pin = vblockOf(*box)->VgetInputPoint(0);
    ASSERT_NE(pin, nullptr);
    EXPECT_NE(vpaint(*pin).getPixelAt(7, 5), plainWhite);
    box->VgetInputPoint(0)->VsetDirection(5);
    EXPECT_EQ(vpaint(*pin).getPixelAt(7, 5), plainWhite);
    EXPECT_TRUE(vnear(vpaint(*pin).getPixelAt(0, 5), plainWhite)) << "over the whole pin";
    EXPECT_TRUE(vnear(vpaint(*pin).getPixelAt(14, 5), plainWhite));
}

TEST_F(VSystemViewTest, ACableKindIsStrokedInItsColourOrangeWhenWhollySelectedAndRedWhenMarked)
{
    const auto [audio, serial] = vaddTwoCables(vtestCableKinds[0], vtestCableKinds[6]);
    ASSERT_TRUE(audio != nullptr && serial != nullptr);
    vshowProject();

    const juce::Colour orange(0xFFFFA500), red(0xFFFF0000);
    for (const auto& [cable, colour] : { std::pair { audio, juce::Colour(0xFF2020A0) },
                                         std::pair { serial, juce::Colour(0xFF202020) } })
    {
        auto* wire = vwireOf(*cable);
        ASSERT_NE(wire, nullptr);
        const auto stroke = [wire] { return std::pair { wire->VgetStrokeColour(), wire->VgetStrokeThickness() }; };
        EXPECT_EQ(stroke(), std::pair(colour, 1.0f));
        EXPECT_TRUE(vhasPixel(vpaint(*wire), colour));

        // Selected by a click on a segment: the corners are not all flagged, the wire keeps its colour.
        wire->VsetSelected(true);
        EXPECT_FALSE(wire->VisWholeSelected());
        EXPECT_EQ(stroke(), std::pair(colour, 1.0f));
        wire->VsetSelected(false);

        // Selected as a whole (a rubber band over all its corners).
        wire->VsetCornerFlags(true);
        wire->VsetSelected(true);
        EXPECT_TRUE(wire->VisWholeSelected());
        EXPECT_EQ(stroke(), std::pair(orange, 4.0f));
        EXPECT_TRUE(vhasPixel(vpaint(*wire), orange));
        wire->VsetSelected(true); // no change: nothing restyled
        EXPECT_EQ(stroke(), std::pair(orange, 4.0f));
        wire->VsetSelected(false);
        EXPECT_EQ(stroke(), std::pair(colour, 1.0f));

        wire->VsetHighlighted(true);
        EXPECT_EQ(stroke(), std::pair(red, 4.0f));
        EXPECT_TRUE(wire->VisHighlighted());
        wire->VsetHighlighted(false);
        EXPECT_EQ(stroke(), std::pair(colour, 1.0f));
    }

    // The plain system wire strokes as every wire.
    std::unique_ptr<VBaseObject> plain(VObjectFactory::VgetInstance().VcreateObject(501201, nullptr, nullptr));
    auto* plainWire = dynamic_cast<VGUISystemLink*>(plain.get());
    ASSERT_NE(plainWire, nullptr);
    EXPECT_EQ(plainWire->VgetStrokeColour(), juce::Colour(0xFF000000));
    plainWire->VsetHighlighted(true);
    EXPECT_EQ(plainWire->VgetStrokeColour(), red);
}

TEST_F(VSystemViewTest, TheCableLabelJoinsTypeAndIdentifier)
{
    struct Case
    {
        const char* type;
        const char* identifier;
        const char* expected;
    };
    const Case cases[] = {
        { "", "", "" },
        { "", "C7", "ID:C7" },
        { "XLR", "", "XLR" },
        { "XLR", "C7", "XLR ID:C7" },
        { "Kabelbaum Ü", "Ä-7", "Kabelbaum Ü ID:Ä-7" },
        { "", "线缆 12", "ID:线缆 12" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(VGUISystemLink::VmakeCableLabelText(juce::String::fromUTF8(c.type), juce::String::fromUTF8(c.identifier)),
                  juce::String::fromUTF8(c.expected))
            << c.type << "/" << c.identifier;
}

TEST_F(VSystemViewTest, TheCableLabelComesAndGoesWithItsTextsAndSitsBesideTheSourceEnd)
{
    auto* from = vaddEquipment(genericComponentID, "From", 0, 20, 80, 60, vpoint(vtestCableKinds[0], 1, 0, "Out"));
    auto* to = vaddEquipment(genericComponentID, "To", 300, 60, 80, 60, vpoint(vtestCableKinds[0], 0, 0, "In"));
    ASSERT_TRUE(from != nullptr && to != nullptr);
    auto* cable = vcable(*from, 0, *to, 0, {}, "C7");
    ASSERT_NE(cable, nullptr);
    auto& view = vshowProject();
    auto* wire = vwireOf(*cable);
    ASSERT_NE(wire, nullptr);

    auto* label = wire->VgetCableLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getParentComponent(), &view);
    EXPECT_EQ(label->VgetText(), "ID:C7");
    const auto source = wire->VgetRoute().VgetSourceEnd();
    EXPECT_EQ(label->getPosition(), source + juce::Point<int>(3, 0)) << "right of a wire that leaves to the right";
    EXPECT_GE(label->getHeight(), 8);
    EXPECT_GE(label->getWidth(), 3 * 5 + 8);
    EXPECT_GE(label->getWidth(), label->VgetFont().getStringWidth("ID:C7") + 4) << "the whole text fits";
    // Yellow, over the wire.
    const auto image = vpaint(view);
    EXPECT_EQ(image.getPixelAt(label->getRight() - 1, label->getBottom() - 1), juce::Colour(0xFFFFFF00));

    // A text that needs more than its glyphs: three pixels a UTF-8 byte.
    cable->VsetPropertyValue(cableTextID, juce::String(juce::CharPointer_UTF8("\xe4\xb8\x80\xe5\x8f\xb7\xe7\xba\xbf")));
    vdeliverChanges();
    ASSERT_EQ(wire->VgetCableLabel(), label);
    EXPECT_EQ(label->getWidth(), std::max(3 * 12 + 8, label->VgetFont().getStringWidth(label->VgetText()) + 8));

    // Both texts cleared: the label leaves the editor; a text again makes a new one.
    cable->VsetPropertyValue(cableTextID, juce::String());
    vdeliverChanges();
    EXPECT_EQ(wire->VgetCableLabel(), nullptr);
    EXPECT_EQ(view.getIndexOfChildComponent(label), -1);
    cable->VsetPropertyValue(cableTypeTextID, "Multicore 24 pair");
    cable->VsetPropertyValue(cableTextID, "Stage left A");
    vdeliverChanges();
    label = wire->VgetCableLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->VgetText(), "Multicore 24 pair ID:Stage left A");
    EXPECT_NE(view.getIndexOfChildComponent(label), -1);

    // Bent by hand to leave towards the left: the label goes left of the source end, and not past the edge.
    cable->VsetRouteKind(VLinkRoute::twoCorners);
    cable->VsetRoutePoint(0, { source.x, source.y });
    cable->VsetRoutePoint(1, { source.x, source.y + 60 });
    cable->VsetRouteEdited(true);
    wire->VobtainDataFromModel();
    wire->VrebuildPath();
    ASSERT_EQ(wire->VgetRoute().VgetCorners()[0].x, source.x);
    ASSERT_LT(source.x - label->getWidth() - 3, 0);
    EXPECT_EQ(label->getX(), 0);
    EXPECT_EQ(label->getY(), source.y);

    // The wire going (its link deleted) takes the label out of the editor.
    const auto children = view.getNumChildComponents();
    from->VgetOutputPoint(0)->VdeleteOutputLink(cable);
    EXPECT_EQ(vwireOf(*cable), nullptr);
    EXPECT_EQ(view.getNumChildComponents(), children - 2) << "the wire and its label";
}

TEST_F(VSystemViewTest, ACableLabelShowsItsTextInTheLabelColourAndTakesTheMouseFromWhatLiesBeneath)
{
    auto* from = vaddEquipment(genericComponentID, "From", 0, 20, 80, 60, vpoint(vtestCableKinds[0], 1, 0, "Out"));
    auto* to = vaddEquipment(genericComponentID, "To", 300, 60, 80, 60, vpoint(vtestCableKinds[0], 0, 0, "In"));
    ASSERT_TRUE(from != nullptr && to != nullptr);
    auto* cable = vcable(*from, 0, *to, 0, "XLR", "WWW");
    ASSERT_NE(cable, nullptr);
    auto& view = vshowProject();
    auto* label = vwireOf(*cable)->VgetCableLabel();
    ASSERT_NE(label, nullptr);

    // The mouse over the label finds the label, not the wire or the editor beneath it.
    view.setVisible(true);
    const auto bounds = label->getBounds();
    for (const auto point : { bounds.getCentre(), bounds.getPosition(), bounds.getBottomRight() - juce::Point<int>(1, 1) })
        EXPECT_EQ(view.getComponentAt(point), label) << point.toString();

    // Its glyphs, in the label text colour of the look-and-feel as the caption rule makes it readable on the
    // yellow (black here), begin after the border on its left.
    const auto image = vpaint(view);
    const auto textColour = VLookAndFeel::VgetReadableColour(view.getLookAndFeel().findColour(juce::Label::textColourId),
                                                             juce::Colour(0xFFFFFF00));
    ASSERT_LT(textColour.getPerceivedBrightness(), 0.5f);
    const auto inkOf = [&](int fromX, int toX) {
        int ink = 0;
        for (int x = fromX; x < toX; ++x)
            for (int y = label->getY(); y < label->getBottom(); ++y)
                ink += image.getPixelAt(x, y).getPerceivedBrightness() < 0.5f ? 1 : 0;
        return ink;
    };
    EXPECT_EQ(inkOf(label->getX(), label->getX() + 4), 0) << "the border";
    EXPECT_GT(inkOf(label->getX() + 4, label->getRight()), 10) << "the text";
}

TEST_F(VSystemViewTest, ViewsOutliveTheirProjectWithoutTouchingIt)
{
    auto* from = vaddEquipment(vcdPlayerID, "CD", 20, 20, 100, 70);
    auto* to = vaddEquipment(genericComponentID, "To", 300, 60, 100, 80,
                             vpoint(vtestCableKinds[0], 0, 0, "L") + vpoint(vtestCableKinds[0], 0, 1, "R"));
    ASSERT_TRUE(from != nullptr && to != nullptr);
    ASSERT_NE(vcable(*from, 0, *to, 0, "XLR", "A1"), nullptr);
    ASSERT_NE(vcable(*from, 1, *to, 1), nullptr);
    auto& view = vshowProject();
    auto* block = vblockOf(*to);
    ASSERT_NE(block, nullptr);
    auto* pin = block->VgetInputPoint(0);
    ASSERT_NE(pin, nullptr);

    project.reset();
    vdeliverChanges();
    EXPECT_EQ(block->VgetDataModel(), nullptr);
    EXPECT_EQ(pin->VgetDataModel(), nullptr);
    // Everything still paints; the orphaned audio pin as the plain white pin.
    EXPECT_TRUE(vpaint(view).isValid());
    EXPECT_TRUE(vnear(vpaint(*pin).getPixelAt(7, 5), juce::Colour(0xFFFFFFFF)));
    view.VsetDisplayMode(1);
    view.VsetDisplayMode(0);
    editor.reset(); // the views, the wires and their labels go without their models
}

TEST_F(VSystemViewTest, LabelsOfNeighbouringPinsNeitherOverlapNorCutTheirTextAtAnyFontSize)
{
    const auto [upper, lower] = vaddTwoCables(vtestCableKinds[0], vtestCableKinds[0], "XLR", "Agy1", "XLR", "Agy2");
    ASSERT_TRUE(upper != nullptr && lower != nullptr);
    for (const int32_t fontSize : { 0, 1, 2, 3 }) // 1.3, 1.0, 0.9 and 0.8 times the normal size
    {
        VLookAndFeel(juce::StringArray()).VsetFontSize(fontSize);
        auto& view = vshowProject();
        const auto* a = vwireOf(*upper)->VgetCableLabel();
        const auto* b = vwireOf(*lower)->VgetCableLabel();
        ASSERT_TRUE(a != nullptr && b != nullptr);
        EXPECT_FALSE(a->getBounds().intersects(b->getBounds())) << fontSize;
        // Both labels over both wires, whichever wire the open showed first.
        for (const auto* wire : { vwireOf(*upper), vwireOf(*lower) })
            for (const auto* label : { a, b })
                EXPECT_GT(view.getIndexOfChildComponent(label), view.getIndexOfChildComponent(wire)) << fontSize;
        for (const auto* label : { a, b })
        {
            EXPECT_GE(static_cast<float>(label->getHeight()), label->VgetFont().getHeight()) << fontSize;
            EXPECT_GE(label->getWidth(), label->VgetFont().getStringWidth(label->VgetText()) + 4) << fontSize;
            EXPECT_GE(label->VgetFont().getHeight(), 9.0f) << "legible at the smallest size";
        }
    }
    VLookAndFeel(juce::StringArray()).VsetFontSize(1);
}

TEST_F(VSystemViewTest, AnOpenedSiteRoutesEveryWireRoundTheBlocksInItsWayHoweverFarApart)
{
    // Two rows of blocks over many of the editor's lookup buckets; the wires run from the first block of the top
    // row to the blocks of both rows, so that most would run through the blocks between on a straight way.
    const auto& kind = vtestCableKinds[0];
    juce::String outputs, inputs;
    for (int32_t point = 0; point < 4; ++point)
    {
        outputs += vpoint(kind, 1, point, juce::String(point + 1));
        inputs += vpoint(kind, 0, point, juce::String(point + 1));
    }
    std::vector<VSystemComponent*> blocks;
    for (int32_t row = 0; row < 2; ++row)
        for (int32_t column = 0; column < 8; ++column)
            blocks.push_back(vaddEquipment(genericComponentID, "Block " + juce::String(row * 8 + column), 40 + 300 * column,
                                           60 + 400 * row, 100, 80, outputs + inputs));
    ASSERT_EQ(std::count(blocks.begin(), blocks.end(), nullptr), 0);
    std::vector<VSystemLink*> cables;
    for (int32_t target = 2; target < 16; target += 2)
        cables.push_back(vcable(*blocks[0], target % 4, *blocks[static_cast<size_t>(target)], target % 4, "XLR", "C" + juce::String(target)));
    cables.push_back(vcable(*blocks[9], 0, *blocks[7], 1));

    // Only the rebuild, as an open does it: it attaches, routes and checks every wire by itself.
    editor = std::make_unique<VBaseEditor>(project.get());
    editor->setSize(2600, 1000);
    std::vector<double> steps;
    editor->VsetRebuildStepCallback([&steps](double share) { steps.push_back(share); });
    editor->VrebuildFromModel();
    // Fewer blocks and wires than a step takes: the end of each part, the blocks made, their wires attached, the
    // wires raised above them, the blocks indexed, the wires shown.
    EXPECT_EQ(steps, (std::vector<double> { 0.5, 0.5, 0.6, 0.6, 1.0 }));
    for (auto* cable : cables)
    {
        auto* wire = vwireOf(*cable);
        ASSERT_NE(wire, nullptr);
        std::vector<juce::Rectangle<int32_t>> foreign;
        for (auto* block : blocks)
            if (auto* view = vblockOf(*block); view != wire->VgetSourceBlock() && view != wire->VgetDestinationBlock())
                foreign.push_back(view->VgetRoutingBounds());
        EXPECT_TRUE(wire->VgetRoute().VisRouted());
        EXPECT_EQ(vrouteFaults(wire->VgetRoute(), foreign), "") << vdescribeRoute(wire->VgetRoute());
    }
}
