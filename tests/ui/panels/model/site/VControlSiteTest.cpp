#include "net/VSimulatedSite.h"
#include "proxy/VProxyTestSupport.h"
#include "ui/panels/model/VControlFixtureLibrary.h"

#include "core/definitions/VDefinitionLibraryManager.h"
#include "core/lifetime/VSingletonRegistry.h"
#include "core/object/VObjectFactory.h"
#include "core/util/VDocumentTextParser.h"
#include "devices/identities/VCastorinDeviceID.h"
#include "devices/identities/VDSPCastorinParameterID.h"
#include "model/VModelRegistration.h"
#include "net/VCastorinService.h"
#include "net/VNetRegistration.h"
#include "proxy/VDSPProxyManager.h"
#include "proxy/VDSPProxyServices.h"
#include "proxy/VProxyProcessorPool.h"
#include "support/VTestConsoleIdentity.h"
#include "support/VTestNetworkNamespace.h"
#include "ui/panels/model/VControlMiniDialComponent.h"
#include "ui/panels/model/VPanelsRegistration.h"

#include <gtest/gtest.h>

#include <memory>

// A panel control end to end: bound to a parameter of a processor that tools/devsim plays in a network
// namespace, through the console's own proxy manager, network services and processor-family service. The test
// thread is the message thread and stays in the console's namespace, where the service's sockets and the proxy
// workers are.

namespace
{
/** Answers for the one simulated processor as the family's device proxy manager would once it was found. */
class VOneProcessorDirectory : public VCastorinDeviceDirectory
{
public:
    bool VcopyDeviceRecord(int64_t deviceID, VCastorinDeviceID& record) const override
    {
        if (deviceID != VSimulatedSite::deviceIDOf(0))
            return false;
        record.VcopyFrom(*VSimulatedSite::recordOf(0), false);
        return true;
    }
    bool VisDeviceOnline(int64_t deviceID) const override { return deviceID == VSimulatedSite::deviceIDOf(0); }
};

class VControlSiteTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (! VTestNetworkNamespace::isAvailable())
            GTEST_SKIP() << "network namespaces need root and the ip tool";
        auto& factory = VObjectFactory::VgetInstance();
        vregisterNetClasses(factory);
        vregisterModelClasses(factory);
        vregisterPanelsClasses(factory);
        ASSERT_TRUE(vloadLibrariesWithFixtureModule());
        network = std::make_unique<VTestNetwork>(2, "pnl");
        ASSERT_TRUE(network->isValid());
        ASSERT_TRUE(vstartDevsim(simulator, { TENORO_DEVSIM_PATH, "--lifetime", "120", "--device",
                                              "ip=" + VSimulatedSite::deviceAddressOf(0) + ",netns="
                                                  + network->getHost(1).getName() + ",kind=processor" }));
        entry = std::make_unique<VScopedNetworkNamespaceEntry>(network->getHost(0));
        ASSERT_TRUE(entry->isEntered());
        // Threads keep the namespace they were started in: the workers are made from here on.
        VProxyProcessorPool::VdeleteInstance();
        auto& service = VCastorinService::VgetInstance();
        ASSERT_TRUE(service.VinitClients());
        VCastorinDeviceID console;
        vsetTestConsoleIdentity(console, VTestNetwork::getHostAddress(0));
        juce::Array<int> failedPorts;
        ASSERT_TRUE(service.VstartServers(console, failedPorts));
        // Reports count from devices the service knows: one heard of is asked who it is by the service thread.
        service.VaddDeviceListener(&devices);
        service.VstartServiceThread();
        VDSPProxyServices::VsetCastorinDeviceDirectory(&directory);
        VDSPProxyManager::VgetInstance().VinitialiseManager();
    }

    void TearDown() override
    {
        VDSPProxyServices::VsetCastorinDeviceDirectory(nullptr);
        if (entry != nullptr && entry->isEntered())
            VCastorinService::VgetInstance().VremoveDeviceListener(&devices);
        VSingletonRegistry::VdeleteAllInstances(); // the manager, the pool's workers, then the services
        entry.reset();
        if (simulator.isRunning())
            simulator.kill();
        VDefinitionLibraryManager::VgetInstance().VunloadAllLibraries();
    }

    VOneProcessorDirectory directory;
    VRecordingDeviceListener devices;
    std::unique_ptr<VTestNetwork> network;
    juce::ChildProcess simulator;
    std::unique_ptr<VScopedNetworkNamespaceEntry> entry;
};
} // namespace

TEST_F(VControlSiteTest, AControlWritesItsProcessorsParameterAndFollowsTheProcessor)
{
    const int64_t deviceID = VSimulatedSite::deviceIDOf(0);
    juce::String reason;
    const auto element = vparseDocumentText("<COMPONENT DEF_ID=\"113001\" NET_DELAY=\"100\">"
                                                + vfixtureControl(vlevelParameter, deviceID) + "</COMPONENT>",
                                            &reason);
    ASSERT_NE(element, nullptr) << reason;
    auto control = vcreateObjectAs<VControlMiniDialComponent>(113001, nullptr);
    ASSERT_NE(control, nullptr);
    // Read where the proxy layer runs, the control binds at once.
    ASSERT_TRUE(control->VloadXML(element.get()));
    ASSERT_EQ(control->VgetDSPProxies().size(), 1);
    auto* proxy = control->VgetDSPProxies()[0];
    EXPECT_TRUE(proxy->VisProxyOnline());

    // A gesture goes to the processor through the proxy; the processor holds it and reports it back.
    control->VupdateNetworkDSPValue(123); // snapped onto the step of 5
    const auto* identity = control->VgetFirstParameterID();
    uint32_t held = 0;
    ASSERT_TRUE(vpumpUntil([&] {
        return VCastorinService::VgetInstance().VsendDSPReadCommand(*VSimulatedSite::recordOf(0), *identity, held)
               && held == 120u;
    }));
    EXPECT_EQ(control->VgetControlValue(), 120);
    // The processor's report of it made the service ask who it is.
    ASSERT_TRUE(devices.waitFor([&] { return devices.identities.count(deviceID) != 0; }, 10000));

    // Another controller sets the parameter on the processor: its report reaches the control through the proxy.
    juce::Thread::sleep(VDSPProxy::ignoreWindowMs + 50); // the proxy takes device values again after its write
    ASSERT_TRUE(VCastorinService::VgetInstance().VsendDSPWriteCommand(*VSimulatedSite::recordOf(0), *identity, 455));
    EXPECT_TRUE(vpumpUntil([&] { return control->VgetControlValue() == 455; })) << control->VgetControlValue();
    EXPECT_TRUE(control->VisControlEnabled());
    EXPECT_EQ(control->VgetCurrentValueText(), "4.55d<B>");

    control.reset();
    EXPECT_EQ(proxy->VgetProxyUserCount(), 0);
    vwaitForPooledCommands();
}
