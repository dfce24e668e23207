#include "ui/dialogs/console/VConsole3rdPartyControlManagerDialog.h"

#include "boxes/VMessageBoxes.h"
#include "compiler/VDSP3rdPartyControlList.h"
#include "core/lifetime/VSingletonHolder.h"
#include "core/text/VLocalisedText.h"
#include "core/util/VTextHelpers.h"
#include "export/xlsx/VMSExcel3rdPartyDocWriter.h"
#include "model/VProjectContainer.h"
#include "ui/dialogs/console/VConsoleDialogs.h"
#include "ui/dialogs/setup/VButtonTableComponent.h"
#include "ui/dialogs/setup/VTextEditorTableComponent.h"
#include "ui/kit/VFontHeights.h"
#include "ui/kit/VLookAndFeel.h"
#include "ui/kit/VOwnedFileChooser.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace
{
using Screen = VConsole3rdPartyControlManagerScreen;

constexpr int32_t vyesTextID = 81;
constexpr int32_t vnoTextID = 82;
constexpr int32_t vdeleteTextID = 89;
constexpr int32_t vnotApplicableTextID = 551; // "N/A"
constexpr int32_t vreadOnlyTextID = 504;
constexpr int32_t vreadWriteTextID = 503;
constexpr int32_t vexportTextID = 565;        // "Export to MS Excel"
constexpr std::array<int32_t, 4> vthirdTypeTextIDs { 453, 492, 491, 490 };

constexpr int32_t vproceedID = 36;          // "\nDo you want to proceed?"
constexpr int32_t vemptyNameID = 90;        // "Component name cannot be empty. Please Retry!"
constexpr int32_t vsetNameFailedID = 152;   // "Error setting 3rd Party Control Config Name! Please retry!"
constexpr int32_t vremoveFailedID = 153;    // "Error removing 3rd Party Control Config Name! Please retry!"
constexpr int32_t vforbiddenID = 154;       // "Name not valid. Cannot contain invalid char : "
constexpr int32_t vnameUsedID = 155;        // "Name already used. Please select a different name!"
constexpr int32_t vhelpID = 183;
constexpr int32_t vnoElementsID = 184;
constexpr int32_t vremovingID = 185;        // "Removing 3rd Party Control Config "
constexpr int32_t vchooseFileID = 189;
constexpr int32_t vsavedID = 190;
constexpr int32_t vsaveFailedID = 191;
constexpr int32_t vcontrolCharacterID = 269; // a control character in a name
constexpr int32_t vexportingID = 283;
constexpr int32_t vnarrowestDialogWidth = 940;
constexpr int32_t vexportButtonWidth = 100, vexportButtonHeight = 30, vexportButtonRightGap = 10;
constexpr int32_t vcellButtonInset = 2; // the cell keeps its button 2 px off each edge
constexpr int32_t vcellTextMargin = 2;  // a painted cell's text keeps 2 px from either side of its cell

struct VColumn
{
    int32_t id;
    int32_t headerTextID;
    int32_t width;
    int32_t minimum;
    int32_t maximum;
    bool shown;
};

const VColumn vcolumns[] = {
    { 1, 546, 180, 40, -1, true },  { 2, 506, 40, 20, -1, true },   { 3, 547, 180, 40, -1, true },
    { 4, 548, 60, 40, -1, true },   { 5, 549, 60, 40, -1, true },   { 6, 550, 60, 40, -1, true },
    { 7, 493, 210, 40, -1, true },  { 8, 89, 40, 40, 40, true },    { 9, 494, 60, 40, -1, true },
    { 10, 159, 100, 40, -1, false }, { 11, 474, 60, 40, -1, false }, { 12, 475, 60, 40, -1, false },
    { 13, 495, 60, 40, -1, false }, { 14, 496, 60, 40, -1, false }, { 15, 497, 60, 40, -1, false },
    { 16, 498, 60, 40, -1, false },
};

// The delete column: 40 px, unless the caption of its buttons at their full font size (it was squeezed to the
// smallest JUCE allows: "Löschen" read small beside the cells) or its heading ("Löschen", drawn whole) would not fit
// there; then as wide as they need, and fixed at that width as the 40 px are.
int32_t vdeleteColumnWidth(int32_t rowHeight, const VTooltipTableHeader& header)
{
    const auto& column = vcolumns[Screen::deleteColumn - 1];
    juce::TextButton probe(vgetText(vdeleteTextID));
    const int32_t buttonHeight = rowHeight - 2 * vcellButtonInset;
    // The caption at its full size, as far as three times the usual width holds it (the table scrolls sideways).
    const auto forButton = VLookAndFeel::VgetButtonWidthInRoom(probe, column.width - 2 * vcellButtonInset, buttonHeight,
                                                               3 * column.width)
                           + 2 * vcellButtonInset;
    return std::max(forButton, header.VgetWidthForHeading(Screen::deleteColumn));
}

// The name column shows a name whole in its cell's editor: the text at the editor's font, after the editor's
// border and indent, with room for the caret, the cell keeping the editor 2 px off each edge.
int32_t vnameWidth(const juce::TextEditor& editor, const juce::String& name)
{
    constexpr int32_t caretRoom = 2;
    return static_cast<int32_t>(std::ceil(editor.getFont().getStringWidthFloat(name))) + editor.getLeftIndent()
           + editor.getBorder().getLeftAndRight() + caretRoom + 2 * vcellButtonInset;
}

VSingletonHolder<VConsole3rdPartyControlManagerDialog>& vholder()
{
    static VSingletonHolder<VConsole3rdPartyControlManagerDialog> holder("VConsole3rdPartyControlManagerDialog",
                                                                         VShutdownRank::consoleDialogs);
    return holder;
}

juce::String vtypeText(uint8_t type)
{
    return type < vthirdTypeTextIDs.size() ? vgetText(vthirdTypeTextIDs[type]) : juce::String();
}

juce::String vyesNo(bool value)
{
    return vgetText(value ? vyesTextID : vnoTextID);
}
} // namespace

