#include "ui/dialogs/console/VConsoleBOMDialog.h"

#include "boxes/VMessageBoxes.h"
#include "core/lifetime/VSingletonHolder.h"
#include "core/text/VLocalisedText.h"
#include "export/xlsx/VMSExcelBOMDocWriter.h"
#include "model/VIO.h"
#include "model/VProjectContainer.h"
#include "ui/dialogs/console/VConsoleDialogs.h"
#include "ui/kit/VLookAndFeel.h"
#include "ui/kit/VOwnedFileChooser.h"


namespace
{
constexpr int32_t vexportTextID = 565;   // "Export to MS Excel"
constexpr int32_t vchooseFileID = 186;   // "Please select the file to save the BOM"
constexpr int32_t vsavedID = 187;        // "Successfully saved BOM to file:\n\n"
constexpr int32_t vfailedID = 188;       // "Error saving BOM to excel file! Please retry!"
constexpr int32_t vexportingID = 283;    // the progress window's title
constexpr int32_t vnoneTextID = 453;     // "None"
constexpr int32_t vinputTextID = 284;    // "Input ", before a connected input's number
constexpr int32_t vnarrowestDialogWidth = 900;
// a cell's text keeps 2 px from either side of its cell
constexpr int32_t vcellTextMargin = 2;
// the narrowest a column may be made
constexpr int32_t vnarrowestColumn = 40;

struct VColumn
{
    int32_t id;
    int32_t headerTextID;
    int32_t width;
};

const VColumn vcolumns[] = {
    { 1, 506, 40 },  { 2, 131, 180 }, { 3, 111, 120 }, { 4, 152, 150 }, { 5, 555, 120 },
    { 6, 556, 50 },  { 7, 557, 80 },  { 8, 147, 80 },  { 9, 558, 80 },  { 10, 559, 100 },
};

VSingletonHolder<VConsoleBOMDialog>& vholder()
{
    static VSingletonHolder<VConsoleBOMDialog> holder("VConsoleBOMDialog", VShutdownRank::consoleDialogs);
    return holder;
}

juce::String vtextOf(const juce::String* text)
{
    return text != nullptr ? *text : juce::String();
}

/** The writer's text for a cell that may be empty: a single blank in place of nothing. */
juce::String vorBlank(const juce::String& text)
{
    return text.isEmpty() ? juce::String(" ") : text;
}
} // namespace

// --- screen -----------------------------------------------------------------------------------------------------

VConsoleBOMScreen::VConsoleBOMScreen()
{
    table.setModel(this);
    table.setOutlineThickness(1);
    table.setColour(juce::ListBox::outlineColourId, VConsoleDialogColours::outline);
    auto ownHeader = std::make_unique<VTooltipTableHeader>(table);
    header = ownHeader.get();
    table.setHeader(std::move(ownHeader));
    for (const auto& column : vcolumns)
        header->VaddColumn(vgetText(column.headerTextID), column.id, column.width, vnarrowestColumn, -1,
                          juce::TableHeaderComponent::visible | juce::TableHeaderComponent::resizable
                              | juce::TableHeaderComponent::draggable | juce::TableHeaderComponent::appearsOnColumnMenu);
    vscaleDialogTable(table);
    addAndMakeVisible(table);
    exportButton.setButtonText(vgetText(vexportTextID));
    exportButton.addListener(this);
    exportButton.setEnabled(false);
    addAndMakeVisible(exportButton);
    setSize(880, 530);
}

VConsoleBOMScreen::~VConsoleBOMScreen()
{
    table.setModel(nullptr);
}

void VConsoleBOMScreen::VsetProject(VProjectContainer* projectToShow)
{
    project = projectToShow;
    records.clear();
    if (project != nullptr)
        project->VfillBOMList(records);
    exportButton.setEnabled(! records.isEmpty());
    table.updateContent();
    vfitColumns();
    table.repaint();
}

void VConsoleBOMScreen::VclearRows()
{
    records.clear();
    project = nullptr;
    exportButton.setEnabled(false);
    table.updateContent();
    vfitColumns();
}

