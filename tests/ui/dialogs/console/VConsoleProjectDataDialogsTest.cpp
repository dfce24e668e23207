// The dialogs that edit a project's own data: the project password (masked prompts, the hashed form only, the
// state read again after each change) and the document data (written on Ok only, what changed marked).

#include "ui/dialogs/console/VConsoleDialogs.h"
#include "ui/dialogs/console/VConsoleDocumentDataDialog.h"
#include "ui/dialogs/console/VConsoleProjectPasswordDialog.h"

#include "core/object/VObjectFactory.h"
#include "core/object/VObjectTypeIDs.h"
#include "core/text/VLocalisedText.h"
#include "model/VDocumentContainer.h"
#include "model/VModelRegistration.h"
#include "model/VProjectContainer.h"
#include "support/VScriptedMessageBoxes.h"
#include "ui/dialogs/setup/VDialogTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
using VResults = std::vector<std::pair<int32_t, int32_t>>;

class VProjectDataDialogsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        vstartTestWindowSystem();
        vregisterModelClasses(VObjectFactory::VgetInstance());
        project = vcreateObjectAs<VProjectContainer>(VTypeID::project, nullptr);
        ASSERT_NE(project, nullptr);
        project->VsetModified(false);
    }
    void TearDown() override
    {
        EXPECT_TRUE(vrunMessageLoopUntil(vnoModalWindowLeft)) << "a dialog was left open";
        deleteAllDialogs();
    }

    /** The project's attributes as a save writes them. */
    juce::String vwrittenAttributes() const
    {
        juce::MemoryOutputStream stream;
        EXPECT_TRUE(project->VwriteXMLAttribute(stream, 0, 0));
        return stream.toString();
    }

    /** The messages of the boxes asked, in order, and whether every text prompt was masked. */
    static juce::StringArray vmessagesAsked(const VScriptedMessageBoxes& boxes, bool& allPromptsMasked)
    {
        juce::StringArray messages;
        allPromptsMasked = true;
        for (const auto& request : boxes.getAsked())
        {
            messages.add(request.message);
            if (request.hasTextField && ! request.maskedEntry)
                allPromptsMasked = false;
        }
        return messages;
    }

    std::unique_ptr<VProjectContainer> project;
};
} // namespace

TEST_F(VProjectDataDialogsTest, ThePasswordScreenShowsTheProjectsState)
{
    auto& dialog = VConsoleProjectPasswordDialog::getInstance();
    auto& screen = dialog.VgetScreen();
    dialog.VsetProject(nullptr);
    EXPECT_EQ(screen.getHeight(), 10);
    EXPECT_EQ(screen.VgetChangeButton().getParentComponent(), nullptr);

    dialog.VsetProject(project.get());
    EXPECT_EQ(screen.getHeight(), 75);
    EXPECT_EQ(screen.VgetStatusText(), vgetMessage(128));
    EXPECT_EQ(screen.VgetChangeButton().getButtonText(), "Add Password");
    EXPECT_FALSE(screen.VgetClearButton().isEnabled());

    project->VsetProjectPassword("s3cret");
    dialog.VsetProject(project.get());
    EXPECT_EQ(screen.VgetStatusText(), vgetMessage(129));
    EXPECT_EQ(screen.VgetChangeButton().getButtonText(), "Change Password");
    EXPECT_TRUE(screen.VgetClearButton().isEnabled());

    dialog.setSize(400, 150);
    EXPECT_EQ(screen.getWidth(), 480) << "never narrower than 480";
    EXPECT_EQ(dialog.VgetOkButton().getBounds(), juce::Rectangle<int>(163, 111, 70, 30));
}