// --- screen -----------------------------------------------------------------------------------------------------

Screen::VConsole3rdPartyControlManagerScreen()
{
    table.setModel(this);
    table.setOutlineThickness(1);
    table.setColour(juce::ListBox::outlineColourId, VConsoleDialogColours::outline);
    auto ownHeader = std::make_unique<VTooltipTableHeader>(table);
    header = ownHeader.get();
    table.setHeader(std::move(ownHeader));
    for (const auto& column : vcolumns)
    {
        int columnFlags = juce::TableHeaderComponent::resizable | juce::TableHeaderComponent::draggable
                    | juce::TableHeaderComponent::appearsOnColumnMenu;
        if (column.shown)
            columnFlags |= juce::TableHeaderComponent::visible;
        header->VaddColumn(vgetText(column.headerTextID), column.id, column.width, column.minimum, column.maximum,
                           columnFlags);
    }
    vscaleDialogTable(table);
    vfitDeleteColumn();
    addAndMakeVisible(table);
    exportButton.setButtonText(vgetText(vexportTextID));
    exportButton.addListener(this);
    exportButton.setEnabled(false);
    addAndMakeVisible(exportButton);
    setSize(920, 530);
}

Screen::~VConsole3rdPartyControlManagerScreen()
{
    table.setModel(nullptr);
}

void Screen::vcollectRows()
{
    rows.clear();
    if (project != nullptr)
        project->VcollectThirdPartyControlConfigs(rows);
}

void Screen::vfitColumns()
{
    vfitDeleteColumn();
    header->VfitColumns();
}

void Screen::vfitDeleteColumn()
{
    // The font size may have changed since the last opening.
    const auto width = vdeleteColumnWidth(table.getRowHeight(), *header);
    if (header->getColumnWidth(deleteColumn) == width)
        return;
    const auto& column = vcolumns[deleteColumn - 1];
    const int index = header->getIndexOfColumnId(deleteColumn, false);
    const bool visible = header->isColumnVisible(deleteColumn);
    header->removeColumn(deleteColumn);
    int columnFlags = juce::TableHeaderComponent::resizable | juce::TableHeaderComponent::draggable
                | juce::TableHeaderComponent::appearsOnColumnMenu;
    if (visible)
        columnFlags |= juce::TableHeaderComponent::visible;
    header->VaddColumn(vgetText(column.headerTextID), deleteColumn, width, width, width, columnFlags, index);
}

