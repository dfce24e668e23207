#include "VDSPProxySimulation.h"
#include "proxy/VDSP3rdPartyProxy.h"
#include "proxy/VDSPCastorinProxy.h"
#include "proxy/VDSPGenericProxy.h"

#include <gtest/gtest.h>

namespace
{
constexpr int64_t deviceID = 0x00A0B0C0D0E0;

/** One step of a script: at a moment, a control value (with force and interval), a device value, or the
    release of the held worker posts. */
struct VStep
{
    enum Kind { control, device, release } kind;
    int64_t at;
    juce::var value;
    bool force = false;
    int32_t interval = -1;
};

VStep vcontrol(int64_t at, juce::var value, int32_t interval = -1) { return { VStep::control, at, value, false, interval }; }
VStep vforced(int64_t at, juce::var value) { return { VStep::control, at, value, true, -1 }; }
VStep vdevice(int64_t at, juce::var value) { return { VStep::device, at, value }; }
VStep vrelease(int64_t at) { return { VStep::release, at, {} }; }

using VSends = std::vector<std::pair<int64_t, juce::var>>;

std::string vdescribe(const VSends& sends)
{
    std::string text;
    for (const auto& send : sends)
        text += "(" + std::to_string(send.first) + ", " + send.second.toString().toStdString() + ") ";
    return text;
}

void vrunScript(VDSPProxySimulation& simulation, VDSPProxy& proxy, const std::vector<VStep>& steps)
{
    for (const auto& step : steps)
    {
        simulation.VrunUntil(step.at);
        if (step.kind == VStep::control)
            proxy.VsetValueWithInterval(step.value, step.force, step.interval);
        else if (step.kind == VStep::device)
            proxy.VvalueFromDevice(step.value);
        else
        {
            simulation.services.holdPosts = false;
            simulation.services.VreleaseHeld();
        }
    }
}

VDSPProxy* vcastorinProxy(VDSPProxySimulation& simulation)
{
    const auto identity = vmakeCastorinParameter(deviceID, 12, 3);
    return simulation.manager->VgetDSPProxy(deviceID, *identity);
}
} // namespace

