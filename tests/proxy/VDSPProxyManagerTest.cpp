#include "VDSPProxySimulation.h"
#include "core/settings/VSystemSettings.h"
#include "proxy/VDSP3rdPartyProxy.h"
#include "proxy/VDSPGenericProxy.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
constexpr int64_t deviceID = 0x00A0B0C0D0E1;

class VScopedThirdPartyPeriod
{
public:
    explicit VScopedThirdPartyPeriod(int32_t seconds)
        : previous(VSystemSettings::getInstance().VgetDSP3rdPartyPeriodicRead())
    {
        VSystemSettings::getInstance().VsetDSP3rdPartyPeriodicRead(seconds);
    }
    ~VScopedThirdPartyPeriod() { VSystemSettings::getInstance().VsetDSP3rdPartyPeriodicRead(previous); }

private:
    int32_t previous;
};
} // namespace

TEST(VDSPProxyManager, TwoControlsOfOneParameterShareOneProxy)
{
    VDSPProxySimulation simulation;
    auto& manager = *simulation.manager;
    const auto first = vmakeCastorinParameter(deviceID, 4, 1);
    const auto again = vmakeCastorinParameter(deviceID, 4, 1);
    const auto other = vmakeCastorinParameter(deviceID, 4, 2);
    auto* proxy = manager.VgetDSPProxy(deviceID, *first);
    ASSERT_NE(proxy, nullptr);
    EXPECT_EQ(proxy->VgetDefinitionID(), 310001);
    EXPECT_EQ(manager.VgetDSPProxy(deviceID, *again), proxy);
    EXPECT_NE(manager.VgetDSPProxy(deviceID, *other), proxy);
    EXPECT_EQ(manager.VgetProxyCount(), 2);
    EXPECT_TRUE(manager.VhasDSPProxy(deviceID, *again));
    EXPECT_EQ(simulation.services.VgetMessageFilter(), std::set<int64_t> { deviceID });

    VDSPParameterID unknownKind;
    EXPECT_EQ(manager.VgetDSPProxy(deviceID + 1, unknownKind), nullptr);
    EXPECT_EQ(manager.VgetProxyCount(), 2);
}

TEST(VDSPProxyManager, ConcurrentRequestsForANewParameterKeepOneProxy)
{
    for (int round = 0; round < 20; ++round)
    {
        VDSPProxySimulation simulation;
        std::vector<std::thread> threads;
        std::vector<VDSPProxy*> found(8, nullptr);
        for (size_t index = 0; index < found.size(); ++index)
            threads.emplace_back([&, index] {
                const auto identity = vmakeCastorinParameter(deviceID, 9, 9);
                found[index] = simulation.manager->VgetDSPProxy(deviceID, *identity);
            });
        for (auto& thread : threads)
            thread.join();
        for (auto* proxy : found)
            EXPECT_EQ(proxy, found.front()) << round;
        EXPECT_NE(found.front(), nullptr);
        EXPECT_EQ(simulation.manager->VgetProxyCount(), 1) << round;
    }
}

TEST(VDSPProxyManager, TheNextTickDeletesProxiesNoControlUsesAndTheirEmptyDevices)
{
    VDSPProxySimulation simulation;
    auto& manager = *simulation.manager;
    const auto used = vmakeCastorinParameter(deviceID, 4, 1);
    const auto dropped = vmakeCastorinParameter(deviceID, 4, 2);
    const auto alone = vmakeCastorinParameter(deviceID + 1, 4, 1);
    manager.VgetDSPProxy(deviceID, *used)->VaddProxyUser();
    auto* droppedProxy = manager.VgetDSPProxy(deviceID, *dropped);
    auto* aloneProxy = manager.VgetDSPProxy(deviceID + 1, *alone);
    droppedProxy->VaddProxyUser();
    aloneProxy->VaddProxyUser();
    manager.VtimerTick();
    EXPECT_EQ(manager.VgetProxyCount(), 3); // nothing asked for a purge yet

    droppedProxy->VremoveProxyUser();
    aloneProxy->VremoveProxyUser();
    aloneProxy->VremoveProxyUser(); // below 0 stays 0
    EXPECT_TRUE(VDSPProxyManager::VisPurgeRequested());
    manager.VtimerTick();
    EXPECT_FALSE(VDSPProxyManager::VisPurgeRequested());
    EXPECT_EQ(manager.VgetProxyCount(), 1);
    EXPECT_TRUE(manager.VhasDSPProxy(deviceID, *used));
    EXPECT_FALSE(manager.VhasDSPProxy(deviceID, *dropped));
    EXPECT_EQ(simulation.services.VgetMessageFilter(), std::set<int64_t> { deviceID });
}

