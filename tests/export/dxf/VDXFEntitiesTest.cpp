#include "export/dxf/VDXFDocWriter.h"

#include "VDXFTestSupport.h"
#include "support/VTestFileSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
constexpr uint32_t vnoColour = 0xFF000000;

// Runs one entity operation on a fresh stream with the counter at 1000 and gives back what it wrote.
struct VWritten
{
    bool result = false;
    int32_t handleAfter = 0;
    juce::String text;
    std::vector<VDXFGroup> groups;
};

template <typename Operation>
VWritten vwrite(Operation&& operation)
{
    juce::MemoryOutputStream stream;
    int32_t handle = 1000;
    VWritten written;
    written.result = operation(stream, &handle);
    written.handleAfter = handle;
    written.text = stream.toString();
    written.groups = vparseGroups(written.text);
    return written;
}

std::vector<VDXFGroup> vhead(const char* type, const char* marker, const char* handle = "1000")
{
    return { { 0, type }, { 5, handle }, { 100, "AcDbEntity" }, { 100, marker } };
}

juce::Array<juce::Point<int>> vpoints(std::initializer_list<juce::Point<int>> points)
{
    return juce::Array<juce::Point<int>>(points);
}

std::vector<VDXFGroup> vjoin(std::vector<VDXFGroup> first, const std::vector<VDXFGroup>& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}
} // namespace

TEST(VDXFEntities, LineIsItsHeadAndBothEndsAndTakesOneHandle)
{
    const auto written = vwrite([](auto& stream, int32_t* handle)
                                { return VDXFDocWriter::VwriteLine(stream, handle, 1, -2, 3, -4, vnoColour); });
    EXPECT_TRUE(written.result);
    EXPECT_EQ(written.handleAfter, 1001);
    EXPECT_TRUE(written.text.startsWith("\r\n0\r\nLINE\r\n5\r\n1000\r\n"));
    EXPECT_EQ(written.groups, vjoin(vhead("LINE", "AcDbLine"), { { 10, "1" }, { 20, "-2" }, { 11, "3" }, { 21, "-4" } }));
}

TEST(VDXFEntities, ColourIsWrittenAsTrueColourOnlyWhenThereIsOne)
{
    struct Case
    {
        uint32_t colour;
        const char* expected; // null: no 420 group
    };
    for (const auto& [colour, expected] : { Case { vnoColour, nullptr }, Case { 0x00FF00, "65280" },
                                            Case { 0x000000, "0" }, Case { 0xFF123456, "1193046" } })
    {
        SCOPED_TRACE(juce::String::toHexString(static_cast<juce::int64>(colour)).toStdString());
        const auto line = vwrite([colour](auto& stream, int32_t* handle)
                                 { return VDXFDocWriter::VwriteLine(stream, handle, 0, 0, 1, 1, colour); });
        const auto hatch = vwrite([colour](auto& stream, int32_t* handle)
                                  { return VDXFDocWriter::VwriteRoundedRectangleHatch(stream, handle, 0, 0, 9, 9, 2, colour); });
        for (const auto* written : { &line, &hatch })
        {
            const auto values = vvaluesOf(written->groups, 420);
            if (expected == nullptr)
                EXPECT_TRUE(values.isEmpty());
            else
            {
                EXPECT_EQ(values, juce::StringArray(expected));
                EXPECT_EQ(written->groups[3], (VDXFGroup { 420, expected })); // between the two markers
            }
        }
    }
}

TEST(VDXFEntities, OpenPolylineListsItsPointsInOrder)
{
    const auto written = vwrite([](auto& stream, int32_t* handle)
                                { return VDXFDocWriter::VwritePolyline(stream, handle, vpoints({ { 1, 2 }, { 3, -4 }, { 5, 6 } }), vnoColour); });
    EXPECT_EQ(written.groups, vjoin(vhead("LWPOLYLINE", "AcDbPolyline"),
                                    { { 90, "3" }, { 10, "1" }, { 20, "2" }, { 10, "3" }, { 20, "-4" }, { 10, "5" }, { 20, "6" } }));
}