juce::String VConsoleBOMScreen::VgetCellText(int32_t row, int32_t columnId) const
{
    const auto* record = records[row];
    if (record == nullptr)
        return {};
    const auto* previous = row > 0 ? records[row - 1] : nullptr;
    const bool sameItem = previous != nullptr && previous->itemNumber == record->itemNumber;
    const bool hasCable = record->cableNumber > 0;
    switch (columnId)
    {
        case 1: return sameItem ? juce::String() : juce::String(record->itemNumber);
        case 2: return sameItem ? juce::String() : vtextOf(record->deviceName);
        case 3: return sameItem ? juce::String() : vtextOf(record->manufacturer);
        case 4: return sameItem ? juce::String() : vtextOf(record->model);
        case 5:
            // The workbook writes the record's own text; the screen says it in the current language.
            if (record->inputConnections == VBOMData::noConnections)
                return vgetText(vnoneTextID);
            if (record->inputNumber > 0)
                return vgetText(vinputTextID) + juce::String(record->inputNumber) + "("
                       + vgetPointTypeText(record->inputPointType) + ")";
            return record->inputConnections;
        case 6:
            return hasCable && (previous == nullptr || previous->cableNumber != record->cableNumber)
                       ? juce::String(record->cableNumber)
                       : juce::String();
        case 7: return hasCable ? vtextOf(record->wireType) : juce::String();
        case 8: return hasCable ? vtextOf(record->cableID) : juce::String();
        case 9: return hasCable ? vtextOf(record->cableLength) : juce::String();
        case 10: return hasCable ? vtextOf(record->description) : juce::String();
        default: return {};
    }
}

juce::Font VConsoleBOMScreen::VgetCellFont() const
{
    return juce::Font(static_cast<float>(table.getRowHeight()) * 0.7f);
}

int VConsoleBOMScreen::getColumnAutoSizeWidth(int columnId)
{
    return header->VgetWidthForCells(
        columnId, records.size(), [this, columnId](int32_t row) { return VgetCellText(row, columnId); }, VgetCellFont(),
        vcellTextMargin);
}

void VConsoleBOMScreen::vfitColumns()
{
    header->VfitColumns();
}

int VConsoleBOMScreen::getNumRows()
{
    return records.size();
}

void VConsoleBOMScreen::paintRowBackground(juce::Graphics& g, int row, int, int, bool selected)
{
    vpaintDialogTableRow(g, row, selected);
}

void VConsoleBOMScreen::paintCell(juce::Graphics& g, int row, int columnId, int width, int height, bool)
{
    vpaintDialogTableCellLines(g, width, height);
    const auto text = VgetCellText(row, columnId);
    if (text.isEmpty())
        return;
    g.setColour(VConsoleDialogColours::fieldCaption); // the cell lines' grey is too faint for text
    g.setFont(VgetCellFont());
    const auto justification = columnId == 1 || columnId == 6 ? juce::Justification::centred
                                                              : juce::Justification::centredLeft;
    g.drawText(text, vcellTextMargin, 0, width - 2 * vcellTextMargin, height, justification, true);
}

juce::String VConsoleBOMScreen::getCellTooltip(int row, int columnId)
{
    return header->VgetCellTooltip(columnId, VgetCellText(row, columnId), VgetCellFont(), vcellTextMargin);
}

bool VConsoleBOMScreen::VprepareWorkbook()
{
    // The writer's state belongs to a run under way until it ends.
    if (project == nullptr || VisExporting()
        || ! VMSExcelBOMDocWriter::VprepareBOMTempDocument(project->VgetName(), project->VgetCompanyName(),
                                                           project->VgetAuthor()))
        return false;
    vtakeWorkbookRows();
    return true;
}

bool VConsoleBOMScreen::VstartExportClick()
{
    if (project == nullptr || chooser != nullptr || VisExporting())
        return false;
    // The template is unzipped on a worker under the progress window; a template that cannot be prepared ends
    // the click there, with no file asked for and nothing shown. Then the file is asked for, and the rows are
    // taken from the records as they are once it is chosen.
    VExportStep prepare; // no name: the window shows its title alone until a file is chosen
    prepare.write = [name = project->VgetName(), company = project->VgetCompanyName(),
                     author = project->VgetAuthor()](const VExportCancelFlag&) {
        return VMSExcelBOMDocWriter::VprepareBOMTempDocument(name, company, author);
    };
    std::vector<VExportStep> steps;
    steps.push_back(std::move(prepare));
    return VstartExport(vgetMessage(vexportingID), std::move(steps), [this](const VExportOutcome& outcome) {
        if (outcome.cancelled || ! outcome.failed.isEmpty() || project == nullptr)
            return;
        vlaunchOwnedFileChooser(*this, chooser, vgetMessage(vchooseFileID), "*.xlsx", true,
                                [this](const juce::File& file) {
                                    if (project == nullptr || VisExporting())
                                        return;
                                    vtakeWorkbookRows();
                                    VwriteWorkbook(file.getFullPathName());
                                },
                                juce::File::getSpecialLocation(juce::File::userHomeDirectory));
    });
}

