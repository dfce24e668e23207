#include "ui/editors/VPropertySheetLayout.h"

#include "model/VPropertySet.h"

#include <gtest/gtest.h>

namespace
{
VPropertySheetLayoutInput vinputWithRows(std::initializer_list<int32_t> shownRows, int32_t viewWidth,
                                         int32_t viewHeight = 1000)
{
    VPropertySheetLayoutInput input;
    for (int32_t row = 0; row < vpropertyRowCount; ++row)
        input.rowHeight[static_cast<size_t>(row)] = vpropertyRowKindHeight(VPropertyRowTable::VgetRow(row).kind);
    for (auto row : shownRows)
    {
        input.rowVisible[static_cast<size_t>(row)] = true;
        input.sectionVisible[static_cast<size_t>(VPropertyRowTable::VgetRow(row).section)] = true;
    }
    input.viewWidth = viewWidth;
    input.viewHeight = viewHeight;
    return input;
}

struct WidthCase
{
    int32_t viewWidth;
    int32_t boxX;
    int32_t boxWidth;
    int32_t listWidth; // the action list, which spans the label column
};

TEST(VPropertySheetLayoutTest, TheLabelColumnIsAThirdOfTheWidthBetween40And100)
{
    // The sheet takes a view below 200 as 200 (VsetViewSize): W = 188, L = 62.
    const WidthCase cases[] = {
        { 200, 87, 91, 168 },   // W 188, L 62
        { 311, 124, 165, 279 }, // W 299, L 99
        { 312, 125, 165, 280 }, // W 300, L 100
        { 600, 125, 453, 568 }, // L stays 100
    };
    for (const auto& testCase : cases)
    {
        const auto layout = vlayOutPropertySheet(vinputWithRows({ vpropertyName, vpropertyControlList },
                                                                testCase.viewWidth));
        EXPECT_EQ(layout.boxBounds[vpropertyName],
                  juce::Rectangle<int32_t>(testCase.boxX, 20, testCase.boxWidth, 18)) << testCase.viewWidth;
        EXPECT_EQ(layout.boxBounds[vpropertyControlList].getX(), 10) << testCase.viewWidth;
        EXPECT_EQ(layout.boxBounds[vpropertyControlList].getWidth(), testCase.listWidth) << testCase.viewWidth;
    }
    EXPECT_EQ(vpropertyLabelWidth(90), 40);
}

TEST(VPropertySheetLayoutTest, SectionsStackInOrderWithTheirFramesAroundTheirRows)
{
    // Name and type (section 0), X (section 2), label text (section 11, 36 px high): section 1 shows nothing.
    const auto layout = vlayOutPropertySheet(
        vinputWithRows({ vpropertyObjectType, vpropertyName, vpropertyX, vpropertyLabelText }, 300));
    EXPECT_EQ(layout.rowY[vpropertyName], 20);
    EXPECT_EQ(layout.rowY[vpropertyObjectType], 40);
    EXPECT_EQ(layout.rowY[vpropertyCompID], -1);
    EXPECT_EQ(layout.sectionHeight[vsectionComponent], 40);
    EXPECT_EQ(layout.sectionHeight[vsectionManufacturer], 0);
    EXPECT_TRUE(layout.sectionFrame[vsectionManufacturer].isEmpty());

    // The next section's first row starts 32 px below the last row of the one before.
    const int32_t lastBottom = layout.rowY[vpropertyObjectType] + 18;
    EXPECT_EQ(layout.rowY[vpropertyX], lastBottom + 32);
    EXPECT_EQ(layout.rowY[vpropertyLabelText], layout.rowY[vpropertyX] + 18 + 32);

    // A frame starts 17 px above its first row and ends 9 px below its last; frames are 6 px apart.
    const auto first = layout.sectionFrame[vsectionComponent];
    const auto second = layout.sectionFrame[vsectionPosition];
    EXPECT_EQ(first, juce::Rectangle<int32_t>(5, 3, 290, 64));
    EXPECT_EQ(first.getBottom(), lastBottom + 9);
    EXPECT_EQ(second.getY(), layout.rowY[vpropertyX] - 17);
    EXPECT_EQ(second.getY() - first.getBottom(), 6);
    EXPECT_EQ(VPropertySheetLayout::VgetTitleBounds(first), juce::Rectangle<int32_t>(10, 6, 280, 15));

    // The sheet: every visible section's rows and 30 px, less 2.
    EXPECT_EQ(layout.sheetHeight, (40 + 30) + (20 + 30) + (38 + 30) - 2);
}

TEST(VPropertySheetLayoutTest, TheSheetIsNarrowerByTheScrollBarOnlyWhenItsRowsDoNotFit)
{
    const auto fits = vlayOutPropertySheet(vinputWithRows({ vpropertyName, vpropertyX }, 250, 200));
    ASSERT_EQ(fits.sheetHeight, 20 + 30 + 20 + 30 - 2);
    EXPECT_EQ(fits.sheetWidth, 250);
    EXPECT_EQ(fits.paintLabelWidth, 83);
    const auto tight = vlayOutPropertySheet(vinputWithRows({ vpropertyName, vpropertyX }, 250, 97));
    EXPECT_EQ(tight.sheetWidth, 238);
    EXPECT_EQ(tight.paintLabelWidth, 79);
    EXPECT_EQ(tight.sectionFrame[vsectionComponent].getWidth(), 228);
    EXPECT_EQ(tight.VgetLabelBounds(vpropertyName), juce::Rectangle<int32_t>(5, 20, 79, 18));

    // Nothing shown: no height at all.
    const auto empty = vlayOutPropertySheet(vinputWithRows({}, 250, 200));
    EXPECT_EQ(empty.sheetHeight, 0);
}

TEST(VPropertySheetLayoutTest, RowHeightsFollowTheirKind)
{
    EXPECT_EQ(vpropertyRowKindHeight(vrowKindText), 18);
    EXPECT_EQ(vpropertyRowKindHeight(vrowKindMultilineText), 36);
    EXPECT_EQ(vpropertyRowKindHeight(vrowKindFile), 36);
    EXPECT_EQ(vpropertyRowKindHeight(vrowKindActionList), 136);
    EXPECT_EQ(vpropertyRowKindHeight(vrowKindCount), 0);
    EXPECT_EQ(vpropertyActionListHeight(0), 18);
    EXPECT_EQ(vpropertyActionListHeight(3), 123);
    EXPECT_EQ(vpropertyRowKindPoolSize(vrowKindInt64), 1);
    EXPECT_EQ(vpropertyRowKindPoolSize(-1), 0);
}

TEST(VPropertySheetLayoutTest, ARowOfSeveralObjectsIsEditableOnlyWhereTheRowAllowsIt)
{
    struct Case
    {
        bool readOnly;
        bool severalObjects;
        bool multiEdit;
        bool editable;
    };
    const Case cases[] = {
        { false, false, false, true }, { false, false, true, true }, { true, false, true, false },
        { false, true, true, true },   { false, true, false, false }, { true, true, true, false },
    };
    for (const auto& testCase : cases)
    {
        VPropertySetEntry entry;
        entry.readOnly = testCase.readOnly;
        entry.severalObjects = testCase.severalObjects;
        VPropertyRowInfo row { 0, vrowKindText, vsectionComponent, false, testCase.multiEdit, 0 };
        EXPECT_EQ(visPropertyRowEditable(entry, row), testCase.editable)
            << testCase.readOnly << testCase.severalObjects << testCase.multiEdit;
    }
}
} // namespace

