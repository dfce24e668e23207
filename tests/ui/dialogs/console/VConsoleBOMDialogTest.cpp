#include "ui/dialogs/console/VConsoleBOMDialog.h"

#include "core/settings/VSystemSettings.h"
#include "core/text/VLocalisedText.h"
#include "model/VIO.h"
#include "model/VProjectContainer.h"
#include "model/VSystemComponent.h"
#include "model/VSystemLink.h"
#include "support/VScriptedMessageBoxes.h"
#include "support/VTestFileChooser.h"
#include "support/VTestFileSupport.h"
#include "support/VTestWindowManager.h"
#include "ui/dialogs/console/VConsoleDialogs.h"
#include "ui/dialogs/console/VConsoleProjectTestSupport.h"
#include "ui/dialogs/console/VExportTestSupport.h"
#include "ui/dialogs/setup/VDialogTestSupport.h"
#include "ui/kit/VScreenshotSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
constexpr int32_t vamplifierID = 70002; // one audio input and output per channel
constexpr int32_t vcdPlayerID = 70003;  // two audio outputs

class VConsoleBOMDialogTest : public VConsoleProjectTest
{
protected:
    void SetUp() override
    {
        VConsoleProjectTest::SetUp(); // the exports' data folder is the private home's
        if (HasFatalFailure())
            return;
        project->VsetName("Hall & <East>");
        temporary = std::make_unique<VScopedTemporaryFolder>("tenoro-bom-test-");
        ASSERT_TRUE(temporary->VwasCreated());
    }

    void TearDown() override
    {
        deleteAllDialogs();
        VConsoleProjectTest::TearDown();
        temporary.reset();
    }

    VSystemComponent* vadd(int32_t typeID, const juce::String& name, int32_t numIn = -1)
    {
        std::unique_ptr<VBaseObject> object(VBaseObject::VcreateObject(typeID, project.get(), nullptr));
        auto* component = dynamic_cast<VSystemComponent*>(object.get());
        if (component == nullptr)
            return nullptr;
        if (numIn >= 0)
        {
            component->VsetNumIn(numIn);
            component->VsetNumOut(numIn);
        }
        component->VreConstructIOPointsFromDefinition();
        component->VsetName(name);
        if (! project->VaddChild(component))
            return nullptr;
        object.release();
        return component;
    }

    static VSystemLink* vcable(VSystemComponent& from, int32_t output, VSystemComponent& to, int32_t input,
                               const juce::String& type, const juce::String& id)
    {
        auto* point = from.VgetOutputPoint(output);
        auto* link = point != nullptr ? dynamic_cast<VSystemLink*>(point->VcreateNewOutputLink(
                                            from.VgetCompID(), output, to.VgetCompID(), input))
                                      : nullptr;
        if (link != nullptr)
        {
            link->VsetPropertyValue(37, type);
            link->VsetPropertyValue(33, id);
        }
        return link;
    }

    /** A player cabled to both inputs of an amplifier, then an amplifier with nothing connected. */
    void vbuildRack()
    {
        auto* player = vadd(vcdPlayerID, "CD");
        auto* amplifier = vadd(vamplifierID, "Amp", 2);
        ASSERT_TRUE(player != nullptr && amplifier != nullptr);
        auto* first = vcable(*player, 0, *amplifier, 0, "XLR & <balanced>", "C-1");
        ASSERT_NE(first, nullptr);
        // a description in Chinese: "left main"
        first->VsetPropertyValue(39, juce::String(juce::CharPointer_UTF8("\xe5\xb7\xa6\xe4\xb8\xbb")));
        ASSERT_NE(vcable(*player, 1, *amplifier, 1, "XLR", "C-2"), nullptr);
        ASSERT_NE(vadd(vamplifierID, "Spare", 1), nullptr);
    }

    static juce::String vzipEntry(const juce::File& file, const juce::String& name)
    {
        juce::ZipFile zip(file);
        const auto* entry = zip.getEntry(name);
        if (entry == nullptr)
            return {};
        std::unique_ptr<juce::InputStream> stream(zip.createStreamForEntry(*entry));
        return stream != nullptr ? stream->readEntireStreamAsString() : juce::String();
    }

    std::unique_ptr<VScopedTemporaryFolder> temporary;
    VScriptedMessageBoxes boxes;
};
} // namespace

