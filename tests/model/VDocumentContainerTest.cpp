#include "VModelTestSupport.h"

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

const juce::StringArray vframeAndLabels {
    "rect 0,700 700x700 r0 000000",
    "rect 400,200 300x200 r0 000000",
    "line 400,80-700,80 000000",
    "line 400,60-700,60 000000",
    "line 400,40-700,40 000000",
    "line 400,20-700,20 000000",
    "text \"Title :\" 405,80 50x20 h7 a4 000000",
    "text \"Number :\" 405,60 50x20 h7 a4 000000",
    "text \"Author :\" 405,40 50x20 h7 a4 000000",
    "text \"Date :\" 405,20 50x20 h7 a4 000000",
};

TEST_F(VDocumentContainerTest, ADocumentOutsideAProjectDrawsItsFrameAndLabelsWithoutValues)
{
    VRecordingDrawingWriter writer;
    auto document = vmakeDocument();
    document->VfitSizeToChildren();
    document->VsetDocumentTitle("Schematic");
    juce::MemoryOutputStream drawing;
    int32_t handle = 100;

    ASSERT_TRUE(document->VwriteDXFEntities(drawing, { 0, 0 }, { 0, 0 }, &handle));
    // The document's own block first (it does not draw its children), then the frame.
    juce::StringArray expected { "hatch 0,0 10x10 r5 c0c0c0", "rect 0,0 10x10 r5 2f4f4f", "hatch 3,-2 4x15 r4 000000",
                                 "text \"Name\" 3,-2 4x15 h7 a5 ffffff" };
    expected.addArray(vframeAndLabels);
    EXPECT_EQ(writer.calls, expected);
    EXPECT_EQ(handle, 100 + expected.size());
}

TEST_F(VDocumentContainerTest, AProjectsDocumentShowsTheProjectsTextsInItsTitleBlock)
{
    VRecordingDrawingWriter writer;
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
    expected.addArray({ "text \"Site\" 405,200 290x30 h10 a5 000000", // the name stands in for the company
                        "text \"1 Main St\" 405,170 290x90 h8 a5 000000",
                        "text \"Overview\" 460,80 235x20 h8 a4 000000", "text \"\" 460,60 235x20 h8 a4 000000",
                        "text \"Ann\" 460,40 235x20 h8 a4 000000", "text \"2024\" 460,20 235x20 h8 a4 000000" });
    EXPECT_EQ(writer.calls, expected);

    project.VsetCompanyName("Acme");
    writer.calls.clear();
    ASSERT_TRUE(project.VwriteDXFEntities(drawing, { 0, 0 }, { 0, 0 }, &handle));
    EXPECT_EQ(writer.calls[10], "text \"Acme\" 405,200 290x30 h10 a5 000000");
}

TEST_F(VDocumentContainerTest, AFailedDrawingWriteEndsTheExport)
{
    VRecordingDrawingWriter writer;
    writer.failingCall = 6;
    auto document = vmakeDocument();
    juce::MemoryOutputStream drawing;
    int32_t handle = 0;
    EXPECT_FALSE(document->VwriteDXF(drawing, { 0, 0 }, { 0, 0 }, &handle));
    EXPECT_EQ(writer.calls.size(), 6);
}

TEST_F(VDocumentContainerTest, AContainerThatDrawsItsChildrenDrawsThemAtItsOrigin)
{
    VRecordingDrawingWriter writer;
    VProjectContainer project;
    project.VobjectInitialize();
    auto* block = vmakeBlock(project, "Amp", 100, 50, 80, 40);
    block->VsetPropertyValue(vpropertyFontSize, 12);
    ASSERT_TRUE(project.VaddChild(block));
    juce::MemoryOutputStream drawing;
    int32_t handle = 0;

    ASSERT_TRUE(project.VwriteDXF(drawing, { 10, 1000 }, { 0, 0 }, &handle));
    EXPECT_EQ(writer.VgetDrawingOrigin(), juce::Point<int32_t>(10, 1000));
    ASSERT_GE(writer.calls.size(), 4);
    const juce::StringArray blockCalls(writer.calls.strings.end() - 4, 4);
    EXPECT_EQ(blockCalls, juce::StringArray({ "hatch 110,950 80x40 r5 808080", "rect 110,950 80x40 r5 2f4f4f",
                                              "hatch 113,948 74x15 r4 000000",
                                              "text \"Amp\" 113,948 74x15 h6 a5 ffffff" }));
}

TEST_F(VDocumentContainerTest, DrawingWithoutAWriterFails)
{
    auto block = vcreate<VTestBlock>(vtestBlockID);
    juce::MemoryOutputStream drawing;
    int32_t handle = 0;
    EXPECT_FALSE(block->VwriteDXF(drawing, { 0, 0 }, { 0, 0 }, &handle));
}
} // namespace
