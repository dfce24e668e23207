#include "ui/dialogs/console/VConsole3rdPartyControlManagerDialog.h"

#include "compiler/VDSP3rdPartyControlList.h"
#include "core/text/VLocalisedText.h"
#include "support/VScriptedMessageBoxes.h"
#include "support/VTestFileSupport.h"
#include "support/VTestWindowManager.h"
#include "ui/dialogs/console/VConsoleDialogs.h"
#include "ui/dialogs/console/VConsoleProjectTestSupport.h"
#include "ui/dialogs/console/VExportTestSupport.h"
#include "ui/dialogs/setup/VButtonTableComponent.h"
#include "ui/dialogs/setup/VDialogTestSupport.h"
#include "ui/dialogs/setup/VTextEditorTableComponent.h"
#include "ui/kit/VScreenshotSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
using Screen = VConsole3rdPartyControlManagerScreen;

class VControlManagerDialogTest : public VConsoleProjectTest
{
protected:
    void SetUp() override
    {
        VConsoleProjectTest::SetUp();
        if (HasFatalFailure())
            return;
        for (const auto* name : { "Desk", "Booth" })
        {
            auto* device = vaddConsoleDevice(name);
            ASSERT_NE(device, nullptr);
            devices.push_back(device);
        }
        temporary = std::make_unique<VScopedTemporaryFolder>("tenoro-elements-test-");
    }

    void TearDown() override
    {
        deleteAllDialogs();
        VConsoleProjectTest::TearDown();
    }

    /** The dialog made anew for the current language and font size, showing the project, at the size of its
        small or large picture. */
    VConsole3rdPartyControlManagerDialog& vopenAtPictureSize(bool small)
    {
        deleteAllDialogs();
        auto& dialog = VConsole3rdPartyControlManagerDialog::getInstance();
        dialog.VsetProject(project.get());
        dialog.setSize(small ? 700 : 1200, small ? 420 : 620);
        return dialog;
    }

    Screen& vscreen()
    {
        auto& dialog = VConsole3rdPartyControlManagerDialog::getInstance();
        dialog.VsetProject(project.get());
        return dialog.VgetScreen();
    }

    std::vector<VCasConsoleDevice*> devices;
    std::unique_ptr<VScopedTemporaryFolder> temporary;
    VScriptedMessageBoxes boxes;
};
} // namespace

TEST_F(VControlManagerDialogTest, WithoutElementsTheTableIsEmptyAndTheExportOff)
{
    auto& screen = vscreen();
    EXPECT_EQ(screen.getNumRows(), 0);
    EXPECT_FALSE(screen.VgetExportButton().isEnabled());
    EXPECT_EQ(screen.VgetHelpText(), vgetMessage(184));
    EXPECT_EQ(screen.getWidth(), 920);
    const auto exportWidth = screen.VgetExportButtonWidth();
    EXPECT_GE(exportWidth, 100);
    EXPECT_EQ(screen.VgetExportButton().getBounds(), juce::Rectangle<int>(910 - exportWidth, 50, exportWidth, 30));
    EXPECT_EQ(screen.VgetTable().getBounds(), juce::Rectangle<int>(10, 90, 900, 430));
    auto& header = screen.VgetTable().getHeader();
    EXPECT_EQ(header.getNumColumns(true), 9); // columns 10 to 16 wait in the header's menu
    EXPECT_EQ(header.getNumColumns(false), 16);
}