TEST_F(VConsoleBOMDialogTest, AnEmptyProjectShowsNoRowsAndNoExport)
{
    auto& dialog = VConsoleBOMDialog::getInstance();
    dialog.VsetProject(project.get());
    EXPECT_EQ(dialog.VgetScreen().getNumRows(), 0);
    EXPECT_FALSE(dialog.VgetScreen().VgetExportButton().isEnabled());
    EXPECT_EQ(dialog.getWidth(), 900);
    EXPECT_EQ(dialog.VgetScreen().getWidth(), 880);
    // At 10 from the right, 100 wide or as wide as its caption needs at the button's font, as far as half the
    // screen ("Export to MS Excel" takes 140 here).
    auto& exportButton = dialog.VgetScreen().VgetExportButton();
    const int exportWidth = VLookAndFeel::VgetButtonWidthInRoom(exportButton, 100, 30, 440);
    EXPECT_GE(exportWidth, VLookAndFeel::VgetButtonWidthForCaption(exportButton, 100, 30));
    EXPECT_LE(exportWidth, 440);
    EXPECT_EQ(exportButton.getBounds(), juce::Rectangle<int>(880 - 10 - exportWidth, 10, exportWidth, 30));
    EXPECT_EQ(dialog.VgetScreen().VgetTable().getBounds(), juce::Rectangle<int>(10, 50, 860, 470));
    dialog.setSize(600, 400); // narrower than made: the screen stays 880 wide and scrolls
    EXPECT_EQ(dialog.VgetScreen().getWidth(), 880);
    EXPECT_EQ(dialog.VgetOkButton().getBounds(), juce::Rectangle<int>((596 - 70) / 2, 361, 70, 30));
}

TEST_F(VConsoleBOMDialogTest, ConnectionsGetRowsOfTheirOwnAndAnUnconnectedItemShowsNone)
{
    vbuildRack();
    auto& screen = VConsoleBOMDialog::getInstance().VgetScreen();
    VConsoleBOMDialog::getInstance().VsetProject(project.get());
    ASSERT_EQ(screen.getNumRows(), 4);
    EXPECT_TRUE(screen.VgetExportButton().isEnabled());
    juce::StringArray rows;
    for (int row = 0; row < 4; ++row)
    {
        juce::StringArray cells;
        for (int column = 1; column <= 10; ++column)
            cells.add(screen.VgetCellText(row, column));
        rows.add(cells.joinIntoString("|"));
    }
    EXPECT_EQ(rows[0].upToFirstOccurrenceOf("|", false, false), "1");
    EXPECT_TRUE(rows[0].contains("|CD|")) << rows[0];
    EXPECT_TRUE(rows[0].contains("|None|")) << rows[0];
    EXPECT_TRUE(rows[1].startsWith("2|Amp|")) << rows[1];
    EXPECT_TRUE(rows[1].contains("|1|XLR & <balanced>|C-1|")) << rows[1];
    EXPECT_TRUE(rows[2].startsWith("||||")) << rows[2]; // the same item: only its connection and cable
    EXPECT_TRUE(rows[2].contains("|2|XLR|C-2|")) << rows[2];
    EXPECT_TRUE(rows[3].startsWith("3|Spare|")) << rows[3];
    EXPECT_TRUE(rows[3].contains("|None||")) << rows[3]; // no cable number after the cabled item
    EXPECT_EQ(screen.VgetCellText(3, 6), "");

    // Painted: odd rows shaded, the grid lines grey.
    screen.setSize(880, 530);
    const auto image = screen.createComponentSnapshot(screen.getLocalBounds(), true, 1.0f);
    const auto rowHeight = screen.VgetTable().getRowHeight();
    const int headerHeight = screen.VgetTable().getHeader().getHeight();
    const int y = 50 + 1 + headerHeight + rowHeight + rowHeight / 2; // inside row 1
    EXPECT_EQ(image.getPixelAt(700, y), VConsoleDialogColours::fieldBackground);
    EXPECT_NE(image.getPixelAt(700, y - rowHeight), VConsoleDialogColours::fieldBackground);
    // The cell text is drawn in the dark caption colour, not in the faint grey of the cell lines: row 0's ink
    // (inside the cells, clear of their lines) reaches the caption's darkness.
    float darkest = 1.0f;
    for (int x = 2; x < image.getWidth() - 2; ++x)
        for (int inkY = y - rowHeight - rowHeight / 2 + 2; inkY < y - rowHeight / 2 - 2; ++inkY)
            if (image.getPixelAt(x, inkY) != VConsoleDialogColours::outline)
                darkest = juce::jmin(darkest, image.getPixelAt(x, inkY).getBrightness());
    EXPECT_LE(darkest, VConsoleDialogColours::fieldCaption.getBrightness() + 0.05f);

    VConsoleBOMDialog::getInstance().VsetProject(nullptr);
    EXPECT_EQ(screen.getNumRows(), 0);
    EXPECT_FALSE(screen.VgetExportButton().isEnabled());
}

