#include "../../model/VConnectivityTestSupport.h"
#include "../../model/VModelTestSupport.h"
#include "VDXFTestSupport.h"
#include "export/dxf/VDXFDocWriter.h"
#include "export/dxf/VDXFStreamDrawing.h"
#include "support/VTestFileSupport.h"

#include "model/VProjectContainer.h"
#include "model/VSystemLink.h"

#include <cstdlib>

// The model's objects drawn through the writer's drawing: documents with their frames and title blocks, blocks,
// points, links and cables.

namespace
{
using VDocumentContainerTest = VModelTest;


// --- documents --------------------------------------------------------------------------------------------

// The characters of an MTEXT value, whose writer sends every character as \U+XXXX.
juce::String vdecodeMText(const juce::String& value)
{
    juce::String text;
    for (int i = 0; i < value.length();)
    {
        if (value.substring(i, i + 3) == "\\U+" && i + 7 <= value.length())
        {
            text += juce::String::charToString(static_cast<juce::juce_wchar>(value.substring(i + 3, i + 7).getHexValue32()));
            i += 7;
        }
        else
        {
            text += value[i++];
        }
    }
    return text;
}

// One line per entity of a drawing: polylines by their bounding box, lines by their ends, texts by their text
// and insertion point, hatches by their type only.
juce::StringArray vsummariseEntities(const juce::MemoryOutputStream& stream)
{
    const auto number = [](const juce::String& value) { return juce::String(juce::roundToInt(value.getDoubleValue())); };
    juce::StringArray summary;
    const auto groups = vparseGroups(stream.toString());
    for (size_t start = 0; start < groups.size(); ++start)
    {
        if (groups[start].code != 0)
            continue;
        size_t end = start + 1;
        while (end < groups.size() && groups[end].code != 0)
            ++end;
        const std::vector<VDXFGroup> entity(groups.begin() + static_cast<long>(start), groups.begin() + static_cast<long>(end));
        const auto type = groups[start].value;
        if (type == "LWPOLYLINE")
        {
            juce::Array<double> xs, ys;
            for (auto& x : vvaluesOf(entity, 10)) xs.add(x.getDoubleValue());
            for (auto& y : vvaluesOf(entity, 20)) ys.add(y.getDoubleValue());
            auto low = [](const juce::Array<double>& v) { return juce::String(juce::roundToInt(*std::min_element(v.begin(), v.end()))); };
            auto high = [](const juce::Array<double>& v) { return juce::String(juce::roundToInt(*std::max_element(v.begin(), v.end()))); };
            summary.add("poly " + low(xs) + ".." + high(xs) + " " + low(ys) + ".." + high(ys));
        }
        else if (type == "LINE")
        {
            summary.add("line " + number(vvaluesOf(entity, 10)[0]) + "," + number(vvaluesOf(entity, 20)[0]) + "-"
                        + number(vvaluesOf(entity, 11)[0]) + "," + number(vvaluesOf(entity, 21)[0]));
        }
        else if (type == "MTEXT")
        {
            summary.add("text \"" + vdecodeMText(vvaluesOf(entity, 1)[0]) + "\" " + number(vvaluesOf(entity, 10)[0]) + ","
                        + number(vvaluesOf(entity, 20)[0]));
        }
        else
        {
            summary.add(type.toLowerCase());
        }
        start = end - 1;
    }
    return summary;
}

// The frame of a 700 x 700 canvas drawn at the origin (0, 0): it hangs below the origin like the children, and
// its title block is a 300 x 200 box with four rows in its lower right corner.
const juce::StringArray vframeAndLabels {
    "poly 0..700 -700..0",
    "poly 400..700 -700..-500",
    "line 400,-620-700,-620",
    "line 400,-640-700,-640",
    "line 400,-660-700,-660",
    "line 400,-680-700,-680",
    "text \"Title :\" 405,-630",
    "text \"Number :\" 405,-650",
    "text \"Author :\" 405,-670",
    "text \"Date :\" 405,-690",
};

class VDocumentDrawingTest : public VDocumentContainerTest
{
protected:
    void TearDown() override
    {
        VDXFDocWriter::VsetDocumentOrigin({ 0, 0 });
        VDocumentContainerTest::TearDown();
    }
};

TEST_F(VDocumentDrawingTest, ADocumentOutsideAProjectDrawsItsFrameAndLabelsWithoutValues)
{
    auto document = vmakeDocument();
    document->VfitSizeToChildren();
    document->VsetDocumentTitle("Schematic");
    juce::MemoryOutputStream stream;
    VDXFStreamDrawing drawing(stream);
    int32_t handle = 100;

    ASSERT_TRUE(document->VwriteDXFEntities(drawing, { 0, 0 }, { 0, 0 }, &handle));
    // The document's own block first (it does not draw its children), then the frame.
    juce::StringArray expected { "hatch", "poly 0..10 -10..0", "hatch", "text \"Name\" 5,-9" };
    expected.addArray(vframeAndLabels);
    EXPECT_EQ(vsummariseEntities(stream).joinIntoString("|"), expected.joinIntoString("|"));
    EXPECT_EQ(handle, 100 + expected.size());
    EXPECT_EQ(document->VgetDXFDocumentSize(), juce::Point<int>(700, 700));
}

TEST_F(VDocumentDrawingTest, AProjectsDocumentShowsTheProjectsTextsInItsTitleBlock)
{
    VProjectContainer project;
    project.VobjectInitialize();
    project.VsetName("Site");
    project.VsetCompanyAddress("1 Main St");
    project.VsetAuthor("Ann");
    project.VsetDocumentTitle("Overview");
    project.VsetDocumentDate("2024");
    project.VfitSizeToChildren();
    juce::MemoryOutputStream stream;
    VDXFStreamDrawing drawing(stream);
    int32_t handle = 0;

    ASSERT_TRUE(project.VwriteDXFEntities(drawing, { 0, 0 }, { 0, 0 }, &handle));
    auto expected = vframeAndLabels; // the project draws its children, so not its own block
    expected.addArray({ "text \"Site\" 550,-515", // the name stands in for the company
                        "text \"1 Main St\" 550,-575", "text \"Overview\" 460,-630", "text \"\" 460,-650",
                        "text \"Ann\" 460,-670", "text \"2024\" 460,-690" });
    EXPECT_EQ(vsummariseEntities(stream).joinIntoString("|"), expected.joinIntoString("|"));

    project.VsetCompanyName("Acme");
    juce::MemoryOutputStream again;
    VDXFStreamDrawing againDrawing(again);
    ASSERT_TRUE(project.VwriteDXFEntities(againDrawing, { 0, 0 }, { 0, 0 }, &handle));
    EXPECT_EQ(vsummariseEntities(again)[10], "text \"Acme\" 550,-515");
}

TEST_F(VDocumentDrawingTest, AFailedDrawingWriteEndsTheExport)
{
    auto document = vmakeDocument();
    juce::MemoryOutputStream complete;
    VDXFStreamDrawing completeDrawing(complete);
    int32_t handle = 0;
    ASSERT_TRUE(document->VwriteDXF(completeDrawing, { 0, 0 }, { 0, 0 }, &handle));

    // Every write of the drawing, in turn, is the one that fails: the export answers false and writes no more.
    VFailingOutputStream counting;
    VDXFStreamDrawing countingDrawing(counting);
    ASSERT_TRUE(document->VwriteDXF(countingDrawing, { 0, 0 }, { 0, 0 }, &handle));
    const int writes = counting.getWriteCount();
    ASSERT_GT(writes, 10);
    for (int failing = 1; failing <= writes; failing += std::max(1, writes / 25))
    {
        VFailingOutputStream stream(failing);
        VDXFStreamDrawing drawing(stream);
        EXPECT_FALSE(document->VwriteDXF(drawing, { 0, 0 }, { 0, 0 }, &handle)) << "write " << failing;
        EXPECT_EQ(stream.getWriteCount(), failing) << "write " << failing;
    }
}

TEST_F(VDocumentDrawingTest, AContainerThatDrawsItsChildrenDrawsThemAtItsOrigin)
{
    VProjectContainer project;
    project.VobjectInitialize();
    auto* block = vmakeBlock(project, "Amp", 100, 50, 80, 40);
    block->VsetPropertyValue(vpropertyFontSize, 12);
    ASSERT_TRUE(project.VaddChild(block));
    juce::MemoryOutputStream stream;
    VDXFStreamDrawing drawing(stream);
    int32_t handle = 0;

    ASSERT_TRUE(project.VwriteDXF(drawing, { 10, 1000 }, { 0, 0 }, &handle));
    EXPECT_EQ(VDXFDocWriter::VgetDocumentOrigin(), juce::Point<int>(10, 1000));
    const auto entities = vsummariseEntities(stream);
    ASSERT_GE(entities.size(), 4);
    const juce::StringArray blockEntities(entities.strings.end() - 4, 4);
    EXPECT_EQ(blockEntities.joinIntoString("|"), "hatch|poly 110..190 910..950|hatch|text \"Amp\" 150,941");
}

TEST_F(VDocumentDrawingTest, TheDrawingLiesInsideItsFrame)
{
    VProjectContainer project;
    project.VobjectInitialize();
    // Blocks near every corner of the canvas, the last one fixing its lower right extent.
    for (const auto& [x, y] : { std::pair { 0, 0 }, std::pair { 900, 20 }, std::pair { 10, 700 }, std::pair { 1200, 900 } })
        ASSERT_TRUE(project.VaddChild(vmakeBlock(project, "B" + juce::String(x), x, y, 80, 40)));
    juce::MemoryOutputStream stream;
    VDXFStreamDrawing drawing(stream);
    int32_t handle = 0;

    // Where the drawing writer puts the first document of a file.
    ASSERT_TRUE(project.VwriteDXF(drawing, { 50, 50 }, { 0, 0 }, &handle));
    const int32_t right = 50 + project.VgetContainerWidth();
    const int32_t bottom = 50 - project.VgetContainerHeight();
    EXPECT_EQ(vsummariseEntities(stream)[0], "poly 50.." + juce::String(right) + " " + juce::String(bottom) + "..50");

    // Every point of the outlines, lines and texts: vertices, line ends, insertion points. (A hatch starts with
    // its elevation point, which is no position, and follows the outline it fills.)
    const auto groups = vparseGroups(stream.toString());
    int points = 0;
    juce::String type;
    for (size_t index = 0; index + 1 < groups.size(); ++index)
    {
        const auto code = groups[index].code;
        if (code == 0)
            type = groups[index].value;
        const bool isPoint = (code == 10 || (code == 11 && type == "LINE")) && groups[index + 1].code == code + 10;
        if (! isPoint || (type != "LWPOLYLINE" && type != "LINE" && type != "MTEXT"))
            continue;
        const auto x = groups[index].value.getDoubleValue();
        const auto y = groups[index + 1].value.getDoubleValue();
        EXPECT_TRUE(x >= 50 && x <= right && y >= bottom && y <= 50) << type << " point " << x << ", " << y;
        ++points;
    }
    EXPECT_GT(points, 40);
}

// The drawing that VDXFReaderCheck.py loads with a real DXF reader to see every document inside its frame. Run
// on its own it writes into a temporary file; the script sets TENORO_DXF_DOCUMENT_FILE to get the drawing where
// it looks, with a description of the frames (the same name followed by ".json").
TEST_F(VDocumentDrawingTest, WritesAProjectDrawingForTheReaderCheck)
{
    VProjectContainer project;
    project.VobjectInitialize();
    project.VsetName("Site");
    for (const auto& [x, y] : { std::pair { 0, 0 }, std::pair { 1500, 40 }, std::pair { 30, 1100 }, std::pair { 2400, 1700 } })
        ASSERT_TRUE(project.VaddChild(vmakeBlock(project, "B" + juce::String(x), x, y, 120, 80)));
    auto schematic = vmakeDocument();
    ASSERT_TRUE(schematic->VaddChild(vmakeBlock(*schematic, "Mixer", 300, 200, 100, 60)));

    juce::TemporaryFile fallback(".dxf");
    const auto* requested = std::getenv("TENORO_DXF_DOCUMENT_FILE");
    const juce::File target = requested != nullptr ? juce::File(juce::String::fromUTF8(requested)) : fallback.getFile();
    ASSERT_TRUE(VDXFDocWriter::VsaveDXF({ &project, schematic.get() }, target));

    // The documents stand side by side from x 50, 50 apart, their top edges at y 50.
    juce::Array<juce::var> frames;
    int32_t left = 50;
    for (const VDocumentContainer* document : { static_cast<VDocumentContainer*>(&project), static_cast<VDocumentContainer*>(schematic.get()) })
    {
        frames.add(juce::Array<juce::var> { left, 50 - document->VgetContainerHeight(), left + document->VgetContainerWidth(), 50 });
        left += document->VgetContainerWidth() + 50;
    }
    auto* description = new juce::DynamicObject();
    description->setProperty("frames", frames);
    description->setProperty("blocks", 5);
    const juce::File descriptionFile(target.getFullPathName() + ".json");
    ASSERT_TRUE(descriptionFile.replaceWithText(juce::JSON::toString(juce::var(description))));
    if (requested == nullptr)
        descriptionFile.deleteFile();
}

TEST_F(VDocumentContainerTest, DrawingWithoutAHandleCounterFails)
{
    auto block = vcreate<VTestBlock>(vtestBlockID);
    juce::MemoryOutputStream stream;
    VDXFStreamDrawing drawing(stream);
    EXPECT_FALSE(block->VwriteDXF(drawing, { 0, 0 }, { 0, 0 }, nullptr));
    EXPECT_EQ(stream.getDataSize(), 0u);
}

using VLinkDrawingTest = VTwoBlocksTest;
using VSystemIODrawingTest = VConnectivityTest;

class VSystemLinkDrawingTest : public VCableTest
{
protected:
    /** The cable's label as drawn: the box's left edge and width and the text. */
    std::tuple<juce::String, juce::String, juce::String> vdrawnLabel() const
    {
        juce::MemoryOutputStream stream;
        VDXFStreamDrawing drawing(stream);
        int32_t handle = 1000;
        EXPECT_TRUE(cable->VwriteDXFEntities(drawing, { 0, 0 }, { 0, 0 }, &handle));
        const auto groups = vparseGroups(stream.toString());
        const auto texts = ventitiesOf(groups, "MTEXT");
        if (texts.empty())
            return {};
        return { vvaluesOf(texts[0], 10)[0], vvaluesOf(texts[0], 41)[0], vvaluesOf(texts[0], 1)[0] };
    }
};
} // namespace