int32_t Screen::VgetExportButtonWidth()
{
    return VLookAndFeel::VgetButtonWidthForCaption(exportButton, vexportButtonWidth, vexportButtonHeight);
}

void Screen::VsetProject(VProjectContainer* projectToShow)
{
    project = projectToShow;
    vcollectRows();
    exportButton.setEnabled(! rows.isEmpty());
    table.updateContent();
    resized(); // the help text of the rows (or of none) takes its height
    repaint();
}

juce::String Screen::VgetHelpText() const
{
    return vgetMessage(rows.isEmpty() ? vnoElementsID : vhelpID);
}

juce::Font Screen::VgetHelpFont() const
{
    return juce::Font(VFontHeight12());
}

juce::Rectangle<int> Screen::VgetHelpArea() const
{
    // 80 px high, or, where the caption rule would draw the help text smaller there (its five lines at the largest
    // size), as high as it takes to draw it at its font, up to twice that.
    constexpr int32_t usualHeight = 80, mostHeight = 160, step = 5;
    const auto font = VgetHelpFont();
    juce::Rectangle<int> area(10, 10, std::max(0, getWidth() - 230), usualHeight);
    while (area.getHeight() < mostHeight)
    {
        const auto fit = VLookAndFeel::VfitCaption(VgetHelpText(), font, area);
        if (! fit.cut && fit.font.getHeight() >= font.getHeight() && fit.font.getHorizontalScale() >= 1.0f)
            break;
        area.setHeight(area.getHeight() + step);
    }
    return area;
}

juce::String Screen::VgetCellText(int32_t row, int32_t columnId) const
{
    const auto* entry = rows[row];
    if (entry == nullptr)
        return {};
    const auto* previous = row > 0 ? rows[row - 1] : nullptr;
    switch (columnId)
    {
        case deviceColumn:
            return previous == nullptr || previous->deviceName != entry->deviceName ? entry->deviceName : juce::String();
        case itemColumn: return juce::String(entry->itemNumber);
        case moduleColumn:
            return previous != nullptr && previous->deviceName == entry->deviceName
                           && previous->moduleName == entry->moduleName
                       ? juce::String()
                       : entry->moduleName;
        case channelColumn: return entry->channel == 255 ? vgetText(vnotApplicableTextID) : juce::String(entry->channel + 1);
        case auxColumn: return entry->auxShown < 0 ? vgetText(vnotApplicableTextID) : juce::String(entry->auxShown + 1);
        case parameterColumn: return entry->parameterName;
        case nameColumn: return entry->name;
        case dataTypeColumn: return vtypeText(entry->thirdType);
        case capabilityColumn: return vgetText(entry->readOnly ? vreadOnlyTextID : vreadWriteTextID);
        case maxTextColumn: return entry->maxText;
        case minTextColumn: return entry->minText;
        case maxRawColumn: return juce::String(entry->maxRaw);
        case minRawColumn: return juce::String(entry->minRaw);
        case toggleColumn: return vyesNo(entry->toggle);
        case incrementColumn: return vyesNo(entry->increment);
        default: return {};
    }
}

juce::Font Screen::VgetCellFont() const
{
    return juce::Font(static_cast<float>(table.getRowHeight()) * 0.7f);
}

int Screen::getColumnAutoSizeWidth(int columnId)
{
    if (columnId == deleteColumn)
        return vdeleteColumnWidth(table.getRowHeight(), *header);
    if (columnId == nameColumn)
    {
        VTextEditorTableComponent cell(0, columnId, nullptr); // as the cells are made
        cell.setSize(header->getColumnWidth(columnId), table.getRowHeight());
        cell.VsetFont(VgetCellFont());
        int32_t needed = header->VgetWidthForHeading(columnId);
        for (const auto* entry : rows)
            needed = std::max(needed, vnameWidth(cell.VgetEditor(), entry->name));
        return needed;
    }
    return header->VgetWidthForCells(
        columnId, rows.size(), [this, columnId](int32_t row) { return VgetCellText(row, columnId); }, VgetCellFont(),
        vcellTextMargin);
}