TEST(VPropertySheetLayoutTest, ALabelOfTwoRowsGrowsItsRowAndTheRowsBelowMoveDown)
{
    auto input = vinputWithRows({ vpropertyName, vpropertyObjectType, vpropertyX }, 300);
    const auto oneRow = vlayOutPropertySheet(input);
    input.labelRows[vpropertyName] = 2;
    const auto twoRows = vlayOutPropertySheet(input);

    // The label takes both rows; its box keeps its height at the top; what follows moves down by one label row.
    EXPECT_EQ(twoRows.VgetLabelBounds(vpropertyName), juce::Rectangle<int32_t>(5, 20, 100, 36));
    EXPECT_EQ(twoRows.boxBounds[vpropertyName], oneRow.boxBounds[vpropertyName]);
    EXPECT_EQ(twoRows.rowY[vpropertyObjectType], oneRow.rowY[vpropertyObjectType] + 18);
    EXPECT_EQ(twoRows.rowY[vpropertyX], oneRow.rowY[vpropertyX] + 18);
    EXPECT_EQ(twoRows.sectionFrame[vsectionComponent].getHeight(), oneRow.sectionFrame[vsectionComponent].getHeight() + 18);
    EXPECT_EQ(twoRows.sheetHeight, oneRow.sheetHeight + 18);
    EXPECT_EQ(twoRows.VgetLabelBounds(vpropertyObjectType).getHeight(), 18);

    // A row already as high as two label rows (the 36 px label text) does not grow.
    auto tall = vinputWithRows({ vpropertyLabelText, vpropertyX }, 300);
    const auto tallOneRow = vlayOutPropertySheet(tall);
    tall.labelRows[vpropertyLabelText] = 2;
    EXPECT_EQ(vlayOutPropertySheet(tall).sheetHeight, tallOneRow.sheetHeight);
}

TEST(VPropertySheetLayoutTest, ALabelTakesTwoRowsOnlyWhereOneRowCannotHoldItAtItsFont)
{
    const juce::Font font(15.6f);
    const struct
    {
        const char* label;
        int32_t width;
        int32_t rows;
    } cases[] = {
        { "Name", 100, 1 },
        { "Anzahl Eing\xc3\xa4nge", 100, 2 }, // one row would cut or squeeze it
        { "Anzahl Eing\xc3\xa4nge", 300, 1 },
        { "", 40, 1 },
    };
    for (const auto& testCase : cases)
        EXPECT_EQ(vpropertyLabelRows(juce::String::fromUTF8(testCase.label), font, testCase.width), testCase.rows)
            << testCase.label << " in " << testCase.width;
}