TEST_F(VControlManagerDialogTest, RenamesAreCheckedAsTypedAndRefusedOnesLeaveTheNameAlone)
{
    ASSERT_EQ(vpublish(*devices[0], 2, "Desk_"), 2);
    ASSERT_EQ(vpublish(*devices[1], 1, "Booth_"), 1);
    auto& screen = vscreen();
    ASSERT_EQ(screen.getNumRows(), 3);
    EXPECT_TRUE(screen.VgetExportButton().isEnabled());
    EXPECT_EQ(screen.VgetHelpText(), vgetMessage(183));
    // Sorted by device name: Booth first, its name shown once per device.
    EXPECT_EQ(screen.VgetCellText(0, Screen::deviceColumn), "Booth");
    EXPECT_EQ(screen.VgetCellText(1, Screen::deviceColumn), "Desk");
    EXPECT_EQ(screen.VgetCellText(2, Screen::deviceColumn), "");

    int row = -1;
    for (int r = 0; r < 3; ++r)
        if (screen.VgetCellText(r, Screen::nameColumn) == "Desk_1")
            row = r;
    ASSERT_GE(row, 0);
    struct Case
    {
        juce::String typed;
        bool kept;
        juce::String message; // empty: no box
    };
    const Case cases[] = {
        { "", false, vgetMessage(90) },
        { "Desk_1", true, {} },
        { "a b", false, vgetMessage(154) + " " },
        { "\"x\"=1 2", false, vgetMessage(154) + "=\" " },
        { "Tab\there", false, vgetMessage(269) },
        { "DESK_2", false, vgetMessage(155) },   // another element of the device, in another letter case
        { "booth_1", true, {} },                 // another device's name is free here
    };
    for (const auto& c : cases)
    {
        const auto asked = boxes.getNumAsked();
        EXPECT_EQ(screen.VcellTextEdited(row, Screen::nameColumn, c.typed), c.kept) << c.typed;
        if (c.message.isEmpty())
            EXPECT_EQ(boxes.getNumAsked(), asked) << c.typed;
        else
        {
            ASSERT_EQ(boxes.getNumAsked(), asked + 1) << c.typed;
            EXPECT_EQ(boxes.getAsked().back().message, c.message) << c.typed;
        }
    }
    EXPECT_EQ(screen.VgetRow(row)->name, "booth_1");
    EXPECT_FALSE(project->VisDSP3rdPartyConfigNameFree(devices[0]->VgetCompID(), "BOOTH_1"));
    EXPECT_TRUE(project->VisDSP3rdPartyConfigNameFree(devices[0]->VgetCompID(), "Desk_1"));
}

TEST_F(VControlManagerDialogTest, AHundredElementsFillADeviceAndRenamesStillWork)
{
    ASSERT_EQ(vpublish(*devices[0], 101, "E"), VDSP3rdPartyControlList::maxDeviceEntries);
    auto& screen = vscreen();
    ASSERT_EQ(screen.getNumRows(), 100);
    EXPECT_TRUE(screen.VcellTextEdited(0, Screen::nameColumn, "Renamed"));
    EXPECT_EQ(devices[0]->VgetThirdPartyConfigCount(), 100);
}

TEST_F(VControlManagerDialogTest, DeleteAsksFirstAndARefusedDeleteSaysSo)
{
    ASSERT_EQ(vpublish(*devices[0], 2, "Desk_"), 2);
    auto& screen = vscreen();
    ASSERT_EQ(screen.getNumRows(), 2);
    const auto name = screen.VgetRow(0)->name;

    boxes.pressButton(vgetText(82)); // No
    EXPECT_FALSE(screen.VcellButtonClicked(0, Screen::deleteColumn, 0));
    EXPECT_EQ(boxes.getAsked().back().message, vgetMessage(185) + "\"" + name + "\".\n\n" + vgetMessage(36));
    EXPECT_EQ(screen.getNumRows(), 2);

    boxes.pressButton(vgetText(81)); // Yes
    EXPECT_TRUE(screen.VcellButtonClicked(0, Screen::deleteColumn, 0));
    ASSERT_EQ(screen.getNumRows(), 1);
    EXPECT_NE(screen.VgetRow(0)->name, name);
    EXPECT_TRUE(project->VisDSP3rdPartyConfigNameFree(devices[0]->VgetCompID(), name));

    // The row names a device the project does not hold: the project refuses, message 153, rows unchanged.
    const_cast<VDSP3rdPartyControlEntry*>(screen.VgetRow(0))->deviceCompID = 999;
    boxes.pressButton(vgetText(81));
    EXPECT_FALSE(screen.VcellButtonClicked(0, Screen::deleteColumn, 0));
    EXPECT_EQ(boxes.getAsked().back().message, vgetMessage(153));
    EXPECT_EQ(screen.getNumRows(), 1);
    const_cast<VDSP3rdPartyControlEntry*>(screen.VgetRow(0))->deviceCompID = devices[0]->VgetCompID();
}

