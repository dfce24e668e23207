#include "ui/dialogs/console/VConsolePresetDetailDialog.h"

#include "compiler/VPresetDetailRow.h"
#include "core/lifetime/VSingletonHolder.h"
#include "core/text/VLocalisedText.h"
#include "model/VProjectContainer.h"
#include "ui/dialogs/console/VConsoleDialogs.h"

#include <algorithm>
#include <tuple>

namespace
{
// Below this dialog width the screen stops at 680 pixels and scrolls sideways.
constexpr int32_t vnarrowestDialogWidth = 700;
constexpr int32_t screenHeight = 530; // the screen at the dialog's usual size
constexpr int32_t vnotApplicableTextID = 551; // "N/A"
// a cell's text keeps 2 px from either side of its cell
constexpr int32_t vcellTextMargin = 2;

struct VColumn
{
    int32_t id;
    int32_t headerTextID;
    int32_t width;
};
constexpr VColumn vcolumns[] = { { 1, 546, 180 }, { 2, 547, 180 }, { 3, 548, 60 },
                                 { 4, 549, 60 },  { 5, 550, 100 }, { 6, 563, 120 } };

/** A channel byte of 255 or more stands for none. */
juce::String vchannelText(int32_t channel)
{
    return channel >= 0 && channel < 255 ? juce::String(channel + 1) : vgetText(vnotApplicableTextID);
}

VSingletonHolder<VConsolePresetDetailDialog>& vholder()
{
    static VSingletonHolder<VConsolePresetDetailDialog> holder("VConsolePresetDetailDialog", VShutdownRank::consoleDialogs);
    return holder;
}
} // namespace

void vsortPresetDetailRows(std::vector<std::unique_ptr<VPresetDetailRow>>& rows)
{
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
        const auto parameterA = a->parameterKey & 0xFFu;
        const auto parameterB = b->parameterKey & 0xFFu;
        return std::tie(a->deviceName, a->moduleName, a->channel, a->aux, parameterA)
               < std::tie(b->deviceName, b->moduleName, b->channel, b->aux, parameterB);
    });
}

// --- screen ----------------------------------------------------------------------------------------------------

VConsolePresetDetailScreen::VConsolePresetDetailScreen()
{
    table.setModel(this);
    table.setOutlineThickness(1);
    table.setColour(juce::ListBox::outlineColourId, VConsoleDialogColours::outline);
    auto ownHeader = std::make_unique<VTooltipTableHeader>(table);
    header = ownHeader.get();
    table.setHeader(std::move(ownHeader));
    for (const auto& column : vcolumns)
        header->VaddColumn(vgetText(column.headerTextID), column.id, column.width, 40, -1,
                           juce::TableHeaderComponent::visible | juce::TableHeaderComponent::resizable
                               | juce::TableHeaderComponent::draggable | juce::TableHeaderComponent::appearsOnColumnMenu);
    vscaleDialogTable(table);
    addAndMakeVisible(table);
    setSize(740, screenHeight);
}

VConsolePresetDetailScreen::~VConsolePresetDetailScreen()
{
    table.setModel(nullptr);
}

void VConsolePresetDetailScreen::VsetPresetDetail(VProjectContainer* newProject, int32_t presetNumber)
{
    project = newProject;
    rows.clear();
    if (project != nullptr && presetNumber >= 0 && presetNumber < 0x10000)
    {
        juce::Array<VPresetDetailRow*> collected;
        project->VgetPresetDetailList(collected, static_cast<uint16_t>(presetNumber));
        rows.reserve(static_cast<size_t>(collected.size()));
        for (auto* row : collected)
            rows.emplace_back(row);
        vsortPresetDetailRows(rows);
    }
    table.updateContent();
    header->VfitColumns();
    table.repaint();
}

int VConsolePresetDetailScreen::getNumRows()
{
    return static_cast<int>(rows.size());
}

