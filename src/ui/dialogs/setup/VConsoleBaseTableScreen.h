#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <utility>

/** The base of the console's table screens: the model of the screen's juce::TableListBox, and the two calls by
    which its editable cells (VBaseTableComponent) report back. A screen overrides the model's row count and
    painting and decides in the calls whether an edit is taken and what a click does. Message thread only. */
class VConsoleBaseTableScreen : public juce::Component, public juce::TableListBoxModel
{
public:
    int getNumRows() override { return 0; }
    void paintRowBackground(juce::Graphics&, int, int, int, bool) override {}
    void paintCell(juce::Graphics&, int, int, int, int, bool) override {}

    /** A text cell of this screen was edited and confirmed: true takes the text, false refuses it. */
    virtual bool VcellTextEdited(int row, int columnId, const juce::String& text);

    /** A button cell of this screen was clicked; the cell does not use the answer. */
    virtual bool VcellButtonClicked(int row, int columnId, int buttonValue);

    /** For refreshComponentForCell: the cell the table passes in when it is a Cell, moved to the row and column
        it shows now (the table reuses cells across rows as it scrolls); else a new Cell made from the arguments,
        the old cell being deleted, as the table expects. The table owns what is returned. */
    template <typename Cell, typename... Arguments>
    Cell* VreuseOrCreateCell(juce::Component* existingCell, int row, int columnId, Arguments&&... arguments)
    {
        if (auto* cell = dynamic_cast<Cell*>(existingCell))
        {
            cell->VsetCellPosition(row, columnId);
            return cell;
        }
        std::unique_ptr<juce::Component> replaced(existingCell);
        return new Cell(row, columnId, this, std::forward<Arguments>(arguments)...);
    }
};
