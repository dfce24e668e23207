#include "ui/editors/VControlPanelEditor.h"

#include "VPanelPageTestSupport.h"

#include "compiler/VSchematicContainer.h"
#include "core/object/VObjectTypeIDs.h"
#include "core/text/VLocalisedText.h"
#include "model/VProjectPreset.h"
#include "proxy/VDSPProxySimulation.h"
#include "support/VTestPictures.h"
#include "ui/editors/VControlDisplay.h"
#include "ui/editors/VMiniControlPanelEditor.h"
#include "ui/editors/VPageBackground.h"
#include "ui/kit/VGUIComponent.h"
#include "ui/kit/VGUISizableComponent.h"
#include "panels/VControlPresetButtonComponent.h"
#include "panels/VDrawingLabelComponent.h"
#include "ui/panels/VGUIDrawingLabelComponent.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
const juce::String vbullet { "\n\n    - " };

class VControlPanelEditorTest : public VPanelPageTest
{
protected:
    /** The message of the one box asked so far; empty when none or several were. */
    juce::String vonlyMessage() const
    {
        return boxes.getNumAsked() == 1 ? boxes.getAsked().front().message : juce::String();
    }
};

// --- made by the factory ----------------------------------------------------------------------------------------

TEST_F(VControlPanelEditorTest, TheFactoryMakesThePanelEditorsOfTheirDefinitions)
{
    auto page = vmakePage(supporting.get());
    ASSERT_NE(page, nullptr);
    for (int32_t id = 220002; id <= 220016; ++id)
    {
        std::unique_ptr<VBaseObject> made(VBaseObject::VcreateObject(id, nullptr, static_cast<VBaseObject*>(page.get())));
        SCOPED_TRACE(id);
        if (id >= 220014)
            EXPECT_EQ(made, nullptr);
        else if (id == 220005)
            EXPECT_NE(dynamic_cast<VMiniControlPanelEditor*>(made.get()), nullptr);
        else
        {
            auto* editor = dynamic_cast<VControlPanelEditor*>(made.get());
            ASSERT_NE(editor, nullptr);
            EXPECT_EQ(editor->VgetModelContainer(), page.get());
            EXPECT_TRUE(editor->VisZoomable());
        }
    }
    std::unique_ptr<VBaseObject> display(page->VcreateControlDisplay(nullptr));
    EXPECT_NE(dynamic_cast<VControlDisplay*>(display.get()), nullptr);
}

TEST_F(VControlPanelEditorTest, OnlyTheControlKindsAreOfInterestAndOnlyWhileEditing)
{
    auto page = vmakePage(supporting.get());
    auto editor = vshow<VControlPanelEditor>(*page);
    for (int32_t kind = 0; kind <= 13; ++kind)
    {
        const bool accepted = kind == 5 || kind == 6 || kind == 10 || kind == 11 || kind == 12;
        EXPECT_EQ(editor->isInterestedInDragSource({ juce::var(new VDragAndDropData(kind)), nullptr, {} }), accepted)
            << kind;
    }
    editor->VsetEditingAllowed(false);
    EXPECT_FALSE(editor->isInterestedInDragSource({ juce::var(new VDragAndDropData(5)), nullptr, {} }));
    VMiniControlPanelEditor mini(page.get());
    EXPECT_FALSE(mini.isInterestedInDragSource({ juce::var(new VDragAndDropData(5)), nullptr, {} }));
    EXPECT_FALSE(mini.VisZoomable());
}

// --- drops from the component library -------------------------------------------------------------------------