TEST_F(VConsoleBOMDialogTest, TheConnectionsAreShownInTheChosenLanguageAndTheWorkbookKeepsItsTexts)
{
    vbuildRack();
    auto& screen = VConsoleBOMDialog::getInstance().VgetScreen();
    const struct
    {
        int32_t language;
        const char* firstInput;
        const char* secondInput;
        const char* none;
    } cases[] = {
        { 0, "Input 1(Audio)", "Input 2(Audio)", "None" },
        { 3, "Eingang 1(Audio)", "Eingang 2(Audio)", "Keine" },
        { 1, "\xe8\xbe\x93\xe5\x85\xa5 1(\xe9\x9f\xb3\xe9\xa2\x91)", "\xe8\xbe\x93\xe5\x85\xa5 2(\xe9\x9f\xb3\xe9\xa2\x91)",
          "\xe6\x97\xa0" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.language);
        vsetTextLanguage(c.language);
        VConsoleBOMDialog::getInstance().VsetProject(project.get());
        ASSERT_EQ(screen.getNumRows(), 4);
        EXPECT_EQ(screen.VgetCellText(0, 5), juce::String::fromUTF8(c.none));
        EXPECT_EQ(screen.VgetCellText(1, 5), juce::String::fromUTF8(c.firstInput));
        EXPECT_EQ(screen.VgetCellText(2, 5), juce::String::fromUTF8(c.secondInput));
        EXPECT_EQ(screen.VgetCellText(3, 5), juce::String::fromUTF8(c.none));

        // The workbook, a stored file, writes the records' own texts in every language.
        const auto target = temporary->VgetFolder().getChildFile("BOM-" + juce::String(c.language) + ".xlsx");
        ASSERT_TRUE(screen.VprepareWorkbook());
        ASSERT_TRUE(screen.VwriteWorkbook(target.getFullPathName()));
        ASSERT_TRUE(vawaitExport(screen).failed.isEmpty());
        const auto strings = vzipEntry(target, "xl/sharedStrings.xml");
        for (const auto* stored : { ">Input 1(Audio)<", ">Input 2(Audio)<", ">None<" })
            EXPECT_TRUE(strings.contains(stored)) << stored;
        if (c.language != 0)
        {
            EXPECT_FALSE(strings.contains(juce::String::fromUTF8(c.firstInput))) << c.firstInput;
        }
    }
    vsetTextLanguage(0);
}

