// The schematic editor in a window: real gestures through xdotool, and screenshots to look at.

#include "ui/editors/VSchematicEditor.h"

#include "core/definitions/VDefinitionLibraryManager.h"
#include "core/object/VObjectTypeIDs.h"
#include "core/settings/VSystemSettings.h"
#include "model/VProjectContainer.h"
#include "support/VTestWindowSystem.h"
#include "ui/dialogs/console/VConsoleDocumentDataDialog.h"
#include "ui/editors/VComponentSelectionDisplay.h"
#include "ui/editors/VSchematicEditingFixture.h"
#include "ui/kit/VDragAndDropData.h"
#include "ui/kit/VGUIRectangle.h"
#include "ui/kit/VScreenshotSupport.h"
#include "ui/kit/VTreeLeafItem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{
/** What a library leaf does when dragged: a drag of a DSP module definition, described as the editors expect. */
class VModuleDragSource : public juce::Component
{
public:
    explicit VModuleDragSource(int32_t definitionID) : definition(definitionID) {}

    void mouseDrag(const juce::MouseEvent&) override
    {
        auto* container = juce::DragAndDropContainer::findParentDragContainerFor(this);
        if (container == nullptr || container->isDragAndDropActive())
            return;
        VDragAndDropData::Ptr data = new VDragAndDropData(VDragAndDropData::dspModuleDefinitionKind);
        data->VsetPayload(VDefinitionLibraryManager::VgetInstance().VgetDefinition(definition));
        container->startDragging(juce::var(data.get()), this);
    }
    void paint(juce::Graphics& g) override { g.fillAll(juce::Colours::darkgrey); }

private:
    int32_t definition;
};

/** The window of the test: it carries the drags between its children, as the main window does. */
class VDragWindow : public juce::Component,
                    public juce::DragAndDropContainer
{
};

/** The fixture's schematic in a schematic editor of 700 x 500, in a window on the display. */
class VSchematicEditorScreenTest : public VSchematicEditingTest
{
protected:
    void SetUp() override
    {
        if (! vhasXdotool())
            GTEST_SKIP() << "xdotool is not installed";
        VSchematicEditingTest::SetUp();
        vstartTestWindowSystem();
        savedSimplifyCount = VSystemSettings::getInstance().VgetEditingSimplifyCount();
        auto& shown = vshow<VSchematicEditor>();
        shown.VsetDeviceModelName("CASTORIN_C1616");
        shown.setBounds(0, 0, 700, 500);
        window.addAndMakeVisible(shown);
        ASSERT_TRUE(vshowAsWindow(window, { 100, 100, 700, 500 }));
        ASSERT_TRUE(vmovePointerInto(shown)) << "the window takes the pointer";
    }

    void TearDown() override
    {
        VSystemSettings::getInstance().VsetEditingSimplifyCount(savedSimplifyCount);
        window.removeFromDesktop();
        window.removeAllChildren();
        VSchematicEditingTest::TearDown();
    }

    juce::Point<int> vonScreen(juce::Point<int> inEditor) const { return editor->localPointToGlobal(inEditor); }
    juce::Point<int> vcentreOf(const VComponent& module) const { return vviewOf(module)->getScreenBounds().getCentre(); }

    bool vclickAt(juce::Point<int> onScreen, bool withCtrl = false, int button = 1)
    {
        // No --sync, which waits for a motion that a pointer already there never makes; 0.6 s apart from the click
        // before, so that the two make no double click.
        juce::StringArray steps { "mousemove", juce::String(onScreen.x), juce::String(onScreen.y), "sleep", "0.6" };
        if (withCtrl)
            steps.addArray({ "keydown", "ctrl" });
        steps.addArray({ "click", juce::String(button), "sleep", "0.1" });
        if (withCtrl)
            steps.addArray({ "keyup", "ctrl" });
        return vrunXdotool(steps);
    }

    bool vkeys(const juce::String& keys) { return vrunXdotool({ "key", keys, "sleep", "0.1" }); }

    std::vector<VComponent*> vselectedModels() const
    {
        std::vector<VComponent*> models;
        for (auto* view : editor->VgetSelectedComponents())
            models.push_back(view->VgetDataModel());
        std::sort(models.begin(), models.end());
        return models;
    }

    static std::vector<VComponent*> vsorted(std::vector<VComponent*> models)
    {
        std::sort(models.begin(), models.end());
        return models;
    }