juce::String VConsolePresetDetailScreen::VgetCellText(int32_t row, int32_t columnId) const
{
    if (row < 0 || row >= static_cast<int32_t>(rows.size()) || rows[static_cast<size_t>(row)] == nullptr)
        return {};
    const auto& entry = *rows[static_cast<size_t>(row)];
    const auto* previous = row > 0 ? rows[static_cast<size_t>(row - 1)].get() : nullptr;
    switch (columnId)
    {
        case 1:
            return previous == nullptr || previous->deviceName != entry.deviceName ? entry.deviceName : juce::String();
        case 2:
            return previous == nullptr || previous->deviceName != entry.deviceName
                           || previous->moduleName != entry.moduleName
                       ? entry.moduleName
                       : juce::String();
        case 3: return vchannelText(entry.channel);
        case 4: return vchannelText(entry.aux);
        case 5: return entry.parameterName;
        case 6: return entry.valueText;
        default: return {};
    }
}

void VConsolePresetDetailScreen::paintRowBackground(juce::Graphics& g, int row, int, int, bool selected)
{
    vpaintDialogTableRow(g, row, selected);
}

void VConsolePresetDetailScreen::paintCell(juce::Graphics& g, int row, int columnId, int width, int height, bool)
{
    vpaintDialogTableCellLines(g, width, height);
    const auto text = VgetCellText(row, columnId);
    if (text.isEmpty())
        return;
    g.setColour(VConsoleDialogColours::fieldCaption); // the cell lines' grey is too faint for text
    g.setFont(VgetCellFont());
    g.drawText(text, vcellTextMargin, 0, width - 2 * vcellTextMargin, height, juce::Justification::centredLeft, true);
}

juce::Font VConsolePresetDetailScreen::VgetCellFont() const
{
    return juce::Font(static_cast<float>(table.getRowHeight()) * 0.7f);
}

juce::String VConsolePresetDetailScreen::getCellTooltip(int row, int columnId)
{
    return header->VgetCellTooltip(columnId, VgetCellText(row, columnId), VgetCellFont(), vcellTextMargin);
}

int VConsolePresetDetailScreen::getColumnAutoSizeWidth(int columnId)
{
    return header->VgetWidthForCells(
        columnId, getNumRows(), [this, columnId](int32_t row) { return VgetCellText(row, columnId); }, VgetCellFont(),
        vcellTextMargin);
}

void VConsolePresetDetailScreen::lookAndFeelChanged()
{
    vscaleDialogTable(table);
    header->VfitColumns();
}

void VConsolePresetDetailScreen::resized()
{
    table.setBounds(10, 10, getWidth() - 20, getHeight() - 20);
    header->VfitColumns();
}

// --- dialog ----------------------------------------------------------------------------------------------------

VConsolePresetDetailDialog& VConsolePresetDetailDialog::getInstance()
{
    return vholder().VgetOrCreate([] { return std::unique_ptr<VConsolePresetDetailDialog>(new VConsolePresetDetailDialog()); });
}

void VConsolePresetDetailDialog::VdeleteInstance() { vholder().VdeleteInstance(); }

VConsolePresetDetailDialog::VConsolePresetDetailDialog() : VConsoleScreenDialog(vnarrowestDialogWidth, 1)
{
    setSize(760, 580);
}

void VConsolePresetDetailDialog::VsetPresetDetail(VProjectContainer* project, int32_t presetNumber)
{
    screen->VsetPresetDetail(project, presetNumber);
}

void VConsolePresetDetailDialog::resized()
{
    VConsoleScreenDialog::resized();
    // A taller dialog shows more rows rather than an empty band under the table.
    screen->setSize(screen->getWidth(), juce::jmax(screenHeight, scrollWindow->getMaximumVisibleHeight()));
}

void VConsolePresetDetailDialog::buttonClicked(juce::Button* button)
{
    if (button == &okButton)
        VdeliverResult(1);
}
