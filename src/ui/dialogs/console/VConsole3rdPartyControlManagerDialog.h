#pragma once

#include "ui/dialogs/console/VConsoleExportProgress.h"
#include "ui/dialogs/console/VConsoleScreenDialog.h"
#include "ui/dialogs/setup/VConsoleBaseTableScreen.h"
#include "ui/kit/VTooltipTableHeader.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <memory>

class VProjectContainer;
struct VDSP3rdPartyControlEntry;

/** Every 3rd-party control element of the project in one table across its processors: renamed in place (Return
    commits), deleted by its row's button after a question, and exported as a workbook. A name is refused when it
    is empty, holds "=", a double quote, a blank or a control character, or is used on its device already in any
    letter case. Its columns are as wide as their headings and cells need, growing towards their usual widths with
    the room left; a cell its column cuts short shows its text as tooltip. The rows point at the modules' entries
    (not owned) and are collected again after a delete and on every binding.

    Observes the project. Message thread only. */
class VConsole3rdPartyControlManagerScreen : public VConsoleBaseTableScreen, public juce::Button::Listener,
                                             public VExportRunHolder
{
public:
    enum Column
    {
        deviceColumn = 1,
        itemColumn,
        moduleColumn,
        channelColumn,
        auxColumn,
        parameterColumn,
        nameColumn,
        deleteColumn,
        dataTypeColumn,
        capabilityColumn,
        maxTextColumn,
        minTextColumn,
        maxRawColumn,
        minRawColumn,
        toggleColumn,
        incrementColumn
    };

    VConsole3rdPartyControlManagerScreen();
    ~VConsole3rdPartyControlManagerScreen() override;

    void VsetProject(VProjectContainer* projectToShow);

    /** The text a cell shows (the name column: the element's name). */
    juce::String VgetCellText(int32_t row, int32_t columnId) const;
    /** The help line: message 184 without rows, else 183. */
    juce::String VgetHelpText() const;
    /** The help text's font: 12 px times the font scale. */
    juce::Font VgetHelpFont() const;
    /** Where the help text is drawn: (10, 10, width - 230, 80), or higher where the caption rule would draw it
        smaller than its font there; the export button and the table stand below it as far as it grows. */
    juce::Rectangle<int> VgetHelpArea() const;

    /** The workbook's rows, target asked for; the write under the progress window with its message. */
    bool VprepareWorkbook();
    /** Starts writing the prepared workbook to the path under the progress window; the user is told the outcome
        when it is over. False when nothing was started: the path was refused, or an export is under way. */
    bool VwriteWorkbook(const juce::String& path);

    const VDSP3rdPartyControlEntry* VgetRow(int32_t row) const noexcept { return rows[row]; }
    juce::TableListBox& VgetTable() noexcept { return table; }
    /** The font the painted cells and the name editors are drawn at: 0.7 of the row height (an editor takes less
        where its cell is lower than the font). */
    juce::Font VgetCellFont() const;
    juce::TextButton& VgetExportButton() noexcept { return exportButton; }
    /** The export button's width: 100, or what its caption needs in the current language and font size. */
    int32_t VgetExportButtonWidth();

    // The table and its cells.
    int getNumRows() override;
    void paintRowBackground(juce::Graphics& g, int row, int width, int height, bool selected) override;
    void paintCell(juce::Graphics& g, int row, int columnId, int width, int height, bool selected) override;
    /** The whole text of a painted cell that its column cuts short; empty for one shown whole. */
    juce::String getCellTooltip(int row, int columnId) override;
    /** The width the column needs to show its heading and every cell of it whole: the name as its editor shows
        it, the delete column as its buttons need. */
    int getColumnAutoSizeWidth(int columnId) override;
    juce::Component* refreshComponentForCell(int row, int columnId, bool selected, juce::Component* existing) override;
    bool VcellTextEdited(int row, int columnId, const juce::String& text) override;
    bool VcellButtonClicked(int row, int columnId, int buttonValue) override;

    void buttonClicked(juce::Button* button) override;
    void paint(juce::Graphics& g) override;
    void resized() override;
    /** Takes the row and header heights of the current font size. */
    void lookAndFeelChanged() override;

private:
    void vcollectRows();
    /** The delete column fitted to its buttons, then every column by the header's rule. */
    void vfitColumns();
    void vfitDeleteColumn();

    VProjectContainer* project = nullptr;
    juce::Array<VDSP3rdPartyControlEntry*> rows;
    juce::TableListBox table;
    VTooltipTableHeader* header = nullptr; // owned by the table
    juce::TextButton exportButton;
    std::unique_ptr<juce::FileChooser> chooser;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VConsole3rdPartyControlManagerScreen)
};

/** The 3rd-party control elements manager: the screen in a scroll window and Ok (result 1). One instance
    (getInstance), made on first use and deleted at shutdown. Message thread only. */
class VConsole3rdPartyControlManagerDialog : public VConsoleScreenDialog<VConsole3rdPartyControlManagerScreen>
{
public:
    static VConsole3rdPartyControlManagerDialog& getInstance();
    static void deleteInstance();

    void VsetProject(VProjectContainer* projectToShow);

    void buttonClicked(juce::Button* button) override;

private:
    VConsole3rdPartyControlManagerDialog();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VConsole3rdPartyControlManagerDialog)
};
