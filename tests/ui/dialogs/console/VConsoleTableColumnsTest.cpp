// The console's read-only tables size their columns by the one rule of their header (VTooltipTableHeader): a
// column is as wide as its heading and its cells need, the room left grows it towards its usual width, and text
// is cut only where the table has no room left, the whole text then being the tooltip. The bill of materials has
// its own tests; these hold the 3rd-party control manager and the preset details to the same rule.

#include "ui/dialogs/console/VConsole3rdPartyControlManagerDialog.h"
#include "ui/dialogs/console/VConsolePresetDetailDialog.h"

#include "ui/dialogs/console/VConsoleProjectTestSupport.h"
#include "ui/dialogs/setup/VDialogTestSupport.h"
#include "ui/kit/VScreenshotSupport.h"
#include "ui/kit/VTooltipTableHeader.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
constexpr int32_t vpresetNumber = 7;

class VConsoleTableColumnsTest : public VConsoleProjectTest
{
protected:
    void SetUp() override
    {
        VConsoleProjectTest::SetUp();
        if (HasFatalFailure())
            return;
        // a long device name, wider than the device column's usual 180 px at the largest size
        for (const auto* name : { "Desk", "Main hall stage left" })
        {
            auto* device = vaddConsoleDevice(name);
            ASSERT_NE(device, nullptr);
            ASSERT_EQ(vpublish(*device, 4, juce::String(name).removeCharacters(" ") + "_"), 4);
            ASSERT_TRUE(vschematicOf(*device)->VsetCurrentValueToPreset(vpresetNumber));
        }
    }

    void TearDown() override
    {
        vdeleteTableDialogs();
        VConsoleProjectTest::TearDown();
    }

    static void vdeleteTableDialogs()
    {
        VConsole3rdPartyControlManagerDialog::deleteInstance();
        VConsolePresetDetailDialog::VdeleteInstance();
    }
};

/** Every shown column holds its heading and its cells whole, and so nothing has a tooltip; where the needs of all
    columns fit the rows, the table does not scroll sideways. */
void vexpectEveryColumnWhole(juce::TableListBox& table, const juce::String& tag)
{
    auto& header = dynamic_cast<VTooltipTableHeader&>(table.getHeader());
    auto* model = table.getModel();
    ASSERT_NE(model, nullptr);
    ASSERT_GT(model->getNumRows(), 0);
    int32_t needs = 0;
    for (int32_t index = 0; index < header.getNumColumns(true); ++index)
    {
        const int32_t column = header.getColumnIdOfIndex(index, true);
        const auto name = header.getColumnName(column);
        const int32_t width = header.getColumnWidth(column);
        needs += model->getColumnAutoSizeWidth(column);
        EXPECT_GE(width, header.VgetWidthForHeading(column)) << tag << " \"" << name << "\"";
        EXPECT_GE(width, model->getColumnAutoSizeWidth(column)) << tag << " \"" << name << "\"";
        const int32_t x = header.getColumnPosition(index).getCentreX();
        juce::StringArray tooltips { header.VgetTooltipAt(x) };
        for (int32_t row = 0; row < model->getNumRows(); ++row)
            tooltips.add(model->getCellTooltip(row, column));
        tooltips.removeEmptyStrings();
        EXPECT_TRUE(tooltips.isEmpty()) << tag << " \"" << name << "\": " << tooltips.joinIntoString("|");
    }
    if (needs <= table.getVisibleRowWidth())
    {
        EXPECT_LE(header.getTotalWidth(), table.getVisibleRowWidth()) << tag << ": no sideways scrolling";
    }
}
} // namespace

