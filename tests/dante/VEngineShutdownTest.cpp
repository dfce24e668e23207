// The whole engine brought up as the console's main initialisation brings it up (the device services with their
// threads and servers, the network timer with the clients, the proxy managers on their services and on the Dante
// facade, the physical-device manager reading its known-devices file, the DSP proxy manager with a pooled write
// still running, the Dante threads with no monitoring service to reach), then taken down by the one ordered
// shutdown: nothing is left, nothing is made again, the pending known-devices change reaches the file, and the
// message loop afterwards delivers nothing to what is gone.

#include "core/definitions/VDefinitionLibraryManager.h"
#include "core/lifetime/VSingletonRegistry.h"
#include "core/object/VObjectFactory.h"
#include "core/settings/VSystemSettings.h"
#include "dante/VDanteBase.h"
#include "dante/VDanteBrowseProcessor.h"
#include "dante/VDanteConmonProcessor.h"
#include "dante/VDanteFacadeFixture.h"
#include "dante/VDanteProcessDeviceList.h"
#include "dante/VDanteProxyConnection.h"
#include "dante/VDanteRouteProcessor.h"
#include "dante/VEngine.h"
#include "identities/VCastorinDeviceID.h"
#include "net/V3rdPartyService.h"
#include "net/V3rdPartyTestLayouts.h"
#include "net/VCastorinService.h"
#include "net/VGenericDSPService.h"
#include "net/VIP232Service.h"
#include "net/VNetRegistration.h"
#include "net/VNetworkTimerManager.h"
#include "proxy/VCastorinDeviceProxyManager.h"
#include "proxy/VDSPProxyManager.h"
#include "proxy/VDanteCommandTarget.h"
#include "proxy/VDanteDeviceProxyManager.h"
#include "proxy/VIP232DeviceProxyManager.h"
#include "proxy/VPhysicalDeviceManager.h"
#include "proxy/VProxyProcessorPool.h"
#include "proxy/VProxyRegistration.h"
#include "support/VTestConfigHome.h"
#include "support/VTestConsoleIdentity.h"
#include "support/VTestLogCapture.h"
#include "support/VTestSingleHost.h"

#include <gtest/gtest.h>

namespace
{
constexpr const char* shutdownDiagnostic = "VSingletonRegistry::VdeleteAllInstances";

/** The definition libraries (the device models) for the length of a test, emptied again before JUCE's leak
    detectors count at exit, as the console's main component empties them. */
struct VLoadedLibraries
{
    const bool loaded = VDefinitionLibraryManager::VgetInstance().VloadAllLibraries();
    ~VLoadedLibraries() { VDefinitionLibraryManager::VgetInstance().VunloadAllLibraries(); }
};

/** The names the system shows for the threads of this process. */
juce::StringArray vthreadNamesShown()
{
    juce::StringArray names;
    for (const auto& task : juce::File("/proc/self/task").findChildFiles(juce::File::findDirectories, false))
        names.add(task.getChildFile("comm").loadFileAsString().trimEnd());
    return names;
}

bool vanyStartsWith(const juce::StringArray& names, const juce::String& start)
{
    for (const auto& name : names)
        if (name.startsWith(start))
            return true;
    return false;
}

/** Every engine object that the shutdown must have deleted, asked for through its own accessor, and what the
    registry still holds: the names of those that exist. */
juce::StringArray vsurvivors()
{
    const std::pair<const char*, bool (*)()> objects[] = {
        { "VPhysicalDeviceManager", [] { return VPhysicalDeviceManager::VgetInstanceWithoutCreating() != nullptr; } },
        { "VDSPProxyManager", [] { return VDSPProxyManager::VhasInstance(); } },
        { "VProxyProcessorPool", [] { return VProxyProcessorPool::VhasInstance(); } },
        { "VIP232DeviceProxyManager",
          [] { return VIP232DeviceProxyManager::VgetInstanceWithoutCreating() != nullptr; } },
        { "VDanteDeviceProxyManager",
          [] { return VDanteDeviceProxyManager::VgetInstanceWithoutCreating() != nullptr; } },
        { "VCastorinDeviceProxyManager",
          [] { return VCastorinDeviceProxyManager::VgetInstanceWithoutCreating() != nullptr; } },
        { "VDanteProxyConnection", [] { return VDanteProxyConnection::VgetRegistered() != nullptr; } },
        { "VDanteBase", [] { return VDanteBase::getInstanceWithoutCreating() != nullptr; } },
        { "VDanteConmonProcessor", [] { return VDanteConmonProcessor::getInstanceWithoutCreating() != nullptr; } },
        { "VDanteRouteProcessor", [] { return VDanteRouteProcessor::getInstanceWithoutCreating() != nullptr; } },
        { "VDanteBrowseProcessor", [] { return VDanteBrowseProcessor::getInstanceWithoutCreating() != nullptr; } },
        { "VDanteProcessDeviceList", [] { return VDanteProcessDeviceList::getInstanceWithoutCreating() != nullptr; } },
        { "VCastorinService", [] { return VCastorinService::VgetInstanceWithoutCreating() != nullptr; } },
        { "VIP232Service", [] { return VIP232Service::VgetInstanceWithoutCreating() != nullptr; } },
        { "V3rdPartyService", [] { return V3rdPartyService::VgetInstanceWithoutCreating() != nullptr; } },
        { "VGenericDSPService", [] { return VGenericDSPService::VgetInstanceWithoutCreating() != nullptr; } },
        { "VNetworkTimerManager", [] { return VNetworkTimerManager::VhasInstance(); } },
    };
    juce::StringArray left;
    for (const auto& [name, exists] : objects)
        if (exists())
            left.add(name);
    left.addArray(VSingletonRegistry::VgetLiveInstanceNames());
    return left;
}
} // namespace