    const VScopedPointer pointer;
    VDragWindow window;
    int32_t savedSimplifyCount = 0;
};
} // namespace

TEST_F(VSchematicEditorScreenTest, ARubberBandAndACtrlClickSelectAndAnOutlinedDragMovesTheSelection)
{
    // Dragged downwards the band takes what it encloses: A and B, not In at the left edge nor C below.
    ASSERT_TRUE(vdragOnScreen(vonScreen({ 130, 15 }), vonScreen({ 530, 220 })));
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return editor->VgetInteractionState() == VSelectableDisplay::idle; }));
    EXPECT_EQ(vselectedModels(), vsorted({ a, b }));

    ASSERT_TRUE(vclickAt(vcentreOf(*c), true));
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return editor->VgetSelectedComponents().size() == 3; }));
    EXPECT_EQ(vselectedModels(), vsorted({ a, b, c }));

    // With more selected blocks than the simplify count, outlines follow the pointer and the blocks wait.
    VSystemSettings::getInstance().VsetEditingSimplifyCount(2);
    const auto from = vcentreOf(*a);
    const auto to = from + juce::Point<int>(50, 40);
    juce::StringArray press { "mousemove", "--sync", juce::String(from.x), juce::String(from.y), "sleep", "0.6",
                              "mousedown", "1" };
    for (int step = 1; step <= 10; ++step)
    {
        const auto at = from + (to - from) * step / 10;
        press.addArray({ "sleep", "0.03", "mousemove", juce::String(at.x), juce::String(at.y) });
    }
    press.addArray({ "sleep", "0.2" });
    ASSERT_TRUE(vrunXdotool(press));
    // Until the last motion has reached the outlines (on a loaded machine it comes late).
    vrunMessageLoopUntil([&] {
        return editor->VisOutlineMode() && editor->VgetOutlines().size() == 3
               && editor->VgetOutlines()[0]->VgetRectangle().getPosition()
                          - editor->VgetOutlines()[0]->VgetStartRectangle().getPosition()
                      == juce::Point<int32_t>(50, 40);
    });
    EXPECT_TRUE(editor->VisOutlineMode());
    ASSERT_EQ(editor->VgetOutlines().size(), 3);
    EXPECT_EQ(editor->VgetOutlines()[0]->VgetRectangle().getPosition() - editor->VgetOutlines()[0]->VgetStartRectangle().getPosition(),
              juce::Point<int32_t>(50, 40));
    EXPECT_EQ(juce::Point<int32_t>(a->VgetX(), a->VgetY()), juce::Point<int32_t>(160, 40)) << "the blocks wait";
    EXPECT_FALSE(vviewOf(*a)->isVisible());

    ASSERT_TRUE(vrunXdotool({ "mouseup", "1", "sleep", "0.1" }));
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return editor->VgetMoveState() == VBaseEditor::noMove; }));
    EXPECT_EQ(juce::Point<int32_t>(a->VgetX(), a->VgetY()), juce::Point<int32_t>(210, 80));
    EXPECT_EQ(juce::Point<int32_t>(b->VgetX(), b->VgetY()), juce::Point<int32_t>(410, 120));
    EXPECT_EQ(juce::Point<int32_t>(c->VgetX(), c->VgetY()), juce::Point<int32_t>(210, 340));
    EXPECT_TRUE(vviewOf(*a)->isVisible());
    EXPECT_TRUE(editor->VgetOutlines().isEmpty());
}

TEST_F(VSchematicEditorScreenTest, AModuleDraggedInFromOutsideLandsOnTheGridWhereItIsDropped)
{
    // The source sits over the editor's bottom-left corner, as a library beside it would.
    VModuleDragSource source(gainID);
    source.setBounds(10, 440, 50, 50);
    window.addAndMakeVisible(source);
    const auto before = schematic->VgetModules().size();
    ASSERT_TRUE(vdragOnScreen(source.getScreenBounds().getCentre(), vonScreen({ 457, 253 })));
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return schematic->VgetModules().size() == before + 1; }))
        << "the drop placed a module";
    auto* dropped = schematic->VgetModules().back();
    EXPECT_EQ(dropped->VgetDefinitionID(), gainID);
    EXPECT_EQ(juce::Point<int32_t>(dropped->VgetX(), dropped->VgetY()), juce::Point<int32_t>(450, 250));
    EXPECT_EQ(editor->VgetSelectedComponents().size(), 1);
    EXPECT_TRUE(editor->hasKeyboardFocus(true));
    vrunMessageLoopUntil([] { return ! juce::Desktop::getInstance().getAnimator().isAnimating(); });
    window.removeChildComponent(&source);
}