TEST_F(VProjectDataDialogsTest, EveryPasswordFlowAsksMaskedAndChangesOnlyWhatItConfirms)
{
    struct Case
    {
        const char* name;
        const char* before; // the project's password; empty: none
        bool clear;         // the Clear button, else Add/Change
        std::vector<std::pair<juce::String, juce::String>> answers; // (typed text or "", button)
        std::vector<int32_t> messages;                               // message ids asked, in order
        const char* after;                                           // the password that then matches
        bool modified;
    };
    const Case cases[] = {
        { "add", "", false, { { "alpha", "Ok" }, { "alpha", "Ok" } }, { 131, 132, 133 }, "alpha", true },
        { "change", "alpha", false, { { "alpha", "Ok" }, { "beta", "Ok" }, { "beta", "Ok" } },
          { 130, 131, 132, 133 }, "beta", true },
        { "wrong current password", "alpha", false, { { "Alpha", "Ok" } }, { 130, 47 }, "alpha", false },
        { "confirmation differs", "", false, { { "alpha", "Ok" }, { "alpha ", "Ok" } }, { 131, 132, 46 }, "", false },
        { "two empty entries are refused", "alpha", false, { { "alpha", "Ok" }, { "", "Ok" }, { "", "Ok" } },
          { 130, 131, 132, 44 }, "alpha", false },
        { "cancelled new password", "", false, { { "alpha", "Cancel" } }, { 131 }, "", false },
        { "clear", "alpha", true, { { "alpha", "Ok" }, { "", "Yes" } }, { 130, 48, 134 }, "", true },
        { "clear answered No", "alpha", true, { { "alpha", "Ok" }, { "", "No" } }, { 130, 48 }, "alpha", false },
        { "clear with a wrong password", "alpha", true, { { "beta", "Ok" } }, { 130, 47 }, "alpha", false },
    };
    for (const auto& row : cases)
    {
        SCOPED_TRACE(row.name);
        project = vcreateObjectAs<VProjectContainer>(VTypeID::project, nullptr);
        if (juce::String(row.before).isNotEmpty())
            project->VsetProjectPassword(row.before);
        project->VsetModified(false);
        auto& dialog = VConsoleProjectPasswordDialog::getInstance();
        dialog.VsetProject(project.get());
        auto& screen = dialog.VgetScreen();

        VScriptedMessageBoxes boxes;
        for (const auto& [text, button] : row.answers)
        {
            if (button == "Ok" || (button == "Cancel" && text.isNotEmpty()))
                boxes.typeTextAndPress(text, button);
            else
                boxes.pressButton(button);
        }
        if (row.clear)
            screen.VclearPassword();
        else
            screen.VchangePassword();

        bool masked = false;
        juce::StringArray expected;
        for (const auto id : row.messages)
            expected.add(vgetMessage(id));
        EXPECT_EQ(vmessagesAsked(boxes, masked), expected);
        EXPECT_TRUE(masked) << "every password prompt hides what is typed";
        EXPECT_EQ(boxes.getNumAnswersLeft(), 0);
        EXPECT_TRUE(project->VcheckProjectPassword(row.after));
        EXPECT_EQ(project->VisModified(), row.modified);
        EXPECT_EQ(screen.VhasPassword(), project->VhasProjectPassword()) << "the screen shows the state after it";
        const auto written = vwrittenAttributes();
        if (juce::String(row.after).isNotEmpty())
        {
            EXPECT_TRUE(written.contains("KEY=\"$argon2id$")) << written;
            EXPECT_FALSE(written.contains(row.after)) << "no clear text reaches the file";
        }
        else
        {
            EXPECT_FALSE(written.contains("KEY=")) << written;
        }
    }
}

