#include "core/lifetime/VSingletonRegistry.h"
#include "proxy/VDSPProxyManager.h"
#include "proxy/VRecordingGenericReports.h"

#include "VProxyTestSupport.h"
#include "core/definitions/VDefinitionLibraryManager.h"
#include "core/object/VObjectFactory.h"
#include "identities/VDSPGenericParameterID.h"
#include "net/V3rdPartyService.h"
#include "net/V3rdPartyTestLayouts.h"
#include "net/VCastorinService.h"
#include "net/VFakeClock.h"
#include "net/VGenericDSPService.h"
#include "net/VNetRegistration.h"
#include "net/VNetworkTimerManager.h"
#include "net/VSimulatedSite.h"
#include "proxy/VDSP3rdPartyProxy.h"
#include "proxy/VDSPGenericProxy.h"
#include "proxy/VProxyProcessorPool.h"
#include "support/VTestNetworkNamespace.h"

#include <gtest/gtest.h>

#include <vector>

// The DSP parameter proxies over the console's own services, against devices that tools/devsim plays in network
// namespaces: the generic-protocol service and the 3rd-party service carry the proxies' writes and reads, and the
// values the generic service reports come back through the manager.

namespace
{
constexpr int32_t switcherProtocol = 2000001; // TCP, ASCII lines: "ROUTE <output> <input>"
constexpr int32_t cameraProtocol = 2000004;   // UDP, binary; its message 5 carries a second parameter
constexpr int thirdPartyPort = 5000;
constexpr int absentPort = 5999;

/** The console on host 0, devsim's switcher, camera and projector on host 1, nothing on host 2. The test thread
    stays in the console's namespace, so the services' sockets and the workers it starts are there. */
class VProxySite
{
public:
    VProxySite() : network(3, "pxy")
    {
        if (! network.isValid())
            return;
        vregisterNetClasses(VObjectFactory::VgetInstance());
        if (! VDefinitionLibraryManager::VgetInstance().VloadAllLibraries())
        {
            ADD_FAILURE() << "the definition libraries did not load";
            return;
        }
        const auto deviceFields = "ip=" + deviceAddress() + ",netns=" + network.getHost(1).getName();
        juce::StringArray command { TENORO_DEVSIM_PATH, "--lifetime", "120" };
        for (const auto protocol : { switcherProtocol, cameraProtocol })
            command.addArray({ "--generic", deviceFields + ",protocol=" + juce::String(protocol) });
        command.addArray({ "--thirdparty", deviceFields + ",layout=projector,port=" + juce::String(thirdPartyPort)
                                               + ",value=42" });
        if (! vstartDevsim(simulator, command))
            return;
        entry = std::make_unique<VScopedNetworkNamespaceEntry>(network.getHost(0));
        if (! entry->isEntered() || ! V3rdPartyService::VgetInstance().VinitClients())
            return;
        // Workers keep their threads, and a thread keeps the namespace it was started in: the pool's workers
        // are made from here on, inside host 0, where the services' sockets are.
        VProxyProcessorPool::VdeleteInstance();
        auto& generic = VGenericDSPService::VgetInstance();
        generic.VinitClients();
        generic.VaddListener(&reports);
        for (const auto protocol : { switcherProtocol, cameraProtocol })
        {
            juce::String errors;
            if (! generic.VregisterGenericProtocolProcessing(deviceAddress(), definition(protocol), nullptr, errors))
            {
                ADD_FAILURE() << errors;
                return;
            }
        }
        ready = true;
    }

    ~VProxySite()
    {
        VGenericDSPService::VgetInstance().VremoveListener(&reports);
        VSingletonRegistry::VdeleteAllInstances(); // the pool's workers end before the services go
        entry.reset();
        if (simulator.isRunning())
            simulator.kill();
        VDefinitionLibraryManager::VgetInstance().VunloadAllLibraries();
    }

    bool isReady() const noexcept { return ready; }

    static juce::String deviceAddress() { return VTestNetwork::getHostAddress(1); }
    static juce::String absentAddress() { return VTestNetwork::getHostAddress(2); }

    static const VGenericProtocolDefinition* definition(int32_t protocol)
    {
        return dynamic_cast<const VGenericProtocolDefinition*>(VDefinitionLibraryManager::VgetInstance().VgetDefinition(protocol));
    }