TEST_F(VLinkDrawingTest, AStraightLinkIsDrawnAsTwoPointsInTheDocumentOrigin)
{
    auto* link = vconnect(*source, 0, *sink, 0);
    link->VsetStart({ 10, 20 });
    link->VsetEnd({ 110, 20 });
    link->VsetRouteKind(1);
    VDXFDocWriter::VsetDocumentOrigin({ 50, 1000 });
    juce::MemoryOutputStream stream;
    VDXFStreamDrawing drawing(stream);
    int32_t handle = 1000;
    ASSERT_TRUE(link->VwriteDXFEntities(drawing, { 0, 0 }, { 0, 0 }, &handle));
    VDXFDocWriter::VsetDocumentOrigin({ 0, 0 });

    const auto polylines = ventitiesOf(vparseGroups(stream.toString()), "LWPOLYLINE");
    ASSERT_EQ(polylines.size(), 1u);
    EXPECT_EQ(vvaluesOf(polylines[0], 90), juce::StringArray("2"));
    EXPECT_EQ(vvaluesOf(polylines[0], 10), juce::StringArray("60", "160"));
    EXPECT_EQ(vvaluesOf(polylines[0], 20), juce::StringArray("980", "980"));
}

using VSystemComponentDrawingTest = VConnectivityTest;