TEST_F(VProjectDataDialogsTest, ASecondChangeInTheSameShowingAsksForThePasswordJustSet)
{
    auto& dialog = VConsoleProjectPasswordDialog::getInstance();
    dialog.VsetProject(project.get());
    auto& screen = dialog.VgetScreen();
    VScriptedMessageBoxes boxes;
    boxes.typeTextAndPress("first", "Ok");
    boxes.typeTextAndPress("first", "Ok");
    screen.VchangePassword();
    EXPECT_EQ(screen.VgetChangeButton().getButtonText(), "Change Password");
    EXPECT_TRUE(screen.VgetClearButton().isEnabled());

    boxes.typeTextAndPress("", "Ok"); // the current password asked for, answered wrong
    screen.VchangePassword();
    EXPECT_EQ(boxes.getAsked().back().message, vgetMessage(47));
    EXPECT_TRUE(project->VcheckProjectPassword("first"));

    boxes.typeTextAndPress("first", "Ok");
    boxes.pressButton("Yes");
    screen.VclearPassword();
    EXPECT_FALSE(screen.VgetClearButton().isEnabled());
    EXPECT_EQ(screen.VgetChangeButton().getButtonText(), "Add Password");
    const int asked = boxes.getNumAsked();
    boxes.typeTextAndPress("next", "Ok");
    boxes.typeTextAndPress("next", "Ok");
    screen.VchangePassword();
    EXPECT_EQ(boxes.getAsked()[static_cast<size_t>(asked)].message, vgetMessage(131))
        << "after a clear no current password is asked for";
}

TEST_F(VProjectDataDialogsTest, AnOlderProjectWithAClearKeyOpensWithItAndIsWrittenHashed)
{
    auto element = juce::parseXML("<PROJECT NAME=\"Hall\" KEY=\"letmein\"/>");
    ASSERT_NE(element, nullptr);
    ASSERT_TRUE(project->VloadXMLAttribute(element.get()));
    EXPECT_FALSE(vwrittenAttributes().contains("letmein"));

    auto& dialog = VConsoleProjectPasswordDialog::getInstance();
    dialog.VsetProject(project.get());
    EXPECT_TRUE(dialog.VgetScreen().VhasPassword());
    VScriptedMessageBoxes boxes;
    boxes.typeTextAndPress("letmein", "Ok");
    boxes.pressButton("No");
    dialog.VgetScreen().VclearPassword();
    ASSERT_EQ(boxes.getNumAsked(), 2);
    EXPECT_EQ(boxes.getAsked()[1].message, vgetMessage(48)) << "the old password is taken";
}

TEST_F(VProjectDataDialogsTest, TheDocumentDataSectionsFollowTheRecordsGiven)
{
    auto document = std::make_unique<VDocumentContainer>();
    ASSERT_NE(document, nullptr);
    auto& dialog = VConsoleDocumentDataDialog::getInstance();
    auto& screen = dialog.VgetScreen();
    struct Case
    {
        const char* name;
        bool withProject, withDocument;
        int32_t height, documentTop;
    };
    const Case cases[] = {
        { "the command: project only", true, false, 285, -1 },
        { "a document editor with a project", true, true, 410, 295 },
        { "a document alone", false, true, 125, 10 },
        { "neither", false, false, 0, -1 },
    };
    for (const auto& row : cases)
    {
        SCOPED_TRACE(row.name);
        dialog.VsetDocumentData(row.withProject ? project.get() : nullptr, row.withDocument ? document.get() : nullptr);
        EXPECT_EQ(screen.getHeight(), row.height);
        EXPECT_EQ(dialog.VgetField(VConsoleDocumentDataDialog::notes).isVisible(), row.withProject);
        EXPECT_EQ(dialog.VgetField(VConsoleDocumentDataDialog::documentDate).isVisible(), row.withDocument);
        if (row.documentTop >= 0)
        {
            EXPECT_EQ(screen.VgetDocumentTop(), row.documentTop);
            EXPECT_EQ(dialog.VgetField(VConsoleDocumentDataDialog::documentNumber).getY(), row.documentTop + 45);
        }
    }
    dialog.VsetDocumentData(project.get(), document.get());
    dialog.setSize(630, 490);
    EXPECT_EQ(dialog.VgetField(VConsoleDocumentDataDialog::notes).getBounds(), juce::Rectangle<int>(195, 180, 341, 100));
    EXPECT_EQ(dialog.VgetOkButton().getBounds(), juce::Rectangle<int>(203, 451, 70, 30));
    EXPECT_EQ(dialog.VgetCancelButton().getBounds(), juce::Rectangle<int>(353, 451, 70, 30));
    EXPECT_TRUE(dialog.VgetField(VConsoleDocumentDataDialog::companyAddress).isMultiLine());
    EXPECT_TRUE(dialog.VgetField(VConsoleDocumentDataDialog::notes).getReturnKeyStartsNewLine());
    EXPECT_FALSE(dialog.VgetField(VConsoleDocumentDataDialog::documentDate).isMultiLine());
}

