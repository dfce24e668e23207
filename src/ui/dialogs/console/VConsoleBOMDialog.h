#pragma once

#include "model/VBOMData.h"
#include "ui/dialogs/console/VConsoleExportProgress.h"
#include "ui/dialogs/console/VConsoleScreenDialog.h"
#include "ui/dialogs/setup/VConsoleBaseTableScreen.h"
#include "ui/kit/VTooltipTableHeader.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <memory>
#include <vector>

class VProjectContainer;

/** The project's bill of materials as a read-only table, one row per device or system component and per further
    connected input with its cable, and its export as a workbook. The item, name, manufacturer and model show on
    the first row of an item only, a cable number on the first row that carries it.

    The export prepares the workbook's template on a worker under the progress window, asks for the target,
    takes the rows' texts from the records and then adds the rows and writes the workbook under the progress
    window, on a worker, so that a bill of any size leaves the message thread free and can be cancelled; the
    target is replaced only by a complete file. Owns its records; observes the project. Message thread only. */
class VConsoleBOMScreen : public VConsoleBaseTableScreen, public juce::Button::Listener, public VExportRunHolder
{
public:
    VConsoleBOMScreen();
    ~VConsoleBOMScreen() override;

    /** Rebuilds the records from the project (null: none) and the table. */
    void VsetProject(VProjectContainer* projectToShow);
    /** Deletes every record, forgets the project and disables the export. */
    void VclearRows();

    /** The text a cell shows; empty where it shows none. */
    juce::String VgetCellText(int32_t row, int32_t columnId) const;
    /** The font the cells are drawn in, at the table's row height. */
    juce::Font VgetCellFont() const;

    /** Prepares the workbook's template and takes the texts of its rows from the records, as they are now; false
        (nothing asked) when the template could not be prepared or an export is under way. */
    bool VprepareWorkbook();
    /** Starts adding the prepared rows and writing the workbook to the path under the progress window; the user
        is told the outcome when it is over. Later changes of the records (another project) do not reach the run.
        False when nothing was started: the path was refused, or an export is under way. */
    bool VwriteWorkbook(const juce::String& path);
    /** The export button's click: the template prepared on a worker under the progress window, then, when it
        was prepared, the file asked for and the workbook written to it (VwriteWorkbook). A template that cannot
        be prepared, or a preparation cancelled, ends the click with no file asked for and nothing shown. False
        when nothing was started: no project, or a file question or an export under way. */
    bool VstartExportClick();
    /** The file question of an export, while it is up. */
    juce::FileChooser* VgetFileChooser() const noexcept { return chooser.get(); }

    int32_t VgetRecordCount() const noexcept { return records.size(); }
    juce::TableListBox& VgetTable() noexcept { return table; }
    juce::TextButton& VgetExportButton() noexcept { return exportButton; }

    int getNumRows() override;
    void paintRowBackground(juce::Graphics& g, int row, int width, int height, bool selected) override;
    void paintCell(juce::Graphics& g, int row, int columnId, int width, int height, bool selected) override;
    /** The whole text of a cell that its column cuts short; empty for one shown whole. */
    juce::String getCellTooltip(int row, int columnId) override;
    /** The width the column needs to show its heading and every cell of it whole (also the header menu's
        auto-size). */
    int getColumnAutoSizeWidth(int columnId) override;
    void buttonClicked(juce::Button* button) override;
    void resized() override;
    /** Takes the row and header heights of the current font size. */
    void lookAndFeelChanged() override;

private:
    /** The texts of one record's rows as the workbook takes them. */
    struct WorkbookRow
    {
        juce::String item, name, manufacturer, model, connections, cableText;
        int32_t cableNumber = 0; // above 0 when the record's cable gets its row
        juce::String wireType, cableID, cableLength, description;
    };
    using WorkbookRows = std::vector<WorkbookRow>;

    /** Adds the rows to the workbook (worker thread); false when the run was cancelled or a row was refused. */
    static bool vaddWorkbookRows(const WorkbookRows& rows, const VExportCancelFlag* cancelled);
    /** Takes the texts of the rows from the records, as they are now, for the next run. */
    void vtakeWorkbookRows();

    /** Each column at its own width, and where the table is wider than they are together, the room left given to
        the columns whose texts are cut, in column order, as far as each needs. */
    void vfitColumns();

    VProjectContainer* project = nullptr;
    VBOMList records;
    juce::TableListBox table;
    VTooltipTableHeader* header = nullptr; // owned by the table
    juce::TextButton exportButton;
    std::unique_ptr<juce::FileChooser> chooser;
    std::shared_ptr<const WorkbookRows> preparedRows; // made by VprepareWorkbook, handed to the next run

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VConsoleBOMScreen)
};

/** The bill-of-materials dialog: the screen in a scroll window and Ok (result 1). One instance (getInstance),
    made on first use and deleted at shutdown. Message thread only. */
class VConsoleBOMDialog : public VConsoleScreenDialog<VConsoleBOMScreen>
{
public:
    static VConsoleBOMDialog& getInstance();
    /** The instance, or null when none was made; never makes one. */
    static VConsoleBOMDialog* getInstanceWithoutCreating();
    static void deleteInstance();

    ~VConsoleBOMDialog() override;

    void VsetProject(VProjectContainer* projectToShow);

    void buttonClicked(juce::Button* button) override;

private:
    VConsoleBOMDialog();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VConsoleBOMDialog)
};