TEST(VDXFEntities, RectangleWithoutRadiusIsAClosedFourVertexPolyline)
{
    const auto written = vwrite([](auto& stream, int32_t* handle)
                                { return VDXFDocWriter::VwriteRoundedRectangle(stream, handle, 10, 100, 30, 20, 0, vnoColour); });
    EXPECT_EQ(written.groups, vjoin(vhead("LWPOLYLINE", "AcDbPolyline"),
                                    { { 90, "4" }, { 70, "1" }, { 43, "0.0" }, { 10, "10" }, { 20, "100" }, { 10, "40" },
                                      { 20, "100" }, { 10, "40" }, { 20, "80" }, { 10, "10" }, { 20, "80" } }));
}

TEST(VDXFEntities, RoundedRectangleHasEightVerticesAndABulgeWhereEachCornerStarts)
{
    const auto written = vwrite([](auto& stream, int32_t* handle)
                                { return VDXFDocWriter::VwriteRoundedRectangle(stream, handle, 10, 100, 30, 20, 5, vnoColour); });
    const VDXFGroup bulge { 42, "-0.4142135623730951" };
    EXPECT_EQ(written.groups,
              vjoin(vhead("LWPOLYLINE", "AcDbPolyline"),
                    { { 90, "8" }, { 70, "1" }, { 43, "0.0" },
                      { 10, "10" }, { 20, "95" }, bulge, { 10, "15" }, { 20, "100" },
                      { 10, "35" }, { 20, "100" }, bulge, { 10, "40" }, { 20, "95" },
                      { 10, "40" }, { 20, "85" }, bulge, { 10, "35" }, { 20, "80" },
                      { 10, "15" }, { 20, "80" }, bulge, { 10, "10" }, { 20, "85" } }));
}

TEST(VDXFEntities, EllipseTakesItsMajorAxisAlongTheLongerSide)
{
    struct Case
    {
        int width, height;
        std::vector<VDXFGroup> axisAndRatio;
        const char* centreX;
        const char* centreY;
    };
    const Case cases[] = {
        { 100, 40, { { 11, "50" }, { 21, "0.0" }, { 40, "0.4" } }, "50", "-20" },
        { 40, 100, { { 11, "0.0" }, { 21, "50" }, { 40, "0.4" } }, "20", "-50" },
        { 30, 30, { { 11, "0.0" }, { 21, "15" }, { 40, "1" } }, "15", "-15" },
    };
    for (const auto& item : cases)
    {
        SCOPED_TRACE(juce::String(item.width) + "x" + juce::String(item.height));
        const auto written = vwrite([&item](auto& stream, int32_t* handle)
                                    { return VDXFDocWriter::VwriteEllipse(stream, handle, item.width, item.height, vnoColour, 0, 0); });
        auto expected = vjoin(vhead("ELLIPSE", "AcDbEllipse"), { { 10, item.centreX }, { 20, item.centreY } });
        expected = vjoin(expected, item.axisAndRatio);
        expected = vjoin(expected, { { 41, "0" }, { 42, "6.283185307179586" } });
        EXPECT_EQ(written.groups, expected);
    }
}

TEST(VDXFEntities, TextIsInsertedByItsAttachmentWithHalvesRoundedTowardZero)
{
    struct Case
    {
        int attachment;
        const char* insertionX;
    };
    for (const auto& [attachment, insertionX] : { Case { 4, "10" }, Case { 5, "25" }, Case { 6, "41" }, Case { 0, "10" } })
    {
        SCOPED_TRACE(attachment);
        const auto written = vwrite([attachment](auto& stream, int32_t* handle)
                                    { return VDXFDocWriter::VwriteText(stream, handle, "AB", 31, 15, 7.5f, attachment, vnoColour, 10, -3); });
        const auto writtenAttachment = attachment == 0 ? "4" : juce::String(attachment);
        EXPECT_EQ(written.groups,
                  vjoin(vhead("MTEXT", "AcDbMText"),
                        { { 10, insertionX }, { 20, "-10" }, { 40, "7.5" }, { 41, "31" }, { 71, writtenAttachment },
                          { 72, "1" }, { 1, "\\U+0041\\U+0042" }, { 73, "1" }, { 44, "1.0" } }));
    }
}

TEST(VDXFEntities, EmptyTextWritesAnEmptyTextLine)
{
    const auto written = vwrite([](auto& stream, int32_t* handle)
                                { return VDXFDocWriter::VwriteText(stream, handle, {}, 20, 10, 5.0f, 4, vnoColour, 0, 0); });
    EXPECT_TRUE(written.text.contains("\r\n1\r\n\r\n73\r\n1\r\n"));
}