void VConsoleBOMScreen::vtakeWorkbookRows()
{
    // Plain copies of the texts: the records point into the project, which the worker must not read.
    auto rows = std::make_shared<WorkbookRows>();
    rows->reserve(static_cast<size_t>(records.size()));
    const VBOMData* previous = nullptr;
    for (const auto* record : records)
    {
        const bool newItem = previous == nullptr || previous->itemNumber != record->itemNumber;
        const bool hasCable = record->cableNumber > 0 && (previous == nullptr || previous->cableNumber != record->cableNumber);
        WorkbookRow row;
        row.item = newItem ? juce::String(record->itemNumber) : juce::String(" ");
        row.name = newItem ? vorBlank(vtextOf(record->deviceName)) : juce::String(" ");
        row.manufacturer = newItem ? vorBlank(vtextOf(record->manufacturer)) : juce::String(" ");
        row.model = newItem ? vorBlank(vtextOf(record->model)) : juce::String(" ");
        row.connections = record->inputConnections;
        row.cableText = hasCable ? "Cable " + juce::String(record->cableNumber) : juce::String(" ");
        if (hasCable)
        {
            row.cableNumber = record->cableNumber;
            row.wireType = vorBlank(vtextOf(record->wireType));
            row.cableID = vorBlank(vtextOf(record->cableID));
            row.cableLength = vorBlank(vtextOf(record->cableLength));
            row.description = vorBlank(vtextOf(record->description));
        }
        rows->push_back(std::move(row));
        previous = record;
    }
    preparedRows = std::move(rows);
}

bool VConsoleBOMScreen::vaddWorkbookRows(const WorkbookRows& rows, const VExportCancelFlag* cancelled)
{
    for (const auto& row : rows)
    {
        if (cancelled != nullptr && cancelled->load())
            return false;
        if (! VMSExcelBOMDocWriter::VaddEquipmentRow(row.item, row.name, row.manufacturer, row.model, row.connections,
                                                     row.cableText))
            return false;
        if (row.cableNumber > 0
            && ! VMSExcelBOMDocWriter::VaddCableRow(row.cableNumber, row.wireType, row.cableID, row.cableLength,
                                                    row.description))
            return false;
    }
    return true;
}

bool VConsoleBOMScreen::VwriteWorkbook(const juce::String& path)
{
    // The run takes the prepared rows; one started without new ones writes what the writer holds already.
    const auto rows = VisExporting() ? nullptr : preparedRows;
    const bool started = VstartWorkbookExport(
        path, vgetMessage(vexportingID),
        [rows](const juce::String& target, const VExportCancelFlag* cancelled) {
            return (rows == nullptr || vaddWorkbookRows(*rows, cancelled))
                   && VMSExcelBOMDocWriter::VgenerateBOMExcelFile(target, cancelled);
        },
        vgetMessage(vsavedID), vgetMessage(vfailedID));
    if (started)
        preparedRows.reset();
    return started;
}

void VConsoleBOMScreen::buttonClicked(juce::Button* button)
{
    if (button == &exportButton)
        VstartExportClick();
}

void VConsoleBOMScreen::lookAndFeelChanged()
{
    vscaleDialogTable(table);
    vfitColumns();
}

void VConsoleBOMScreen::resized()
{
    const int w = getWidth();
    // 100 px wide unless its caption needs more at the button's font (German, Chinese at the larger sizes); it grows
    // to the left, as far as half the screen.
    const int buttonWidth = VLookAndFeel::VgetButtonWidthInRoom(exportButton, 100, 30, w / 2);
    exportButton.setBounds(w - 10 - buttonWidth, 10, buttonWidth, 30);
    table.setBounds(10, 50, w - 20, getHeight() - 60);
    vfitColumns();
}

// --- dialog -----------------------------------------------------------------------------------------------------

VConsoleBOMDialog& VConsoleBOMDialog::getInstance()
{
    return vholder().VgetOrCreate([] { return std::unique_ptr<VConsoleBOMDialog>(new VConsoleBOMDialog()); });
}

VConsoleBOMDialog* VConsoleBOMDialog::getInstanceWithoutCreating()
{
    return vholder().VgetWithoutCreating();
}

void VConsoleBOMDialog::deleteInstance() { vholder().VdeleteInstance(); }

VConsoleBOMDialog::VConsoleBOMDialog() : VConsoleScreenDialog(vnarrowestDialogWidth, 1)
{
    setSize(900, 580);
}

VConsoleBOMDialog::~VConsoleBOMDialog()
{
    screen->VclearRows();
}

void VConsoleBOMDialog::VsetProject(VProjectContainer* projectToShow)
{
    screen->VsetProject(projectToShow);
}

void VConsoleBOMDialog::buttonClicked(juce::Button* button)
{
    if (button == &okButton)
        VdeliverResult(1);
}

