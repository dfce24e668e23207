#include "VTooltipTableHeader.h"

#include <cmath>
#include <vector>

namespace
{
// VLookAndFeel::drawTableHeaderColumn: the heading keeps 4 px from either side of its column
constexpr int32_t headingMargin = 4;
// the auto-size entries of the column menu, numbered clear of the column ids that the menu's other entries use
constexpr int autoSizeColumnItem = 0x7A510001;
constexpr int autoSizeAllItem = 0x7A510002;
} // namespace

VTooltipTableHeader::VTooltipTableHeader(juce::TableListBox& ownerTable) : table(ownerTable) {}

void VTooltipTableHeader::VaddColumn(const juce::String& name, int32_t columnId, int32_t usualWidth,
                                     int32_t minimumWidth, int32_t maximumWidth, int32_t columnFlags,
                                     int32_t insertIndex)
{
    usualWidths[columnId] = usualWidth;
    addColumn(name, columnId, usualWidth, minimumWidth, maximumWidth, columnFlags, insertIndex);
}

int32_t VTooltipTableHeader::vgetUsualWidth(int32_t columnId) const
{
    const auto found = usualWidths.find(columnId);
    return found != usualWidths.end() ? found->second : getColumnWidth(columnId);
}

int32_t VTooltipTableHeader::VgetWidthForHeading(int32_t columnId) const
{
    // whole on one line at the header's font, neither squeezed nor made smaller
    const juce::Font font(static_cast<float>(getHeight()) * 0.5f, juce::Font::bold);
    return static_cast<int32_t>(std::ceil(font.getStringWidthFloat(getColumnName(columnId)))) + 1 + 2 * headingMargin;
}

int32_t VTooltipTableHeader::VgetWidthForCells(int32_t columnId, int32_t rowCount,
                                               const std::function<juce::String(int32_t row)>& cellText,
                                               const juce::Font& cellFont, int32_t cellMargin) const
{
    int32_t needed = VgetWidthForHeading(columnId);
    for (int32_t row = 0; row < rowCount; ++row)
    {
        const float textWidth = cellFont.getStringWidthFloat(cellText(row));
        needed = juce::jmax(needed, static_cast<int32_t>(std::ceil(textWidth)) + 2 * cellMargin);
    }
    return needed;
}

juce::String VTooltipTableHeader::VgetCellTooltip(int32_t columnId, const juce::String& text, const juce::Font& cellFont,
                                                  int32_t cellMargin) const
{
    const int32_t textWidth = getColumnWidth(columnId) - 2 * cellMargin;
    return cellFont.getStringWidthFloat(text) > static_cast<float>(textWidth) ? text : juce::String();
}

void VTooltipTableHeader::VfitColumns()
{
    auto* model = table.getModel();
    if (model == nullptr)
        return;
    const int32_t columnCount = getNumColumns(false);
    // What each shown column needs, as the header keeps it within the column's limits.
    std::vector<int32_t> needs(static_cast<size_t>(columnCount), 0);
    int32_t room = table.getVisibleRowWidth();
    for (int32_t index = 0; index < columnCount; ++index)
    {
        const int32_t columnId = getColumnIdOfIndex(index, false);
        if (! isColumnVisible(columnId))
        {
            setColumnWidth(columnId, vgetUsualWidth(columnId));
            continue;
        }
        setColumnWidth(columnId, model->getColumnAutoSizeWidth(columnId));
        needs[static_cast<size_t>(index)] = getColumnWidth(columnId);
        room -= needs[static_cast<size_t>(index)];
    }
    for (int32_t index = 0; index < columnCount && room > 0; ++index)
    {
        const int32_t columnId = getColumnIdOfIndex(index, false);
        if (! isColumnVisible(columnId))
            continue;
        const int32_t need = needs[static_cast<size_t>(index)];
        setColumnWidth(columnId, need + juce::jlimit(0, room, vgetUsualWidth(columnId) - need));
        room -= getColumnWidth(columnId) - need;
    }
    // The header tells its table of new widths on the next turn of the message loop; the cells' components
    // (editors, buttons) move with their columns now, so that nothing is drawn meanwhile at the old places.
    table.tableColumnsResized(this);
}

juce::String VTooltipTableHeader::VgetTooltipAt(int32_t x) const
{
    const int32_t columnId = getColumnIdAtX(x);
    if (columnId == 0 || VgetWidthForHeading(columnId) <= getColumnWidth(columnId))
        return {};
    return getColumnName(columnId);
}

juce::String VTooltipTableHeader::getTooltip()
{
    return VgetTooltipAt(getMouseXYRelative().x);
}

void VTooltipTableHeader::addMenuItems(juce::PopupMenu& menu, int columnIdClicked)
{
    if (table.isAutoSizeMenuOptionShown())
    {
        menu.addItem(autoSizeColumnItem, TRANS("Auto-size this column"), columnIdClicked != 0);
        menu.addItem(autoSizeAllItem, TRANS("Auto-size all columns"), getNumColumns(true) > 0);
        menu.addSeparator();
    }
    juce::TableHeaderComponent::addMenuItems(menu, columnIdClicked);
}

void VTooltipTableHeader::reactToMenuItem(int menuReturnId, int columnIdClicked)
{
    if (menuReturnId == autoSizeColumnItem)
        table.autoSizeColumn(columnIdClicked);
    else if (menuReturnId == autoSizeAllItem)
        table.autoSizeAllColumns();
    else
        juce::TableHeaderComponent::reactToMenuItem(menuReturnId, columnIdClicked);
}
