#include "net/VSimulatedSite.h"
#include "proxy/VProxyTestSupport.h"
#include "proxy/VRecordingGenericReports.h"

#include "core/definitions/VDefinitionLibraryManager.h"
#include "core/lifetime/VSingletonRegistry.h"
#include "core/object/VObjectFactory.h"
#include "core/util/VDocumentTextParser.h"
#include "identities/VDSPGenericParameterID.h"
#include "model/VControlPanelContainer.h"
#include "model/VModelRegistration.h"
#include "net/VGenericDSPService.h"
#include "net/VGenericProtocolDefinition.h"
#include "net/VNetRegistration.h"
#include "panels/VControlMiniDialComponent.h"
#include "panels/VPanelsRegistration.h"
#include "proxy/VDSPProxy.h"
#include "proxy/VDSPProxyManager.h"
#include "proxy/VProxyProcessorPool.h"
#include "support/VTestNetworkNamespace.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

// A control panel page end to end against a device of a generic protocol that tools/devsim plays in a network
// namespace: a control of the page bound to the device's parameter through the console's own proxy manager and
// generic-protocol service writes the device, follows the device's replies, and reads the device when the
// run-time panel refreshes the page. The test thread is the message thread and stays in the console's
// namespace, where the service's sockets and the proxy workers are.

namespace
{
constexpr int32_t switcherProtocol = 2000001; // TCP, ASCII lines: "ROUTE <output> <input>"

class VGenericControlSiteTest : public ::testing::Test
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
        ASSERT_TRUE(VDefinitionLibraryManager::VgetInstance().VloadAllLibraries());
        network = std::make_unique<VTestNetwork>(2, "gpn");
        ASSERT_TRUE(network->isValid());
        ASSERT_TRUE(vstartDevsim(simulator, { TENORO_DEVSIM_PATH, "--lifetime", "120", "--generic",
                                              "ip=" + deviceAddress() + ",netns=" + network->getHost(1).getName()
                                                  + ",protocol=" + juce::String(switcherProtocol) }));
        entry = std::make_unique<VScopedNetworkNamespaceEntry>(network->getHost(0));
        ASSERT_TRUE(entry->isEntered());
        // Threads keep the namespace they were started in: the workers are made from here on.
        VProxyProcessorPool::VdeleteInstance();
        auto& service = VGenericDSPService::VgetInstance();
        service.VinitClients();
        service.VaddListener(&reports);
        juce::String errors;
        ASSERT_TRUE(service.VregisterGenericProtocolProcessing(deviceAddress(), definition(), nullptr, errors))
            << errors;
        VDSPProxyManager::VgetInstance().VinitialiseManager();
    }

    void TearDown() override
    {
        if (entry != nullptr && entry->isEntered())
            VGenericDSPService::VgetInstance().VremoveListener(&reports);
        VSingletonRegistry::VdeleteAllInstances(); // the manager, the pool's workers, then the services
        entry.reset();
        if (simulator.isRunning())
            simulator.kill();
        VDefinitionLibraryManager::VgetInstance().VunloadAllLibraries();
    }

    static juce::String deviceAddress() { return VTestNetwork::getHostAddress(1); }

    static const VGenericProtocolDefinition* definition()
    {
        return dynamic_cast<const VGenericProtocolDefinition*>(
            VDefinitionLibraryManager::VgetInstance().VgetDefinition(switcherProtocol));
    }

    /** The device's parameter as a control of the project names it: the protocol's write and read messages with
        their reply, the output of the route as its key. */
    static std::unique_ptr<VDSPGenericParameterID> vroute(uint8_t output)
    {
        auto identity = std::make_unique<VDSPGenericParameterID>();
        identity->VsetIP(deviceAddress());
        bool changed = false;
        identity->VsetProtocol(static_cast<uint32_t>(switcherProtocol), changed);
        identity->VsetWriteMsgID(1, changed);
        identity->VsetWriteReplyID(3, changed);
        identity->VsetReadMsgID(2, changed);
        identity->VsetReadReplyID(3, changed);
        identity->VsetDSPMin(0, changed);
        identity->VsetDSPMax(10, changed);
        definition()->VinitKeyAttributes(*identity);
        identity->VsetKeyAttrUInt8(0, output);
        identity->VcomputeKey64();
        return identity;
    }

    /** Sends a message of the protocol as another controller would: the service, not a proxy. */
    static bool vsendBeside(const VDSPGenericParameterID& identity, int32_t messageID, const juce::var& value)
    {
        const auto* protocol = definition();
        return VGenericDSPService::VgetInstance().VsendDSPTCPCommand(
            protocol->VgetTransportDescriptor(), protocol->VgetMessage(messageID), protocol->VgetMessage(3), identity,
            {}, value);
    }

    VRecordingGenericReports reports;
    std::unique_ptr<VTestNetwork> network;
    juce::ChildProcess simulator;
    std::unique_ptr<VScopedNetworkNamespaceEntry> entry;
};
} // namespace