TEST_F(VControlManagerDialogTest, TheWorkbookListsEveryElementWithPlainChannelNumbers)
{
    ASSERT_EQ(vpublish(*devices[0], 3, "Desk_"), 3);
    auto& screen = vscreen();
    ASSERT_TRUE(screen.VprepareWorkbook());
    const auto target = temporary->VgetFolder().getChildFile("Elements.xlsx");
    ASSERT_TRUE(screen.VwriteWorkbook(target.getFullPathName()));
    const auto outcome = vawaitExport(screen);
    ASSERT_TRUE(outcome.failed.isEmpty());
    EXPECT_FALSE(outcome.cancelled);
    EXPECT_EQ(boxes.getAsked().back().message, vgetMessage(190) + target.getFullPathName());
    juce::ZipFile zip(target);
    const auto* entry = zip.getEntry("xl/worksheets/sheet1.xml");
    ASSERT_NE(entry, nullptr);
    std::unique_ptr<juce::InputStream> stream(zip.createStreamForEntry(*entry));
    EXPECT_TRUE(stream->readEntireStreamAsString().contains("<dimension ref=\"A1:O10\"/>"));

    EXPECT_FALSE(screen.VwriteWorkbook({}));
    EXPECT_FALSE(screen.VisExporting());
    EXPECT_EQ(boxes.getAsked().back().message, vgetMessage(191));
}

TEST_F(VControlManagerDialogTest, TheDialogIsDrawnInThreeLanguagesAtTwoSizes)
{
    ASSERT_EQ(vpublish(*devices[0], 3, "Desk_"), 3);
    ASSERT_EQ(vpublish(*devices[1], 2, "Booth_"), 2);
    for (const auto& [languageIndex, code, fontSize, small] : vscreenshotCases)
    {
        const auto tag = juce::String(code) + (small ? "-small" : "-large") + ".png";
        SCOPED_TRACE(tag);
        const VScopedScreenLanguage language(languageIndex, fontSize);
        auto& dialog = vopenAtPictureSize(small);
        EXPECT_TRUE(vsaveScreenshot(dialog.createComponentSnapshot(dialog.getLocalBounds()),
                                    "control-elements-manager-dialog-" + tag));
    }
    deleteAllDialogs();
}

TEST_F(VControlManagerDialogTest, NameEditorsFollowTheFontSizeAndShowTheirWholeText)
{
    // The editors drew at JUCE's fixed 15 px at every size, and at the smallest size the bottom of their line, where
    // an underscore is drawn, fell below the cell: "Booth_1" read "Booth 1".
    ASSERT_EQ(vpublish(*devices[1], 1, "Booth_"), 1);
    for (const auto& [languageIndex, code, fontSize, small] : vscreenshotCases)
    {
        const auto tag = juce::String(code) + (small ? "-small" : "-large");
        SCOPED_TRACE(tag);
        const VScopedScreenLanguage language(languageIndex, fontSize);
        auto& dialog = vopenAtPictureSize(small);
        auto& screen = dialog.VgetScreen();
        auto* cell = dynamic_cast<VTextEditorTableComponent*>(screen.VgetTable().getCellComponent(Screen::nameColumn, 0));
        ASSERT_NE(cell, nullptr);
        auto& editor = cell->VgetEditor();
        ASSERT_EQ(editor.getText(), "Booth_1");

        // The painted cells' font, or as much of it as the editor holds inside its border.
        const auto inside = static_cast<float>(editor.getHeight() - editor.getBorder().getTopAndBottom());
        EXPECT_FLOAT_EQ(editor.getFont().getHeight(), std::min(screen.VgetCellFont().getHeight(), inside));
        EXPECT_GE(editor.getFont().getHeight(), VLookAndFeel::minimumCaptionHeight);
        EXPECT_GE(editor.getFont().getHeight(), screen.VgetCellFont().getHeight() * 0.9f) << "beside the painted cells";
        EXPECT_LE(editor.getTextHeight(), editor.getHeight() - editor.getBorder().getTopAndBottom());
        const auto widthNeeded = editor.getFont().getStringWidthFloat(editor.getText()) + editor.getLeftIndent();
        EXPECT_LE(widthNeeded, static_cast<float>(editor.getWidth())) << "the column holds the name at this font";

        // The underscore is drawn: the cell's picture differs from that of the same name with a blank.
        const auto underscored = cell->createComponentSnapshot(cell->getLocalBounds());
        cell->VsetText("Booth 1");
        const auto blank = cell->createComponentSnapshot(cell->getLocalBounds());
        cell->VsetText("Booth_1");
        int differing = 0;
        for (int y = 0; y < underscored.getHeight(); ++y)
            for (int x = 0; x < underscored.getWidth(); ++x)
                differing += underscored.getPixelAt(x, y) != blank.getPixelAt(x, y) ? 1 : 0;
        EXPECT_GT(differing, 2) << "the underscore is cut off";
    }
    deleteAllDialogs();
}

