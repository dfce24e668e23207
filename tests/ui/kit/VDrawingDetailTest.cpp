#include "ui/kit/VDrawingDetail.h"

#include <gtest/gtest.h>

TEST(DrawingDetail, TextBelowTheLegibleSizeOnTheScreenIsALine)
{
    const struct
    {
        float fontHeight;
        float scale;
        VTextDetail expected;
    } cases[] = {
        { 9.0f, 1.0f, VTextDetail::glyphs },  // pin labels as drawn at full size
        { 9.0f, 0.9f, VTextDetail::glyphs },  // 8.1 px
        { 9.0f, 0.7f, VTextDetail::line },    // 6.3 px
        { 9.0f, 0.3f, VTextDetail::line },    // 2.7 px
        { 12.0f, 0.7f, VTextDetail::glyphs }, // captions stay text one step further
        { 12.0f, 0.5f, VTextDetail::line },   // 6 px
        { 7.0f, 1.0f, VTextDetail::glyphs },  // exactly legible
        { 14.0f, 0.5f, VTextDetail::glyphs }, // exactly legible under the zoom
        { 9.0f, 2.0f, VTextDetail::glyphs },  // enlarged
    };
    for (const auto& entry : cases)
        EXPECT_EQ(VgetTextDetail(entry.fontHeight, entry.scale), entry.expected)
            << entry.fontHeight << " px at " << entry.scale;
}

TEST(DrawingDetail, StrokesAreExactFromScaleOneAndHairlinesBelow)
{
    const struct
    {
        float scale;
        VStrokeDetail expected;
    } cases[] = {
        { 2.0f, VStrokeDetail::exact },     { 1.0f, VStrokeDetail::exact },
        { 0.9995f, VStrokeDetail::exact },  // a scale of 1 read back from a transform
        { 0.9f, VStrokeDetail::hairline },  { 0.5f, VStrokeDetail::hairline },
        { 0.3f, VStrokeDetail::hairline },
    };
    for (const auto& entry : cases)
        EXPECT_EQ(VgetStrokeDetail(entry.scale), entry.expected) << entry.scale;
}

TEST(DrawingDetail, CornersTooSmallOnTheScreenAreSquare)
{
    const struct
    {
        float radius;
        float scale;
        VCornerDetail expected;
    } cases[] = {
        { 5.0f, 1.0f, VCornerDetail::rounded },  // block boxes and caption bands
        { 5.0f, 0.9f, VCornerDetail::rounded },  // 4.5 px
        { 5.0f, 0.7f, VCornerDetail::square },   // 3.5 px
        { 10.0f, 0.5f, VCornerDetail::rounded }, // a wire's corner, 5 px
        { 10.0f, 0.3f, VCornerDetail::square },  // 3 px
        { 8.0f, 0.5f, VCornerDetail::rounded },  // exactly 4 px
        { 0.0f, 1.0f, VCornerDetail::square },   // no corner at all
    };
    for (const auto& entry : cases)
        EXPECT_EQ(VgetCornerDetail(entry.radius, entry.scale), entry.expected) << entry.radius << " at " << entry.scale;
}