TEST_F(VSchematicEditorScreenTest, AModuleDraggedFromTheComponentLibraryLandsInTheSchematic)
{
    // The real library beside the schematic, as the side panel shows it, narrowed to the gain by a search.
    VComponentSelectionDisplay library;
    library.setBounds(0, 0, 240, 500);
    window.addAndMakeVisible(library);
    library.VsetLibraryType(VComponentSelectionDisplay::schematicLibrary);
    const auto* gain = VDefinitionLibraryManager::VgetInstance().VgetDefinition(gainID);
    ASSERT_NE(gain, nullptr);
    library.VsearchLibrary(gain->VgetDesc());
    auto* tree = dynamic_cast<juce::TreeView*>(library.findChildWithID("libraryTree"));
    ASSERT_NE(tree, nullptr);
    VTreeLeafItem* leaf = nullptr;
    // the tree lays its rows out on the message loop
    vrunMessageLoopUntil([&] {
        for (int row = 0; row < tree->getNumRowsInTree() && leaf == nullptr; ++row)
            if (auto* item = dynamic_cast<VTreeLeafItem*>(tree->getItemOnRow(row));
                item != nullptr && item->VgetDefinition() == gain)
                leaf = item;
        return leaf != nullptr;
    });
    ASSERT_NE(leaf, nullptr) << "the search shows the gain";
    ASSERT_TRUE(vdeliverPostedMessages());

    const auto before = schematic->VgetModules().size();
    const auto rowBounds = leaf->getItemPosition(true);
    const auto from = tree->getScreenPosition() + juce::Point<int>(rowBounds.getX() + 30, rowBounds.getCentreY());
    ASSERT_TRUE(vdragOnScreen(from, vonScreen({ 457, 353 })));
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return schematic->VgetModules().size() == before + 1; }))
        << "the drop placed a module";
    auto* dropped = schematic->VgetModules().back();
    EXPECT_EQ(dropped->VgetDefinitionID(), gainID);
    EXPECT_EQ(juce::Point<int32_t>(dropped->VgetX(), dropped->VgetY()), juce::Point<int32_t>(450, 350));
    EXPECT_NE(vviewOf(*dropped), nullptr);
    vrunMessageLoopUntil([] { return ! juce::Desktop::getInstance().getAnimator().isAnimating(); });
    window.removeChildComponent(&library);
}

TEST_F(VSchematicEditorScreenTest, CopyPasteCutAndUndoByKeyWhileTheEditorHasTheFocus)
{
    ASSERT_TRUE(vclickAt(vonScreen({ 600, 460 }))); // the empty area: the editor takes the focus
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return editor->hasKeyboardFocus(true); }));
    ASSERT_TRUE(vclickAt(vcentreOf(*a)));
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return vselectedModels() == std::vector<VComponent*> { a }; }));

    ASSERT_TRUE(vkeys("ctrl+c"));
    ASSERT_TRUE(vkeys("ctrl+v"));
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return schematic->VgetChildCount() == 5; })) << "pasted";
    ASSERT_TRUE(vkeys("ctrl+z"));
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return schematic->VgetChildCount() == 4; })) << "undone";

    ASSERT_TRUE(vclickAt(vcentreOf(*b)));
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return vselectedModels() == std::vector<VComponent*> { b }; }));
    const auto bID = b->VgetCompID();
    ASSERT_TRUE(vkeys("ctrl+x"));
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return schematic->VgetChildCount() == 3; })) << "cut";
    EXPECT_EQ(VEditorClipboard::VgetObjects().size(), 1u);
    ASSERT_TRUE(vkeys("ctrl+z"));
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return schematic->VgetChildCount() == 4; })) << "the cut undone";
    EXPECT_NE(schematic->VgetChildByCompID(bID), nullptr);
    EXPECT_EQ(a->VgetOutputPoint(0)->VgetOutputLinks().size(), 1) << "B's wires came back with it";
}