namespace
{
// How many pixel rows of the button's picture hold its caption's ink (darker than the face).
int vcaptionInkRows(juce::Button& button)
{
    const auto image = button.createComponentSnapshot(button.getLocalBounds());
    const int margin = 4; // the outline and its shading stay out
    int rows = 0;
    for (int y = margin; y < image.getHeight() - margin; ++y)
        for (int x = margin; x < image.getWidth() - margin; ++x)
            if (image.getPixelAt(x, y).getBrightness() < 0.35f)
            {
                ++rows;
                break;
            }
    return rows;
}
} // namespace

TEST_F(VControlManagerDialogTest, TheExportAndDeleteCaptionsFitInEveryLanguageAndSize)
{
    // "Nach MS Excel exportieren" wrapped into two lines at the small size and "Löschen" read "Lö...": the export
    // button grows to the left and the delete column widens as far as their captions need.
    ASSERT_EQ(vpublish(*devices[0], 2, "Desk_"), 2);
    const std::tuple<int32_t, int32_t> cases[] = { { 0, 3 }, { 0, 0 }, { 3, 3 }, { 3, 1 }, { 3, 0 }, { 1, 3 }, { 1, 0 } };
    for (const auto& [languageIndex, fontSize] : cases)
    {
        SCOPED_TRACE(juce::String(languageIndex) + " at size " + juce::String(fontSize));
        const VScopedScreenLanguage language(languageIndex, fontSize);
        deleteAllDialogs();
        auto& dialog = VConsole3rdPartyControlManagerDialog::getInstance();
        dialog.VsetProject(project.get());
        dialog.setSize(940, 580);
        auto& screen = dialog.VgetScreen();
        auto& exportButton = screen.VgetExportButton();
        EXPECT_GE(exportButton.getWidth(), VLookAndFeel::VgetButtonWidthForCaption(exportButton, 0, 30));
        EXPECT_EQ(exportButton.getRight(), screen.getWidth() - 10);
        EXPECT_LE(exportButton.getWidth(), 210) << "clear of the help text";
        const auto captionHeight = exportButton.getLookAndFeel().getTextButtonFont(exportButton, 30).getHeight();
        EXPECT_LE(vcaptionInkRows(exportButton), juce::roundToInt(captionHeight)) << "one line";

        auto& header = screen.VgetTable().getHeader();
        auto* cell = dynamic_cast<VButtonTableComponent*>(
            screen.VgetTable().getCellComponent(Screen::deleteColumn, 0));
        ASSERT_NE(cell, nullptr);
        auto& deleteButton = cell->VgetButton();
        EXPECT_EQ(deleteButton.getWidth(), header.getColumnWidth(Screen::deleteColumn) - 4);
        EXPECT_GE(deleteButton.getWidth(), VLookAndFeel::VgetButtonWidthForCaption(deleteButton, 0, deleteButton.getHeight()));
        const juce::Font headingFont(static_cast<float>(header.getHeight()) * 0.5f, juce::Font::bold);
        EXPECT_LT(headingFont.getStringWidthFloat(vgetText(89)) * 0.7f, header.getColumnWidth(Screen::deleteColumn) - 8)
            << "the heading is not cut";
        if (languageIndex != 3 && fontSize == 3)
        {
            EXPECT_EQ(header.getColumnWidth(Screen::deleteColumn), 40) << "the short captions keep the 40 px";
        }
        EXPECT_TRUE(header.isColumnVisible(Screen::deleteColumn));
        EXPECT_EQ(header.getIndexOfColumnId(Screen::deleteColumn, false), 7) << "in its place";
        // "Löschen" at its button's full caption height (it was squeezed to the narrowest JUCE allows)
        EXPECT_FLOAT_EQ(VCaptionProbe::VgetDrawnCaptionHeight(deleteButton),
                        VLookAndFeel::VgetButtonCaptionHeight(deleteButton, deleteButton.getHeight()));

        // The help text at its font, not made smaller into the 80 px (five lines at the largest size): its area grows
        // and the export button and the table stand below it.
        {
            const VCaptionProbe probe;
            (void) screen.createComponentSnapshot(screen.getLocalBounds());
            const auto* help = probe.VfindRecord(screen.VgetHelpText());
            ASSERT_NE(help, nullptr);
            EXPECT_FLOAT_EQ(help->fit.font.getHeight(),
                            std::max(VLookAndFeel::minimumCaptionHeight, screen.VgetHelpFont().getHeight()));
            EXPECT_FLOAT_EQ(help->fit.font.getHorizontalScale(), 1.0f);
            EXPECT_EQ(help->box, screen.VgetHelpArea());
            EXPECT_GE(help->box.getHeight(), 80);
            EXPECT_EQ(screen.VgetTable().getY(), help->box.getBottom());
            EXPECT_LE(exportButton.getBottom(), screen.VgetTable().getY());
            EXPECT_GE(exportButton.getY(), 50);
        }
        if (fontSize == 3 || fontSize == 0)
        {
            const char* codes[] = { "en", "zh", "zh-Hant", "de" };
            EXPECT_TRUE(vsaveScreenshot(screen.createComponentSnapshot(screen.getLocalBounds()),
                                        juce::String("control-elements-manager-screen-") + codes[languageIndex]
                                            + (fontSize == 3 ? "-smallest.png" : "-largest.png")));
        }
    }
    deleteAllDialogs();
}