TEST_F(VControlPanelEditorTest, LibraryDropsAreRefusedByNameOnlyWhereTheDeviceRunsNoControlElements)
{
    struct Case
    {
        int32_t kind;
        int32_t definitionID;
        const char* desc;
        bool placedWithout; // on a page of a device without control elements
    };
    const Case cases[] = {
        { 5, lineID, "Line", false },
        { 5, graphID, "Response Graph", false },
        { 5, labelID, "Label", true },
        { 5, dialID, "Dial", true },
        { 10, thirdPartyButtonID, "3rd Party Control Button", false },
        { 11, genericButtonID, "Generic Control Button", false },
    };
    auto schematic = vmakeSchematic();
    schematic->VsetMinimumSize(800, 600);
    for (const auto& item : cases)
    {
        SCOPED_TRACE(item.desc);
        auto without = vmakePage(unsupporting.get());
        auto with = vmakePage(supporting.get());
        for (auto* container : { static_cast<VBaseContainer*>(without.get()), static_cast<VBaseContainer*>(with.get()),
                                 static_cast<VBaseContainer*>(schematic.get()) })
        {
            VScriptedMessageBoxes asked;
            VControlPanelEditor editor(container);
            editor.VrebuildFromModel();
            vdrop(editor, item.kind, vdefinition(item.definitionID), 57, 33);
            const bool refused = container == without.get() && ! item.placedWithout;
            const auto placed = vitemsOf(*container, item.definitionID);
            if (refused)
            {
                EXPECT_TRUE(placed.isEmpty());
                ASSERT_EQ(asked.getNumAsked(), 1);
                EXPECT_EQ(asked.getAsked().front().message, vgetMessage(226) + vbullet + item.desc);
                continue;
            }
            EXPECT_EQ(asked.getNumAsked(), 0);
            ASSERT_EQ(placed.size(), 1);
            EXPECT_EQ(juce::Point<int32_t>(placed[0]->VgetX(), placed[0]->VgetY()), juce::Point<int32_t>(50, 30));
            if (auto* control = dynamic_cast<VControlBaseComponent*>(placed[0]))
            {
                EXPECT_EQ(control->VisThirdPartyControl(), item.kind == 10);
                EXPECT_EQ(control->VisGenericControl(), item.kind == 11);
            }
        }
        schematic->VremoveAllChildren();
    }
}

TEST_F(VControlPanelEditorTest, ALabelDroppedFromTheLibraryShowsItsCaptionInTheConsolesLanguage)
{
    // A new label once showed an empty black box; it is captioned "Label" in the console's language and its text
    // is drawn. A stored label without a text stays without one, and a label dropped again as a view (a move or a
    // paste) keeps its own text.
    for (const int32_t language : { 0, 3 })
    {
        vsetTextLanguage(language);
        auto page = vmakePage(supporting.get());
        auto editor = vshow<VControlPanelEditor>(*page);
        editor->setSize(800, 600);
        vdrop(*editor, 5, vdefinition(labelID), 100, 100);
        const auto placed = vitemsOf(*page, labelID);
        ASSERT_EQ(placed.size(), 1) << language;
        auto* label = dynamic_cast<VDrawingLabelComponent*>(placed[0]);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->VgetLabelText(), vgetText(112)) << language;
        EXPECT_EQ(label->VgetLabelText(), language == 0 ? "Label" : "Beschriftung");

        VGUIDrawingLabelComponent* view = nullptr;
        for (auto* child : editor->getChildren())
            if (auto* shown = dynamic_cast<VGUIDrawingLabelComponent*>(child); shown != nullptr && shown->VgetDataModel() == label)
                view = shown;
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->VgetLabel().getText(), label->VgetLabelText());
        // The caption is drawn: the box holds pixels of the text colour, not only its fill and frame (seen without
        // the selection's tint).
        editor->VclearSelection();
        const auto snapshot = view->createComponentSnapshot(view->getLocalBounds(), false);
        const auto textColour = view->VgetTextColour();
        int textPixels = 0;
        for (int y = 0; y < snapshot.getHeight(); ++y)
            for (int x = 0; x < snapshot.getWidth(); ++x)
            {
                const auto pixel = snapshot.getPixelAt(x, y);
                const bool near = std::abs(pixel.getRed() - textColour.getRed()) < 40
                                  && std::abs(pixel.getGreen() - textColour.getGreen()) < 40
                                  && std::abs(pixel.getBlue() - textColour.getBlue()) < 40;
                textPixels += near ? 1 : 0;
            }
        EXPECT_GT(textPixels, 5) << language;
    }
    vsetTextLanguage(0);

    const auto stored = vparseDocumentText("<COMPONENT DEF_ID=\"112100\" X=\"10\" Y=\"10\"/>");
    ASSERT_NE(stored, nullptr);
    auto loaded = vcreateObjectAs<VDrawingLabelComponent>(labelID, nullptr);
    ASSERT_NE(loaded, nullptr);
    ASSERT_TRUE(loaded->VloadXMLAttribute(stored.get()));
    EXPECT_EQ(loaded->VgetLabelText(), "");
    auto cloned = vcreateObjectAs<VDrawingLabelComponent>(labelID, nullptr);
    ASSERT_NE(cloned, nullptr);
    loaded->VobjectClone(cloned.get(), true);
    EXPECT_EQ(cloned->VgetLabelText(), "");
}