TEST(VDSPProxyManager, AProxyWhoseCommandStillRunsIsDeletedOnlyAfterIt)
{
    VDSPProxySimulation simulation;
    auto& manager = *simulation.manager;
    simulation.services.holdPosts = true;
    const auto identity = vmakeCastorinParameter(deviceID, 4, 1);
    auto* proxy = manager.VgetDSPProxy(deviceID, *identity);
    proxy->VaddProxyUser();
    proxy->VupdateNetwork(3, false); // posted, not yet run
    proxy->VremoveProxyUser();
    manager.VtimerTick();
    EXPECT_EQ(manager.VgetProxyCount(), 1);
    EXPECT_TRUE(VDSPProxyManager::VisPurgeRequested()); // tried again at the next tick

    simulation.services.holdPosts = false;
    simulation.services.VreleaseHeld();
    simulation.VrunUntil(1000);
    manager.VtimerTick();
    EXPECT_EQ(manager.VgetProxyCount(), 0);
    EXPECT_EQ(simulation.services.VgetSends().size(), 1u);
}

TEST(VDSPProxyManager, OnlyThirdPartyParametersArePolledAtTheSettingsPeriod)
{
    const struct
    {
        int32_t seconds;
        bool periodic;
        int pollsInSixTicks;
    } cases[] = { { 5, true, 6 }, { 1, true, 6 }, { 6, true, 3 }, { 12, true, 2 }, { 30, true, 1 }, { 0, true, 0 },
                  { 5, false, 0 } };
    for (const auto& testCase : cases)
    {
        VScopedThirdPartyPeriod period(testCase.seconds);
        VDSPProxySimulation simulation;
        auto& manager = *simulation.manager;
        simulation.services.binding.transport = 0;
        simulation.services.binding.readMessageID = 2;
        const auto readable = vmakeThirdPartyParameter("192.0.2.30", 5000, "LEVEL?", true);
        const auto castorin = vmakeCastorinParameter(deviceID, 4, 1);
        const auto generic = vmakeGenericParameter("192.0.2.31", 1);
        for (auto* proxy : { manager.VgetDSPProxy(readable->VgetDevicePhysicalID(), *readable),
                             manager.VgetDSPProxy(deviceID, *castorin),
                             manager.VgetDSPProxy(generic->VgetDevicePhysicalID(), *generic) })
        {
            ASSERT_NE(proxy, nullptr);
            proxy->VaddProxyUser(); // bound: a purge asked for elsewhere keeps them
        }

        manager.VsetPeriodicRead(testCase.periodic);
        for (int tick = 0; tick < 6; ++tick)
        {
            manager.VtimerTick();
            simulation.VrunUntil(10 * (tick + 1));
        }
        EXPECT_EQ(simulation.services.readCount.load(), testCase.pollsInSixTicks)
            << testCase.seconds << (testCase.periodic ? " on" : " off");
    }
}

