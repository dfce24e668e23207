#include "VConnectivityTestSupport.h"

namespace
{
class VModuleConnectivityComponentTest : public VConnectivityTest
{
protected:
    static juce::StringArray vbaseLabels(const VConnectivityComponent& block, bool inputs)
    {
        juce::StringArray labels;
        for (int32_t index = 0; index < (inputs ? block.VgetNumInIO() : block.VgetNumOutIO()); ++index)
            labels.add((inputs ? block.VgetInputPoint(index) : block.VgetOutputPoint(index))->VgetBaseLabel());
        return labels;
    }
};
} // namespace

TEST_F(VModuleConnectivityComponentTest, ACountChangeKeepsTheMatchingPointsWithTheirLinks)
{
    auto document = vmakeDocument();
    auto* cd = vaddComponent(*document, vcdPlayerID, "CD");
    auto* amp = vaddComponent(*document, vamplifierID, "Amp", 200, 0, 2, 2);
    auto* left = vaddComponent(*document, vspeakerID, "Left", 400, 0);
    vconnect(*cd, 0, *amp, 0);
    vconnect(*cd, 1, *amp, 1);
    vconnect(*amp, 1, *left, 0);
    amp->VgetInputPoint(1)->VsetLabel("Right feed");
    auto* keptInput = amp->VgetInputPoint(1);
    const auto wiring = vdescribeWiring(*document);

    ASSERT_TRUE(amp->VsetPropertyValue(10, 4));
    EXPECT_EQ(amp->VgetNumInIO(), 4);
    EXPECT_EQ(vbaseLabels(*amp, true), juce::StringArray("Input 1", "Input 2", "Input 3", "Input 4"));
    EXPECT_EQ(amp->VgetInputPoint(1), keptInput);
    EXPECT_EQ(vdescribeWiring(*document), wiring);
    EXPECT_TRUE(amp->VisModified());

    vconnect(*cd, 0, *amp, 3); // occupied source output: CD.out0 feeds two inputs now
    ASSERT_TRUE(amp->VsetPropertyValue(10, 2));
    EXPECT_EQ(amp->VgetNumInIO(), 2);
    EXPECT_EQ(vdescribeWiring(*document), wiring); // the link into input 4 went with its point, at both ends
    EXPECT_EQ(cd->VgetOutputPoint(0)->VgetOutputLinks().size(), 1);
}

TEST_F(VModuleConnectivityComponentTest, OnlyCountsTheDefinitionOffersAreTaken)
{
    auto document = vmakeDocument();
    auto* amp = vaddComponent(*document, vamplifierID, "Amp", 0, 0, 2, 2);
    auto* before = amp->VgetInputPoint(0);
    for (const int count : { 3, 0, 129, -1 })
    {
        EXPECT_FALSE(amp->VsetPropertyValue(10, count)) << count;
        EXPECT_EQ(amp->VgetNumIn(), 2) << count;
        EXPECT_EQ(amp->VgetNumInIO(), 2) << count;
    }
    EXPECT_EQ(amp->VgetInputPoint(0), before);
    EXPECT_TRUE(amp->VsetPropertyValue(11, 8));
    EXPECT_EQ(amp->VgetNumOutIO(), 8);

    VPropertySet set;
    amp->VfillPropertySet(&set, true, true);
    EXPECT_EQ(set.VgetEntry(10).choiceTexts, juce::StringArray("1", "2", "4", "8"));
    EXPECT_EQ(static_cast<int>(set.VgetEntry(11).value), 8);
}

TEST_F(VModuleConnectivityComponentTest, BaseLabelsNumberTheChannelsOfARepeatedGroup)
{
    auto document = vmakeDocument();
    auto* single = vaddComponent(*document, vamplifierID, "One", 0, 0, 1, 1);
    EXPECT_EQ(vbaseLabels(*single, true), juce::StringArray("Input"));
    auto* pair = vaddComponent(*document, vamplifierID, "Two", 0, 0, 2, 2);
    EXPECT_EQ(vbaseLabels(*pair, false), juce::StringArray("Output 1", "Output 2"));
    EXPECT_EQ(pair->VgetOutputPoint(1)->VgetGroupType(), 2);
    EXPECT_EQ(pair->VgetOutputPoint(1)->VgetGroupIndex(), 1);
    EXPECT_EQ(pair->VgetOutputPoint(1)->VgetIndex(), 1);

    // No input channel: group 1 gives no point, the fixed groups still do.
    auto* none = vaddComponent(*document, vamplifierID, "None", 0, 0, 0, 1);
    EXPECT_EQ(none->VgetNumInIO(), 0);
    EXPECT_EQ(none->VgetNumOutIO(), 1);
}

TEST_F(VModuleConnectivityComponentTest, RebuildingWithTheSameCountsKeepsEverything)
{
    auto document = vmakeDocument();
    auto* cd = vaddComponent(*document, vcdPlayerID, "CD");
    auto* amp = vaddComponent(*document, vamplifierID, "Amp", 200, 0, 4, 4);
    vconnect(*cd, 0, *amp, 2);
    amp->VgetOutputPoint(3)->VsetLabel("Sub");
    const auto wiring = vdescribeWiring(*document);
    auto* point = amp->VgetInputPoint(2);
    ASSERT_TRUE(amp->VreConstructIOPointsFromDefinition());
    EXPECT_EQ(amp->VgetInputPoint(2), point);
    EXPECT_EQ(vdescribeWiring(*document), wiring);
}

TEST_F(VModuleConnectivityComponentTest, ACloneHasTheSameCountsLabelsAndPoints)
{
    auto document = vmakeDocument();
    auto* amp = vaddComponent(*document, vamplifierID, "Amp", 0, 0, 4, 2);
    amp->VgetInputPoint(3)->VsetLabel("Spare");
    std::unique_ptr<VBaseObject> copy(VBaseObject::VcreateObject(vamplifierID, document.get(), nullptr));
    amp->VobjectClone(copy.get(), true);
    auto* clone = dynamic_cast<VModuleConnectivityComponent*>(copy.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->VgetNumIn(), 4);
    EXPECT_EQ(clone->VgetNumInIO(), 4);
    EXPECT_EQ(clone->VgetNumOutIO(), 2);
    EXPECT_EQ(clone->VgetInputPoint(3)->VgetUserLabel(), "Spare");

    auto element = juce::parseXML("<COMPONENT DEF_ID=\"70002\"/>");
    ASSERT_TRUE(clone->VloadXML(element.get()));
    EXPECT_EQ(clone->VgetNumIn(), 0);
    EXPECT_EQ(clone->VgetNumOut(), 0);
}

TEST_F(VModuleConnectivityComponentTest, ARebuildBeyond128PointsInOneDirectionChangesNothing)
{
    auto document = vmakeDocument();
    auto* source = vaddComponent(*document, 70005, "Source", 0, 0, -1, 16); // up to 16 outputs offered
    ASSERT_EQ(source->VgetNumOutIO(), 16);
    auto* first = source->VgetOutputPoint(0);
    source->VsetNumOut(129); // as a file may hold it
    EXPECT_FALSE(source->VreConstructIOPointsFromDefinition());
    EXPECT_EQ(source->VgetNumOutIO(), 16);
    EXPECT_EQ(source->VgetOutputPoint(0), first);
    source->VsetNumOut(128);
    EXPECT_TRUE(source->VreConstructIOPointsFromDefinition());
    EXPECT_EQ(source->VgetNumOutIO(), 128);
    EXPECT_EQ(source->VgetOutputPoint(0), first);
}