juce::String Screen::getCellTooltip(int row, int columnId)
{
    if (columnId == nameColumn || columnId == deleteColumn)
        return {};
    return header->VgetCellTooltip(columnId, VgetCellText(row, columnId), VgetCellFont(), vcellTextMargin);
}

int Screen::getNumRows()
{
    return rows.size();
}

void Screen::paintRowBackground(juce::Graphics& g, int row, int, int, bool selected)
{
    vpaintDialogTableRow(g, row, selected);
}

void Screen::paintCell(juce::Graphics& g, int row, int columnId, int width, int height, bool)
{
    vpaintDialogTableCellLines(g, width, height);
    if (columnId == nameColumn || columnId == deleteColumn)
        return; // their cell components draw them
    const auto text = VgetCellText(row, columnId);
    if (text.isEmpty())
        return;
    g.setColour(VConsoleDialogColours::fieldCaption); // the cell lines' grey is too faint for text
    g.setFont(VgetCellFont());
    g.drawText(text, vcellTextMargin, 0, width - 2 * vcellTextMargin, height,
               columnId == itemColumn ? juce::Justification::centred : juce::Justification::centredLeft, true);
}

juce::Component* Screen::refreshComponentForCell(int row, int columnId, bool, juce::Component* existing)
{
    if (columnId == nameColumn)
    {
        auto* cell = VreuseOrCreateCell<VTextEditorTableComponent>(existing, row, columnId);
        cell->VsetFont(VgetCellFont()); // the painted cells' font, at the font size of the moment
        cell->VsetText(rows[row] != nullptr ? rows[row]->name : juce::String());
        return cell;
    }
    if (columnId == deleteColumn)
        return VreuseOrCreateCell<VButtonTableComponent>(existing, row, columnId, vgetText(vdeleteTextID));
    delete existing;
    return nullptr;
}

bool Screen::VcellTextEdited(int row, int, const juce::String& text)
{
    auto* entry = rows[row];
    if (project == nullptr || entry == nullptr)
        return false;
    if (text.isEmpty())
    {
        vshowWarningBox(vgetMessage(vemptyNameID));
        return false;
    }
    if (text == entry->name)
        return true;
    juce::String forbidden;
    if (! vfindForbiddenCharacters(text, forbidden))
    {
        vshowWarningBox(vgetMessage(vforbiddenID) + forbidden);
        return false;
    }
    if (! VDSP3rdPartyControlList::VisValidName(text))
    {
        vshowWarningBox(vgetMessage(vcontrolCharacterID));
        return false;
    }
    if (! project->VisDSP3rdPartyConfigNameFree(entry->deviceCompID, text))
    {
        vshowWarningBox(vgetMessage(vnameUsedID));
        return false;
    }
    if (! project->VaddDeviceDSP3rdPartyConfig(entry->VgetKey(), entry->deviceCompID, entry->moduleCompID, text))
    {
        vshowWarningBox(vgetMessage(vsetNameFailedID));
        return false;
    }
    return true;
}

bool Screen::VcellButtonClicked(int row, int, int)
{
    auto* entry = rows[row];
    if (project == nullptr || entry == nullptr)
        return false;
    if (! vshowYesNoBox(vgetMessage(vremovingID) + "\"" + entry->name + "\".\n\n" + vgetMessage(vproceedID)))
        return false;
    // The entry goes with the removal: read what is needed first.
    const auto key = static_cast<int32_t>(entry->VgetKey());
    const auto deviceCompID = entry->deviceCompID;
    const auto moduleCompID = entry->moduleCompID;
    if (! project->VremoveDeviceDSP3rdPartyConfig(key, deviceCompID, moduleCompID))
    {
        vshowWarningBox(vgetMessage(vremoveFailedID)); // the removal's own message, not the rename's
        return false;
    }
    vcollectRows();
    table.updateContent();
    vfitColumns();
    repaint();
    return true;
}