TEST(VDSPProxy, GesturesAreThrottledAndCoalescedIntoTheNewestValue)
{
    const struct
    {
        const char* name;
        bool holdPosts;
        std::vector<VStep> steps;
        VSends sends;
        int posts;
    } cases[] = {
        { "ten values within 50 ms before the worker starts: one worker, one send of the tenth", true,
          { vcontrol(0, 1), vcontrol(5, 2), vcontrol(10, 3), vcontrol(15, 4), vcontrol(20, 5), vcontrol(25, 6),
            vcontrol(30, 7), vcontrol(35, 8), vcontrol(40, 9), vcontrol(45, 10), vrelease(50) },
          { { 50, 10 } }, 1 },
        { "ten values within 50 ms from rest: the first at once, the tenth after the throttle", false,
          { vcontrol(0, 1), vcontrol(5, 2), vcontrol(10, 3), vcontrol(15, 4), vcontrol(20, 5), vcontrol(25, 6),
            vcontrol(30, 7), vcontrol(35, 8), vcontrol(40, 9), vcontrol(45, 10) },
          { { 0, 1 }, { 105, 10 } }, 1 },
        { "a second value 50 ms after the first sleeps the whole 100 ms", false,
          { vcontrol(0, 1), vcontrol(50, 2) }, { { 0, 1 }, { 150, 2 } }, 1 },
        { "with an interval of 500 it sleeps the whole 500 ms", false,
          { vcontrol(0, 1, 500), vcontrol(50, 2, 500) }, { { 0, 1 }, { 550, 2 } }, 1 },
        { "an interval of 2000 is slept whole, never the remainder", false,
          { vcontrol(0, 1, 2000), vcontrol(1000, 2, 2000) }, { { 0, 1 }, { 3000, 2 } }, 2 },
        { "an interval of 3000 is none: the 100 ms throttle", false,
          { vcontrol(0, 1, 3000), vcontrol(50, 2, 3000) }, { { 0, 1 }, { 150, 2 } }, 1 },
        { "a value after the ignore window gets a worker of its own and goes at once", false,
          { vcontrol(0, 1), vcontrol(300, 2) }, { { 0, 1 }, { 300, 2 } }, 2 },
        { "an equal value is not sent unless forced", false,
          { vcontrol(0, 5), vcontrol(300, 5), vforced(400, 5) }, { { 0, 5 }, { 400, 5 } }, 2 },
        { "a value of another type is not equal", false,
          { vcontrol(0, 5), vcontrol(300, 5.0) }, { { 0, 5 }, { 300, 5 } }, 2 }, // the device gets integers
        { "the last of a long gesture is always delivered", false,
          { vcontrol(0, 1), vcontrol(90, 2), vcontrol(180, 3), vcontrol(270, 4), vcontrol(360, 5) },
          { { 0, 1 }, { 190, 3 }, { 370, 5 } }, 1 },
    };

    for (const auto& testCase : cases)
    {
        VDSPProxySimulation simulation;
        simulation.services.holdPosts = testCase.holdPosts;
        auto* proxy = vcastorinProxy(simulation);
        ASSERT_NE(proxy, nullptr);
        vrunScript(simulation, *proxy, testCase.steps);
        simulation.VrunUntil(5000);

        const auto sends = simulation.Vsends();
        EXPECT_EQ(sends.size(), testCase.sends.size()) << testCase.name << ": " << vdescribe(sends);
        for (size_t index = 0; index < std::min(sends.size(), testCase.sends.size()); ++index)
        {
            EXPECT_EQ(sends[index].first, testCase.sends[index].first) << testCase.name << ": " << vdescribe(sends);
            EXPECT_TRUE(sends[index].second.equalsWithSameType(testCase.sends[index].second))
                << testCase.name << ": " << vdescribe(sends);
        }
        EXPECT_EQ(simulation.services.postCount.load(), testCase.posts) << testCase.name;
        EXPECT_EQ(proxy->VgetPendingState(), VDSPProxy::idleState) << testCase.name;
        EXPECT_EQ(simulation.services.maximumConcurrentSends.load(), 1) << testCase.name;
    }
}

TEST(VDSPProxy, DeviceValuesAreIgnoredWhileAWriteIsPendingAndForTwoHundredMillisecondsAfter)
{
    VDSPProxySimulation simulation;
    simulation.services.holdPosts = true;
    auto* proxy = vcastorinProxy(simulation);
    vrunScript(simulation, *proxy,
               { vcontrol(0, 1), vdevice(10, 99), vrelease(20), vdevice(100, 98), vdevice(219, 97) });
    EXPECT_TRUE(proxy->VgetProxyValue().equalsWithSameType(1));
    EXPECT_EQ(proxy->VgetPendingState(), VDSPProxy::writeSendingState);

    simulation.VrunUntil(220); // the window has passed
    EXPECT_EQ(proxy->VgetPendingState(), VDSPProxy::idleState);
    proxy->VvalueFromDevice(96);
    EXPECT_TRUE(proxy->VgetProxyValue().equalsWithSameType(96));
    EXPECT_EQ(proxy->VgetPendingState(), VDSPProxy::idleState);
}

TEST(VDSPProxy, ADeviceValueAtRestIsAppliedAndBroadcastOnce)
{
    VDSPProxySimulation simulation;
    auto* proxy = vcastorinProxy(simulation);
    VChangeCounter changes;
    proxy->addChangeListener(&changes);
    proxy->VvalueFromDevice(5);
    proxy->VvalueFromDevice(5);
    vpumpMessages(30);
    EXPECT_EQ(changes.count, 1);
    EXPECT_TRUE(proxy->VgetProxyValue().equalsWithSameType(5));
    proxy->VvalueFromDevice(5.0); // another type: a new value
    vpumpMessages(30);
    EXPECT_EQ(changes.count, 2);
    proxy->removeChangeListener(&changes);
}

