#include "ui/dialogs/setup/VButtonTableComponent.h"
#include "ui/dialogs/setup/VConsoleBaseTableScreen.h"
#include "ui/dialogs/setup/VTextEditorTableComponent.h"

#include "support/VTestWindowSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <vector>

namespace
{
constexpr int vnameColumn = 1;
constexpr int vactionColumn = 2;
constexpr int vrowCount = 100;
constexpr int vrowHeight = 20;

/** A table screen of 100 named rows: a text cell for the name and a button cell; it refuses the name "refused"
    and records every edit and click it is told of. */
class VNamesScreen : public VConsoleBaseTableScreen
{
public:
    VNamesScreen()
    {
        for (int row = 0; row < vrowCount; ++row)
            names.add("Row " + juce::String(row));
        table.getHeader().addColumn("Name", vnameColumn, 120);
        table.getHeader().addColumn("Action", vactionColumn, 80);
        table.setRowHeight(vrowHeight);
        table.setModel(this);
        addAndMakeVisible(table);
        setSize(220, 200);
    }

    void resized() override { table.setBounds(getLocalBounds()); }
    int getNumRows() override { return names.size(); }

    juce::Component* refreshComponentForCell(int row, int columnId, bool, juce::Component* existing) override
    {
        if (columnId == vnameColumn)
        {
            auto* cell = VreuseOrCreateCell<VTextEditorTableComponent>(existing, row, columnId);
            cell->VsetText(names[row]);
            return cell;
        }
        return VreuseOrCreateCell<VButtonTableComponent>(existing, row, columnId, juce::String("Edit"), 7);
    }

    bool VcellTextEdited(int row, int columnId, const juce::String& text) override
    {
        edits.emplace_back(row, columnId, text);
        if (text == "refused")
            return false;
        names.set(row, text);
        return true;
    }

    bool VcellButtonClicked(int row, int columnId, int buttonValue) override
    {
        clicks.emplace_back(row, columnId, buttonValue);
        return true;
    }

    template <typename Cell>
    Cell* vcell(int columnId, int row)
    {
        return dynamic_cast<Cell*>(table.getCellComponent(columnId, row));
    }

    juce::TableListBox table;
    juce::StringArray names;
    std::vector<std::tuple<int, int, juce::String>> edits;
    std::vector<std::tuple<int, int, int>> clicks;
};
} // namespace

TEST(VTableCellsTest, CellsReusedForOtherRowsReportTheRowAndColumnTheyShowNow)
{
    VNamesScreen screen;
    std::vector<juce::Component*> cellsMadeFirst;
    for (int row = 0; row < 10; ++row)
        cellsMadeFirst.push_back(screen.vcell<VTextEditorTableComponent>(vnameColumn, row));
    ASSERT_NE(cellsMadeFirst[0], nullptr);

    // Scrolled down by 40 rows, the table shows the rows 40 on in the cells made for the first rows.
    screen.table.setVerticalPosition(40.0 / (vrowCount - 200.0 / vrowHeight + 1));
    screen.table.updateContent();
    const int firstShown = screen.table.getRowContainingPosition(5, screen.table.getHeaderHeight() + 2);
    ASSERT_GT(firstShown, 30);
    bool reused = false;
    const int lastShown = screen.table.getRowContainingPosition(5, screen.getHeight() - 2);
    ASSERT_GT(lastShown, firstShown);
    for (int row = firstShown; row <= lastShown; ++row)
    {
        SCOPED_TRACE(row);
        auto* text = screen.vcell<VTextEditorTableComponent>(vnameColumn, row);
        auto* button = screen.vcell<VButtonTableComponent>(vactionColumn, row);
        ASSERT_NE(text, nullptr);
        ASSERT_NE(button, nullptr);
        reused = reused || std::find(cellsMadeFirst.begin(), cellsMadeFirst.end(), text) != cellsMadeFirst.end();
        EXPECT_EQ(text->VgetRow(), row);
        EXPECT_EQ(text->VgetColumnId(), vnameColumn);
        EXPECT_EQ(text->VgetText(), "Row " + juce::String(row));
        EXPECT_EQ(button->VgetRow(), row);
        EXPECT_EQ(button->VgetColumnId(), vactionColumn);
    }
    EXPECT_TRUE(reused) << "the table did not reuse its cells, so this shows nothing";

    // An edit and a click in a reused cell reach the row it shows, not the one it was made for.
    auto* text = screen.vcell<VTextEditorTableComponent>(vnameColumn, firstShown);
    text->VgetEditor().setText("Stage box", false);
    text->textEditorReturnKeyPressed(text->VgetEditor());
    screen.vcell<VButtonTableComponent>(vactionColumn, firstShown + 1)->VgetButton().triggerClick();
    vrunMessageLoopUntil([&] { return ! screen.clicks.empty(); }, 1000);
    ASSERT_EQ(screen.edits.size(), 1u);
    EXPECT_EQ(screen.edits[0], std::make_tuple(firstShown, vnameColumn, juce::String("Stage box")));
    EXPECT_EQ(screen.names[firstShown], "Stage box");
    ASSERT_EQ(screen.clicks.size(), 1u);
    EXPECT_EQ(screen.clicks[0], std::make_tuple(firstShown + 1, vactionColumn, 0)) << "the button value stays 0";
}