TEST(VDXFEntities, TextOfUserNamesCannotBreakTheFileOrActAsMTextCodes)
{
    struct Case
    {
        juce::String text;
        juce::String escaped;
    };
    const Case cases[] = {
        { "AB", "\\U+0041\\U+0042" },
        { juce::String::charToString(0x4E2D), "\\U+4E2D" },
        // MTEXT's own codes are escaped, so they show as typed.
        { "\\P{}", "\\U+005C\\U+005C\\U+0050\\U+005C\\U+007B\\U+005C\\U+007D" },
        // Line breaks and other control characters become blanks: the text cannot end its line.
        { "a\n0\r\nEOF\t", "\\U+0061\\U+0020\\U+0030\\U+0020\\U+0020\\U+0045\\U+004F\\U+0046\\U+0020" },
        // Beyond the 16 bits of an escape: the replacement character, never another character.
        { juce::String::charToString(0x1F600), "\\U+FFFD" },
    };
    for (const auto& item : cases)
    {
        SCOPED_TRACE(item.escaped.toStdString());
        juce::MemoryOutputStream stream;
        EXPECT_TRUE(VDXFDocWriter::VwriteEscapedText(stream, item.text));
        EXPECT_EQ(stream.toString(), "\r\n" + item.escaped);
    }
}

TEST(VDXFEntities, PlainValueLinesStayOneAsciiLine)
{
    struct Case
    {
        juce::String text;
        juce::String written;
    };
    const Case cases[] = {
        { ".\\Plan_images\\Pot_png.png", ".\\Plan_images\\Pot_png.png" },
        { "a\r\n0\nEOF", "a  0 EOF" },
        { juce::String::fromUTF8("Pl\xc3\xa4n"), "Pl\\U+00E4n" },
        { "x\\U+0041", "x\\U+005CU+0041" },
    };
    for (const auto& item : cases)
    {
        juce::MemoryOutputStream stream;
        EXPECT_TRUE(VDXFDocWriter::VwriteStringLine(stream, item.text));
        EXPECT_EQ(stream.toString(), "\r\n" + item.written);
    }
}

TEST(VDXFEntities, NumbersUseTheGeneralFormatWithSixDigits)
{
    struct Case
    {
        float value;
        const char* written;
    };
    const Case cases[] = {
        { 1.5f, "1.5" },       { 1234.5678f, "1234.57" }, { 0.25f, "0.25" },  { -20.0f, "-20" },
        { 1000000.0f, "1e+06" }, { 0.00001f, "1e-05" },    { 0.0f, "0" },
        { std::numeric_limits<float>::quiet_NaN(), "0" },  { std::numeric_limits<float>::infinity(), "0" },
    };
    for (const auto& [value, written] : cases)
    {
        juce::MemoryOutputStream stream;
        EXPECT_TRUE(VDXFDocWriter::VwriteFloatLine(stream, value));
        EXPECT_EQ(stream.toString(), juce::String("\r\n") + written);
    }
    juce::MemoryOutputStream stream;
    EXPECT_TRUE(VDXFDocWriter::VwriteIntLine(stream, -2147483648LL));
    EXPECT_EQ(stream.toString(), "\r\n-2147483648");
}

TEST(VDXFEntities, TriangularHatchPointsLeftOrRight)
{
    const auto edges = [](bool pointsLeft)
    {
        const auto written = vwrite([pointsLeft](auto& stream, int32_t* handle)
                                    { return VDXFDocWriter::VwritePolygonHatch(stream, handle, 10, 6, pointsLeft, vnoColour, 100, 50); });
        juce::StringArray corners;
        for (const auto& group : written.groups)
            if (group.code >= 10 && group.code <= 21 && group.code % 10 <= 1 && group.value != "0.0")
                corners.add(juce::String(group.code) + "=" + group.value);
        return corners.joinIntoString(" ");
    };
    EXPECT_EQ(edges(true), "10=100 20=47 11=110 21=44 10=110 20=44 11=110 21=50 10=110 20=50 11=100 21=47");
    EXPECT_EQ(edges(false), "10=100 20=50 11=110 21=47 10=110 20=47 11=100 21=44 10=100 20=44 11=100 21=50");
}