TEST_F(VControlPanelEditorTest, ADropNearTheEdgeIsKeptInsideThePageOnTheGrid)
{
    auto page = vmakePage(supporting.get(), 400, 300);
    auto editor = vshow<VControlPanelEditor>(*page);
    vdrop(*editor, 5, vdefinition(dialID), 395, 297);
    const auto dials = vitemsOf(*page, dialID);
    ASSERT_EQ(dials.size(), 1);
    const auto* dial = dials[0];
    EXPECT_LE(dial->VgetX() + dial->VgetWidth(), 400);
    EXPECT_LE(dial->VgetY() + dial->VgetHeight(), 300);
    EXPECT_EQ(dial->VgetX() % 10, 0);
    EXPECT_EQ(dial->VgetY() % 10, 0);
    // The dropped dial has a view, which the editor selects.
    ASSERT_EQ(editor->VgetSelectedComponents().size(), 1);
    EXPECT_EQ(editor->VgetSelectedComponents()[0]->VgetDataModel(), dial);
}

TEST_F(VControlPanelEditorTest, TheGreenCoverShowsWhileTheDragOverThePageWouldPlaceSomething)
{
    auto without = vmakePage(unsupporting.get(), 200, 100);
    auto with = vmakePage(supporting.get(), 200, 100);
    struct Case
    {
        VControlPanelContainer* page;
        int32_t kind;
        int32_t definitionID;
        bool covered;
    };
    const Case cases[] = {
        { without.get(), 5, lineID, false },
        { without.get(), 5, labelID, true },
        { without.get(), 10, thirdPartyButtonID, false },
        { with.get(), 5, lineID, true },
        { with.get(), 11, genericButtonID, true },
    };
    for (const auto& item : cases)
    {
        auto editor = vshow<VControlPanelEditor>(*item.page);
        VDragAndDropData::Ptr data = new VDragAndDropData(item.kind);
        data->VsetPayload(vdefinition(item.definitionID));
        const juce::DragAndDropTarget::SourceDetails details(juce::var(data.get()), nullptr, { 50, 50 });
        editor->itemDragEnter(details);
        EXPECT_EQ(editor->VisDropCoverShown(), item.covered) << item.definitionID;
        if (item.covered)
        {
            const auto snapshot = editor->createComponentSnapshot(editor->getLocalBounds(), true, 1.0f);
            const auto probe = snapshot.getPixelAt(100, 50);
            EXPECT_GT(probe.getGreen(), probe.getRed() + 40) << "green over the page";
        }
        editor->itemDragExit(details);
        EXPECT_FALSE(editor->VisDropCoverShown());
    }
}

// --- views dragged from another page --------------------------------------------------------------------------

TEST_F(VControlPanelEditorTest, DraggedViewsAreCopiedAndEveryRefusedOneIsNamedOnItsOwnLine)
{
    auto source = vmakePage(supporting.get());
    vaddItem(*source, dialID, { 100, 100, 100, 60 });
    vaddItem(*source, graphID, { 220, 100, 200, 120 });
    vaddItem(*source, graphID, { 100, 240, 200, 120 });
    auto sourceEditor = vshow<VControlPanelEditor>(*source);
    juce::Array<VGUIComponent*> views;
    for (int32_t index = 0; auto* child = sourceEditor->VgetNextChild(index);)
        if (auto* view = dynamic_cast<VGUIComponent*>(child))
        {
            views.add(view);
            sourceEditor->VaddComponentToSelection(view);
        }
    ASSERT_EQ(views.size(), 3);

    auto target = vmakePage(unsupporting.get());
    auto targetEditor = vshow<VControlPanelEditor>(*target);
    vdrop(*targetEditor, 6, &views, 300, 200);

    ASSERT_EQ(target->VgetChildCount(), 1);
    const auto copies = vitemsOf(*target, dialID);
    ASSERT_EQ(copies.size(), 1);
    EXPECT_EQ(juce::Point<int32_t>(copies[0]->VgetX(), copies[0]->VgetY()), juce::Point<int32_t>(300, 200));
    EXPECT_EQ(vonlyMessage(), vgetMessage(226) + vbullet + "Response Graph\n" + vbullet + "Response Graph\n" + "\n"
                                  + vgetMessage(227));
    EXPECT_TRUE(sourceEditor->VgetSelectedComponents().isEmpty()) << "every dragged view is deselected";
    EXPECT_EQ(source->VgetChildCount(), 3);
}