    /** A parameter of a library protocol as a control of the project names it: its write and read messages with
        their replies, the protocol's key defaults, the first key attribute set to key. */
    static std::unique_ptr<VDSPGenericParameterID> genericParameter(int32_t protocol, const juce::String& address,
                                                                    uint8_t key, uint32_t writeMessage = 1)
    {
        auto identity = std::make_unique<VDSPGenericParameterID>();
        identity->VsetIP(address);
        bool changed = false;
        identity->VsetProtocol(static_cast<uint32_t>(protocol), changed);
        identity->VsetWriteMsgID(writeMessage, changed);
        identity->VsetWriteReplyID(3, changed);
        identity->VsetReadMsgID(2, changed);
        identity->VsetReadReplyID(3, changed);
        definition(protocol)->VinitKeyAttributes(*identity);
        identity->VsetKeyAttrUInt8(0, key); // both protocols' first key is a byte
        identity->VcomputeKey64();
        return identity;
    }

    /** Writes a value to the switcher as another controller would: the service, not a proxy. */
    static bool writeBesideTheProxy(const VDSPGenericParameterID& identity, int value)
    {
        const auto* protocol = definition(switcherProtocol);
        return VGenericDSPService::VgetInstance().VsendDSPTCPCommand(protocol->VgetTransportDescriptor(),
                                                                    protocol->VgetMessage(1), protocol->VgetMessage(3),
                                                                    identity, {}, value);
    }

    /** Reads the switcher's value of the parameter; true when the device reported the value. */
    bool deviceHolds(const VDSPGenericParameterID& identity, int value)
    {
        const auto* protocol = definition(switcherProtocol);
        return VGenericDSPService::VgetInstance().VsendDSPTCPCommand(protocol->VgetTransportDescriptor(),
                                                                    protocol->VgetMessage(2), protocol->VgetMessage(3),
                                                                    identity, {}, juce::var())
               && reports.has(identity.VgetKey64(), value);
    }

    VRecordingGenericReports reports;

private:
    VTestNetwork network;
    juce::ChildProcess simulator;
    std::unique_ptr<VScopedNetworkNamespaceEntry> entry;
    bool ready = false;
};

class VDSPProxyNetworkTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        if (VTestNetworkNamespace::isAvailable())
            site = new VProxySite();
    }

    static void TearDownTestSuite()
    {
        delete site;
        site = nullptr;
    }

    void SetUp() override
    {
        if (site == nullptr)
            GTEST_SKIP() << "network namespaces need root and the ip tool";
        ASSERT_TRUE(site->isReady());
        manager = std::make_unique<VDSPProxyManager>(VDSPProxyServices::VgetNetworkServices(), clock);
        manager->VinitialiseManager();
    }

    void TearDown() override
    {
        // Ends the ignore windows the fake clock holds, so that every command has returned.
        for (int step = 0; step < 500 && manager != nullptr && clock.VblockedCount() > 0; ++step)
        {
            clock.VadvanceBy(1000);
            juce::Thread::sleep(2);
        }
        manager.reset();
    }

    VDSPProxy& proxyOf(const VDSPParameterID& identity)
    {
        auto* proxy = manager->VgetDSPProxy(identity.VgetDevicePhysicalID(), identity);
        EXPECT_NE(proxy, nullptr);
        proxy->VaddProxyUser();
        return *proxy;
    }

    /** Waits (real time) until the proxy's write has been sent and its worker rests in the ignore window. */
    bool waitInIgnoreWindow(VDSPProxy& proxy)
    {
        return vpumpUntil([&] { return proxy.VgetPendingState() == VDSPProxy::writeSendingState && clock.VblockedCount() == 1; });
    }

    /** Lets the ignore window pass and waits until the proxy is idle with no command running. */
    bool endIgnoreWindow(VDSPProxy& proxy)
    {
        clock.VadvanceBy(VDSPProxy::ignoreWindowMs);
        return vpumpUntil([&] { return proxy.VgetPendingState() == VDSPProxy::idleState && ! proxy.VhasCommandsInFlight(); });
    }

    /** Waits until the proxy is idle with no command running, moving the clock on whenever its worker sleeps
        (the throttle, the ignore window). */
    bool settle(VDSPProxy& proxy)
    {
        return vpumpUntil([&] {
            if (clock.VblockedCount() > 0)
                clock.VadvanceBy(VDSPProxy::defaultThrottleMs);
            return proxy.VgetPendingState() == VDSPProxy::idleState && ! proxy.VhasCommandsInFlight();
        });
    }

    static VProxySite* site;
    VFakeClock clock;
    std::unique_ptr<VDSPProxyManager> manager;
};