TEST(VDXFEntities, HatchesHaveTheSolidHeadTheirEdgesAndTheCommonTail)
{
    const std::vector<VDXFGroup> head { { 10, "0.0" }, { 20, "0.0" }, { 30, "0.0" }, { 210, "0.0" }, { 220, "0.0" },
                                        { 230, "1.0" }, { 2, "SOLID" }, { 70, "1" }, { 71, "1" }, { 91, "1" }, { 92, "1" } };
    const auto tail = [](const char* style, const char* group452)
    {
        return std::vector<VDXFGroup> { { 75, style }, { 76, "1" }, { 98, "1" }, { 10, "0.0" }, { 20, "0.0" },
                                        { 450, "0" }, { 451, "0" }, { 460, "0.0" }, { 461, "0.0" }, { 452, group452 },
                                        { 462, "1.0" }, { 453, "2" }, { 463, "0.0" }, { 463, "1.0" }, { 470, "LINEAR" } };
    };

    const auto rectangle = vwrite([](auto& stream, int32_t* handle)
                                  { return VDXFDocWriter::VwriteRoundedRectangleHatch(stream, handle, 10, 100, 30, 20, 5, vnoColour); });
    auto expected = vjoin(vjoin(vhead("HATCH", "AcDbHatch"), head), { { 93, "8" } });
    expected = vjoin(expected, {
        { 72, "2" }, { 10, "15" }, { 20, "95" }, { 40, "5" }, { 50, "180" }, { 51, "270" }, { 73, "0" },
        { 72, "1" }, { 10, "15" }, { 20, "100" }, { 11, "35" }, { 21, "100" },
        { 72, "2" }, { 10, "35" }, { 20, "95" }, { 40, "5" }, { 50, "270" }, { 51, "360" }, { 73, "0" },
        { 72, "1" }, { 10, "40" }, { 20, "95" }, { 11, "40" }, { 21, "85" },
        { 72, "2" }, { 10, "35" }, { 20, "85" }, { 40, "5" }, { 50, "360" }, { 51, "450" }, { 73, "0" },
        { 72, "1" }, { 10, "35" }, { 20, "80" }, { 11, "15" }, { 21, "80" },
        { 72, "2" }, { 10, "15" }, { 20, "85" }, { 40, "5" }, { 50, "90" }, { 51, "180" }, { 73, "0" },
        { 72, "1" }, { 10, "10" }, { 20, "85" }, { 11, "10" }, { 21, "95" },
        { 97, "0" } });
    EXPECT_EQ(rectangle.groups, vjoin(expected, tail("0", "1")));

    // A radius of 0 still writes the eight edges.
    const auto square = vwrite([](auto& stream, int32_t* handle)
                               { return VDXFDocWriter::VwriteRoundedRectangleHatch(stream, handle, 0, 0, 4, 4, 0, vnoColour); });
    EXPECT_EQ(vvaluesOf(square.groups, 72).size(), 8);

    const auto ellipse = vwrite([](auto& stream, int32_t* handle)
                                { return VDXFDocWriter::VwriteEllipseHatch(stream, handle, 777, 100, 40, vnoColour, 0, 0); });
    expected = vjoin(vjoin(vhead("HATCH", "AcDbHatch"), head), { { 93, "1" } });
    expected = vjoin(expected, { { 72, "3" }, { 10, "50" }, { 20, "-20" }, { 11, "50" }, { 21, "0.0" }, { 40, "0.4" },
                                 { 50, "0.0" }, { 51, "360" }, { 73, "1" }, { 97, "1" }, { 330, "777" } });
    EXPECT_EQ(ellipse.groups, vjoin(expected, tail("1", "0")));
}

TEST(VDXFEntities, FilledEllipseTiesTheHatchToTheEllipseHandle)
{
    const auto written = vwrite([](auto& stream, int32_t* handle)
    {
        int32_t ellipseHandle = (*handle)++;
        int32_t privateCounter = ellipseHandle;
        return VDXFDocWriter::VwriteEllipseHatch(stream, handle, ellipseHandle, 20, 10, 0x123456, 0, 0)
               && VDXFDocWriter::VwriteEllipse(stream, &privateCounter, 20, 10, 0x123456, 0, 0);
    });
    EXPECT_EQ(written.handleAfter, 1002);
    const auto hatch = ventitiesOf(written.groups, "HATCH");
    const auto ellipse = ventitiesOf(written.groups, "ELLIPSE");
    ASSERT_EQ(hatch.size(), 1u);
    ASSERT_EQ(ellipse.size(), 1u);
    EXPECT_EQ(vvaluesOf(hatch[0], 5), juce::StringArray("1001"));
    EXPECT_EQ(vvaluesOf(hatch[0], 330), juce::StringArray("1000"));
    EXPECT_EQ(vvaluesOf(ellipse[0], 5), juce::StringArray("1000"));
}