bool Screen::VprepareWorkbook()
{
    if (project == nullptr
        || ! VMSExcel3rdPartyDocWriter::Vprepare3rdPartyTempDocument(project->VgetName(), project->VgetCompanyName(),
                                                                     project->VgetAuthor()))
        return false;
    const VDSP3rdPartyControlEntry* previous = nullptr;
    for (const auto* entry : rows)
    {
        const bool newDevice = previous == nullptr || previous->deviceCompID != entry->deviceCompID;
        const bool newModule = newDevice || previous->moduleCompID != entry->moduleCompID;
        VMSExcel3rdPartyDocWriter::VaddControlElementRow(
            newDevice ? entry->deviceName : juce::String(" "), juce::String(entry->itemNumber),
            newModule ? entry->moduleName : juce::String(" "), juce::String(static_cast<int>(entry->channel) + 1),
            juce::String(entry->auxShown + 1), entry->parameterName.isEmpty() ? juce::String(" ") : entry->parameterName,
            entry->name, vtypeText(entry->thirdType), vgetText(entry->readOnly ? vreadOnlyTextID : vreadWriteTextID),
            entry->maxText, entry->minText, juce::String(entry->maxRaw), juce::String(entry->minRaw),
            vyesNo(entry->toggle), vyesNo(entry->increment));
        previous = entry;
    }
    return true;
}

bool Screen::VwriteWorkbook(const juce::String& path)
{
    return VstartWorkbookExport(path, vgetMessage(vexportingID), VMSExcel3rdPartyDocWriter::Vgenerate3rdPartyExcelFile,
                                vgetMessage(vsavedID), vgetMessage(vsaveFailedID));
}

void Screen::buttonClicked(juce::Button* button)
{
    if (button != &exportButton || project == nullptr || chooser != nullptr || VisExporting())
        return;
    // The workbook's parts are prepared once a file is chosen: a cancelled choice leaves nothing behind.
    vlaunchOwnedFileChooser(*this, chooser, vgetMessage(vchooseFileID), "*.xlsx", true,
                            [this](const juce::File& file) {
                                if (VprepareWorkbook())
                                    VwriteWorkbook(file.getFullPathName());
                            },
                            juce::File::getSpecialLocation(juce::File::userHomeDirectory));
}

void Screen::paint(juce::Graphics& g)
{
    g.fillAll(VConsoleDialogColours::background);
    VLookAndFeel::VdrawCaption(g, VgetHelpText(), VgetHelpArea(), juce::Justification::centredLeft,
                               VgetHelpFont(), VConsoleDialogColours::columnHeading,
                               VConsoleDialogColours::background);
}

void Screen::lookAndFeelChanged()
{
    vscaleDialogTable(table);
    vfitColumns();
}

void Screen::resized()
{
    const int w = getWidth();
    // 100 px wide unless its caption needs more (German at the larger sizes); it grows to the left.
    const int32_t buttonWidth = VgetExportButtonWidth();
    // the table starts where the help text's area ends, the button 10 px above it
    const int32_t tableTop = VgetHelpArea().getBottom();
    exportButton.setBounds(w - vexportButtonRightGap - buttonWidth, tableTop - 10 - vexportButtonHeight, buttonWidth,
                           vexportButtonHeight);
    table.setBounds(10, tableTop, w - 20, getHeight() - tableTop - 10);
    vfitColumns();
}

// --- dialog -----------------------------------------------------------------------------------------------------

VConsole3rdPartyControlManagerDialog& VConsole3rdPartyControlManagerDialog::getInstance()
{
    return vholder().VgetOrCreate([] {
        return std::unique_ptr<VConsole3rdPartyControlManagerDialog>(new VConsole3rdPartyControlManagerDialog());
    });
}

void VConsole3rdPartyControlManagerDialog::deleteInstance() { vholder().VdeleteInstance(); }

VConsole3rdPartyControlManagerDialog::VConsole3rdPartyControlManagerDialog() : VConsoleScreenDialog(vnarrowestDialogWidth, 1)
{
    setSize(940, 580);
}

void VConsole3rdPartyControlManagerDialog::VsetProject(VProjectContainer* projectToShow)
{
    screen->VsetProject(projectToShow);
}

void VConsole3rdPartyControlManagerDialog::buttonClicked(juce::Button* button)
{
    if (button == &okButton)
        VdeliverResult(1);
}