VProxySite* VDSPProxyNetworkTest::site = nullptr;

bool vsameValue(const juce::var& value, int expected)
{
    return value.equalsWithSameType(juce::var(expected));
}
} // namespace

TEST_F(VDSPProxyNetworkTest, AGenericProxyBindsItsProtocolsMessagesAndWriteArguments)
{
    const auto route = VProxySite::genericParameter(switcherProtocol, VProxySite::deviceAddress(), 3);
    auto* switcher = dynamic_cast<VDSPGenericProxy*>(&proxyOf(*route));
    ASSERT_NE(switcher, nullptr);
    const auto& binding = switcher->VgetProtocolBinding();
    EXPECT_EQ(binding.definition, VProxySite::definition(switcherProtocol));
    EXPECT_EQ(binding.transport, 0);
    EXPECT_EQ(binding.writeMessageID, 1);
    EXPECT_EQ(binding.writeReplyID, 3);
    EXPECT_EQ(binding.readMessageID, 2);
    EXPECT_EQ(binding.readReplyID, 3);
    EXPECT_EQ(switcher->VgetArgumentCount(), 0);
    EXPECT_TRUE(switcher->VisValueInitialised());

    // The camera's pan-and-tilt message carries the tilt (function 2) beside the pan: one argument identity,
    // function 2, with a key of its own.
    const auto pan = VProxySite::genericParameter(cameraProtocol, VProxySite::deviceAddress(), 1, 5);
    auto* camera = dynamic_cast<VDSPGenericProxy*>(&proxyOf(*pan));
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->VgetProtocolBinding().transport, 1);
    EXPECT_EQ(camera->VgetProtocolBinding().writeMessageID, 5);
    ASSERT_EQ(camera->VgetArgumentCount(), 1);
    const auto tilt = VProxySite::genericParameter(cameraProtocol, VProxySite::deviceAddress(), 2, 5);
    EXPECT_EQ(camera->VgetArgumentIdentity(0)->VgetKey64(), tilt->VgetKey64());
    EXPECT_NE(tilt->VgetKey64(), pan->VgetKey64());

    // A protocol the library does not have binds nothing: the proxy takes no value to send.
    auto unknown = VProxySite::genericParameter(switcherProtocol, VProxySite::deviceAddress(), 4);
    bool changed = false;
    unknown->VsetProtocol(1999999, changed);
    unknown->VcomputeKey64();
    auto* unbound = dynamic_cast<VDSPGenericProxy*>(&proxyOf(*unknown));
    ASSERT_NE(unbound, nullptr);
    EXPECT_EQ(unbound->VgetProtocolBinding().definition, nullptr);
    EXPECT_EQ(unbound->VgetProtocolBinding().writeMessageID, 0);
}

