#include "VModelTestSupport.h"

#include "model/VContainerEditingAttributes.h"
#include "support/VTestFileSupport.h"

namespace
{
// More writes than the document below needs, so every write gets its turn to fail.
constexpr int vmaximumWrites = 80;

class VModelWriteFailureTest : public VModelTest, public ::testing::WithParamInterface<int>
{
protected:
    // A document that uses every writer of the model: its own attributes and title texts, a block with every
    // attribute, an unnamed item and the editing attributes.
    std::unique_ptr<VTestDocument> vmakeFullDocument()
    {
        auto document = vmakeDocument();
        document->VsetName("Doc & Co");
        document->VsetDocumentTitle("Title");
        document->VsetDocumentNumber("7");
        document->VsetDocumentDate("today");
        auto* block = vmakeBlock(*document, "Amp", 10, 20, 30, 40);
        block->VsetNonEditable(true);
        block->VsetModelText("M");
        block->VsetManufacturerText("V");
        block->VsetPropertyValue(vpropertyFontSize, 9);
        EXPECT_TRUE(document->VaddChild(block));
        EXPECT_TRUE(document->VaddChild(vcreate<VTestShape>(vtestShapeID, document.get()).release()));
        auto* attributes = document->VgetEditingAttributes();
        attributes->VsetEditPosition(1, 2);
        attributes->VsetEditSize(3, 4);
        attributes->VsetEditScale(0.5);
        return document;
    }
};

TEST_P(VModelWriteFailureTest, EveryWriterStopsWithFalseAtTheFirstFailedWrite)
{
    auto document = vmakeFullDocument();
    VFailingOutputStream complete;
    ASSERT_TRUE(document->VwriteXML(complete, true, 0, 0));
    const int writesNeeded = complete.getWriteCount();
    ASSERT_LT(writesNeeded, vmaximumWrites);

    const int failingWrite = GetParam();
    VFailingOutputStream stream(failingWrite);
    const bool written = document->VwriteXML(stream, true, 0, 0);
    if (failingWrite > writesNeeded)
    {
        EXPECT_TRUE(written);
        EXPECT_EQ(stream.getText(), complete.getText());
    }
    else
    {
        EXPECT_FALSE(written) << "write " << failingWrite << " of " << writesNeeded;
        EXPECT_EQ(stream.getWriteCount(), failingWrite) << "nothing is written after the failed write";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryWrite, VModelWriteFailureTest, ::testing::Range(1, vmaximumWrites + 1));
} // namespace