TEST_F(VConsoleBOMDialogTest, NoColumnCutsItsTextWhileRoomIsLeftAndACellCutByTheUserShowsItAsTooltip)
{
    vbuildRack();
    auto& dialog = VConsoleBOMDialog::getInstance();
    auto& screen = dialog.VgetScreen();
    dialog.VsetProject(project.get());
    auto& header = screen.VgetTable().getHeader();
    const int32_t widths[] = { 40, 180, 120, 150, 120, 50, 80, 80, 80, 100 };

    // At the dialog's own size the table is narrower than the columns' usual widths: each column takes what its
    // heading and cells need first, so the long wire type ("XLR & <balanced>", more than Wire Type's usual 80 px)
    // shows whole, and the columns it leaves room for grow towards their usual widths. Nothing has a tooltip.
    ASSERT_EQ(screen.VgetCellText(1, 7), "XLR & <balanced>");
    EXPECT_GT(screen.getColumnAutoSizeWidth(7), 80);
    for (int32_t column = 1; column <= 10; ++column)
        EXPECT_GE(header.getColumnWidth(column), screen.getColumnAutoSizeWidth(column)) << column;
    EXPECT_EQ(screen.getCellTooltip(1, 7), "");

    // A column the user narrows cuts its text short: the cut text is its cell's tooltip, a text shown whole has none.
    header.setColumnWidth(7, 60);
    EXPECT_EQ(screen.getCellTooltip(1, 7), "XLR & <balanced>");
    EXPECT_EQ(screen.getCellTooltip(2, 7), "");
    EXPECT_EQ(screen.getCellTooltip(1, 2), "");

    // Wider than its columns, the table gives them the room over, as far as each needs: Wire Type shows whole.
    dialog.setSize(1200, 580);
    EXPECT_GE(header.getColumnWidth(7), screen.getColumnAutoSizeWidth(7));
    EXPECT_EQ(screen.getCellTooltip(1, 7), "");
    EXPECT_LE(header.getTotalWidth(), screen.VgetTable().getVisibleRowWidth()) << "no horizontal scrolling";
    for (int32_t column = 1; column <= 10; ++column)
        EXPECT_GE(header.getColumnWidth(column), widths[column - 1]) << column;
    dialog.setSize(900, 580);
    EXPECT_EQ(header.getColumnWidth(7), screen.getColumnAutoSizeWidth(7)) << "the room gone, it keeps what it needs";

    // The width measured is enough for paint to draw the whole text; and wherever paint cuts it short, the
    // tooltip has it.
    const auto drawCell = [&screen](int32_t width, bool whole) {
        juce::Image image(juce::Image::ARGB, width, 22, true);
        juce::Graphics g(image);
        if (! whole)
        {
            screen.paintCell(g, 1, 7, width, 22, false);
            return image;
        }
        g.setColour(VConsoleDialogColours::outline);
        g.fillRect(0, 21, width, 1);
        g.fillRect(width - 1, 0, 1, 22);
        g.setColour(VConsoleDialogColours::fieldCaption);
        g.setFont(screen.VgetCellFont());
        g.drawText(screen.VgetCellText(1, 7), 2, 0, 1000, 22, juce::Justification::centredLeft, false);
        return image;
    };
    const auto samePixels = [](const juce::Image& a, const juce::Image& b) {
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth() - 1; ++x)
                if (a.getPixelAt(x, y) != b.getPixelAt(x, y))
                    return false;
        return true;
    };
    ASSERT_EQ(screen.VgetTable().getRowHeight(), 22);
    const int32_t needed = screen.getColumnAutoSizeWidth(7);
    int32_t cutWidths = 0;
    for (int32_t width = needed - 8; width <= needed; ++width)
    {
        header.setColumnWidth(7, width);
        if (samePixels(drawCell(width, false), drawCell(width, true)))
            continue;
        ++cutWidths;
        EXPECT_LT(width, needed);
        EXPECT_EQ(screen.getCellTooltip(1, 7), "XLR & <balanced>") << width;
    }
    EXPECT_GT(cutWidths, 0);
}

TEST_F(VConsoleBOMDialogTest, TheWorkbookHoldsTheRowsAndAFailedSaveKeepsTheOldFile)
{
    vbuildRack();
    auto& screen = VConsoleBOMDialog::getInstance().VgetScreen();
    VConsoleBOMDialog::getInstance().VsetProject(project.get());
    const auto target = temporary->VgetFolder().getChildFile("BOM.xlsx");
    ASSERT_TRUE(target.replaceWithText("old"));
    ASSERT_TRUE(screen.VprepareWorkbook());
    ASSERT_TRUE(screen.VwriteWorkbook(target.getFullPathName()));
    EXPECT_TRUE(screen.VisExporting()) << "the write runs on after the call, under the progress window";
    EXPECT_FALSE(screen.VwriteWorkbook(target.getFullPathName())) << "one export at a time";
    auto outcome = vawaitExport(screen);
    ASSERT_TRUE(outcome.failed.isEmpty());
    EXPECT_FALSE(outcome.cancelled);
    EXPECT_EQ(boxes.getAsked().back().message, vgetMessage(187) + target.getFullPathName());
    const auto strings = vzipEntry(target, "xl/sharedStrings.xml");
    EXPECT_TRUE(strings.contains("XLR &amp; &lt;balanced&gt;")) << strings.substring(0, 400);
    EXPECT_TRUE(strings.contains(">Cable 2<")) << strings.substring(0, 400);
    const auto equipment = vzipEntry(target, "xl/worksheets/sheet1.xml");
    const auto cables = vzipEntry(target, "xl/worksheets/sheet2.xml");
    EXPECT_TRUE(equipment.contains("<dimension ref=\"A1:F11\"/>")) << equipment.substring(0, 300);
    EXPECT_TRUE(cables.contains("<dimension ref=\"A1:E9\"/>")) << cables.substring(0, 300);

    // The target's folder is a plain file: message 188, and the file there stays as it was.
    const auto blocker = temporary->VgetFolder().getChildFile("plain");
    ASSERT_TRUE(blocker.replaceWithText("keep"));
    ASSERT_TRUE(screen.VprepareWorkbook());
    ASSERT_TRUE(screen.VwriteWorkbook(blocker.getChildFile("BOM.xlsx").getFullPathName()));
    outcome = vawaitExport(screen);
    EXPECT_EQ(outcome.failed, juce::StringArray({ "BOM.xlsx" }));
    EXPECT_EQ(boxes.getAsked().back().message, vgetMessage(188));
    EXPECT_EQ(blocker.loadFileAsString(), "keep");

    // No path, or no full one: refused with message 188 before anything runs; the last outcome stays.
    for (const auto* path : { "", "   ", "BOM.xlsx" })
    {
        const auto asked = boxes.getNumAsked();
        EXPECT_FALSE(screen.VwriteWorkbook(path)) << path;
        EXPECT_FALSE(screen.VisExporting()) << path;
        ASSERT_EQ(boxes.getNumAsked(), asked + 1) << path;
        EXPECT_EQ(boxes.getAsked().back().message, vgetMessage(188)) << path;
        EXPECT_EQ(screen.VgetLastExportOutcome().failed, juce::StringArray({ "BOM.xlsx" })) << path;
    }
    // Neither the written nor the failed export left a temporary file of the safe save beside the target.
    for (const auto& entry : temporary->VgetFolder().findChildFiles(juce::File::findFiles, true, "*"))
        EXPECT_FALSE(entry.getFileName().startsWith(vtemporaryFilePrefix)) << entry.getFullPathName();
}