TEST_F(VProjectDataDialogsTest, DocumentDataReachesTheRecordsOnOkOnly)
{
    auto document = std::make_unique<VDocumentContainer>();
    ASSERT_NE(document, nullptr);
    project->VsetCompanyName("Acme");
    document->VsetDocumentDate("yesterday");
    auto& dialog = VConsoleDocumentDataDialog::getInstance();
    VRecordedResults registry(true);
    const auto show = [&] {
        project->VsetModified(false);
        document->VsetModified(false);
        dialog.VsetDocumentData(project.get(), document.get());
        vshowConsoleDialog(dialog, "VConsoleDocumentDataDialog", 1);
        return vtopModalDialogWindow() != nullptr;
    };
    const auto closed = [&] {
        return vrunMessageLoopUntil([&] { return ! registry.results.empty(); }) && vrunMessageLoopUntil(vnoModalWindowLeft);
    };

    ASSERT_TRUE(show());
    EXPECT_EQ(dialog.VgetField(VConsoleDocumentDataDialog::companyName).getText(), "Acme");
    dialog.VgetField(VConsoleDocumentDataDialog::companyName).setText("Other");
    dialog.VgetField(VConsoleDocumentDataDialog::notes).setText("two\nlines");
    dialog.VgetCancelButton().triggerClick();
    ASSERT_TRUE(closed());
    EXPECT_EQ(registry.results, (VResults { { 1, 0 } }));
    EXPECT_EQ(project->VgetCompanyName(), "Acme");
    EXPECT_FALSE(project->VisModified());

    registry.results.clear();
    ASSERT_TRUE(show());
    EXPECT_EQ(dialog.VgetField(VConsoleDocumentDataDialog::companyName).getText(), "Acme") << "refilled";
    dialog.VgetOkButton().triggerClick();
    ASSERT_TRUE(closed());
    EXPECT_EQ(registry.results, (VResults { { 1, 1 } }));
    EXPECT_FALSE(project->VisModified()) << "Ok without an edit marks nothing";
    EXPECT_FALSE(document->VisModified());

    registry.results.clear();
    ASSERT_TRUE(show());
    dialog.VgetField(VConsoleDocumentDataDialog::companyName).setText("Other");
    dialog.VgetField(VConsoleDocumentDataDialog::documentDate).setText("");
    vtopModalDialogWindow()->closeButtonPressed();
    ASSERT_TRUE(closed());
    EXPECT_EQ(registry.results, (VResults { { 1, 0 } })) << "the close button answers Cancel";
    EXPECT_EQ(project->VgetCompanyName(), "Acme");

    registry.results.clear();
    ASSERT_TRUE(show());
    dialog.VgetField(VConsoleDocumentDataDialog::companyName).setText("Other");
    dialog.VgetField(VConsoleDocumentDataDialog::description).setText("Main hall system");
    dialog.VgetField(VConsoleDocumentDataDialog::documentDate).setText("not a date");
    dialog.VgetOkButton().triggerClick();
    ASSERT_TRUE(closed());
    EXPECT_EQ(project->VgetCompanyName(), "Other");
    EXPECT_EQ(project->VgetDescription(), "Main hall system");
    EXPECT_EQ(document->VgetDocumentDate(), "not a date") << "stored as typed";
    EXPECT_TRUE(project->VisModified());
    EXPECT_TRUE(document->VisModified());
}