TEST_F(VSchematicEditorScreenTest, TheEmptyAreasPopupPastesAndUndoes)
{
    editor->VaddComponentToSelection(vviewOf(*c));
    editor->VcopySelection();
    const auto rightClick = [this] {
        return vclickAt(vonScreen({ 600, 460 }), false, 3)
               && vrunMessageLoopUntil([] { return vopenMenuWindow() != nullptr; }, 3000);
    };
    ASSERT_TRUE(rightClick());
    EXPECT_TRUE(vsaveScreenshot(vopenMenuWindow()->createComponentSnapshot(vopenMenuWindow()->getLocalBounds()),
                         "schematic-editor-popup-en.png"));
    ASSERT_TRUE(vkeys("Down"));
    ASSERT_TRUE(vkeys("Return")); // the first item: Paste
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return schematic->VgetChildCount() == 5; })) << "pasted";
    ASSERT_TRUE(vrunMessageLoopUntil([] { return vopenMenuWindow() == nullptr; }));

    ASSERT_TRUE(rightClick());
    ASSERT_TRUE(vkeys("Up")); // from no highlighted item, the last one: Undo
    ASSERT_TRUE(vkeys("Return"));
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return schematic->VgetChildCount() == 4; })) << "undone";
    ASSERT_TRUE(vrunMessageLoopUntil([] { return vopenMenuWindow() == nullptr; }));
}

TEST_F(VSchematicEditorScreenTest, TheEditorAndItsDocumentDialogAreDrawnForInspectionInThreeLanguages)
{
    window.removeFromDesktop();
    window.removeAllChildren();
    auto project = vcreateObjectAs<VProjectContainer>(VTypeID::project, nullptr);
    ASSERT_NE(project, nullptr);
    project->VsetName("Conference Centre");
    project->VsetCompanyName("Northbridge Audio Ltd.");
    project->VsetCompanyAddress("14 Harbour Road\nRiverside Park\nLeeds LS1 4AB");
    project->VsetAuthor("J. Okafor");
    schematic->VsetOwner(project.get());
    schematic->VsetDocumentTitle("Main hall processor");
    schematic->VsetDocumentNumber("TN-0042");
    schematic->VsetDocumentDate("2026-12-28");
    c->VsetValid(false);

    // The smallest font in the smallest window, the largest font in a large one.
    struct Screen
    {
        int32_t fontSize; // the look-and-feel's index: 0 the largest, 3 the smallest
        const char* tag;
        juce::Point<int> editorSize;
    };
    for (const auto& [language, tag] : { std::pair { 0, "en" }, std::pair { 3, "de" }, std::pair { 1, "zh" } })
        for (const auto& screen : { Screen { 3, "small", { 400, 300 } }, Screen { 0, "large", { 1600, 1000 } } })
        {
            const VScopedScreenLanguage scoped(language, screen.fontSize);
            const auto name = juce::String(tag) + "-" + screen.tag + ".png";
            VSchematicEditor shown(schematic.get());
            shown.VrebuildFromModel();
            shown.VaddComponentToSelection(
                dynamic_cast<VGUISizableComponent*>(shown.VgetChildByCompID(b->VgetCompID())));
            shown.setSize(screen.editorSize.x, screen.editorSize.y);
            const VCaptionProbe probe;
            EXPECT_TRUE(vsaveScreenshot(shown.createComponentSnapshot(shown.getLocalBounds(), false),
                                        "schematic-editor-" + name));
            // The title block's labels by the caption rule, whole: its contrast floor holds them readable on the
            // white block (their grey was 3.9 to 1 on it, drawn outside the rule).
            for (const int32_t labelID : { 396, 397, 401, 398 })
            {
                const auto label = vgetText(labelID);
                const auto drawn = std::find_if(probe.VgetRecords().begin(), probe.VgetRecords().end(),
                                                [&](const auto& record) { return record.text == label; });
                ASSERT_NE(drawn, probe.VgetRecords().end()) << name << ": \"" << label << "\" is not drawn by the rule";
                EXPECT_EQ(drawn->fit.lines.joinIntoString("|"), label) << name;
            }

            VConsoleDocumentDataDialog::VdeleteInstance(); // the language is read when the dialog is made
            auto& dialog = VConsoleDocumentDataDialog::getInstance();
            dialog.VsetDocumentData(project.get(), schematic.get());
            EXPECT_TRUE(vsaveScreenshot(dialog.createComponentSnapshot(dialog.getLocalBounds()),
                                        "document-data-dialog-" + name));
        }
    VConsoleDocumentDataDialog::VdeleteInstance();
    schematic->VsetOwner(nullptr);
}