TEST_F(VConsoleBOMDialogTest, TheClickPreparesTheTemplateOnAWorkerAndOneThatCannotBeEndsItWithNoFileQuestionOrMessage)
{
    vbuildRack();
    auto& screen = VConsoleBOMDialog::getInstance().VgetScreen();
    screen.VsetProject(project.get());
    const auto dataFolder = home.getDataFolder();
    const auto sheet = dataFolder.getChildFile("BOM_Excel_temp").getChildFile("xl/worksheets/sheet1.xml");
    const auto vchooserBox = [] {
        return dynamic_cast<juce::FileChooserDialogBox*>(juce::Component::getCurrentlyModalComponent());
    };

    // Prepared under the progress window, then the file is asked for.
    ASSERT_TRUE(screen.VstartExportClick());
    EXPECT_TRUE(screen.VisExporting());
    EXPECT_EQ(screen.VgetFileChooser(), nullptr) << "the file is asked for once the template is prepared";
    EXPECT_TRUE(vawaitExport(screen).failed.isEmpty());
    EXPECT_TRUE(sheet.existsAsFile());
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return vchooserBox() != nullptr; }));
    EXPECT_NE(screen.VgetFileChooser(), nullptr);
    EXPECT_FALSE(screen.VstartExportClick()) << "one file question at a time";
    vchooserBox()->exitModalState(0);
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return screen.VgetFileChooser() == nullptr; }));

    // The data folder a file: the template cannot be unzipped. The click ends there, silently.
    const auto aside = dataFolder.getSiblingFile("Tenoro-aside");
    ASSERT_TRUE(dataFolder.moveFileTo(aside));
    ASSERT_TRUE(dataFolder.replaceWithText("not a folder"));
    ASSERT_TRUE(screen.VstartExportClick());
    const auto outcome = vawaitExport(screen);
    EXPECT_FALSE(outcome.cancelled);
    EXPECT_EQ(outcome.failed.size(), 1);
    EXPECT_TRUE(vdeliverPostedMessages());
    EXPECT_EQ(screen.VgetFileChooser(), nullptr) << "no file asked for";
    EXPECT_EQ(juce::Component::getCurrentlyModalComponent(), nullptr);
    EXPECT_EQ(boxes.getNumAsked(), 0) << "nothing shown";
    ASSERT_TRUE(dataFolder.deleteFile());
    ASSERT_TRUE(aside.moveFileTo(dataFolder));
}

