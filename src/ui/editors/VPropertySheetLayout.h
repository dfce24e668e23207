#pragma once

#include "model/VPropertyRowTable.h"

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <cstdint>

struct VPropertySetEntry;

/** The geometry and the rules of the property sheet, as plain functions: the sheet applies them and the tests call
    them without a window. Sections stand in ascending section id and the rows of a section in ascending row id;
    each visible row takes its height plus 2 px, each visible section 30 px more, and the label column is a third
    of the width, 40 to 100 px. A label that one row of the column cannot hold at its font takes two rows, wrapped
    at word boundaries, and its row grows to them. */

/** The narrowest view the sheet lays itself out for, and the room it leaves for the host's vertical scroll bar. */
inline constexpr int32_t vpropertySheetMinimumWidth = 200;
inline constexpr int32_t vpropertySheetScrollBarWidth = 12;

/** The row height of a kind (the action list's height before it is first shown), 0 for a kind outside 0 to 14. */
int32_t vpropertyRowKindHeight(int32_t kind) noexcept;

/** The boxes the sheet makes of a kind: one per row of that kind, and one for the kind no row has. */
int32_t vpropertyRowKindPoolSize(int32_t kind) noexcept;

/** The action list's height for a list of items. */
int32_t vpropertyActionListHeight(int32_t itemCount) noexcept;

/** The label column for a content width: a third of it, at least 40 and at most 100. */
int32_t vpropertyLabelWidth(int32_t width) noexcept;

/** The tooltip of a row label drawn in this font and width: the whole label when it does not fit (paint cuts it
    short with an ellipsis), else empty. */
juce::String vpropertyLabelTooltip(const juce::String& label, const juce::Font& font, int32_t width);

/** The rows of text a row label takes in a label column of this width: 1 where the caption rule draws it whole
    on one row at the font, else 2 (the row grows to them). */
int32_t vpropertyLabelRows(const juce::String& label, const juce::Font& font, int32_t width);

/** Whether a filled row may be edited: not when some object marked it read-only, and, while the row stands for
    several objects, only when the row allows an edit of several at once. */
bool visPropertyRowEditable(const VPropertySetEntry& entry, const VPropertyRowInfo& row) noexcept;

/** What the layout is given: which rows and sections show, each row's height and the host's view size. */
struct VPropertySheetLayoutInput
{
    std::array<bool, static_cast<size_t>(vpropertyRowCount)> rowVisible {};
    std::array<int32_t, static_cast<size_t>(vpropertyRowCount)> rowHeight {};
    std::array<int32_t, static_cast<size_t>(vpropertyRowCount)> labelRows {}; // vpropertyLabelRows; 0 counts as 1
    std::array<bool, static_cast<size_t>(vpropertySectionCount)> sectionVisible {};
    int32_t viewWidth = 0;
    int32_t viewHeight = 0;
};

/** Where everything goes: each row's y (-1 while hidden) and box, each section's height and frame (empty while
    hidden), the sheet's size, and the label column that paint uses for that width. */
struct VPropertySheetLayout
{
    std::array<int32_t, static_cast<size_t>(vpropertyRowCount)> rowY {};
    std::array<juce::Rectangle<int32_t>, static_cast<size_t>(vpropertyRowCount)> boxBounds {};
    std::array<int32_t, static_cast<size_t>(vpropertyRowCount)> labelRows {};
    std::array<int32_t, static_cast<size_t>(vpropertySectionCount)> sectionHeight {};
    std::array<juce::Rectangle<int32_t>, static_cast<size_t>(vpropertySectionCount)> sectionFrame {};
    int32_t sheetWidth = 0;
    int32_t sheetHeight = 0;
    int32_t paintLabelWidth = 0;

    /** The frame's title and a row's label (one or two label rows high), as paint draws them. */
    static juce::Rectangle<int32_t> VgetTitleBounds(juce::Rectangle<int32_t> frame) noexcept;
    juce::Rectangle<int32_t> VgetLabelBounds(int32_t row) const noexcept;
};

/** Lays the sheet out. A section that shows with none of its rows visible still takes its 30 px. */
VPropertySheetLayout vlayOutPropertySheet(const VPropertySheetLayoutInput& input);
