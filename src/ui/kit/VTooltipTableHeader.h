#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <functional>
#include <map>

/** A table's header that shows a heading its column cuts short whole, as the tooltip over that column, says how
    wide a column must be to show its heading and cells whole, and sizes the columns by one rule (VfitColumns):
    sized by their content and heading, cut only where the table has no room left. Headings are measured as the look-and-feel draws
    them: bold at half the header's height, 4 px from either side, squeezed as far as JUCE squeezes a fitted
    text before it ends it in an ellipsis. Its column menu offers the table's auto-size entries as the header of
    a juce::TableListBox does. Owned by its table (juce::TableListBox::setHeader). Message thread only. */
class VTooltipTableHeader : public juce::TableHeaderComponent, public juce::TooltipClient
{
public:
    explicit VTooltipTableHeader(juce::TableListBox& table);

    /** Adds a column as juce::TableHeaderComponent::addColumn does; its width is the usual one, which VfitColumns
        grows it towards. */
    void VaddColumn(const juce::String& name, int32_t columnId, int32_t usualWidth, int32_t minimumWidth,
                    int32_t maximumWidth, int32_t columnFlags, int32_t insertIndex = -1);

    /** The width the column needs to show its heading whole. */
    int32_t VgetWidthForHeading(int32_t columnId) const;

    /** The width the column needs to show its heading and each of its cells whole: the texts of rows 0 to
        rowCount - 1 (cellText) drawn on one line at cellFont, cellMargin px in from either side of the cell. */
    int32_t VgetWidthForCells(int32_t columnId, int32_t rowCount, const std::function<juce::String(int32_t row)>& cellText,
                              const juce::Font& cellFont, int32_t cellMargin) const;

    /** A cell's text, for its tooltip, when its column cuts it short (drawn as VgetWidthForCells measures it);
        else empty. */
    juce::String VgetCellTooltip(int32_t columnId, const juce::String& text, const juce::Font& cellFont,
                                 int32_t cellMargin) const;

    /** Sizes the columns: each shown one first takes what the table's model says it needs (its
        getColumnAutoSizeWidth, within the column's own limits), so that nothing is cut and the table scrolls
        sideways where its rows are too narrow; the room left in the rows then grows the columns, from the left,
        towards their usual widths (VaddColumn). A hidden column takes no room and gets its usual width back. */
    void VfitColumns();

    /** The heading of the column at x (in the header) when that column cuts it short; else empty. */
    juce::String VgetTooltipAt(int32_t x) const;

    juce::String getTooltip() override;
    void addMenuItems(juce::PopupMenu& menu, int columnIdClicked) override;
    void reactToMenuItem(int menuReturnId, int columnIdClicked) override;

private:
    int32_t vgetUsualWidth(int32_t columnId) const;

    juce::TableListBox& table;
    std::map<int32_t, int32_t> usualWidths; // by column id

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VTooltipTableHeader)
};