TEST_F(VConsoleBOMDialogTest, ANameTypedWithoutTheExtensionGetsItAndNoPartsStayInTheDataFolder)
{
    vbuildRack();
    auto& screen = VConsoleBOMDialog::getInstance().VgetScreen();
    VConsoleBOMDialog::getInstance().VsetProject(project.get());
    const juce::File dataFolder(VSystemSettings::getInstance().VgetDataFolder());
    const struct
    {
        const char* typed;
        const char* saved;
    } cases[] = { { "bom1", "bom1.xlsx" }, { "Rack.XLSX", "Rack.XLSX" }, { "rack.v2", "rack.v2.xlsx" } };
    for (const auto& c : cases)
    {
        ASSERT_TRUE(screen.VprepareWorkbook());
        ASSERT_TRUE(dataFolder.getChildFile("BOM_Excel_temp").isDirectory());
        ASSERT_TRUE(screen.VwriteWorkbook(temporary->VgetFolder().getChildFile(c.typed).getFullPathName()));
        const auto outcome = vawaitExport(screen);
        EXPECT_TRUE(outcome.failed.isEmpty()) << c.typed;
        const auto saved = temporary->VgetFolder().getChildFile(c.saved);
        EXPECT_TRUE(vzipEntry(saved, "xl/worksheets/sheet1.xml").contains("<dimension")) << c.typed;
        EXPECT_EQ(boxes.getAsked().back().message, vgetMessage(187) + saved.getFullPathName());
        EXPECT_FALSE(dataFolder.getChildFile("BOM_Excel_temp").exists()) << c.typed;
    }
    EXPECT_FALSE(temporary->VgetFolder().getChildFile("bom1").exists());
}

TEST_F(VConsoleBOMDialogTest, TheDialogIsDrawnInThreeLanguagesAtTwoSizes)
{
    vbuildRack();
    for (const auto& [languageIndex, code, fontSize, small] : vscreenshotCases)
    {
        const auto tag = juce::String(code) + (small ? "-small" : "-large") + ".png";
        SCOPED_TRACE(tag);
        const VScopedScreenLanguage language(languageIndex, fontSize);
        deleteAllDialogs();
        auto& dialog = VConsoleBOMDialog::getInstance();
        dialog.VsetProject(project.get());
        dialog.setSize(small ? 700 : 1100, small ? 400 : 580);
        // The export caption stays on one line at the button's font ("Nach MS Excel exportieren" was squeezed
        // into the width of the rule's smallest step): the button grows to the left as far as it needs.
        auto& exportButton = dialog.VgetScreen().VgetExportButton();
        EXPECT_GE(exportButton.getWidth(), VLookAndFeel::VgetButtonWidthForCaption(exportButton, 100, 30));
        EXPECT_EQ(exportButton.getRight(), dialog.VgetScreen().getWidth() - 10);
        EXPECT_FLOAT_EQ(VCaptionProbe::VgetDrawnCaptionHeight(exportButton),
                        language.VgetLookAndFeel().getTextButtonFont(exportButton, 30).getHeight());
        // Every heading and every cell shows whole in every language and size (a column is as wide as its heading
        // and its cells need, the table scrolling sideways where it must): no column cuts its data while room is
        // left, and so none has a tooltip.
        auto& screen = dialog.VgetScreen();
        auto& header = dynamic_cast<VTooltipTableHeader&>(screen.VgetTable().getHeader());
        for (int32_t column = 1; column <= 10; ++column)
        {
            const int32_t width = header.getColumnWidth(column);
            EXPECT_GE(width, header.VgetWidthForHeading(column)) << column << " \"" << header.getColumnName(column) << "\"";
            const int32_t x = header.getColumnPosition(header.getIndexOfColumnId(column, true)).getCentreX();
            juce::StringArray tooltips { header.VgetTooltipAt(x) };
            for (int32_t row = 0; row < screen.getNumRows(); ++row)
                tooltips.add(screen.getCellTooltip(row, column));
            tooltips.removeEmptyStrings();
            EXPECT_LE(screen.getColumnAutoSizeWidth(column), width) << column;
            EXPECT_TRUE(tooltips.isEmpty()) << column << " " << tooltips.joinIntoString("|");
        }
        EXPECT_TRUE(vsaveScreenshot(dialog.createComponentSnapshot(dialog.getLocalBounds()), "bom-dialog-" + tag));
        // the whole table, also where the small dialog shows only its left side
        EXPECT_TRUE(vsaveScreenshot(screen.createComponentSnapshot(screen.getLocalBounds()), "bom-screen-" + tag));
    }
    deleteAllDialogs();
}