TEST(VDSPProxy, AWriteThatCannotGoLeavesTheProxyReadyForTheNextValue)
{
    const struct
    {
        const char* name;
        std::function<void(VFakeDSPProxyServices&, bool)> fault;
        const char* diagnostic;
        bool firstCallAnswers;
    } cases[] = {
        { "no device record", [](VFakeDSPProxyServices& s, bool on) { s.knowsDevice = !on; },
          "VDSPProxy->vDSPWrite: Write not sent, preconditions failed.", true },
        { "the send fails", [](VFakeDSPProxyServices& s, bool on) { s.failSends = on; },
          "VDSPProxy->vDSPWrite: Write not sent, send failed.", true },
        { "no worker", [](VFakeDSPProxyServices& s, bool on) { s.failPosts = on; },
          "VDSPProxy->VupdateNetwork: No worker for the write. Value:1", false },
    };
    for (const auto& testCase : cases)
    {
        VLogCapture log;
        VDSPProxySimulation simulation;
        auto* proxy = vcastorinProxy(simulation);
        testCase.fault(simulation.services, true);
        simulation.VrunUntil(0);
        EXPECT_EQ(proxy->VupdateNetwork(1, false), testCase.firstCallAnswers) << testCase.name;
        simulation.VrunUntil(10);
        EXPECT_EQ(proxy->VgetPendingState(), VDSPProxy::idleState) << testCase.name;
        EXPECT_TRUE(log.VcontainsPrefix(testCase.diagnostic)) << testCase.name;

        // Device values reach the control again...
        proxy->VvalueFromDevice(40);
        EXPECT_TRUE(proxy->VgetProxyValue().equalsWithSameType(40)) << testCase.name;
        // ...and the next control value goes out once the fault has passed.
        testCase.fault(simulation.services, false);
        EXPECT_TRUE(proxy->VupdateNetwork(2, false)) << testCase.name;
        simulation.VrunUntil(1000);
        const auto sends = simulation.Vsends();
        ASSERT_EQ(sends.size(), 1u) << testCase.name << ": " << vdescribe(sends);
        EXPECT_TRUE(sends[0].second.equalsWithSameType(2)) << testCase.name;
        EXPECT_EQ(proxy->VgetPendingState(), VDSPProxy::idleState) << testCase.name;
    }
}

TEST(VDSPProxy, AfterAFailedSendTheNextValueStillKeepsTheThrottle)
{
    VDSPProxySimulation simulation;
    auto* proxy = vcastorinProxy(simulation);
    simulation.services.failSends = true;
    vrunScript(simulation, *proxy, { vcontrol(0, 1), vcontrol(1, 2) });
    // The first send failed at 0; the second, a moment later, waits for the throttle.
    simulation.services.failSends = false;
    simulation.VrunUntil(1000);
    const auto sends = simulation.Vsends();
    ASSERT_EQ(sends.size(), 1u) << vdescribe(sends);
    EXPECT_EQ(sends[0].first, 101);
    EXPECT_TRUE(sends[0].second.equalsWithSameType(2));
}

TEST(VDSPProxy, TheIntervalIsKeptOnlyWithinItsRange)
{
    const struct
    {
        int32_t given;
        int32_t stored;
    } cases[] = { { 50, -1 }, { 99, -1 }, { 100, 100 }, { 101, 101 }, { 2000, 2000 }, { 2001, -1 }, { 3000, -1 }, { -1, -1 } };
    for (const auto& testCase : cases)
    {
        VDSPProxySimulation simulation;
        simulation.services.holdPosts = true;
        auto* proxy = vcastorinProxy(simulation);
        proxy->VsetValueWithInterval(testCase.given, false, testCase.given);
        EXPECT_EQ(proxy->VgetSendInterval(), testCase.stored) << testCase.given;
    }
}

TEST(VDSPProxy, OutsideCommandRequestsAreRefusedAndUnknownCommandsFail)
{
    VDSPProxySimulation simulation;
    auto* proxy = vcastorinProxy(simulation);
    EXPECT_FALSE(proxy->VprocessRemoteCommand(VBaseProxy::directMode, VDSPProxy::writeCommand));
    EXPECT_FALSE(proxy->VprocessRemoteCommand(VBaseProxy::pooledMode, VDSPProxy::readCommand));
    EXPECT_FALSE(proxy->VprocessRemoteCommand(VBaseProxy::directMode, 100, juce::var(1)));
    EXPECT_FALSE(proxy->VperformRemoteCommand(7));
    EXPECT_EQ(simulation.services.postCount.load(), 0);
}