TEST(VEngineShutdown, WithNothingMadeAndCalledAgainItDeletesNothing)
{
    VSingletonRegistry::VdeleteAllInstances(); // whatever an earlier test of the same run left
    VLogCapture log(VDebugLogLevel::error);
    EXPECT_EQ(VSingletonRegistry::VdeleteAllInstances(), 0);
    EXPECT_EQ(VSingletonRegistry::VdeleteAllInstances(), 0);
    EXPECT_TRUE(vsurvivors().isEmpty()) << vsurvivors().joinIntoString(", ");
    EXPECT_FALSE(log.VcontainsPrefix(shutdownDiagnostic)) << log.Vtext();
}

TEST(VEngineShutdown, EverythingStartedGoesWithoutALateCallAndThePendingKnownDevicesChangeIsWritten)
{
    SKIP_WITHOUT_NAMESPACES();
    VTestConfigHome home;
    ASSERT_TRUE(home.isValid());
    VSystemSettings::getInstance().VinitSettings();
    vregisterNetClasses(VObjectFactory::VgetInstance());
    vregisterProxyClasses(VObjectFactory::VgetInstance());
    const VLoadedLibraries libraries;
    ASSERT_TRUE(libraries.loaded);
    const auto knownDevices = home.getDataFolder().getChildFile(VPhysicalDeviceManager::knownDevicesFileName);
    ASSERT_TRUE(knownDevices.getParentDirectory().createDirectory());
    ASSERT_TRUE(knownDevices.replaceWithText(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<VORLAN>\n<VORLAN_HEADER XML_TYPE=\"4\"/>\n<DEVICES>"
        "<DEVICE_CASTORIN ID=\"4386\" NAME=\"Lobby\" MODEL_NAME=\"CASTORIN_TP7\" IP=\"192.0.2.40\">"
        "</DEVICE_CASTORIN></DEVICES>\n</VORLAN>\n"));

    // One host on a test segment: broadcasts reach 192.0.2.255 there and nowhere else; the threads started from
    // here open their sockets in it too.
    VTestNetwork network(1, "sdn");
    ASSERT_TRUE(network.isValid());
    VScopedNetworkNamespaceEntry entry(network.getHost(0));
    ASSERT_TRUE(entry.isEntered());
    VLogCapture log(VDebugLogLevel::error);

    // The Dante threads will browse a scripted DNS-SD client, with nothing at the monitoring service's port.
    VFakeDnssd dnssd;
    VFakeRoutingResolver resolver;
    VRecordingSystemErrors errors;
    aud_sockaddr nobody;
    aud_sockaddr_set_ipv4(&nobody, htonl(INADDR_LOOPBACK), static_cast<uint16_t>(vfreeUdpPort()));
    VDanteConmonProcessor::getInstance()->VsetServerAddress(nobody);
    VDanteRouteProcessor::getInstance()->VsetResolver(resolver.table());
    VDanteBase::getInstance()->VsetBrowseDnssd(&dnssd);

    // The whole engine, started as the console's main initialisation starts it: the services with their clients
    // on the network timer, the managers on their services and the facade, the physical devices from the file,
    // the DSP proxies and the Dante threads.
    VCastorinDeviceID console;
    vsetTestConsoleIdentity(console, VTestNetwork::getHostAddress(0));
    juce::Array<int> failedPorts;
    VEngine::VStartOptions options;
    options.danteErrors = &errors;
    ASSERT_TRUE(VEngine::Vstart(console, failedPorts, options));
    EXPECT_TRUE(failedPorts.isEmpty());
    ASSERT_TRUE(VNetworkTimerManager::VhasInstance());
    auto& physical = VPhysicalDeviceManager::VgetInstance();
    for (int turn = 0; turn < 50 && physical.VgetDeviceCount() == 0; ++turn)
        juce::MessageManager::getInstance()->runDispatchLoopUntil(10);
    EXPECT_EQ(physical.VgetDeviceCount(), 1) << log.Vtext();
    auto& dsp = VDSPProxyManager::VgetInstance();
    ASSERT_TRUE(vwaitFor([&errors] { return errors.count(VDanteSystemErrorListener::warning) == 1; }, 10000));
    EXPECT_TRUE(VDanteRouteProcessor::getInstance()->isThreadRunning());
    EXPECT_TRUE(VDanteBrowseProcessor::getInstance()->isThreadRunning());

    // A write on a pool worker, to a host of the segment that is not there: it waits for its connection while
    // the shutdown begins.
    const auto* layout = vfind3rdPartyTestLayout("projector");
    ASSERT_NE(layout, nullptr);
    const auto identity = vmake3rdPartyIdentity(*layout, VTestNetwork::getHostAddress(5), 5000);
    auto* proxy = dsp.VgetDSPProxy(identity->VgetDevicePhysicalID(), *identity);
    ASSERT_NE(proxy, nullptr);
    ASSERT_TRUE(proxy->VupdateNetwork(7, false));
    ASSERT_TRUE(vwaitFor([] { return VProxyProcessorPool::VgetInstance().VgetBusyCount() > 0; }, 2000));
    EXPECT_TRUE(proxy->VhasCommandsInFlight());

    // Every thread of the engine shows the system a name of its own (which holds 15 characters at most): a name
    // it refuses leaves the thread with the program's.
    const juce::StringArray engineThreads { "Castorin Net", "IP232 Net", "3rd Party Net", "Generic Net",
                                            "Dante Routing", "Dante ConMon", "Dante Browse", "Proxy_Processor",
                                            "UDP Srv ", "UDP Disp " };
    juce::StringArray shown;
    const auto allShown = [&] {
        shown = vthreadNamesShown();
        for (const auto& name : engineThreads)
            if (! shown.contains(name) && ! (name.endsWithChar(' ') && vanyStartsWith(shown, name)))
                return false;
        return true;
    };
    EXPECT_TRUE(vwaitFor(allShown, 10000)) << shown.joinIntoString(", ");

    // A change of the known devices whose save the message loop has not run yet.
    ASSERT_TRUE(knownDevices.deleteFile());
    physical.VsaveDeviceList();

    const int deleted = VEngine::Vstop();
    // The four services, the timer, the three device proxy managers, the physical-device and DSP proxy
    // managers, the pool, the facade's connection to the proxies and the facade (which takes its processors and
    // device list with it).
    EXPECT_EQ(deleted, 13);
    EXPECT_TRUE(vsurvivors().isEmpty()) << vsurvivors().joinIntoString(", ");
    EXPECT_EQ(VDanteCommandTarget::VgetRegistered(), nullptr) << "the proxies' commands reach no facade that is gone";
    EXPECT_FALSE(log.VcontainsPrefix(shutdownDiagnostic)) << log.Vtext();
    EXPECT_TRUE(knownDevices.loadFileAsString().contains("NAME=\"Lobby\""));

    // What the threads and timers posted before they stopped reaches nothing that is gone, and makes nothing anew.
    juce::MessageManager::getInstance()->runDispatchLoopUntil(300);
    EXPECT_TRUE(vsurvivors().isEmpty()) << vsurvivors().joinIntoString(", ");
    EXPECT_EQ(VSingletonRegistry::VdeleteAllInstances(), 0);
    EXPECT_FALSE(log.VcontainsPrefix(shutdownDiagnostic)) << log.Vtext();
}