// --- in a real window, by mouse -----------------------------------------------------------------------------------
// The rows are added on the export's worker from copies of their texts, taken when the export begins: the screen
// cleared and the project deleted while the run goes on change nothing in the workbook (and the worker reads
// nothing of the deleted project, which the sanitized build checks).
TEST_F(VConsoleBOMDialogTest, TheWorkbookHoldsTheRowsOfWhenItsExportBeganWhateverHappensMeanwhile)
{
    vbuildRack();
    auto& dialog = VConsoleBOMDialog::getInstance();
    auto& screen = dialog.VgetScreen();
    dialog.VsetProject(project.get());
    const auto target = temporary->VgetFolder().getChildFile("Taken.xlsx");
    ASSERT_TRUE(screen.VprepareWorkbook());
    ASSERT_TRUE(screen.VwriteWorkbook(target.getFullPathName()));
    EXPECT_FALSE(screen.VprepareWorkbook()) << "the writer belongs to the run until it ends";
    screen.VclearRows();
    project.reset();

    const auto outcome = vawaitExport(screen);
    ASSERT_TRUE(outcome.failed.isEmpty());
    const auto strings = vzipEntry(target, "xl/sharedStrings.xml");
    EXPECT_TRUE(strings.contains("XLR &amp; &lt;balanced&gt;")) << strings.substring(0, 400);
    EXPECT_TRUE(strings.contains(">Spare<")) << strings.substring(0, 400);
    EXPECT_TRUE(vzipEntry(target, "xl/worksheets/sheet1.xml").contains("<dimension ref=\"A1:F11\"/>"));
    EXPECT_TRUE(vzipEntry(target, "xl/worksheets/sheet2.xml").contains("<dimension ref=\"A1:E9\"/>"));
}


namespace
{
class VConsoleBOMGestureTest : public VConsoleBOMDialogTest
{
protected:
    static void SetUpTestSuite()
    {
        VConsoleBOMDialogTest::SetUpTestSuite();
        if (vhasXdotool())
        {
            vstartTestWindowSystem();
            manager = std::make_unique<VScopedTestWindowManager>();
        }
    }
    static void TearDownTestSuite()
    {
        manager.reset();
        VConsoleBOMDialogTest::TearDownTestSuite();
    }
    void SetUp() override
    {
        if (! vhasXdotool())
            GTEST_SKIP() << "xdotool is not installed";
        VConsoleBOMDialogTest::SetUp();
    }
    void TearDown() override
    {
        while (auto* window = juce::ModalComponentManager::getInstance()->getModalComponent(0))
        {
            window->exitModalState(0);
            vdeliverPostedMessages();
        }
        EXPECT_TRUE(vrunMessageLoopUntil(vnoModalWindowLeft)) << "a dialog was left open";
        VConsoleBOMDialogTest::TearDown();
    }

    /** Shows the dialog in its modal window and waits until the window manager has placed it. */
    static bool vshowPlaced(VConsoleBOMDialog& dialog)
    {
        vshowConsoleDialog(dialog, "VConsoleBOMDialog");
        return vplacedModalDialogWindow() != nullptr;
    }

    static inline std::unique_ptr<VScopedTestWindowManager> manager;
};
} // namespace

TEST_F(VConsoleBOMGestureTest, ARowClickedIsSelectedAndOkReportsOne)
{
    const VScopedPointer pointer;
    vbuildRack();
    VRecordedResults results { true };
    auto& dialog = VConsoleBOMDialog::getInstance();
    dialog.VsetProject(project.get());
    ASSERT_TRUE(vshowPlaced(dialog));
    auto& table = dialog.VgetScreen().VgetTable();
    ASSERT_TRUE(vmovePointerInto(table));
    const auto row = table.getRowPosition(2, false).translated(table.getScreenX(), table.getScreenY()).getCentre();
    ASSERT_TRUE(vrunXdotool({ "mousemove", juce::String(row.x), juce::String(row.y), "click", "1" }));
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return table.getSelectedRow() == 2; }));
    ASSERT_TRUE(vclickOnScreenUntil(dialog.VgetOkButton(), [&] { return ! results.results.empty(); }));
    EXPECT_EQ(results.results.back(), std::make_pair(9, 1));
}

