#include "ui/dialogs/console/VConsoleBOMDialog.h"

#include "compiler/VCompilerTestSupport.h"
#include "core/object/VObjectFactory.h"
#include "core/settings/VSystemSettings.h"
#include "core/text/VLocalisedText.h"
#include "model/VIO.h"
#include "model/VProjectContainer.h"
#include "model/VSystemComponent.h"
#include "model/VSystemLink.h"
#include "support/VScriptedMessageBoxes.h"
#include "support/VTestConfigHome.h"
#include "support/VTestFileSupport.h"
#include "support/VTestWindowManager.h"
#include "ui/VUIRegistration.h"
#include "ui/dialogs/console/VConsoleDialogs.h"
#include "ui/dialogs/console/VExportTestSupport.h"
#include "ui/dialogs/setup/VDialogTestSupport.h"
#include "ui/kit/VScreenshotSupport.h"
#include "ui/schematic/VSharedGUIResources.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
constexpr int32_t vamplifierID = 70002; // one audio input and output per channel
constexpr int32_t vcdPlayerID = 70003;  // two audio outputs

class VConsoleBOMDialogTest : public VSchematicDevicesTest
{
protected:
    void SetUp() override
    {
        VSchematicDevicesTest::SetUp();
        ASSERT_TRUE(home.isValid());
        VSystemSettings::getInstance().VinitDefaults();
        VSystemSettings::getInstance().VinitSettings(); // the exports' data folder is the private home's
        vloadSharedGUIResources();
        vregisterUIClasses(VObjectFactory::VgetInstance());
        project.reset(dynamic_cast<VProjectContainer*>(VBaseObject::VcreateObject(130001, nullptr, nullptr)));
        ASSERT_NE(project, nullptr);
        project->VsetName("Hall & <East>");
        temporary = std::make_unique<VScopedTemporaryFolder>("tenoro-bom-test-");
        ASSERT_TRUE(temporary->VwasCreated());
    }

    void TearDown() override
    {
        deleteAllDialogs();
        project.reset();
        temporary.reset();
        VSystemSettings::getInstance().VinitDefaults();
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
        ASSERT_NE(vcable(*player, 0, *amplifier, 0, "XLR & <balanced>", "C-1"), nullptr);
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

    VTestConfigHome home;
    std::unique_ptr<VProjectContainer> project;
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
    // At 10 from the right, 100 wide or as wide as its caption needs ("Export to MS Excel" takes 104 here).
    auto& exportButton = dialog.VgetScreen().VgetExportButton();
    const int exportWidth = VLookAndFeel::VgetButtonWidthForCaption(exportButton, 100, 30);
    EXPECT_GE(exportWidth, 100);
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
        // The export caption stays on one line: the button grows to the left as far as it needs.
        auto& exportButton = dialog.VgetScreen().VgetExportButton();
        EXPECT_GE(exportButton.getWidth(), VLookAndFeel::VgetButtonWidthForCaption(exportButton, 100, 30));
        EXPECT_EQ(exportButton.getRight(), dialog.VgetScreen().getWidth() - 10);
        EXPECT_TRUE(vsaveScreenshot(dialog.createComponentSnapshot(dialog.getLocalBounds()), "bom-dialog-" + tag));
    }
    deleteAllDialogs();
}

// --- in a real window, by mouse -----------------------------------------------------------------------------------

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
            vrunMessageLoopUntil([] { return false; }, 50);
        }
        EXPECT_TRUE(vrunMessageLoopUntil(vnoModalWindowLeft)) << "a dialog was left open";
        VConsoleBOMDialogTest::TearDown();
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
    vshowConsoleDialog(dialog, "VConsoleBOMDialog");
    auto* window = vtopModalDialogWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return window->isShowing() && window->getPeer() != nullptr; }));
    auto placed = window->getScreenBounds();
    int steady = 0;
    ASSERT_TRUE(vrunMessageLoopUntil([&] {
        const auto now = window->getScreenBounds();
        steady = now == placed ? steady + 1 : 0;
        placed = now;
        juce::Thread::sleep(20);
        return steady >= 5;
    }));
    auto& table = dialog.VgetScreen().VgetTable();
    ASSERT_TRUE(vmovePointerInto(table));
    const auto row = table.getRowPosition(2, false).translated(table.getScreenX(), table.getScreenY()).getCentre();
    ASSERT_TRUE(vrunXdotool({ "mousemove", juce::String(row.x), juce::String(row.y), "click", "1" }));
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return table.getSelectedRow() == 2; }));
    ASSERT_TRUE(vclickOnScreen(dialog.VgetOkButton()));
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return ! results.results.empty(); }));
    EXPECT_EQ(results.results.back(), std::make_pair(9, 1));
}
