#include "ui/editors/VDocumentEditor.h"

#include "core/object/VObjectTypeIDs.h"
#include "model/VProjectContainer.h"
#include "model/VPropertySet.h"
#include "support/VTestWindowSystem.h"
#include "ui/dialogs/console/VConsoleDocumentDataDialog.h"
#include "ui/dialogs/setup/VDialogTestSupport.h"
#include "ui/editors/VSchematicEditingFixture.h"
#include "ui/kit/VViewTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
/** The fixture's schematic inside a project, shown in a document editor of 900 x 700. */
class VDocumentEditorTest : public VSchematicEditingTest
{
protected:
    void SetUp() override
    {
        VSchematicEditingTest::SetUp();
        vstartTestWindowSystem();
        project = vcreateObjectAs<VProjectContainer>(VTypeID::project, nullptr);
        ASSERT_NE(project, nullptr);
        project->VsetName("Site");
        schematic->VsetOwner(project.get());
        schematic->VsetDocumentTitle("Main hall");
        schematic->VsetDocumentNumber("D-7");
    }

    void TearDown() override
    {
        EXPECT_TRUE(vrunMessageLoopUntil(vnoModalWindowLeft)) << "a dialog was left open";
        VSchematicEditingTest::TearDown();
        project.reset();
    }

    VDocumentEditor& vshowDocument()
    {
        auto& shown = vshow<VDocumentEditor>();
        shown.setSize(900, 700);
        return shown;
    }

    /** The editor's title block as drawn, the corner of 300 x 200. */
    juce::Image vtitleBlock(VDocumentEditor& shown) const
    {
        const juce::Rectangle<int> corner(shown.getWidth() - 300, shown.getHeight() - 200, 300, 200);
        return shown.createComponentSnapshot(corner, false);
    }

    std::unique_ptr<VProjectContainer> project;
};
} // namespace

TEST_F(VDocumentEditorTest, OnlyADoubleClickStrictlyInsideTheTitleBlockOpensTheDialog)
{
    EXPECT_FALSE(VDocumentEditor::VisOnTitleBlock(900 - 300, 700 - 100, 900, 700));
    EXPECT_FALSE(VDocumentEditor::VisOnTitleBlock(900 - 100, 700 - 200, 900, 700));
    EXPECT_TRUE(VDocumentEditor::VisOnTitleBlock(900 - 299, 700 - 199, 900, 700));

    auto& shown = vshowDocument();
    shown.VsetEditingAllowed(false);
    shown.mouseDoubleClick(vmouseAt(shown, { 850.0f, 650.0f }, vleft, 2));
    EXPECT_TRUE(vnoModalWindowLeft()) << "not while ONLINE";

    shown.VsetEditingAllowed(true);
    shown.mouseDoubleClick(vmouseAt(shown, { 601.0f, 501.0f }, vleft, 2));
    auto& dialog = VConsoleDocumentDataDialog::getInstance();
    ASSERT_TRUE(dialog.isShowing());
    auto* window = vtopModalDialogWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isResizable()) << "as every console dialog";
    EXPECT_EQ(window->getName(), "Project Information");
    EXPECT_EQ(dialog.VgetField(VConsoleDocumentDataDialog::documentTitle).getText(), "Main hall");
    dialog.VgetCancelButton().triggerClick();
    ASSERT_TRUE(vrunMessageLoopUntil(vnoModalWindowLeft));
    EXPECT_EQ(schematic->VgetDocumentTitle(), "Main hall");
}

TEST_F(VDocumentEditorTest, OkWritesTheTextsBackAndTheBlockShowsThem)
{
    auto& shown = vshowDocument();
    const auto before = vtitleBlock(shown);
    shown.VsetPropertyValue(123, juce::var("Document Details"));
    auto& dialog = VConsoleDocumentDataDialog::getInstance();
    ASSERT_TRUE(dialog.isShowing()) << "the Document Details row opens the dialog";
    dialog.VgetField(VConsoleDocumentDataDialog::companyName).setText("Acme Sound");
    dialog.VgetField(VConsoleDocumentDataDialog::documentDate).setText("2026-12-28");
    dialog.VgetOkButton().triggerClick();
    ASSERT_TRUE(vrunMessageLoopUntil(vnoModalWindowLeft));
    EXPECT_EQ(project->VgetCompanyName(), "Acme Sound");
    EXPECT_EQ(schematic->VgetDocumentDate(), "2026-12-28");
    EXPECT_EQ(schematic->VgetDocumentTitle(), "Main hall");
    EXPECT_TRUE(project->VisModified());
    EXPECT_GT(vcountDifferingPixels(vtitleBlock(shown), before), 0);
}

TEST_F(VDocumentEditorTest, WithoutACompanyNameTheBlockShowsTheProjectName)
{
    auto& shown = vshowDocument();
    const auto named = vtitleBlock(shown); // company name empty, project "Site"
    project->VsetCompanyName("Site");
    project->VsetName("Elsewhere");
    EXPECT_EQ(vcountDifferingPixels(vtitleBlock(shown), named), 0);
    project->VsetCompanyName("Other");
    EXPECT_GT(vcountDifferingPixels(vtitleBlock(shown), named), 0);

    shown.VhideTitleBlock();
    EXPECT_GT(vcountDifferingPixels(vtitleBlock(shown), named), 1000) << "no block drawn";
}

TEST_F(VDocumentEditorTest, TheSheetOffersTheDocumentDetailsButton)
{
    auto& shown = vshowDocument();
    VPropertySet set;
    EXPECT_TRUE(shown.VfillPropertySet(&set, true, true));
    ASSERT_TRUE(set.VhasValue(123));
    EXPECT_EQ(set.VgetEntry(123).value.toString(), "Document Details");
    EXPECT_TRUE(set.VhasValue(120)) << "the document's own rows come first";
    EXPECT_TRUE(shown.VsetPropertyValue(120, juce::var("Foyer")));
    EXPECT_EQ(schematic->VgetDocumentTitle(), "Foyer");
}

TEST_F(VDocumentEditorTest, TheEndOfAMoveFitsTheDocumentAroundItsChildren)
{
    auto& shown = vshowDocument();
    vviewOf(*c)->VsetComponentPosition(2000, 1500); // as the property sheet places it
    shown.VaddComponentToSelection(vviewOf(*c));
    shown.VbeginMoveSelection();
    shown.VendMoveSelection();
    EXPECT_GE(schematic->VgetContainerWidth(), 2000 + c->VgetWidth() + 300);
    EXPECT_GE(schematic->VgetContainerHeight(), 1500 + c->VgetHeight() + 200);
}