TEST_F(VSystemComponentDrawingTest, ASystemComponentDrawsItsSymbolAndLabels)
{
    auto document = vmakeDocument();
    auto* speaker = vaddComponent(*document, vspeakerID, "Speaker", 40, 30);
    VScopedDXFResources resources;
    juce::MemoryOutputStream stream;
    VDXFStreamDrawing drawing(stream);
    int32_t handle = 1000;
    ASSERT_TRUE(speaker->VwriteDXF(drawing, { 50, 900 }, { 0, 0 }, &handle));
    const auto groups = vparseGroups(stream.toString());
    EXPECT_EQ(ventitiesOf(groups, "IMAGE").size(), 1u);
    EXPECT_EQ(ventitiesOf(groups, "MTEXT").size(), 2u); // the name and the input's label
    VDXFDocWriter::VclearImageList();
}

TEST_F(VSystemIODrawingTest, SymbolsShowWhetherThePointIsConnected)
{
    auto document = vmakeDocument();
    auto* cd = vaddComponent(*document, vcdPlayerID, "CD");
    auto* speaker = vaddComponent(*document, vspeakerID, "Speaker", 200, 0);
    const auto fillColours = [](const VIO& point) {
        juce::MemoryOutputStream stream;
        VDXFStreamDrawing drawing(stream);
        int32_t handle = 1000;
        EXPECT_TRUE(point.VwriteDXFEntities(drawing, { 100, 500 }, { 120, 100 }, &handle));
        const auto groups = vparseGroups(stream.toString());
        EXPECT_EQ(vvaluesOf(ventitiesOf(groups, "MTEXT")[0], 1).size(), 1);
        return vvaluesOf(ventitiesOf(groups, "HATCH")[0], 420);
    };
    EXPECT_EQ(fillColours(*speaker->VgetInputPoint(0)), juce::StringArray(juce::String(0x8F8FD1)));
    vconnect(*cd, 0, *speaker, 0);
    EXPECT_EQ(fillColours(*speaker->VgetInputPoint(0)), juce::StringArray(juce::String(0x2020A0)));

    // A control input: its rectangle at the pin, its arrow head 9 units to the right.
    auto control = vmakePoint(280008, cd, 0);
    juce::MemoryOutputStream stream;
    VDXFStreamDrawing drawing(stream);
    int32_t handle = 1000;
    ASSERT_TRUE(control->VwriteDXFEntities(drawing, { 100, 500 }, { 120, 100 }, &handle));
    const auto hatches = ventitiesOf(vparseGroups(stream.toString()), "HATCH");
    ASSERT_EQ(hatches.size(), 2u);
}