TEST_F(VDSPProxyNetworkTest, AGenericProxysValueReachesTheDeviceAndTheDevicesValuesReachTheProxy)
{
    const auto route = VProxySite::genericParameter(switcherProtocol, VProxySite::deviceAddress(), 3);
    ASSERT_EQ(route->VgetDevicePhysicalID(), VDSPGenericParameterID::VmakeDevicePhysicalID(VProxySite::deviceAddress()));
    auto& proxy = proxyOf(*route);

    // The control's value goes out as the protocol's write message; the device holds it.
    ASSERT_TRUE(proxy.VupdateNetwork(4, false));
    ASSERT_TRUE(waitInIgnoreWindow(proxy));
    ASSERT_TRUE(endIgnoreWindow(proxy));
    EXPECT_TRUE(site->deviceHolds(*route, 4));
    EXPECT_TRUE(vsameValue(proxy.VgetProxyValue(), 4));

    // Another controller changes the device: its reply, reported by the service, reaches the proxy through the
    // manager.
    ASSERT_TRUE(VProxySite::writeBesideTheProxy(*route, 2));
    EXPECT_TRUE(vsameValue(proxy.VgetProxyValue(), 2));

    // Within 200 ms of the proxy's own write the device's values are ignored: the console's write wins.
    ASSERT_TRUE(proxy.VupdateNetwork(1, false));
    ASSERT_TRUE(waitInIgnoreWindow(proxy));
    ASSERT_TRUE(VProxySite::writeBesideTheProxy(*route, 3));
    EXPECT_TRUE(vsameValue(proxy.VgetProxyValue(), 1));
    ASSERT_TRUE(endIgnoreWindow(proxy));

    // Afterwards the device's values count again, and a read through the proxy brings the device's value.
    ASSERT_TRUE(VProxySite::writeBesideTheProxy(*route, 0));
    EXPECT_TRUE(vsameValue(proxy.VgetProxyValue(), 0));
    ASSERT_TRUE(VProxySite::writeBesideTheProxy(*route, 4));
    ASSERT_TRUE(proxy.VreadProxyDSPValueFromNetwork());
    EXPECT_TRUE(vpumpUntil([&] { return ! proxy.VhasCommandsInFlight(); }));
    EXPECT_TRUE(vsameValue(proxy.VgetProxyValue(), 4));

    // The value of a parameter of the device that no control shows is reported without a proxy for it: the
    // manager makes none for a reply to the console's own request.
    const auto other = VProxySite::genericParameter(switcherProtocol, VProxySite::deviceAddress(), 2);
    ASSERT_TRUE(VProxySite::writeBesideTheProxy(*other, 1));
    EXPECT_FALSE(manager->VhasDSPProxy(other->VgetDevicePhysicalID(), *other));
}

TEST_F(VDSPProxyNetworkTest, AThirdPartyProxyWritesAndTheManagersReReadBringsTheDevicesValue)
{
    const auto* layout = vfind3rdPartyTestLayout("projector");
    ASSERT_NE(layout, nullptr);
    const auto identity = vmake3rdPartyIdentity(*layout, VProxySite::deviceAddress(), thirdPartyPort);
    auto& proxy = proxyOf(*identity);
    ASSERT_NE(dynamic_cast<VDSP3rdPartyProxy*>(&proxy), nullptr);

    ASSERT_TRUE(proxy.VupdateNetwork(77, false));
    ASSERT_TRUE(waitInIgnoreWindow(proxy));
    ASSERT_TRUE(endIgnoreWindow(proxy));
    int32_t held = 0;
    juce::MemoryBlock request;
    ASSERT_TRUE(identity->VgetReadCommand(request));
    ASSERT_TRUE(V3rdPartyService::VgetInstance().VsendDSPReadCommand(*identity, request, held));
    EXPECT_EQ(held, 77);

    // The device's value changes behind the console; the manager's periodic read (every 5 s by default: the
    // first tick after polling starts) brings it to the proxy.
    juce::MemoryBlock command;
    juce::String fault;
    ASSERT_TRUE(identity->VbuildWriteCommand(command, 15, fault)) << fault;
    ASSERT_TRUE(V3rdPartyService::VgetInstance().VsendDSPWriteCommand(*identity, command));
    manager->VsetPeriodicRead(true);
    manager->VtimerTick();
    EXPECT_TRUE(vpumpUntil([&] { return vsameValue(proxy.VgetProxyValue(), 15); })) << proxy.VgetProxyValue().toString();
    EXPECT_TRUE(proxy.VisValueInitialised());
    manager->VsetPeriodicRead(false);
}

