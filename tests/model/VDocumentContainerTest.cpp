#include "VModelTestSupport.h"

#include "../export/dxf/VDXFTestSupport.h"
#include "support/VTestFileSupport.h"
#include "export/dxf/VDXFDocWriter.h"

#include "model/VProjectContainer.h"
#include "model/VPropertySet.h"

namespace
{
using VDocumentContainerTest = VModelTest;

TEST_F(VDocumentContainerTest, TheCanvasFollowsTheChildrenButNeverGoesBelowItsMinimum)
{
    auto document = vmakeDocument();
    EXPECT_EQ(document->VgetContainerWidth(), 3000);
    EXPECT_EQ(document->VgetContainerHeight(), 2000);
    document->VfitSizeToChildren();
    EXPECT_EQ(document->VgetContainerWidth(), 700);
    EXPECT_EQ(document->VgetContainerHeight(), 700);

    auto* block = vmakeBlock(*document, "B", 900, 600, 200, 100);
    ASSERT_TRUE(document->VaddChild(block));
    EXPECT_EQ(document->VgetContainerWidth(), 1400);
    EXPECT_EQ(document->VgetContainerHeight(), 900);
    document->VremoveChild(block);
    EXPECT_EQ(document->VgetContainerWidth(), 700);
    EXPECT_EQ(document->VgetContainerHeight(), 700);
}

TEST_F(VDocumentContainerTest, AReadDocumentIsFittedOnceToAllItsChildren)
{
    struct Case
    {
        const char* children;
        const char* size; // after the read
        int refits;
    };
    const Case cases[] = {
        { "<COMPONENT DEF_ID=\"70000\" X=\"100\" Y=\"0\" WIDTH=\"100\" HEIGHT=\"100\"/>"
          "<COMPONENT DEF_ID=\"70000\" X=\"1000\" Y=\"900\" WIDTH=\"100\" HEIGHT=\"100\"/>"
          "<COMPONENT DEF_ID=\"70000\" X=\"0\" Y=\"1500\" WIDTH=\"10\" HEIGHT=\"10\"/>",
          "1400 x 1710", 1 },
        { "", "5000 x 4000", 0 }, // no children: the size the file gives
    };
    for (const auto& testCase : cases)
    {
        auto document = vmakeDocument();
        juce::StringArray log;
        VRecordingContainerListener listener("view", log);
        document->VaddContainerListener(&listener);
        ASSERT_TRUE(document->VloadXML(vparseElement(juce::String("<DOCUMENT DEF_ID=\"130003\" CONTAINER_WIDTH=\"5000\" "
                                                                  "CONTAINER_HEIGHT=\"4000\">")
                                                     + testCase.children + "</DOCUMENT>")
                                           .get()));
        EXPECT_EQ(juce::String(document->VgetContainerWidth()) + " x " + juce::String(document->VgetContainerHeight()),
                  testCase.size);
        int refits = 0;
        for (const auto& line : log)
            refits += line.contains("size") ? 1 : 0;
        EXPECT_EQ(refits, testCase.refits) << log.joinIntoString("|");
        document->VremoveContainerListener(&listener);
    }
}

TEST_F(VDocumentContainerTest, TheMinimumSizeOnlyGrows)
{
    auto document = vmakeDocument();
    document->VsetMinimumSize(800, 600);
    EXPECT_EQ(document->VgetContainerWidth(), 800);
    EXPECT_EQ(document->VgetContainerHeight(), 700);
    document->VsetMinimumSize(500, 500);
    EXPECT_EQ(document->VgetMinimumWidth(), 800);
    EXPECT_EQ(document->VgetContainerWidth(), 800);
}

TEST_F(VDocumentContainerTest, TheTitleTextsAreWrittenEscapedOnlyWhenSet)
{
    auto document = vmakeDocument();
    const auto plain = vwriteAttributes(*document);
    EXPECT_FALSE(plain.contains("DOC_"));

    document->VsetDocumentTitle("Hall \"A\" & B");
    document->VsetDocumentDate("<today>");
    const auto written = vwriteAttributes(*document);
    EXPECT_TRUE(written.endsWith(" NAME=\"Name\" DOC_TITLE=\"Hall &quot;A&quot; &amp; B\" DOC_DATE=\"&lt;today&gt;\""))
        << written;

    auto reread = vmakeDocument();
    ASSERT_TRUE(reread->VloadXMLAttribute(vparseElement("<DOCUMENT" + written + "/>").get()));
    EXPECT_EQ(reread->VgetDocumentTitle(), "Hall \"A\" & B");
    EXPECT_EQ(reread->VgetDocumentNumber(), "");
    EXPECT_EQ(reread->VgetDocumentDate(), "<today>");
}

TEST_F(VDocumentContainerTest, ItsPropertyRowsAreTheTitleTextsAndTheKind)
{
    auto document = vmakeDocument();
    document->VsetDocumentNumber("42");
    VPropertySet set;
    ASSERT_TRUE(document->VfillPropertySet(&set, true, false));
    for (const auto row : { vpropertyCompID, vpropertyName, vpropertyX, vpropertyY, vpropertyWidth, vpropertyHeight,
                            vpropertyCompColour, vpropertyBorderColour, vpropertyTextColour, vpropertyFontSize })
        EXPECT_FALSE(set.VhasValue(row)) << row;
    EXPECT_TRUE(set.VhasValue(vpropertyObjectType));
    EXPECT_EQ(set.VgetEntry(vpropertyDocumentNumber).value, juce::var("42"));
    EXPECT_FALSE(set.VgetEntry(vpropertyDocumentNumber).readOnly); // the display flag does not count here

    set.Vreset();
    ASSERT_TRUE(document->VfillPropertySet(&set, false, true));
    EXPECT_TRUE(set.VgetEntry(vpropertyDocumentTitle).readOnly);
}

TEST_F(VDocumentContainerTest, SettingATitleRowMarksTheDocumentEvenWhenUnchanged)
{
    auto document = vmakeDocument();
    document->VsetDocumentNumber("42");
    document->VsetModifiedRecursive(false);
    EXPECT_TRUE(document->VsetPropertyValue(vpropertyDocumentNumber, "42"));
    EXPECT_TRUE(document->VisModified());
    EXPECT_FALSE(document->VsetPropertyValue(123, "x"));
}

// --- drawing --------------------------------------------------------------------------------------------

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
juce::StringArray vsummariseEntities(const juce::MemoryOutputStream& drawing)
{
    const auto number = [](const juce::String& value) { return juce::String(juce::roundToInt(value.getDoubleValue())); };
    juce::StringArray summary;
    const auto groups = vparseGroups(drawing.toString());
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

// The frame of a 700 x 700 canvas and its title block (a 300 x 200 box in the lower right corner, four rows).
const juce::StringArray vframeAndLabels {
    "poly 0..700 0..700",
    "poly 400..700 0..200",
    "line 400,80-700,80",
    "line 400,60-700,60",
    "line 400,40-700,40",
    "line 400,20-700,20",
    "text \"Title :\" 405,70",
    "text \"Number :\" 405,50",
    "text \"Author :\" 405,30",
    "text \"Date :\" 405,10",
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
    juce::MemoryOutputStream drawing;
    int32_t handle = 100;

    ASSERT_TRUE(document->VwriteDXFEntities(drawing, { 0, 0 }, { 0, 0 }, &handle));
    // The document's own block first (it does not draw its children), then the frame.
    juce::StringArray expected { "hatch", "poly 0..10 -10..0", "hatch", "text \"Name\" 5,-9" };
    expected.addArray(vframeAndLabels);
    EXPECT_EQ(vsummariseEntities(drawing).joinIntoString("|"), expected.joinIntoString("|"));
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
    juce::MemoryOutputStream drawing;
    int32_t handle = 0;

    ASSERT_TRUE(project.VwriteDXFEntities(drawing, { 0, 0 }, { 0, 0 }, &handle));
    auto expected = vframeAndLabels; // the project draws its children, so not its own block
    expected.addArray({ "text \"Site\" 550,185", // the name stands in for the company
                        "text \"1 Main St\" 550,125", "text \"Overview\" 460,70", "text \"\" 460,50",
                        "text \"Ann\" 460,30", "text \"2024\" 460,10" });
    EXPECT_EQ(vsummariseEntities(drawing).joinIntoString("|"), expected.joinIntoString("|"));

    project.VsetCompanyName("Acme");
    juce::MemoryOutputStream again;
    ASSERT_TRUE(project.VwriteDXFEntities(again, { 0, 0 }, { 0, 0 }, &handle));
    EXPECT_EQ(vsummariseEntities(again)[10], "text \"Acme\" 550,185");
}

TEST_F(VDocumentDrawingTest, AFailedDrawingWriteEndsTheExport)
{
    auto document = vmakeDocument();
    juce::MemoryOutputStream complete;
    int32_t handle = 0;
    ASSERT_TRUE(document->VwriteDXF(complete, { 0, 0 }, { 0, 0 }, &handle));

    // Every write of the drawing, in turn, is the one that fails: the export answers false and writes no more.
    VFailingOutputStream counting;
    ASSERT_TRUE(document->VwriteDXF(counting, { 0, 0 }, { 0, 0 }, &handle));
    const int writes = counting.getWriteCount();
    ASSERT_GT(writes, 10);
    for (int failing = 1; failing <= writes; failing += std::max(1, writes / 25))
    {
        VFailingOutputStream stream(failing);
        EXPECT_FALSE(document->VwriteDXF(stream, { 0, 0 }, { 0, 0 }, &handle)) << "write " << failing;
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
    juce::MemoryOutputStream drawing;
    int32_t handle = 0;

    ASSERT_TRUE(project.VwriteDXF(drawing, { 10, 1000 }, { 0, 0 }, &handle));
    EXPECT_EQ(VDXFDocWriter::VgetDocumentOrigin(), juce::Point<int>(10, 1000));
    const auto entities = vsummariseEntities(drawing);
    ASSERT_GE(entities.size(), 4);
    const juce::StringArray blockEntities(entities.strings.end() - 4, 4);
    EXPECT_EQ(blockEntities.joinIntoString("|"), "hatch|poly 110..190 910..950|hatch|text \"Amp\" 150,941");
}

TEST_F(VDocumentContainerTest, DrawingWithoutAHandleCounterFails)
{
    auto block = vcreate<VTestBlock>(vtestBlockID);
    juce::MemoryOutputStream drawing;
    EXPECT_FALSE(block->VwriteDXF(drawing, { 0, 0 }, { 0, 0 }, nullptr));
    EXPECT_EQ(drawing.getDataSize(), 0u);
}
} // namespace