TEST_F(VControlPanelEditorTest, ViewsDroppedOnAContainerThatIsNoPanelPageKeepOnlyTheirOpenItems)
{
    auto source = vmakePage(supporting.get());
    vaddItem(*source, dialID, { 0, 0, 100, 60 });
    vaddItem(*source, graphID, { 100, 0, 200, 120 });
    auto sourceEditor = vshow<VControlPanelEditor>(*source);
    juce::Array<VGUIComponent*> views;
    for (int32_t index = 0; auto* child = sourceEditor->VgetNextChild(index);)
        views.add(dynamic_cast<VGUIComponent*>(child));

    auto schematic = vmakeSchematic();
    schematic->VsetMinimumSize(800, 600);
    VControlPanelEditor editor(schematic.get());
    editor.VrebuildFromModel();
    vdrop(editor, 6, &views, 0, 0);
    EXPECT_EQ(vitemsOf(*schematic, dialID).size(), 1);
    EXPECT_TRUE(vitemsOf(*schematic, graphID).isEmpty());
    EXPECT_TRUE(vonlyMessage().startsWith(vgetMessage(226) + vbullet + "Response Graph\n"));
}

TEST_F(VControlPanelEditorTest, AGroupNearTheRightEdgeMovesLeftAsAWholeAndAWideViewStartsAtTheLeftEdge)
{
    auto source = vmakePage(supporting.get(), 1200, 800);
    vaddItem(*source, dialID, { 100, 100, 100, 60 });
    vaddItem(*source, dialID, { 300, 140, 100, 60 });
    vaddItem(*source, dialID, { 0, 500, 700, 60 });
    auto sourceEditor = vshow<VControlPanelEditor>(*source);
    juce::Array<VGUIComponent*> group, wide;
    for (int32_t index = 0; auto* child = sourceEditor->VgetNextChild(index);)
    {
        auto* view = dynamic_cast<VGUIComponent*>(child);
        (static_cast<VSizableComponent*>(view->VgetDataModel())->VgetWidth() == 700 ? wide : group).add(view);
    }

    auto target = vmakePage(supporting.get(), 500, 400);
    auto editor = vshow<VControlPanelEditor>(*target);
    vdrop(*editor, 6, &group, 450, 100);
    auto copies = vitemsOf(*target, dialID);
    ASSERT_EQ(copies.size(), 2);
    // The group is 300 wide: its right edge meets the page's at 500, the two keep their distance.
    EXPECT_EQ(juce::Point<int32_t>(copies[0]->VgetX(), copies[0]->VgetY()), juce::Point<int32_t>(200, 100));
    EXPECT_EQ(juce::Point<int32_t>(copies[1]->VgetX(), copies[1]->VgetY()), juce::Point<int32_t>(400, 140));

    vdrop(*editor, 6, &wide, 100, 100);
    copies = vitemsOf(*target, dialID);
    ASSERT_EQ(copies.size(), 3);
    EXPECT_EQ(copies[2]->VgetX(), 0) << "a view wider than the page starts at its left edge, never left of it";
    EXPECT_EQ(copies[2]->VgetY(), 100);
}

// --- project presets -------------------------------------------------------------------------------------------

TEST_F(VControlPanelEditorTest, ADroppedPresetBecomesAButtonThatRecallsItOnEveryDevice)
{
    auto page = vmakePage(unsupporting.get());
    auto editor = vshow<VControlPanelEditor>(*page);
    auto preset = vcreateObjectAs<VProjectPreset>(VTypeID::projectPreset, nullptr);
    ASSERT_NE(preset, nullptr);
    preset->VsetID(7);
    preset->VsetName("Evening");
    vdrop(*editor, 12, preset.get(), 123, 45);

    const auto buttons = vitemsOf(*page, 112012);
    ASSERT_EQ(buttons.size(), 1);
    auto* button = dynamic_cast<VControlPresetButtonComponent*>(buttons[0]);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(juce::Point<int32_t>(button->VgetX(), button->VgetY()), juce::Point<int32_t>(120, 40));
    EXPECT_EQ(button->VgetRecallPresetID(), 7);
    EXPECT_EQ(button->VgetShownPresetName(), "Evening");
    EXPECT_TRUE(button->VisToAllDevices());
    ASSERT_EQ(button->VgetParameterCount(), 1);
    const auto* identity = button->VgetFirstParameterID();
    EXPECT_EQ(identity->VgetDevicePermID(), 0);
    EXPECT_EQ(identity->VgetModuleID(), 1);
    EXPECT_EQ(identity->VgetModuleName(), "CPU____0");
    EXPECT_EQ(identity->VgetModuleType(), 7);
    EXPECT_EQ(identity->VgetChannel(), 255);
    EXPECT_EQ(identity->VgetAux(), 0);
    EXPECT_EQ(identity->VgetParam(), 0);
    EXPECT_EQ(boxes.getNumAsked(), 0);
}

// --- the page background ---------------------------------------------------------------------------------------

