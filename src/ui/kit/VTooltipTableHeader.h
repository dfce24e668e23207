#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>

/** A table's header that shows a heading its column cuts short whole, as the tooltip over that column, and
    says how wide a column must be to show its heading whole. Headings are measured as the look-and-feel draws
    them: bold at half the header's height, 4 px from either side, squeezed as far as JUCE squeezes a fitted
    text before it ends it in an ellipsis. Its column menu offers the table's auto-size entries as the header of
    a juce::TableListBox does. Owned by its table (juce::TableListBox::setHeader). Message thread only. */
class VTooltipTableHeader : public juce::TableHeaderComponent, public juce::TooltipClient
{
public:
    explicit VTooltipTableHeader(juce::TableListBox& table);

    /** The width the column needs to show its heading whole. */
    int32_t VgetWidthForHeading(int32_t columnId) const;

    /** The heading of the column at x (in the header) when that column cuts it short; else empty. */
    juce::String VgetTooltipAt(int32_t x) const;

    juce::String getTooltip() override;
    void addMenuItems(juce::PopupMenu& menu, int columnIdClicked) override;
    void reactToMenuItem(int menuReturnId, int columnIdClicked) override;

private:
    juce::TableListBox& table;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VTooltipTableHeader)
};
