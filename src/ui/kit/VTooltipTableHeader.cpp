#include "VTooltipTableHeader.h"

#include <cmath>

namespace
{
// VLookAndFeel::drawTableHeaderColumn: the heading keeps 4 px from either side of its column
constexpr int32_t headingMargin = 4;
// the auto-size entries of the column menu, numbered clear of the column ids that the menu's other entries use
constexpr int autoSizeColumnItem = 0x7A510001;
constexpr int autoSizeAllItem = 0x7A510002;
} // namespace

VTooltipTableHeader::VTooltipTableHeader(juce::TableListBox& ownerTable) : table(ownerTable) {}

int32_t VTooltipTableHeader::VgetWidthForHeading(int32_t columnId) const
{
    // whole on one line at the header's font, neither squeezed nor made smaller
    const juce::Font font(static_cast<float>(getHeight()) * 0.5f, juce::Font::bold);
    return static_cast<int32_t>(std::ceil(font.getStringWidthFloat(getColumnName(columnId)))) + 1 + 2 * headingMargin;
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