TEST(VDSPProxyManager, ReportsReachOnlyExistingProxiesUnlessAGenericReportMayCreate)
{
    VDSPProxySimulation simulation;
    auto& manager = *simulation.manager;
    const auto castorin = vmakeCastorinParameter(deviceID, 4, 1);
    manager.VDSPDataUpdated(deviceID, *castorin, 5);
    EXPECT_EQ(manager.VgetProxyCount(), 0);
    bool subscribed = false;
    manager.VisDSPDeviceSubscribed(deviceID, subscribed);
    EXPECT_FALSE(subscribed);

    auto* proxy = manager.VgetDSPProxy(deviceID, *castorin);
    manager.VisDSPDeviceSubscribed(deviceID, subscribed);
    EXPECT_TRUE(subscribed);
    manager.VDSPDataUpdated(deviceID, *castorin, 5);
    EXPECT_TRUE(proxy->VgetProxyValue().equalsWithSameType(5));
    EXPECT_TRUE(proxy->VisValueInitialised());

    const auto generic = vmakeGenericParameter("192.0.2.40", 6);
    manager.VDSPGenericDataUpdated(*generic, 77, false);
    EXPECT_FALSE(manager.VhasDSPProxy(generic->VgetDevicePhysicalID(), *generic));
    manager.VDSPGenericDataUpdated(*generic, 77, true);
    auto* created = manager.VgetDSPProxy(generic->VgetDevicePhysicalID(), *generic);
    ASSERT_NE(dynamic_cast<VDSPGenericProxy*>(created), nullptr);
    EXPECT_TRUE(created->VisProxyOnline());
    EXPECT_TRUE(created->VisValueInitialised());
    EXPECT_TRUE(created->VgetProxyValue().equalsWithSameType(0));
    manager.VDSPGenericDataUpdated(*generic, 78, true);
    EXPECT_TRUE(created->VgetProxyValue().equalsWithSameType(78));
    EXPECT_EQ(manager.VgetProxyCount(), 2);

    const auto thirdParty = vmakeThirdPartyParameter("192.0.2.41", 23, "Q?", true);
    auto* waiting = manager.VgetDSPProxy(thirdParty->VgetDevicePhysicalID(), *thirdParty);
    EXPECT_FALSE(waiting->VisValueInitialised());
    manager.VDSPDataUpdated(*thirdParty, juce::var(4));
    EXPECT_TRUE(waiting->VisValueInitialised());
    EXPECT_TRUE(waiting->VgetProxyValue().equalsWithSameType(0)); // only initialised
}

TEST(VDSPProxyManager, DeviceWideOperations)
{
    VDSPProxySimulation simulation;
    auto& manager = *simulation.manager;
    const auto plain = vmakeCastorinParameter(deviceID, 4, 1);
    auto typeOne = vmakeCastorinParameter(deviceID, 4, 2);
    typeOne->VsetModuleType(1);
    typeOne->VcomputeKey32();
    typeOne->VcomputeKey64();
    auto* plainProxy = manager.VgetDSPProxy(deviceID, *plain);
    auto* typeOneProxy = manager.VgetDSPProxy(deviceID, *typeOne);
    EXPECT_FALSE(plainProxy->VisProxyOnline()); // the device proxy was not online

    manager.VsetDeviceProxiesOnline(deviceID, true);
    EXPECT_TRUE(plainProxy->VisProxyOnline());
    EXPECT_TRUE(typeOneProxy->VisProxyOnline());

    juce::OwnedArray<VDSPParameterID> identities;
    manager.VgetDeviceParameterIDs(deviceID, identities);
    ASSERT_EQ(identities.size(), 1);
    EXPECT_EQ(identities[0]->VgetKey64(), plain->VgetKey64());
    EXPECT_NE(identities[0], plainProxy->VgetParameterID()); // a copy: the caller owns it

    manager.VinitialiseManager();
    EXPECT_EQ(simulation.services.listenerRegistrations.load(), 1);
    EXPECT_FALSE(manager.VisPeriodicRead());
}