TEST(VPageBackgroundFillTest, TheColourTextDecidesTheFillAndTheGridTile)
{
    struct Case
    {
        const char* text;
        bool imageLoaded;
        VPageBackgroundFill expected;
    };
    const auto clear = juce::Colours::transparentBlack;
    const Case cases[] = {
        { "", false, { false, clear, false } },
        { "transparentBlack", false, { false, clear, false } },
        { "TransparentBlack", false, { true, clear, false } },
        { "transparentwhite", false, { true, clear, false } },
        { "TRANSPARENT", false, { true, clear, false } },
        { "darkslategrey", false, { true, juce::Colours::darkslategrey, true } },
        { "Red", false, { true, juce::Colours::red, true } },
        { "no such colour", false, { true, clear, true } },
        { "red", true, { false, clear, true } },
        { "", true, { false, clear, true } },
    };
    for (const auto& item : cases)
        EXPECT_EQ(vpageBackgroundFill(item.text, item.imageLoaded), item.expected) << item.text << item.imageLoaded;
}

TEST_F(VControlPanelEditorTest, ThePagePictureIsStretchedOverTheEditorAndItsColourIgnored)
{
    // A 3 x 2 black picture with one red pixel at (1, 1), stretched over 300 x 200.
    const auto png = vtestPNG();
    auto page = vmakePage(supporting.get(), 300, 200,
                          "BG_COLOR=\"blue\" BG_IMAGE=\"Picture.png\" BG_IMAGE_DATA=\"" + png.toBase64Encoding() + "\"");
    ASSERT_FALSE(page->VgetBackgroundImageData().isEmpty());
    auto editor = vshow<VControlPanelEditor>(*page);
    ASSERT_TRUE(editor->VgetBackgroundImage().VisLoaded());
    EXPECT_EQ(editor->VgetBackgroundImage().width, 3);
    EXPECT_FALSE(editor->VisBackgroundColourValid());
    EXPECT_TRUE(editor->VisTransparentTile());

    editor->VsetEditingAllowed(false); // no grid over the picture
    const auto snapshot = editor->createComponentSnapshot(editor->getLocalBounds(), true, 1.0f);
    EXPECT_GT(snapshot.getPixelAt(150, 150).getRed(), 200) << "the red pixel covers the middle third";
    EXPECT_EQ(snapshot.getPixelAt(10, 10).getRed(), 0);
    EXPECT_EQ(snapshot.getPixelAt(10, 10).getBlue(), 0) << "the blue colour is not painted";
}

TEST_F(VControlPanelEditorTest, APageColourFillsTheEditorUnderTheTransparentGrid)
{
    auto page = vmakePage(supporting.get(), 200, 100, "BG_COLOR=\"red\"");
    auto editor = vshow<VControlPanelEditor>(*page);
    EXPECT_TRUE(editor->VisTransparentTile());
    const auto design = editor->createComponentSnapshot(editor->getLocalBounds(), true, 1.0f);
    EXPECT_GT(design.getPixelAt(25, 25).getRed(), 100);
    editor->VsetEditingAllowed(false);
    const auto online = editor->createComponentSnapshot(editor->getLocalBounds(), true, 1.0f);
    EXPECT_EQ(online.getPixelAt(25, 25), juce::Colours::red);
}

// --- editing allowed and the bindings -------------------------------------------------------------------------

TEST_F(VControlPanelEditorTest, ThePageBindsItsControlsWhileEditingIsNotAllowedAndTheWallPanelEditorNever)
{
    VDSPProxySimulation simulation;
    auto page = vmakePage(supporting.get());
    auto* dial = vaddItem<VControlBaseComponent>(*page, dialID, { 0, 0, 100, 60 });
    ASSERT_NE(dial, nullptr);
    vaddIdentity(*dial, 0x0A000001);
    dial->VsetDSPProxyManager(simulation.manager.get());

    {
        auto editor = vshow<VControlPanelEditor>(*page);
        editor->VsetEditingAllowed(false);
        EXPECT_EQ(editor->VgetDisplayMode(), 1);
        EXPECT_FALSE(editor->VisGridShown());
        EXPECT_EQ(dial->VgetDSPProxies().size(), 1);
        editor->VsetEditingAllowed(true);
        EXPECT_EQ(editor->VgetDisplayMode(), 0);
        EXPECT_TRUE(dial->VgetDSPProxies().isEmpty());
    }

    VMiniControlPanelEditor mini(page.get());
    mini.VrebuildFromModel();
    mini.VsetEditingAllowed(false);
    EXPECT_EQ(mini.VgetDisplayMode(), 0);
    EXPECT_TRUE(dial->VgetDSPProxies().isEmpty());
    page.reset();
}
} // namespace
