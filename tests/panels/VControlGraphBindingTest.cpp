#include "VControlGraphTestSupport.h"
#include "VPanelControlLibraryTest.h"

#include "compiler/VCompilerRegistration.h"
#include "compiler/VDSPModuleComponent.h"
#include "identities/VDSPCastorinParameterID.h"
#include "net/VNetRegistration.h"
#include "proxy/VDSPProxySimulation.h"
#include "proxy/VProxyRegistration.h"

#include <gtest/gtest.h>

#include <vector>

// A response graph bound band by band: its band identities to the live proxies of a manager over recording
// services and a virtual clock, or to the current values of a DSP module in offline editing.

namespace
{
using VKind = VGraphControlDescriptor::Quantity;
constexpr int64_t deviceA = 0x0A000001;

class VRecordingControlView : public VControlComponentListener
{
public:
    void VcontrolEnabledChanged(VControlBaseComponent*, bool enabled) override { enabledCalls.push_back(enabled); }
    void VcontrolValueChanged(VControlBaseComponent*) override {}
    std::vector<bool> enabledCalls;
};

class VControlGraphBindingTest : public VPanelControlLibraryTest
{
protected:
    void SetUp() override
    {
        VPanelControlTest::SetUp();
        simulation.manager->VtimerTick(); // clears a purge request that an earlier test left
    }

    /** A parametric EQ of four bands (and a graphic EQ of ten when asked), bound to the simulation's proxies. */
    std::unique_ptr<VTestGraph> vgraph(bool withGraphicEQ = false, const juce::String& attributes = {})
    {
        auto children = vgraphControl(0, 4, veqParameters());
        if (withGraphicEQ)
            children += vgraphControl(7, 10, veqParameters(), 10); // a module of its own: no band shared
        auto graph = vreadGraph(children, deviceA, attributes);
        if (graph == nullptr)
            return nullptr;
        graph->VsetDSPProxyManager(simulation.manager.get());
        graph->VaddControlListener(&controlView);
        graph->VaddGraphListener(&graphView);
        return graph;
    }

    VDSPProxy* vproxyOf(const VControlGraphComponent& graph, int32_t type, int32_t kind, int32_t band)
    {
        const auto* identity = graph.VgetBandParameterIDs(type, kind)[band];
        return simulation.manager->VgetDSPProxy(identity->VgetDevicePhysicalID(), *identity);
    }

    /** Every band proxy of the graph online with a value (the listeners' record is cleared afterwards). */
    void vbringAllOnline(const VControlGraphComponent& graph)
    {
        for (int32_t type = 0; type < VControlGraphComponent::graphTypeCount; ++type)
            for (int32_t kind = 0; kind < VControlGraphComponent::parameterKindCount; ++kind)
                for (auto* proxy : graph.VgetBandProxies(type, kind))
                    vreport(*proxy, 0);
        controlView.enabledCalls.clear();
        graphView.types.clear();
    }

    void vreport(VDSPProxy& proxy, int value)
    {
        proxy.VsetProxyOnline(true);
        simulation.manager->VsetProxyValueFromDevice(*proxy.VgetParameterID(), value);
        vpumpMessages(20); // the proxies broadcast their changes on the message loop
    }

    int32_t vproxyCount(const VControlGraphComponent& graph) const
    {
        int32_t count = 0;
        for (int32_t type = 0; type < VControlGraphComponent::graphTypeCount; ++type)
            for (int32_t kind = 0; kind < VControlGraphComponent::parameterKindCount; ++kind)
                count += graph.VgetBandProxies(type, kind).size();
        return count;
    }

    VDSPProxySimulation simulation;
    VRecordingControlView controlView;
    VRecordingGraphView graphView;
};
} // namespace

TEST_F(VControlGraphBindingTest, EveryBandIdentityGetsItsOwnProxyAndTheGraphIsEnabledOnceAllAreOnline)
{
    auto graph = vgraph(true);
    ASSERT_NE(graph, nullptr);
    ASSERT_TRUE(graph->vremapAllDSPProxy());
    // Four quantities of four bands, two of ten: one proxy each, none of them the control's own.
    EXPECT_EQ(vproxyCount(*graph), 4 * 4 + 2 * 10);
    EXPECT_TRUE(graph->VgetDSPProxies().isEmpty());
    EXPECT_FALSE(graph->VisEnabledFlag());
    EXPECT_EQ(controlView.enabledCalls, std::vector<bool>({ false }));
    EXPECT_EQ(graphView.types, std::vector<int32_t>({ VControlGraphComponentListener::anyGraphType }));

    const auto& gains = graph->VgetBandProxies(7, VKind::gain);
    for (int32_t type : { 0, 7 })
        for (int32_t kind = 0; kind < VControlGraphComponent::parameterKindCount; ++kind)
            for (auto* proxy : graph->VgetBandProxies(type, kind))
                if (proxy != gains.getLast())
                    vreport(*proxy, 1);
    EXPECT_FALSE(graph->VisEnabledFlag());
    EXPECT_EQ(controlView.enabledCalls, std::vector<bool>({ false }));
    // The last missing proxy coming online enables the graph: the views are told once.
    vreport(*gains.getLast(), 1);
    EXPECT_TRUE(graph->VisEnabledFlag());
    EXPECT_EQ(controlView.enabledCalls, std::vector<bool>({ false, true }));
    vreport(*gains.getFirst(), 2);
    EXPECT_EQ(controlView.enabledCalls.size(), 2u);
    // A proxy going offline disables it at once.
    gains[3]->VsetProxyOnline(false);
    vpumpMessages(20);
    EXPECT_FALSE(graph->VisEnabledFlag());
    EXPECT_EQ(controlView.enabledCalls.back(), false);
}