TEST(VTableCellsTest, ATextCellKeepsOnlyTextsTheScreenTakes)
{
    VNamesScreen screen;
    auto* cell = screen.vcell<VTextEditorTableComponent>(vnameColumn, 3);
    ASSERT_NE(cell, nullptr);
    auto& editor = cell->VgetEditor();
    EXPECT_EQ(editor.getText(), "Row 3");

    struct Step
    {
        const char* name;
        const char* typed;
        void (VTextEditorTableComponent::*event)(juce::TextEditor&);
        const char* shownAfter;
    };
    const Step steps[] = {
        { "Return, taken", "Main", &VTextEditorTableComponent::textEditorReturnKeyPressed, "Main" },
        { "Return, refused", "refused", &VTextEditorTableComponent::textEditorReturnKeyPressed, "Main" },
        { "Escape", "Half typed", &VTextEditorTableComponent::textEditorEscapeKeyPressed, "Main" },
        { "clicked elsewhere", "Never confirmed", &VTextEditorTableComponent::textEditorFocusLost, "Main" },
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.name);
        editor.setText(step.typed, false);
        (cell->*step.event)(editor);
        EXPECT_EQ(editor.getText(), step.shownAfter);
        EXPECT_EQ(cell->VgetText(), step.shownAfter);
    }
    EXPECT_EQ(screen.edits.size(), 2u) << "only Return asks the screen";
    EXPECT_EQ(screen.names[3], "Main");
}

TEST(VTableCellsTest, CellsWithoutAScreenTakeEveryReturnAndIgnoreClicks)
{
    VTextEditorTableComponent text(0, 1, nullptr);
    text.setSize(100, 24);
    EXPECT_EQ(text.VgetEditor().getBounds(), juce::Rectangle<int>(2, 2, 96, 20));
    text.VgetEditor().setText("refused", false);
    text.textEditorReturnKeyPressed(text.VgetEditor());
    EXPECT_EQ(text.VgetText(), "refused");

    VButtonTableComponent button(0, 2, nullptr, "Edit");
    button.setSize(80, 24);
    EXPECT_EQ(button.VgetButton().getBounds(), juce::Rectangle<int>(2, 2, 76, 20));
    EXPECT_EQ(button.VgetButton().getButtonText(), "Edit");
    button.VgetButton().triggerClick();
    ASSERT_TRUE(vdeliverPostedMessages());

    // The grid: the right and bottom edges carry the line, the inside does not.
    VButtonTableComponent bare(0, 2, nullptr, "");
    bare.setSize(40, 20);
    bare.VgetButton().setVisible(false);
    const auto image = bare.createComponentSnapshot(bare.getLocalBounds());
    EXPECT_GT(image.getPixelAt(20, 19).getAlpha(), 0);
    EXPECT_GT(image.getPixelAt(39, 10).getAlpha(), 0);
    EXPECT_EQ(image.getPixelAt(20, 10).getAlpha(), 0);
}