TEST(VDXFEntities, ImageIsScaledDownToItsBoxAndNeverEnlarged)
{
    VScopedDXFResources resources;
    resources.add("Wide_png", vmakePng(200, 100));
    int32_t imageHandle = 500;
    auto* entry = VDXFDocWriter::VaddImageName("Wide_png", &imageHandle);
    ASSERT_NE(entry, nullptr);

    struct Case
    {
        int boxWidth;
        const char* insertionX;
        const char* insertionY;
        const char* scale;
    };
    for (const auto& item : { Case { 50, "10", "-45", "0.25" }, Case { 400, "110", "-120", "1" } })
    {
        SCOPED_TRACE(item.boxWidth);
        const auto written = vwrite([&](auto& stream, int32_t* handle)
                                    { return VDXFDocWriter::VwriteImage(stream, handle, item.boxWidth, *entry, 10, -20); });
        EXPECT_EQ(written.groups,
                  (std::vector<VDXFGroup> { { 0, "IMAGE" }, { 5, "1000" }, { 100, "AcDbEntity" }, { 100, "AcDbRasterImage" },
                                            { 10, item.insertionX }, { 20, item.insertionY }, { 11, item.scale }, { 21, "0.0" },
                                            { 31, "0.0" }, { 12, "0.0" }, { 22, item.scale }, { 32, "0.0" }, { 13, "200" },
                                            { 23, "100" }, { 340, "500" }, { 71, "1" }, { 14, "0" }, { 24, "0" },
                                            { 14, "200" }, { 24, "100" } }));
    }
    VDXFDocWriter::VclearImageList();
}

TEST(VDXFEntities, ImageWithoutDecodableBytesHasSizeZeroAndScaleOne)
{
    VScopedDXFResources resources;
    int32_t imageHandle = 500;
    auto* missing = VDXFDocWriter::VaddImageName("NoSuchPicture_png", &imageHandle);
    auto* broken = VDXFDocWriter::VaddImageName("Broken_png", &imageHandle);
    const juce::MemoryBlock garbage("not a picture", 13);
    broken->data = &garbage;
    for (const auto* entry : { missing, broken })
    {
        const auto written = vwrite([entry](auto& stream, int32_t* handle)
                                    { return VDXFDocWriter::VwriteImage(stream, handle, 40, *entry, 0, 0); });
        EXPECT_TRUE(written.result);
        EXPECT_EQ(vvaluesOf(written.groups, 13), juce::StringArray("0"));
        EXPECT_EQ(vvaluesOf(written.groups, 11), juce::StringArray("1"));
        EXPECT_EQ(vvaluesOf(written.groups, 10), juce::StringArray("20"));
    }
    VDXFDocWriter::VclearImageList();
}

TEST(VDXFEntities, OperationsReportAFailedWriteAndAMissingCounter)
{
    juce::MemoryOutputStream stream;
    EXPECT_FALSE(VDXFDocWriter::VwriteLine(stream, nullptr, 0, 0, 1, 1, vnoColour));
    EXPECT_FALSE(VDXFDocWriter::VwriteText(stream, nullptr, "x", 1, 1, 1.0f, 4, vnoColour, 0, 0));
    EXPECT_EQ(VDXFDocWriter::VaddImageName("x", nullptr), nullptr);
    EXPECT_EQ(stream.getDataSize(), 0u);

    for (int refused = 1; refused <= 40; refused += 13)
    {
        SCOPED_TRACE(refused);
        VFailingOutputStream failing(refused);
        int32_t handle = 1000;
        EXPECT_FALSE(VDXFDocWriter::VwriteText(failing, &handle, "a long enough name", 50, 10, 5.0f, 5, vnoColour, 0, 0));
        EXPECT_EQ(failing.getWriteCount(), refused); // it stopped at the refused write
    }
}