TEST(VDSPProxy, ReadsApplyTheDeviceValueAndCoalesceWhileWaitingForTheirWorker)
{
    VDSPProxySimulation simulation;
    simulation.services.holdPosts = true;
    simulation.services.readValue = 33;
    auto* proxy = vcastorinProxy(simulation);
    EXPECT_TRUE(proxy->VreadProxyDSPValueFromNetwork());
    EXPECT_TRUE(proxy->VreadProxyDSPValueFromNetwork());
    EXPECT_EQ(simulation.services.postCount.load(), 1);
    simulation.services.VreleaseHeld();
    simulation.VrunUntil(10);
    EXPECT_EQ(simulation.services.readCount.load(), 1);
    EXPECT_TRUE(proxy->VgetProxyValue().equalsWithSameType(33));
    EXPECT_TRUE(proxy->VisValueInitialised());

    // A failed read changes nothing.
    simulation.services.holdPosts = false;
    simulation.services.readSucceeds = false;
    simulation.services.readValue = 44;
    EXPECT_TRUE(proxy->VreadProxyDSPValueFromNetwork());
    simulation.VrunUntil(20);
    EXPECT_EQ(simulation.services.readCount.load(), 2);
    EXPECT_TRUE(proxy->VgetProxyValue().equalsWithSameType(33));
}

TEST(VDSPProxy, GoingOfflineClearsTheInitialisedFlagUntilAValueArrives)
{
    VDSPProxySimulation simulation;
    simulation.services.deviceOnline = true;
    auto* proxy = vcastorinProxy(simulation);
    EXPECT_TRUE(proxy->VisProxyOnline()); // copied from the device proxy when made
    proxy->VsetValueInitialised();
    EXPECT_TRUE(proxy->VsetProxyOnline(false));
    EXPECT_FALSE(proxy->VisValueInitialised());
    EXPECT_FALSE(proxy->VsetProxyOnline(false));
    EXPECT_TRUE(proxy->VsetProxyOnline(true));
    EXPECT_FALSE(proxy->VisValueInitialised());
    simulation.manager->VsetProxyValueFromDevice(*proxy->VgetParameterID(), 8);
    EXPECT_TRUE(proxy->VisValueInitialised());
    EXPECT_TRUE(proxy->VgetProxyValue().equalsWithSameType(8));
}

TEST(VDSPProxy, TheCommandTextsComeFromTheServiceWithADeviceRecordOnly)
{
    VDSPProxySimulation simulation;
    auto* proxy = vcastorinProxy(simulation);
    juce::String text;
    proxy->VobtainDSPWriteCommandString(7, text);
    EXPECT_EQ(text, "write 7");
    proxy->VobtainDSPReadCommandString(text);
    EXPECT_EQ(text, "read");
    simulation.services.knowsDevice = false;
    proxy->VobtainDSPWriteCommandString(7, text);
    EXPECT_EQ(text, "");
}

TEST(VDSPProxy, AThirdPartyProxyThatCannotReadIsInitialisedOnBindingAndNeverAsks)
{
    VDSPProxySimulation simulation;
    const auto unreadable = vmakeThirdPartyParameter("192.0.2.10", 4000, "GET", false);
    auto* proxy = simulation.manager->VgetDSPProxy(unreadable->VgetDevicePhysicalID(), *unreadable);
    ASSERT_NE(dynamic_cast<VDSP3rdPartyProxy*>(proxy), nullptr);
    EXPECT_TRUE(proxy->VisValueInitialised());
    EXPECT_TRUE(proxy->VisProxyOnline());
    proxy->VreadProxyDSPValueFromNetwork();
    simulation.VrunUntil(10);
    EXPECT_EQ(simulation.services.readCount.load(), 0);

    const auto readable = vmakeThirdPartyParameter("192.0.2.10", 4000, "GET?", true);
    auto* reading = simulation.manager->VgetDSPProxy(readable->VgetDevicePhysicalID(), *readable);
    ASSERT_NE(reading, proxy);
    EXPECT_FALSE(reading->VisValueInitialised());
    simulation.services.readValue = 12;
    reading->VreadProxyDSPValueFromNetwork();
    simulation.VrunUntil(20);
    EXPECT_EQ(simulation.services.readCount.load(), 1);
    EXPECT_TRUE(reading->VisValueInitialised());
    EXPECT_TRUE(reading->VgetProxyValue().equalsWithSameType(12));

    reading->VupdateNetwork(5, false);
    simulation.VrunUntil(400);
    const auto sends = simulation.services.VgetSends();
    ASSERT_EQ(sends.size(), 1u);
    EXPECT_EQ(sends[0].kind, VFakeDSPProxyServices::VKind::thirdParty);
}

