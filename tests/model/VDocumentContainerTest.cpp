#include "VModelTestSupport.h"

#include "support/VTestFileSupport.h"

#include "model/VProjectContainer.h"
#include "model/VPropertySet.h"
#include "model/VUndoableContainer.h"

#include <cstdlib>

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

TEST_F(VDocumentContainerTest, AnEditOfTheDocumentItselfIsOneUndoStepWithTheChangesOfItsChildren)
{
    auto document = vmakeDocument();
    auto* block = vmakeBlock(*document, "B", 100, 100);
    ASSERT_TRUE(document->VaddChild(block));
    document->VsetDocumentTitle("Hall");
    document->VsetContainerSize(1200, 900);
    const auto entriesBefore = document->VgetUndoEntryCount();

    document->VbeginUndoGroup();
    document->VpushUndoBuffer(VUndoEntry::modified, document.get());
    document->VpushUndoBuffer(VUndoEntry::modified, document.get()); // the same state again: not recorded
    document->VpushUndoBuffer(VUndoEntry::modified, block);          // another object after it: recorded
    document->VsetDocumentTitle("Foyer");
    document->VsetDocumentDate("today");
    document->VstoreContainerSize(1500, 1000);
    block->VsetPosition(300, 100);
    document->VendUndoGroup();
    EXPECT_EQ(document->VgetUndoEntryCount(), entriesBefore + 3) << "a marker, the document and the block";

    document->VperformUndoAction();
    EXPECT_EQ(document->VgetDocumentTitle(), "Hall");
    EXPECT_EQ(document->VgetDocumentDate(), "");
    EXPECT_EQ(document->VgetContainerWidth(), 1200);
    EXPECT_EQ(document->VgetContainerHeight(), 900);
    EXPECT_EQ(block->VgetX(), 100);
    ASSERT_EQ(document->VgetChildCount(), 1) << "the addition is the step before";
    document->VperformUndoAction();
    EXPECT_EQ(document->VgetChildCount(), 0);
}
} // namespace
