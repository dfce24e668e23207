// The editor panel: the geometry of its sub-panels, the editor it shows, and the container editing panels it opens
// for the editor's requests, their places, display modes, closing, removal and tiling.

#include "core/object/VObjectFactory.h"
#include "model/VContainerEditingAttributes.h"
#include "model/VModelRegistration.h"
#include "model/VUndoableContainer.h"
#include "support/VTestWindowSystem.h"
#include "ui/editors/VBaseEditor.h"
#include "ui/kit/VScrollWindow.h"
#include "ui/kit/VSharedGUIResources.h"
#include "ui/kit/VTitleBar.h"
#include "ui/views/VEditorPanel.h"
#include "ui/views/VEditorPanelGeometry.h"
#include "ui/views/VMultiPageEditorPanel.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
/** A document that opens in an editor of its own (a plain one), or in none, or in a panel of several pages. */
struct VOpenedDocument : VUndoableContainer
{
    VOpenedDocument(const juce::String& documentName, int x, int y)
    {
        VsetName(documentName);
        VsetPosition(x, y);
        VstoreContainerSize(600, 400);
    }
    bool VcreateObjectEditor(VBaseObject*, int32_t& multiPage, juce::Array<VBaseObject*>& editors) override
    {
        multiPage = panelType;
        if (makesEditor)
            editors.add(new VBaseEditor(this));
        return makesEditor;
    }
    int32_t panelType = 0;
    bool makesEditor = true;
};

/** A top-level editor panel of 805 x 420 showing the editor of a 1000 x 800 page. */
struct VEditorPanelFixture
{
    VEditorPanelFixture()
    {
        vstartTestWindowSystem();
        vloadSharedGUIResources();
        vregisterModelClasses(VObjectFactory::VgetInstance()); // the editing attributes
        page.VstoreContainerSize(1000, 800);
        host.setSize(809, 420);
        host.addAndMakeVisible(panel);
        panel.VsetPanelBounds(0, 0, 805, 420);
        panel.VsetEditor(std::make_unique<VBaseEditor>(&page));
    }
    VBaseTitleBarPanel* vopen(uint16_t id, VOpenedDocument& document)
    {
        panel.VeditContainerRequest(id, &document);
        return panel.VgetContainerPanel(id);
    }

    VUndoableContainer page;
    juce::Component host;
    VEditorPanel panel { nullptr, 0 };
};
} // namespace

TEST(VEditorPanelGeometryTest, ControlPagePanelsOpenAtZoom08WithTheirBorderAndTitle)
{
    const struct
    {
        int pageW, pageH;
        juce::Rectangle<int> first, micPre;
    } cases[] = {
        { 500, 300, { 7, 9, 404, 267 }, { 0, 0, 504, 317 } },
        { 333, 211, { 7, 9, 270, 195 }, { 0, 0, 337, 228 } }, // 270.4 and 195.8 cut
        { 0, 0, { 7, 9, 4, 27 }, { 0, 0, 4, 17 } },
    };
    for (const auto& row : cases)
    {
        SCOPED_TRACE(juce::String(row.pageW) + " x " + juce::String(row.pageH));
        const auto first = VfirstControlPagePanelPlace(7, 9, row.pageW, row.pageH);
        EXPECT_EQ(first.bounds, row.first);
        EXPECT_FLOAT_EQ(first.zoom, 0.8f);
        const auto micPre = VmicPrePanelPlace(row.pageW, row.pageH);
        EXPECT_EQ(micPre.bounds, row.micPre);
        EXPECT_FLOAT_EQ(micPre.zoom, 0.8f);
    }
    EXPECT_EQ(VsubPanelOrigin(true, 200, 150, 50, 100), juce::Point<int>(180, 80));
    EXPECT_EQ(VsubPanelOrigin(false, 200, 150, 50, 100), juce::Point<int>(10, 10));
    EXPECT_EQ(VscaledEditorSize(1000, 800, 0.5), juce::Point<int>(500, 400));
    EXPECT_EQ(VscaledEditorSize(1001, 601, 0.3), juce::Point<int>(300, 180));
}