TEST(VDSPProxy, AGenericWriteCarriesTheCurrentValuesOfItsArgumentParameters)
{
    VDSPProxySimulation simulation;
    auto& binding = simulation.services.binding;
    binding.transport = 0;
    binding.writeMessageID = 4;
    binding.writeReplyID = 5;
    for (uint32_t argument = 0; argument < 2; ++argument)
    {
        VGenericArgumentOverride entry;
        entry.dataType = VDeviceGenericParameterID::typeUInt32;
        entry.keyIndex = 1;
        const uint32_t key = 100 + argument;
        entry.valueBytes.append(&key, sizeof(key));
        binding.writeArguments.push_back({ entry });
    }

    const auto identity = vmakeGenericParameter("192.0.2.20", 9);
    const int64_t deviceKey = identity->VgetDevicePhysicalID();
    auto* proxy = dynamic_cast<VDSPGenericProxy*>(simulation.manager->VgetDSPProxy(deviceKey, *identity));
    ASSERT_NE(proxy, nullptr);
    EXPECT_TRUE(proxy->VisValueInitialised());
    ASSERT_EQ(proxy->VgetArgumentCount(), 2);
    const auto key0 = proxy->VgetArgumentIdentity(0)->VgetKey64();
    const auto key1 = proxy->VgetArgumentIdentity(1)->VgetKey64();
    EXPECT_NE(key0, key1);
    EXPECT_NE(key0, identity->VgetKey64());

    simulation.manager->VsetProxyValueFromDevice(*proxy->VgetArgumentIdentity(0), 70);
    simulation.manager->VsetProxyValueFromDevice(*proxy->VgetArgumentIdentity(1), 71);
    proxy->VupdateNetwork(juce::var("on"), false);
    simulation.VrunUntil(400);

    const auto sends = simulation.services.VgetSends();
    ASSERT_EQ(sends.size(), 1u);
    EXPECT_EQ(sends[0].kind, VFakeDSPProxyServices::VKind::genericTCP);
    EXPECT_EQ(sends[0].messageID, 4);
    EXPECT_TRUE(sends[0].value.equalsWithSameType(juce::var("on"))); // handed on without conversion
    ASSERT_EQ(sends[0].arguments.size(), 2);
    EXPECT_TRUE(sends[0].arguments[0].equalsWithSameType(70));
    EXPECT_TRUE(sends[0].arguments[1].equalsWithSameType(71));
    EXPECT_EQ(simulation.manager->VgetProxyCount(), 3);
}

TEST(VDSPProxy, AGenericProxyWithoutAWriteMessageOrKnownTransportStaysReady)
{
    for (const auto& [transport, writeMessage] : { std::pair { 0, 0 }, std::pair { 5, 4 }, std::pair { -1, 4 } })
    {
        VDSPProxySimulation simulation;
        simulation.services.binding.transport = transport;
        simulation.services.binding.writeMessageID = writeMessage;
        const auto identity = vmakeGenericParameter("192.0.2.21", 3);
        auto* proxy = simulation.manager->VgetDSPProxy(identity->VgetDevicePhysicalID(), *identity);
        ASSERT_NE(proxy, nullptr);
        proxy->VupdateNetwork(1, false);
        simulation.VrunUntil(400);
        EXPECT_TRUE(simulation.services.VgetSends().empty()) << transport;
        EXPECT_EQ(proxy->VgetPendingState(), VDSPProxy::idleState) << transport;
    }
}