TEST_F(VDSPProxyNetworkTest, AThirdPartyValueThatDoesNotFitItsFieldIsNeverSent)
{
    const auto* layout = vfind3rdPartyTestLayout("projector");
    ASSERT_NE(layout, nullptr);
    const auto identity = vmake3rdPartyIdentity(*layout, VProxySite::deviceAddress(), thirdPartyPort);
    auto& proxy = proxyOf(*identity);
    ASSERT_TRUE(proxy.VupdateNetwork(64, false));
    ASSERT_TRUE(waitInIgnoreWindow(proxy));
    ASSERT_TRUE(endIgnoreWindow(proxy));

    // Cut to the projector's three characters, 1000 would reach it as VOL=100.
    VLogCapture log;
    VChangeCounter changes;
    proxy.addChangeListener(&changes);
    ASSERT_TRUE(proxy.VupdateNetwork(1000, false));
    ASSERT_TRUE(settle(proxy));
    EXPECT_TRUE(log.VcontainsPrefix("VDSP3rdPartyProxy->vsendValue: Write refused for " + VProxySite::deviceAddress()))
        << log.Vtext();
    EXPECT_TRUE(log.Vtext().contains("value 1000 does not fit its field: 3 characters of decimal text")) << log.Vtext();
    int32_t held = 0;
    juce::MemoryBlock request;
    ASSERT_TRUE(identity->VgetReadCommand(request));
    ASSERT_TRUE(V3rdPartyService::VgetInstance().VsendDSPReadCommand(*identity, request, held));
    EXPECT_EQ(held, 64);

    // The control goes back to what the device has at once, not at the next periodic read.
    EXPECT_TRUE(vsameValue(proxy.VgetProxyValue(), 64)) << proxy.VgetProxyValue().toString();
    EXPECT_TRUE(vpumpUntil([&] { return changes.count > 0; }));
    proxy.removeChangeListener(&changes);
}

TEST_F(VDSPProxyNetworkTest, AGenericValueThatDoesNotFitItsFieldTakesTheProxyBackToTheDevicesValue)
{
    // The camera's position is two unsigned bytes.
    const auto position = VProxySite::genericParameter(cameraProtocol, VProxySite::deviceAddress(), 1);
    auto& proxy = proxyOf(*position);
    ASSERT_TRUE(proxy.VupdateNetwork(100, false));
    ASSERT_TRUE(waitInIgnoreWindow(proxy));
    ASSERT_TRUE(endIgnoreWindow(proxy));

    for (const int refused : { 65536, -1 })
    {
        SCOPED_TRACE(refused);
        VLogCapture log;
        VChangeCounter changes;
        proxy.addChangeListener(&changes);
        ASSERT_TRUE(proxy.VupdateNetwork(refused, false));
        ASSERT_TRUE(settle(proxy));
        EXPECT_TRUE(log.VcontainsPrefix("VDSPGenericProxy->vsendValue: Write refused for " + VProxySite::deviceAddress()))
            << log.Vtext();
        EXPECT_TRUE(log.Vtext().contains("does not fit 2 bytes unsigned (0 to 65535)")) << log.Vtext();
        EXPECT_TRUE(vsameValue(proxy.VgetProxyValue(), 100)) << proxy.VgetProxyValue().toString();
        EXPECT_TRUE(vpumpUntil([&] { return changes.count > 0; }));
        proxy.removeChangeListener(&changes);
    }

    // The next value that fits goes out as usual.
    VLogCapture log;
    ASSERT_TRUE(proxy.VupdateNetwork(200, false));
    ASSERT_TRUE(settle(proxy));
    EXPECT_FALSE(log.Vtext().contains("Write not sent")) << log.Vtext();
    EXPECT_TRUE(vsameValue(proxy.VgetProxyValue(), 200));
}

TEST_F(VDSPProxyNetworkTest, AWriteToAnAbsentDeviceLeavesTheProxyReadyForTheNextValue)
{
    const auto* layout = vfind3rdPartyTestLayout("projector");
    ASSERT_NE(layout, nullptr);
    struct Case
    {
        const char* name;
        std::unique_ptr<VDSPParameterID> identity;
    };
    std::vector<Case> cases;
    cases.push_back({ "generic device on a host without it",
                      VProxySite::genericParameter(switcherProtocol, VProxySite::absentAddress(), 3) });
    cases.push_back({ "3rd-party device at a port nobody serves",
                      vmake3rdPartyIdentity(*layout, VProxySite::deviceAddress(), absentPort, false) });
    for (auto& item : cases)
    {
        SCOPED_TRACE(item.name);
        VLogCapture log;
        auto& proxy = proxyOf(*item.identity);
        for (const int value : { 5, 6 })
        {
            ASSERT_TRUE(proxy.VupdateNetwork(value, false));
            ASSERT_TRUE(settle(proxy));
        }
        int failures = 0;
        for (const auto& line : log.Vlines())
            failures += line.startsWith("VDSPProxy->vDSPWrite: Write not sent, send failed.") ? 1 : 0;
        EXPECT_EQ(failures, 2) << log.Vlines().joinIntoString("\n");
    }
}