TEST_F(VConsoleBOMGestureTest, ThePointerOverACutCellShowsItsWholeTextAsTooltip)
{
    // The tooltip window asks the row under the pointer, which asks the screen for the cell's tooltip.
    struct VRecordingTooltipWindow : juce::TooltipWindow
    {
        VRecordingTooltipWindow() : juce::TooltipWindow(nullptr, 100) {}
        juce::String getTipFor(juce::Component& component) override
        {
            lastTip = juce::TooltipWindow::getTipFor(component);
            asked = &component;
            return lastTip;
        }
        juce::String lastTip;
        juce::Component* asked = nullptr;
    };
    const VScopedPointer pointer;
    vbuildRack();
    VRecordingTooltipWindow tooltips;
    auto& dialog = VConsoleBOMDialog::getInstance();
    dialog.VsetProject(project.get());
    ASSERT_TRUE(vshowPlaced(dialog));
    auto& table = dialog.VgetScreen().VgetTable();
    // Wire Type narrowed by the user: the long wire type no longer shows whole.
    table.getHeader().setColumnWidth(7, 60);
    ASSERT_TRUE(vmovePointerInto(table));
    const auto cellAt = [&table](int row, int column) {
        return table.getCellPosition(column, row, true).translated(table.getScreenX(), table.getScreenY()).getCentre();
    };
    const auto hover = [&](juce::Point<int> at) {
        tooltips.hideTip();
        tooltips.lastTip.clear();
        tooltips.asked = nullptr;
        return vrunXdotool({ "mousemove", juce::String(at.x), juce::String(at.y) });
    };
    ASSERT_TRUE(hover(cellAt(1, 7)));
    EXPECT_TRUE(vrunMessageLoopUntil([&] { return tooltips.isVisible() && tooltips.lastTip == "XLR & <balanced>"; }))
        << tooltips.lastTip;
    ASSERT_TRUE(hover(cellAt(2, 7))); // "XLR" shows whole
    // Once the tooltip window has asked the row under the pointer, it has its answer.
    ASSERT_TRUE(vrunMessageLoopUntil([&] {
        return tooltips.asked != nullptr && tooltips.asked->getScreenBounds().contains(cellAt(2, 7));
    }));
    EXPECT_TRUE(tooltips.lastTip.isEmpty()) << tooltips.lastTip;
    EXPECT_FALSE(tooltips.isVisible());
    ASSERT_TRUE(vclickOnScreenUntil(dialog.VgetOkButton(), vnoModalWindowLeft));
}

TEST_F(VConsoleBOMGestureTest, ANameTypedWithoutTheExtensionIntoTheChooserAsksBeforeTheTakenWorkbookIsReplaced)
{
    // The chooser asks only about the name as typed, "bom1", which is free; the workbook goes to "bom1.xlsx", which
    // is taken: the replace question comes through the message boxes. No keeps the old file, Yes replaces it.
    const VScopedPointer pointer;
    vbuildRack();
    auto& dialog = VConsoleBOMDialog::getInstance();
    dialog.VsetProject(project.get());
    ASSERT_TRUE(vshowPlaced(dialog));
    auto& screen = dialog.VgetScreen();
    const auto taken = temporary->VgetFolder().getChildFile("bom1.xlsx");
    ASSERT_TRUE(taken.replaceWithText("old"));
    const auto typed = temporary->VgetFolder().getChildFile("bom1").getFullPathName();

    for (const auto* answer : { "No", "Yes" })
    {
        SCOPED_TRACE(answer);
        const auto asked = boxes.getNumAsked();
        boxes.pressButton(answer);
        // The export button opens the chooser; the typed name goes into its file name box and Save is clicked.
        auto* chooser = vopenFileChooserWith(screen.VgetExportButton());
        ASSERT_NE(chooser, nullptr);
        ASSERT_TRUE(vchooseInFileChooser(*chooser, typed));

        ASSERT_TRUE(vrunMessageLoopUntil([&] { return boxes.getNumAsked() > asked; }));
        EXPECT_EQ(boxes.getAsked()[static_cast<size_t>(asked)].message,
                  vgetMessage(208) + "\"bom1.xlsx\"\n" + vgetMessage(199));
        if (juce::String(answer) == "No")
        {
            EXPECT_FALSE(screen.VisExporting());
            EXPECT_TRUE(vdeliverPostedMessages());
            EXPECT_EQ(boxes.getNumAsked(), asked + 1) << "nothing written, nothing reported";
            EXPECT_EQ(taken.loadFileAsString(), "old");
            continue;
        }
        const auto outcome = vawaitExport(screen);
        EXPECT_TRUE(outcome.failed.isEmpty());
        EXPECT_EQ(boxes.getAsked().back().message, vgetMessage(187) + taken.getFullPathName());
        EXPECT_TRUE(vzipEntry(taken, "xl/worksheets/sheet1.xml").contains("<dimension"));
    }
    EXPECT_FALSE(temporary->VgetFolder().getChildFile("bom1").exists());
}