TEST(VEditorPanelTest, TheEditorIsShownListenedToAndSizedByTheZoom)
{
    VEditorPanelFixture fixture;
    auto& panel = fixture.panel;
    auto* editor = panel.VgetEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->getParentComponent(), panel.VgetContent());
    EXPECT_EQ(panel.VgetContent()->getBounds(), juce::Rectangle<int>(0, 0, 1000, 800));

    panel.VsetZoom(0.5f);
    EXPECT_EQ(panel.VgetContent()->getBounds(), juce::Rectangle<int>(0, 0, 500, 400));
    EXPECT_EQ(editor->getBounds(), juce::Rectangle<int>(0, 0, 1000, 800));
    EXPECT_NEAR(panel.VgetTitleBar()->VgetZoom(), 0.5, 1e-6);

    // The editor's page grew: the content follows.
    panel.VeditorSizeChanged(1200, 900);
    EXPECT_EQ(panel.VgetContent()->getBounds(), juce::Rectangle<int>(0, 0, 1200, 900));

    // Display mode 1: the editor runs and allows no editing; the title bar turns red.
    panel.VsetDisplayMode(1, 0, nullptr);
    EXPECT_EQ(editor->VgetDisplayMode(), 1);
    EXPECT_FALSE(editor->VisEditingAllowed());
    EXPECT_EQ(panel.VgetTitleBar()->VgetBackgroundColour(), juce::Colour(0xFFD06060));
    panel.VsetDisplayMode(0, 0, nullptr);
    EXPECT_TRUE(editor->VisEditingAllowed());

    panel.VreleaseEditor();
    EXPECT_EQ(panel.VgetEditor(), nullptr);
    EXPECT_EQ(editor->getParentComponent(), nullptr);
}

TEST(VEditorPanelTest, AContainerOpensOnceWhereItsBlockIsAndItsCloseButtonOnlyHidesIt)
{
    VEditorPanelFixture fixture;
    auto& panel = fixture.panel;
    VOpenedDocument schematic("Lobby DSP", 100, 50);

    auto* child = fixture.vopen(7, schematic);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->getParentComponent(), &panel);
    EXPECT_EQ(child->VgetTitleBar()->VgetTitle(), "Lobby DSP");
    EXPECT_EQ(panel.VgetOpenSubPanelCount(), 1);
    // Never placed before: 30 px right of and below the block, 400 x 400 cut to the area below the title.
    const auto* attributes = schematic.VgetEditingAttributes();
    ASSERT_NE(attributes, nullptr);
    EXPECT_EQ(attributes->VgetEditX(), 130);
    EXPECT_EQ(attributes->VgetEditY(), 80);
    EXPECT_EQ(child->VgetNormalBounds().getPosition(), juce::Point<int>(130, 80));
    auto* childEditor = dynamic_cast<VEditorPanel*>(child)->VgetEditor();
    ASSERT_NE(childEditor, nullptr);
    EXPECT_EQ(childEditor->VgetModelContainer(), &schematic);

    // A second request shows the same panel and counts again.
    EXPECT_EQ(fixture.vopen(7, schematic), child);
    EXPECT_EQ(panel.VgetOpenSubPanelCount(), 2);

    // Maximised, then closed by its button: resumed, hidden, counted down; the next request shows it again.
    child->VmaximizePanel();
    panel.VpanelCloseRequest(child);
    EXPECT_FALSE(child->isVisible());
    EXPECT_TRUE(child->VisHidden());
    EXPECT_FALSE(child->VisMaximised());
    EXPECT_EQ(panel.VgetOpenSubPanelCount(), 1);
    child->VsetPanelBounds(200, 100, 300, 200);
    EXPECT_EQ(fixture.vopen(7, schematic), child);
    EXPECT_TRUE(child->isVisible());
    EXPECT_FALSE(child->VisHidden());
    EXPECT_TRUE(child->VisSelected());
    EXPECT_EQ(child->getBounds(), juce::Rectangle<int>(200, 100, 300, 200));

    // Display mode and activation reach it.
    panel.VsetDisplayMode(1, 0, nullptr);
    EXPECT_EQ(child->VgetDisplayMode(), 1);
    EXPECT_FALSE(childEditor->VisEditingAllowed());
    panel.VactivatePanel(&panel);
    EXPECT_FALSE(child->VisSelected());
    EXPECT_TRUE(panel.VisSelected());
    panel.VsetDisplayMode(0, 0, nullptr);

    // A document reopened in a new panel comes back where it was left.
    panel.VeditComponentRemoveRequest(7);
    EXPECT_EQ(panel.VgetContainerPanel(7), nullptr);
    child = fixture.vopen(7, schematic);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->getBounds(), juce::Rectangle<int>(200, 100, 300, 200));
    panel.VeditContainerCloseRequest(7, &schematic);
    EXPECT_EQ(panel.VgetContainerPanel(7), nullptr);
    panel.VeditComponentRemoveRequest(99); // nothing to remove: only its diagnostic
}