TEST(VDSPProxyManager, AFullReadLooksTheDeviceUpOnceAndLeavesValuesWithAPendingWriteAlone)
{
    VDSPProxySimulation simulation;
    simulation.services.holdPosts = true;
    auto& manager = *simulation.manager;
    // Parameters 1 to 4 are bound by controls; 5 and 6 have no proxy yet.
    auto entries = [](uint8_t count) {
        VCurrentValueImage::VEntries values;
        for (uint8_t param = 1; param <= count; ++param)
        {
            auto& entry = values.emplace_back();
            entry.parameter.VsetDevicePhysicalID(deviceID);
            entry.parameter.VsetModuleID(4);
            entry.parameter.VsetParam(param);
            entry.parameter.VcomputeKey32();
            entry.parameter.VcomputeKey64();
        }
        return values;
    };
    auto read = entries(6);
    auto boundOnly = entries(4);
    std::vector<VDSPProxy*> bound;
    for (size_t index = 0; index < 4; ++index)
    {
        bound.push_back(manager.VgetDSPProxy(deviceID, read[index].parameter));
        ASSERT_NE(bound.back(), nullptr);
        bound.back()->VaddProxyUser();
    }
    bound[1]->VsetValueWithInterval(7, false, -1); // a write of the second is queued

    auto apply = [&](VCurrentValueImage::VEntries& values, int32_t base, juce::Array<VDSPProxy*>& made) {
        for (size_t index = 0; index < values.size(); ++index)
            values[index].value = base + static_cast<int32_t>(index);
        const auto before = manager.VgetLockCount();
        manager.VapplyDeviceValues(deviceID, values, made);
        return manager.VgetLockCount() - before;
    };
    auto valueOf = [](VDSPProxy* proxy) { return static_cast<int>(proxy->VgetProxyValue()); };
    // Queued, then being sent and for 200 ms after: the console's own value stays; the others take the read.
    const struct { int64_t at; bool release; int32_t base; int expectedSecond; } steps[] = {
        { 0, false, 100, 7 }, { 20, true, 200, 7 }, { 150, false, 300, 7 }, { 230, false, 400, 401 },
    };
    for (const auto& step : steps)
    {
        simulation.VrunUntil(step.at);
        if (step.release)
        {
            simulation.services.holdPosts = false;
            simulation.services.VreleaseHeld();
            ASSERT_TRUE(simulation.Vsettle());
        }
        juce::Array<VDSPProxy*> made;
        EXPECT_EQ(apply(boundOnly, step.base, made), 1) << step.at;
        EXPECT_TRUE(made.isEmpty());
        EXPECT_EQ(valueOf(bound[0]), step.base) << step.at;
        EXPECT_EQ(valueOf(bound[1]), step.expectedSecond) << step.at;
        EXPECT_EQ(valueOf(bound[3]), step.base + 3) << step.at;
        EXPECT_TRUE(bound[3]->VisValueInitialised());
    }

    // The parameters without a proxy get theirs under one more lock, each with one user for the caller.
    juce::Array<VDSPProxy*> made;
    EXPECT_EQ(apply(read, 500, made), 2);
    ASSERT_EQ(made.size(), 2);
    EXPECT_EQ(manager.VgetProxyCount(), 6);
    for (int index = 0; index < 2; ++index)
    {
        EXPECT_EQ(made[index], manager.VgetDSPProxy(deviceID, read[static_cast<size_t>(4 + index)].parameter));
        EXPECT_EQ(made[index]->VgetProxyUserCount(), 1);
        EXPECT_EQ(valueOf(made[index]), 504 + index);
    }
    EXPECT_EQ(valueOf(bound[2]), 502);
    // Found from then on: no proxy made twice.
    made.clear();
    EXPECT_EQ(apply(read, 600, made), 1);
    EXPECT_TRUE(made.isEmpty());
    EXPECT_EQ(manager.VgetProxyCount(), 6);
}
