#include "ui/editors/VPropertySheetLayout.h"

#include "model/VPropertySet.h"
#include "ui/kit/VLookAndFeel.h"

#include <algorithm>

namespace
{
// By row kind: the height of its rows and how many boxes the sheet keeps of it.
constexpr std::array<int32_t, static_cast<size_t>(vrowKindCount)> vkindHeights { 18, 36, 18, 18, 18, 18, 18, 18,
                                                                                 18, 18, 18, 36, 18, 136, 18 };
constexpr std::array<int32_t, static_cast<size_t>(vrowKindCount)> vkindPoolSizes { 33, 4, 14, 1, 6, 29, 12, 3,
                                                                                   10, 2, 1, 5, 2, 1, 8 };

constexpr int32_t vfirstRowY = 20;
constexpr int32_t vrowGap = 2;
constexpr int32_t vsectionGap = 30;
constexpr int32_t vboxMargin = 10;          // the action list's left edge and the boxes' right margin
constexpr int32_t vlabelToBoxGap = 25;      // from the label column to a box
constexpr int32_t vframeInset = 5;
constexpr int32_t vframeFirstY = 3;
constexpr int32_t vframeExtraHeight = 24;   // the frame's height beyond its rows
constexpr int32_t vlabelHeight = 18;
constexpr int32_t vtitleInsetY = 3;
constexpr int32_t vtitleHeight = 15;
constexpr int32_t vactionListItemHeight = 35;
constexpr int32_t vactionListBaseHeight = 18;

bool visValidKind(int32_t kind) noexcept
{
    return kind >= 0 && kind < vrowKindCount;
}
} // namespace

int32_t vpropertyRowKindHeight(int32_t kind) noexcept
{
    return visValidKind(kind) ? vkindHeights[static_cast<size_t>(kind)] : 0;
}

int32_t vpropertyRowKindPoolSize(int32_t kind) noexcept
{
    return visValidKind(kind) ? vkindPoolSizes[static_cast<size_t>(kind)] : 0;
}

int32_t vpropertyActionListHeight(int32_t itemCount) noexcept
{
    return vactionListItemHeight * itemCount + vactionListBaseHeight;
}

int32_t vpropertyLabelWidth(int32_t width) noexcept
{
    return std::clamp(width / 3, 40, 100);
}

bool visPropertyRowEditable(const VPropertySetEntry& entry, const VPropertyRowInfo& row) noexcept
{
    return ! entry.readOnly && (! entry.severalObjects || row.multiEdit);
}

juce::Rectangle<int32_t> VPropertySheetLayout::VgetTitleBounds(juce::Rectangle<int32_t> frame) noexcept
{
    return { frame.getX() + vframeInset, frame.getY() + vtitleInsetY, frame.getWidth() - 2 * vframeInset,
             vtitleHeight };
}

juce::String vpropertyLabelTooltip(const juce::String& label, const juce::Font& font, int32_t width)
{
    return font.getStringWidthFloat(label) > static_cast<float>(width) ? label : juce::String();
}

int32_t vpropertyLabelRows(const juce::String& label, const juce::Font& font, int32_t width)
{
    const auto fit = VLookAndFeel::VfitCaption(label, font, { 0, 0, width, vlabelHeight });
    const bool wholeAtItsFont = ! fit.cut && fit.lines.size() <= 1 && fit.font.getHeight() >= font.getHeight()
                                && fit.font.getHorizontalScale() >= font.getHorizontalScale();
    return wholeAtItsFont ? 1 : 2;
}

juce::Rectangle<int32_t> VPropertySheetLayout::VgetLabelBounds(int32_t row) const noexcept
{
    const int32_t rows = std::max(1, labelRows[static_cast<size_t>(row)]);
    return { vframeInset, rowY[static_cast<size_t>(row)], paintLabelWidth, vlabelHeight * rows };
}

VPropertySheetLayout vlayOutPropertySheet(const VPropertySheetLayoutInput& input)
{
    VPropertySheetLayout layout;
    layout.rowY.fill(-1);

    const int32_t width = input.viewWidth - vpropertySheetScrollBarWidth;
    const int32_t labelWidth = vpropertyLabelWidth(width);
    int32_t y = vfirstRowY;
    for (int32_t section = 0; section < vpropertySectionCount; ++section)
    {
        auto& sectionHeight = layout.sectionHeight[static_cast<size_t>(section)];
        if (! input.sectionVisible[static_cast<size_t>(section)])
            continue;
        for (int32_t row = 0; row < vpropertyRowCount; ++row)
        {
            const auto& info = VPropertyRowTable::VgetRow(row);
            if (info.section != section || ! input.rowVisible[static_cast<size_t>(row)])
                continue;
            const int32_t height = input.rowHeight[static_cast<size_t>(row)];
            const int32_t labelRows = info.kind == vrowKindActionList
                                          ? 1
                                          : std::max(1, input.labelRows[static_cast<size_t>(row)]);
            // A label of two rows makes its row as high as they are; the box keeps its own height at the top.
            const int32_t step = std::max(height, vlabelHeight * labelRows);
            // The action list spans the label column.
            layout.boxBounds[static_cast<size_t>(row)] =
                info.kind == vrowKindActionList
                    ? juce::Rectangle<int32_t>(vboxMargin, y, width - 2 * vboxMargin, height)
                    : juce::Rectangle<int32_t>(labelWidth + vlabelToBoxGap, y,
                                               width - labelWidth - vlabelToBoxGap - vboxMargin, height);
            layout.rowY[static_cast<size_t>(row)] = y;
            layout.labelRows[static_cast<size_t>(row)] = labelRows;
            y += step + vrowGap;
            sectionHeight += step + vrowGap;
        }
        y += vsectionGap;
    }

    layout.sheetHeight = y - (vfirstRowY + vrowGap);
    if (layout.sheetHeight < vfirstRowY)
        layout.sheetHeight = 0;
    layout.sheetWidth = layout.sheetHeight <= input.viewHeight ? input.viewWidth
                                                               : input.viewWidth - vpropertySheetScrollBarWidth;

    // The frames and labels follow the width the sheet gets.
    layout.paintLabelWidth = vpropertyLabelWidth(layout.sheetWidth);
    int32_t frameY = vframeFirstY;
    for (int32_t section = 0; section < vpropertySectionCount; ++section)
    {
        if (! input.sectionVisible[static_cast<size_t>(section)])
            continue;
        const auto sectionHeight = layout.sectionHeight[static_cast<size_t>(section)];
        layout.sectionFrame[static_cast<size_t>(section)] = { vframeInset, frameY,
                                                              layout.sheetWidth - 2 * vframeInset,
                                                              sectionHeight + vframeExtraHeight };
        frameY += sectionHeight + vsectionGap;
    }
    return layout;
}