TEST_F(VSystemLinkDrawingTest, TheCableLabelIsDrawnBesideItsStart)
{
    cable->VsetPropertyValue(33, "12");
    cable->VsetPropertyValue(37, "Cat5");
    cable->VsetStart({ 100, 50 });
    cable->VsetEnd({ 200, 50 });
    const auto [left, width, text] = vdrawnLabel();
    EXPECT_EQ(left, "103"); // the box 2 units right of the start, the text 1 unit inside it
    EXPECT_EQ(width, "48");
    EXPECT_TRUE(text.isNotEmpty());
}

TEST_F(VSystemLinkDrawingTest, TheDrawnLabelFollowsItsTextsAndTheCablesDirection)
{
    struct Case
    {
        const char* type;
        const char* id;
        const char* label;
        const char* width;
    };
    const Case cases[] = { { "Cat5", "", "Cat5", "19" }, { "", "12", "ID:12", "24" }, { "Cat5", "12", "Cat5 ID:12", "48" } };
    cable->VsetStart({ 100, 50 });
    cable->VsetEnd({ 20, 50 });
    for (const auto& testCase : cases)
    {
        cable->VsetPropertyValue(37, testCase.type);
        cable->VsetPropertyValue(33, testCase.id);
        EXPECT_EQ(cable->VgetDrawingLabel(), testCase.label);
        const auto [left, width, text] = vdrawnLabel();
        EXPECT_EQ(width, testCase.width) << testCase.label;
        // Toward an end on the left, the box ends 2 units left of the start.
        EXPECT_EQ(left.getIntValue(), 100 - width.getIntValue() - 2 + 1) << testCase.label;
    }
    cable->VsetPropertyValue(37, "");
    cable->VsetPropertyValue(33, "");
    EXPECT_TRUE(std::get<2>(vdrawnLabel()).isEmpty());
    EXPECT_FALSE(vwrite(*cable).contains("CABLE"));
}
