#include "ui/schematic/VSignalLoopSearch.h"

#include "compiler/VCompilerTestSupport.h"
#include "model/VIO.h"
#include "model/VLink.h"

namespace
{
constexpr int32_t vgainModuleID = 5;

/** Three gains in a chain, A > B > C, and a fourth, D, on its own. */
class VSignalLoopSearchTest : public VCompilerTest
{
protected:
    void SetUp() override
    {
        VCompilerTest::SetUp();
        schematic = vmakeSchematic();
        ASSERT_NE(schematic, nullptr);
        a = vaddModule(*schematic, vgainModuleID, 1, 1, "A");
        b = vaddModule(*schematic, vgainModuleID, 1, 1, "B");
        c = vaddModule(*schematic, vgainModuleID, 1, 1, "C");
        d = vaddModule(*schematic, vgainModuleID, 1, 1, "D");
        ASSERT_TRUE(a != nullptr && b != nullptr && c != nullptr && d != nullptr);
        ASSERT_TRUE(vwire(*a, 0, *b, 0));
        ASSERT_TRUE(vwire(*b, 0, *c, 0));
    }

    static juce::String vdescribe(const juce::Array<VLink*>& links)
    {
        juce::StringArray texts;
        for (const auto* link : links)
            texts.add(juce::String(link->VgetSourceID()) + ">" + juce::String(link->VgetDestinationID()));
        return texts.joinIntoString(" ");
    }

    std::unique_ptr<VSchematicContainer> schematic;
    VDSPModuleComponent* a = nullptr;
    VDSPModuleComponent* b = nullptr;
    VDSPModuleComponent* c = nullptr;
    VDSPModuleComponent* d = nullptr;
};
} // namespace

TEST_F(VSignalLoopSearchTest, ALinkBackUpTheChainIsALoopAlongItsLinks)
{
    juce::Array<VLink*> loop;
    EXPECT_FALSE(VSignalLoopSearch::VcheckSignalLoop(*c, *a, loop)) << "C > A closes A > B > C";
    EXPECT_EQ(vdescribe(loop), juce::String(a->VgetCompID()) + ">" + juce::String(b->VgetCompID()) + " "
                                   + juce::String(b->VgetCompID()) + ">" + juce::String(c->VgetCompID()));

    EXPECT_TRUE(VSignalLoopSearch::VcheckSignalLoop(*a, *c, loop)) << "A > C runs beside the chain";
    EXPECT_TRUE(loop.isEmpty());
    EXPECT_TRUE(VSignalLoopSearch::VcheckSignalLoop(*d, *a, loop));
    EXPECT_FALSE(VSignalLoopSearch::VcheckSignalLoop(*b, *b, loop)) << "a module onto itself";
}

TEST_F(VSignalLoopSearchTest, ATestRightAfterAnotherStillSeesItsLoop)
{
    // The first test walks A, B and C and leaves its stamp on them. A second walk with the same stamp, as two
    // drops within one millisecond would have had with a clock for a stamp, would take A for visited and miss
    // the loop.
    const auto stamp = VConnectivityComponent::VnextFeedbackLoopStamp();
    juce::Array<VLink*> loop;
    EXPECT_TRUE(VSignalLoopSearch::VcheckSignalLoop(*d, *a, loop));
    EXPECT_FALSE(VSignalLoopSearch::VcheckSignalLoop(*c, *a, loop));
    EXPECT_EQ(loop.size(), 2);
    EXPECT_GT(VConnectivityComponent::VnextFeedbackLoopStamp(), stamp + 2) << "each test took a stamp of its own";
}