TEST_F(VGenericControlSiteTest, APageControlWritesTheDeviceFollowsItsRepliesAndReadsItOnARefresh)
{
    auto page = vcreateObjectAs<VControlPanelContainer>(130020, nullptr);
    ASSERT_NE(page, nullptr);
    // A generic control of the range 0 to 10 on the route of output 3.
    const auto element = vparseDocumentText("<COMPONENT DEF_ID=\"113001\" GENERIC=\"TRUE\" MAX=\"10\" MIN=\"0\" STEP=\"1\"/>");
    auto owned = vcreateObjectAs<VControlMiniDialComponent>(113001, nullptr);
    ASSERT_TRUE(element != nullptr && owned != nullptr && owned->VloadXML(element.get()));
    auto* control = owned.get();
    control->VappendParameterID(vroute(3));
    control->vobtainDSPParameterCache(control->VgetFirstParameterID());
    ASSERT_TRUE(page->VaddChild(owned.release()));
    ASSERT_TRUE(control->VisGenericControl());
    ASSERT_TRUE(control->vremapAllDSPProxy());
    ASSERT_EQ(control->VgetDSPProxies().size(), 1);
    auto* proxy = control->VgetDSPProxies()[0];
    const auto& identity = dynamic_cast<const VDSPGenericParameterID&>(*control->VgetFirstParameterID());
    const auto key = identity.VgetKey64();

    // Write: a gesture reaches the device, which answers with the value it now holds.
    ASSERT_TRUE(control->VupdateNetworkDSPValue(4));
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return reports.has(key, 4); })) << "the device did not take the control's value";

    // Reply: another controller routes the output; the device's reply reaches the control through its proxy.
    // The proxy takes device values again once its write's ignore window is over and its writer has ended.
    ASSERT_TRUE(vpumpUntil([&] { return ! proxy->VhasCommandsInFlight(); }));
    ASSERT_TRUE(vsendBeside(identity, 1, 2));
    EXPECT_TRUE(vrunMessageLoopUntil([&] { return control->VgetControlValue() == 2; })) << control->VgetControlValue();

    // Read: right after the control's own write the device's replies are ignored, so a change made meanwhile is
    // not shown; the run-time panel's refresh of the page asks the device and shows its answer.
    ASSERT_TRUE(control->VupdateNetworkDSPValue(5));
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return reports.has(key, 5); }));
    ASSERT_TRUE(vsendBeside(identity, 1, 1));
    ASSERT_TRUE(vpumpUntil([&] { return reports.has(key, 1) && ! proxy->VhasCommandsInFlight(); }));
    vpumpMessages(50);
    ASSERT_TRUE(reports.has(key, 1));
    ASSERT_EQ(control->VgetControlValue(), 5) << "a reply within the ignore window reached the control";
    page->VrefreshExternalControls();
    EXPECT_TRUE(vrunMessageLoopUntil([&] { return control->VgetControlValue() == 1; })) << control->VgetControlValue();

    page.reset();
    EXPECT_EQ(proxy->VgetProxyUserCount(), 0);
    vwaitForPooledCommands();
}