TEST_F(VControlGraphBindingTest, AValueForOneBandUpdatesThatCellAndTellsTheViewsItsTypeOnce)
{
    auto graph = vgraph(true);
    ASSERT_TRUE(graph->vremapAllDSPProxy());
    vbringAllOnline(*graph);
    vreport(*vproxyOf(*graph, 0, VKind::gain, 3), 420);
    EXPECT_EQ(graph->VgetRawValues(0, VKind::gain)[3], 420);
    EXPECT_EQ(graph->VgetRawValues(0, VKind::gain)[2], 0);
    EXPECT_EQ(graphView.types, std::vector<int32_t>({ 0 }));
    vreport(*vproxyOf(*graph, 0, VKind::gain, 3), 420); // the same again: nobody is told
    EXPECT_EQ(graphView.types, std::vector<int32_t>({ 0 }));
    vreport(*vproxyOf(*graph, 7, VKind::bypass, 9), 1);
    EXPECT_EQ(graph->VgetRawValues(7, VKind::bypass)[9], 1);
    EXPECT_EQ(graphView.types, std::vector<int32_t>({ 0, 7 }));
}

TEST_F(VControlGraphBindingTest, TwoGraphsOfOneModuleShareTheProxiesAndReleaseOnlyTheirOwnCounts)
{
    auto first = vgraph();
    auto second = vgraph();
    ASSERT_TRUE(first->vremapAllDSPProxy());
    ASSERT_TRUE(second->vremapAllDSPProxy());
    auto* shared = first->VgetBandProxies(0, VKind::frequency)[1];
    EXPECT_EQ(second->VgetBandProxies(0, VKind::frequency)[1], shared);
    EXPECT_EQ(shared->VgetProxyUserCount(), 2);
    // Binding again releases first: never counted twice.
    ASSERT_TRUE(first->vremapAllDSPProxy());
    EXPECT_EQ(shared->VgetProxyUserCount(), 2);

    first->VreleaseDSPProxies();
    EXPECT_EQ(vproxyCount(*first), 0);
    EXPECT_EQ(shared->VgetProxyUserCount(), 1);
    EXPECT_FALSE(VDSPProxyManager::VisPurgeRequested());
    vreport(*shared, 77);
    EXPECT_EQ(second->VgetRawValues(0, VKind::frequency)[1], 77);
    EXPECT_EQ(first->VgetRawValues(0, VKind::frequency)[1], 0);

    // A graph that goes lets go of its proxies too.
    second.reset();
    EXPECT_EQ(shared->VgetProxyUserCount(), 0);
    EXPECT_TRUE(VDSPProxyManager::VisPurgeRequested());
}

TEST_F(VControlGraphBindingTest, ADraggedBandGoesToItsProxyOnceUnlessTheGraphAlwaysSends)
{
    auto graph = vgraph(false, " NET_DELAY=\"1500\"");
    ASSERT_TRUE(graph->vremapAllDSPProxy());
    vbringAllOnline(*graph);
    const auto sendsBefore = simulation.services.VgetSends().size();
    EXPECT_TRUE(graph->VupdateBandValue(0, VKind::gain, 2, 300));
    simulation.VrunUntil(1000);
    auto sends = simulation.Vsends();
    ASSERT_EQ(sends.size(), sendsBefore + 1);
    EXPECT_EQ(sends.back().second, juce::var(300));
    EXPECT_TRUE(graphView.types.empty()); // the view that dragged shows the value itself

    EXPECT_TRUE(graph->VupdateBandValue(0, VKind::gain, 2, 300));
    simulation.VrunUntil(2000);
    EXPECT_EQ(simulation.Vsends().size(), sendsBefore + 1);

    graph->VsetAlwaysSendForTest(true);
    EXPECT_TRUE(graph->VupdateBandValue(0, VKind::gain, 2, 300));
    simulation.VrunUntil(3000);
    EXPECT_EQ(simulation.Vsends().size(), sendsBefore + 2);
}

