#pragma once

#include "ui/dialogs/console/VConsoleScreenDialog.h"
#include "ui/dialogs/setup/VConsoleBaseTableScreen.h"
#include "ui/kit/VTooltipTableHeader.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <memory>
#include <vector>

class VProjectContainer;
class VPresetDetailRow;

/** Orders the rows of a preset's values as the detail table lists them: by device name, module name, input
    channel, channel or band, then parameter number; rows that compare equal keep their order. One sort of the
    whole list, so that a preset of many modules costs n log n. */
void vsortPresetDetailRows(std::vector<std::unique_ptr<VPresetDetailRow>>& rows);

/** The read-only table of every value one preset holds in the project's DSP devices: device (named on its
    first row only), module (on the first row of each module), input channel, channel or band ("N/A" where
    there is none), parameter and value. Its columns are as wide as their headings and cells need, growing
    towards their usual widths with the room left; a cell its column cuts short shows its text as tooltip. The
    screen owns the rows it is given and refills them on every VsetPresetDetail. */
class VConsolePresetDetailScreen : public VConsoleBaseTableScreen
{
public:
    VConsolePresetDetailScreen();
    ~VConsolePresetDetailScreen() override;

    /** Lists the values preset number presetNumber holds in the project's DSP devices; without a project the
        table is empty. */
    void VsetPresetDetail(VProjectContainer* project, int32_t presetNumber);

    /** The text of a cell as drawn: empty where the cell shows nothing. */
    juce::String VgetCellText(int32_t row, int32_t columnId) const;

    juce::TableListBox& VgetTable() noexcept { return table; }
    /** The font the cells are drawn at: 0.7 of the row height. */
    juce::Font VgetCellFont() const;

    int getNumRows() override;
    void paintRowBackground(juce::Graphics& g, int row, int width, int height, bool selected) override;
    void paintCell(juce::Graphics& g, int row, int columnId, int width, int height, bool selected) override;
    /** The whole text of a cell that its column cuts short; empty for one shown whole. */
    juce::String getCellTooltip(int row, int columnId) override;
    /** The width the column needs to show its heading and every cell of it whole. */
    int getColumnAutoSizeWidth(int columnId) override;
    void resized() override;
    /** Takes the row and header heights of the current font size. */
    void lookAndFeelChanged() override;

private:
    VProjectContainer* project = nullptr;
    std::vector<std::unique_ptr<VPresetDetailRow>> rows;
    juce::TableListBox table;
    VTooltipTableHeader* header = nullptr; // owned by the table

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VConsolePresetDetailScreen)
};

/** The preset detail dialog: the table in a scroll window and Ok, which closes it with 1. One instance for the
    console (getInstance), made on first use and deleted at shutdown. Message thread only. */
class VConsolePresetDetailDialog : public VConsoleScreenDialog<VConsolePresetDetailScreen>
{
public:
    static VConsolePresetDetailDialog& getInstance();
    static void VdeleteInstance();

    void VsetPresetDetail(VProjectContainer* project, int32_t presetNumber);

    void buttonClicked(juce::Button* button) override;
    /** The shell's layout, with the table as tall as the window shows (never below the screen's own height). */
    void resized() override;

private:
    VConsolePresetDetailDialog();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VConsolePresetDetailDialog)
};