TEST(VEditorPanelTest, RequestsThatYieldNoPanelChangeNothing)
{
    VEditorPanelFixture fixture;
    VOpenedDocument noEditor("Amplifier", 10, 10);
    noEditor.makesEditor = false;
    VOpenedDocument pages("Touch panel", 10, 10);
    pages.panelType = 1;
    EXPECT_EQ(fixture.vopen(1, noEditor), nullptr);
    EXPECT_EQ(fixture.panel.VgetOpenSubPanelCount(), 0);
    // A document of several pages opens in a multi-page panel.
    EXPECT_NE(dynamic_cast<VMultiPageEditorPanel*>(fixture.vopen(2, pages)), nullptr);
    EXPECT_EQ(fixture.panel.VgetOpenSubPanelCount(), 1);

    VEditorPanel bare { nullptr, 0 };
    VOpenedDocument document("Lobby", 10, 10);
    bare.VeditContainerRequest(3, &document); // no editor: nothing to open from
    EXPECT_EQ(bare.VgetContainerPanel(3), nullptr);
}

TEST(VEditorPanelTest, SubPanelsTileByTheirPositionsInAsManyTilesAsAreOpen)
{
    VEditorPanelFixture fixture;
    auto& panel = fixture.panel;
    VOpenedDocument first("A", 0, 0), second("B", 0, 0), third("C", 0, 0);
    auto* a = fixture.vopen(1, first);
    auto* b = fixture.vopen(2, second);
    auto* c = fixture.vopen(3, third);
    ASSERT_TRUE(a != nullptr && b != nullptr && c != nullptr);
    // Placed out of id order: C top left, A right of it, B below.
    c->VsetPanelBounds(10, 20, 200, 100);
    a->VsetPanelBounds(300, 20, 200, 100);
    b->VsetPanelBounds(10, 200, 200, 100);
    ASSERT_EQ(panel.VgetOpenSubPanelCount(), 3);

    panel.VtileSubPanels();
    ASSERT_TRUE(a->VisTiled() && b->VisTiled() && c->VisTiled());
    EXPECT_LT(c->getX(), a->getX());
    EXPECT_LT(a->getX(), b->getX());
    EXPECT_EQ(c->getWidth(), a->getWidth());
    EXPECT_FALSE(panel.VhasMaximizedSubPanel());

    panel.VuntileSubPanels();
    EXPECT_FALSE(a->VisTiled());
    EXPECT_EQ(c->getBounds(), juce::Rectangle<int>(10, 20, 200, 100));

    // Opened five times in all: no tiling for five.
    fixture.vopen(1, first);
    fixture.vopen(2, second);
    ASSERT_EQ(panel.VgetOpenSubPanelCount(), 5);
    panel.VtileSubPanels();
    EXPECT_FALSE(a->VisTiled() || b->VisTiled() || c->VisTiled());

    a->VmaximizePanel();
    EXPECT_TRUE(panel.VhasMaximizedSubPanel());
}