TEST_F(VControlGraphBindingTest, MissingBandValuesAreReadThroughTheProxiesOwnQueueAndOnlyForOwnParameters)
{
    auto graph = vgraph(true);
    ASSERT_TRUE(graph->vremapAllDSPProxy());
    // Online without a value: the bands of the graphic EQ; the parametric EQ's are known already.
    for (int32_t kind = 0; kind < VControlGraphComponent::parameterKindCount; ++kind)
    {
        for (auto* proxy : graph->VgetBandProxies(0, kind))
            vreport(*proxy, 1);
        for (auto* proxy : graph->VgetBandProxies(7, kind))
            proxy->VsetProxyOnline(true);
    }
    simulation.services.holdPosts = true;
    const int postsBefore = simulation.services.postCount.load();
    graph->VrequestNetworkValue();
    EXPECT_EQ(simulation.services.postCount.load() - postsBefore, 2 * 10);
    // Asked again while those wait, no read is posted twice.
    graph->VrequestNetworkValue();
    EXPECT_EQ(simulation.services.postCount.load() - postsBefore, 2 * 10);
    simulation.services.holdPosts = false;
    simulation.services.VreleaseHeld();
    simulation.Vsettle();

    // A graph of 3rd-party commands never posts reads of its own.
    auto commands = vgraph(true, " THIRD_PARTY=\"TRUE\"");
    ASSERT_NE(commands, nullptr);
    const int postsThen = simulation.services.postCount.load();
    commands->VrequestNetworkValue();
    EXPECT_EQ(simulation.services.postCount.load(), postsThen);
}

TEST_F(VControlGraphBindingTest, OfflineTheGraphFollowsTheModuleAndWritesIntoIt)
{
    auto module = vcreateObjectAs<VDSPModuleComponent>(vfixtureModuleID, nullptr);
    ASSERT_NE(module, nullptr);
    module->VsetNumIn(1);
    module->VsetNumOut(1);
    ASSERT_TRUE(module->VreConstructIOPointsFromDefinition());
    auto graph = vgraph(true);
    ASSERT_TRUE(graph->vremapAllDSPProxy());
    graph->VresetControlBinding(module.get());
    graphView.types.clear();

    // A proxy's change is not the graph's business offline.
    vreport(*vproxyOf(*graph, 0, VKind::gain, 1), 55);
    EXPECT_EQ(graph->VgetRawValues(0, VKind::gain)[1], 0);
    EXPECT_TRUE(graphView.types.empty());

    const auto key = graph->VgetBandParameterIDs(7, VKind::gain)[4]->VgetKey32();
    ASSERT_TRUE(graph->VhasBandParameterKey(7, key));
    ASSERT_EQ(graph->VgetBoundDSPModule(), module.get());
    ASSERT_FALSE(graph->VisOnlineMode());
    ASSERT_TRUE(module->VsetCurrentValue(key, 600));
    EXPECT_EQ(graph->VgetRawValues(7, VKind::gain)[4], 600);
    EXPECT_EQ(graphView.types, std::vector<int32_t>({ 7 }));

    // A drag goes into the module; the graph, told back, finds the value taken and tells nobody.
    EXPECT_TRUE(graph->VupdateBandValue(0, VKind::bandwidth, 2, 3));
    int32_t stored = -1;
    ASSERT_TRUE(module->VgetCurrentValue(graph->VgetBandParameterIDs(0, VKind::bandwidth)[2]->VgetKey32(), stored));
    EXPECT_EQ(stored, 3);
    EXPECT_EQ(graphView.types, std::vector<int32_t>({ 7 }));

    // Back online the band shows its proxy's value, and a module change is ignored.
    graph->VbindToDevice(deviceA, nullptr);
    EXPECT_EQ(graph->VgetRawValues(7, VKind::gain)[4], 0);
    ASSERT_TRUE(module->VsetCurrentValue(key, 601));
    EXPECT_EQ(graph->VgetRawValues(7, VKind::gain)[4], 0);
}

TEST_F(VControlGraphBindingTest, MovingTheGraphToAnotherDeviceRebindsEveryBandThere)
{
    auto graph = vgraph();
    ASSERT_TRUE(graph->vremapAllDSPProxy());
    auto* before = graph->VgetBandProxies(0, VKind::gain)[0];
    constexpr int64_t deviceB = 0x0A000002;
    ASSERT_TRUE(graph->vremapAllDSPProxyToNewDevice(deviceB, nullptr));
    EXPECT_EQ(before->VgetProxyUserCount(), 0);
    for (int32_t kind = 0; kind < VControlGraphComponent::parameterKindCount; ++kind)
        for (const auto* identity : graph->VgetBandParameterIDs(0, kind))
            EXPECT_EQ(identity->VgetDevicePhysicalID(), deviceB);
    EXPECT_TRUE(simulation.manager->VhasDSPProxy(deviceB, *graph->VgetBandParameterIDs(0, VKind::gain)[0]));
    EXPECT_EQ(vproxyCount(*graph), 16);

    // A new module id reaches the bands and the descriptor.
    graph->VsetDSPParameterModuleID(12);
    EXPECT_EQ(graph->VgetBandParameterIDs(0, VKind::bypass)[3]->VgetModuleID(), 12);
    EXPECT_EQ(graph->VgetGraphControl(0)->moduleID, 12);
}