// --- in a real window, by mouse and keyboard --------------------------------------------------------------------

namespace
{
class VControlManagerGestureTest : public VControlManagerDialogTest
{
protected:
    static void SetUpTestSuite()
    {
        VControlManagerDialogTest::SetUpTestSuite();
        if (vhasXdotool())
        {
            vstartTestWindowSystem();
            manager = std::make_unique<VScopedTestWindowManager>();
        }
    }
    static void TearDownTestSuite()
    {
        manager.reset();
        VControlManagerDialogTest::TearDownTestSuite();
    }

    void SetUp() override
    {
        if (! vhasXdotool())
            GTEST_SKIP() << "xdotool is not installed";
        VControlManagerDialogTest::SetUp();
    }
    void TearDown() override
    {
        while (auto* window = juce::ModalComponentManager::getInstance()->getModalComponent(0))
        {
            window->exitModalState(0);
            vdeliverPostedMessages();
        }
        EXPECT_TRUE(vrunMessageLoopUntil(vnoModalWindowLeft)) << "a dialog was left open";
        VControlManagerDialogTest::TearDown();
    }

    /** Shows the dialog and waits until the window manager has placed its window (it stays put for a while). */
    static juce::DialogWindow* vshowPlaced(VBaseDialog& dialog, const char* className)
    {
        vshowConsoleDialog(dialog, className);
        return vplacedModalDialogWindow();
    }

    static inline std::unique_ptr<VScopedTestWindowManager> manager;
};
} // namespace

TEST_F(VControlManagerGestureTest, ANameTypedIntoItsCellIsTakenByReturnAndTheDeleteButtonRemovesTheRow)
{
    const VScopedPointer pointer;
    ASSERT_EQ(vpublish(*devices[0], 2, "Desk_"), 2);
    VRecordedResults results { true };
    auto& dialog = VConsole3rdPartyControlManagerDialog::getInstance();
    dialog.VsetProject(project.get());
    ASSERT_NE(vshowPlaced(dialog, "VConsole3rdPartyControlManagerDialog"), nullptr);
    auto& screen = dialog.VgetScreen();
    auto& table = screen.VgetTable();
    auto* nameCell = table.getCellComponent(Screen::nameColumn, 0);
    ASSERT_NE(nameCell, nullptr);
    auto* editor = dynamic_cast<juce::TextEditor*>(dynamic_cast<VTextEditorTableComponent*>(nameCell)->VgetCellComponent());
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(vclickOnScreenUntil(*editor, [&] { return editor->hasKeyboardFocus(true); }, 4000));
    ASSERT_TRUE(vrunXdotool({ "key", "ctrl+a", "type", "--delay", "60", "Lobby" }));
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return editor->getText() == "Lobby"; }));
    EXPECT_NE(screen.VgetRow(0)->name, "Lobby"); // nothing before Return
    ASSERT_TRUE(vrunXdotool({ "key", "Return" }));
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return screen.VgetRow(0)->name == "Lobby"; }));

    auto* deleteCell = dynamic_cast<VButtonTableComponent*>(table.getCellComponent(Screen::deleteColumn, 1));
    ASSERT_NE(deleteCell, nullptr);
    boxes.pressButton(vgetText(81)); // Yes
    ASSERT_TRUE(vclickOnScreenUntil(deleteCell->VgetButton(), [&] { return screen.getNumRows() == 1; }));
    EXPECT_EQ(screen.VgetRow(0)->name, "Lobby");

    ASSERT_TRUE(vclickOnScreenUntil(dialog.VgetOkButton(), [&] { return ! results.results.empty(); }));
    EXPECT_EQ(results.results.back(), std::make_pair(8, 1));
}