TEST_F(VConsoleTableColumnsTest, EveryHeadingAndCellIsShownWholeInEveryLanguageAtTheLargestAndSmallestSizes)
{
    // "Einträge", "Eing.-Kanal" and "Kanal/Band" were squeezed to micro text and the parameter cells cut ("Mic ...")
    // while the table had room to the right of its last column.
    for (const auto& [languageIndex, code, fontSize, small] : vscreenshotCases)
    {
        const auto tag = juce::String(code) + (small ? "-small" : "-large");
        SCOPED_TRACE(tag);
        const VScopedScreenLanguage language(languageIndex, fontSize);
        vdeleteTableDialogs();

        auto& manager = VConsole3rdPartyControlManagerDialog::getInstance();
        manager.VsetProject(project.get());
        manager.setSize(1200, 620);
        auto& managerTable = manager.VgetScreen().VgetTable();
        ASSERT_EQ(managerTable.getModel()->getNumRows(), 8);
        vexpectEveryColumnWhole(managerTable, "manager " + tag);
        EXPECT_EQ(managerTable.getHeader().getIndexOfColumnId(VConsole3rdPartyControlManagerScreen::deleteColumn, false), 7)
            << "the delete column stays in its place";

        auto& detail = VConsolePresetDetailDialog::getInstance();
        detail.VsetPresetDetail(project.get(), vpresetNumber);
        detail.setSize(small ? 760 : 1140, 580);
        vexpectEveryColumnWhole(detail.VgetScreen().VgetTable(), "details " + tag);
        if (! small)
        {
            EXPECT_TRUE(vsaveScreenshot(manager.createComponentSnapshot(manager.getLocalBounds()),
                                        "control-elements-manager-columns-" + tag + ".png"));
            EXPECT_TRUE(vsaveScreenshot(detail.createComponentSnapshot(detail.getLocalBounds()),
                                        "preset-detail-rows-" + tag + ".png"));
        }
    }
}

TEST_F(VConsoleTableColumnsTest, ColumnsGrowTowardsTheirUsualWidthsAndOnlyACutCellHasATooltip)
{
    const VScopedScreenLanguage language(3, 0); // German at the largest size
    auto& detail = VConsolePresetDetailDialog::getInstance();
    detail.VsetPresetDetail(project.get(), vpresetNumber);
    auto& screen = detail.VgetScreen();
    auto& header = dynamic_cast<VTooltipTableHeader&>(screen.VgetTable().getHeader());
    const int32_t usualWidths[] = { 180, 180, 60, 60, 100, 120 };

    // With room over, every column is at least its usual width and the table still does not scroll sideways.
    detail.setSize(1600, 580);
    for (int32_t column = 1; column <= 6; ++column)
        EXPECT_GE(header.getColumnWidth(column), std::max(usualWidths[column - 1], screen.getColumnAutoSizeWidth(column)))
            << column;
    EXPECT_LE(header.getTotalWidth(), screen.VgetTable().getVisibleRowWidth());

    // Without room, each keeps what it needs and the table scrolls sideways: nothing is cut.
    detail.setSize(700, 580);
    for (int32_t column = 1; column <= 6; ++column)
        EXPECT_EQ(header.getColumnWidth(column), std::max(40, screen.getColumnAutoSizeWidth(column))) << column;
    EXPECT_GT(header.getTotalWidth(), screen.VgetTable().getVisibleRowWidth());

    // A column the user narrows cuts its cells: a cut cell's tooltip is its whole text, a whole one has none.
    const auto deviceName = screen.VgetCellText(0, 1);
    ASSERT_FALSE(deviceName.isEmpty());
    header.setColumnWidth(1, 40);
    EXPECT_EQ(screen.getCellTooltip(0, 1), deviceName);
    EXPECT_EQ(screen.getCellTooltip(1, 1), "") << "an empty cell";
    EXPECT_EQ(screen.getCellTooltip(0, 3), "");

    // The same in the control manager, whose name and delete columns draw their own cells.
    auto& manager = VConsole3rdPartyControlManagerDialog::getInstance();
    manager.VsetProject(project.get());
    auto& managerScreen = manager.VgetScreen();
    auto& managerHeader = managerScreen.VgetTable().getHeader();
    managerHeader.setColumnWidth(VConsole3rdPartyControlManagerScreen::deviceColumn, 40);
    EXPECT_EQ(managerScreen.getCellTooltip(0, VConsole3rdPartyControlManagerScreen::deviceColumn),
              managerScreen.VgetCellText(0, VConsole3rdPartyControlManagerScreen::deviceColumn));
    EXPECT_EQ(managerScreen.getCellTooltip(0, VConsole3rdPartyControlManagerScreen::nameColumn), "");
}
