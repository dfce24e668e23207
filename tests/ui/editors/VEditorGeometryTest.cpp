#include "ui/editors/VEditorGeometry.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// A selection of one block with the given bounds and size margins, in a container of 1000 x 800.
VMoveLimits vlimitsOf(juce::Rectangle<int32_t> block, int32_t growWidth = 100, int32_t growHeight = 100,
                      int32_t shrinkWidth = -50, int32_t shrinkHeight = -50)
{
    auto limits = vstartMoveLimits(1000, 800);
    auto& b = limits.bounds;
    b.minX = block.getX();
    b.minY = block.getY();
    b.maxRight = block.getRight();
    b.maxBottom = block.getBottom();
    b.maxGrowWidth = growWidth;
    b.maxGrowHeight = growHeight;
    b.minGrowWidth = shrinkWidth;
    b.minGrowHeight = shrinkHeight;
    return limits;
}
} // namespace

TEST(VEditorGeometryTest, MoveStepsAreCutAtTheContainerAndTheBlockLimitsThenTruncatedToTheGrid)
{
    struct Case
    {
        const char* what;
        juce::Rectangle<int32_t> block;
        VMoveResizeDelta requested;
        VMoveResizeDelta expected;
    };
    const Case cases[] = {
        { "a small drag truncates toward zero", { 100, 100, 50, 50 }, { 17, -3, 0, 0 }, { 10, 0, 0, 0 } },
        { "negative steps truncate toward zero", { 100, 100, 50, 50 }, { -27, -19, 0, 0 }, { -20, -10, 0, 0 } },
        { "the right edge at 995 leaves no room", { 945, 100, 50, 50 }, { 40, 0, 0, 0 }, { 0, 0, 0, 0 } },
        { "cut at the left edge", { 30, 100, 50, 50 }, { -100, 0, 0, 0 }, { -30, 0, 0, 0 } },
        { "cut at the bottom edge", { 100, 700, 50, 50 }, { 0, 100, 0, 0 }, { 0, 50, 0, 0 } },
        { "growth stops at the largest the blocks allow", { 100, 100, 50, 50 }, { 0, 0, 500, 500 },
          { 0, 0, 100, 100 } },
        { "shrinking stops at the smallest", { 100, 100, 50, 50 }, { 0, 0, -300, -300 }, { 0, 0, -50, -50 } },
        { "growth at the right edge without a move", { 900, 100, 90, 50 }, { 0, 0, 60, 0 }, { 0, 0, 10, 0 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(vclampMoveResizeDelta(vlimitsOf(c.block), c.requested), c.expected);
    }
}

TEST(VEditorGeometryTest, AnArrowStepMustKeepTheSelectionInside)
{
    EXPECT_FALSE(varrowStepFits(vlimitsOf({ 5, 100, 50, 50 }), -10, 0)) << "left edge at 5";
    EXPECT_TRUE(varrowStepFits(vlimitsOf({ 10, 100, 50, 50 }), -10, 0)) << "left edge at 10";
    EXPECT_FALSE(varrowStepFits(vlimitsOf({ 100, 5, 50, 50 }), 0, -10));
    EXPECT_TRUE(varrowStepFits(vlimitsOf({ 940, 100, 50, 50 }), 10, 0)) << "right edge at 990 of 1000";
    EXPECT_FALSE(varrowStepFits(vlimitsOf({ 945, 100, 50, 50 }), 10, 0));
    EXPECT_TRUE(varrowStepFits(vlimitsOf({ 100, 740, 50, 50 }), 0, 10));
    EXPECT_FALSE(varrowStepFits(vlimitsOf({ 100, 741, 50, 50 }), 0, 10));
}

TEST(VEditorGeometryTest, PastesAreOffsetByTheirCountFromTheCopiedObjects)
{
    using Rects = std::vector<juce::Rectangle<int32_t>>;
    struct Case
    {
        const char* what;
        Rects copied;
        int32_t pasteCount;
        juce::Point<int32_t> expected;
    };
    const Rects column { { 100, 10, 60, 30 }, { 100, 60, 80, 30 }, { 100, 110, 60, 30 } };
    const Rects row { { 10, 50, 60, 40 }, { 100, 50, 60, 40 }, { 200, 50, 60, 60 } };
    const Case cases[] = {
        { "one block, first paste", { { 100, 100, 50, 50 } }, 1, { 20, 20 } },
        { "one block, third paste", { { 100, 100, 50, 50 } }, 3, { 60, 60 } },
        { "a heap on one point", { { 100, 100, 50, 50 }, { 100, 100, 80, 20 } }, 1, { 20, 20 } },
        { "a column goes right by the widest plus 70", column, 1, { 150, 0 } },
        { "the second paste of a column", column, 2, { 300, 0 } },
        { "a row goes below by the tallest plus 10", row, 1, { 0, 70 } },
        { "scattered blocks", { { 10, 10, 50, 50 }, { 200, 300, 50, 50 } }, 1, { 20, 20 } },
        { "X = 0 lets the next block set the column", { { 0, 10, 50, 50 }, { 200, 300, 90, 50 } }, 1, { 160, 0 } },
        { "in the other order it does not", { { 200, 10, 90, 50 }, { 0, 300, 50, 50 } }, 1, { 20, 20 } },
        { "pulled back to end at the right edge", { { 900, 100, 80, 50 } }, 2, { 20, 40 } },
        { "a column pulled back", { { 800, 10, 100, 30 }, { 800, 60, 100, 30 } }, 1, { 100, 0 } },
        { "wider than the container: starts at its left edge", { { 100, 100, 1200, 50 } }, 1, { -100, 20 } },
        { "taller than the container: starts at its top edge", { { 100, 100, 50, 900 } }, 1, { 20, -100 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(vpasteOffset(c.copied, c.pasteCount, 1000, 800), c.expected);
    }
}

TEST(VEditorGeometryTest, DroppedObjectsAreKeptInsideTheContainer)
{
    struct Case
    {
        const char* what;
        juce::Rectangle<int32_t> bounds;
        juce::Point<int32_t> expected;
    };
    const Case cases[] = {
        { "inside: unchanged, not snapped", { 57, 33, 100, 50 }, { 57, 33 } },
        { "past the right edge: touches it, snapped", { 2900, 33, 250, 50 }, { 2750, 30 } },
        { "past the bottom edge, snapped", { 57, 1990, 100, 45 }, { 50, 1950 } },
        { "negative positions start at the edge", { -20, -15, 100, 50 }, { 0, 0 } },
        { "wider than the container: at its left edge", { 100, 33, 3200, 50 }, { 0, 30 } },
        { "taller than the container: at its top edge", { 57, 100, 100, 2100 }, { 50, 0 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(vkeepInsideContainer(c.bounds, 3000, 2000), c.expected);
    }
}
