#include "VDeviceProxyTestSupport.h"
#include "core/object/VObjectFactory.h"
#include "net/VCastorinService.h"
#include "net/VIP232DeviceID.h"
#include "proxy/VCastorinDeviceProxy.h"
#include "proxy/VCastorinDeviceProxyManager.h"
#include "proxy/VIP232DeviceProxy.h"
#include "proxy/VIP232DeviceProxyManager.h"
#include "proxy/VProxyRegistration.h"

#include <gtest/gtest.h>

namespace
{
/** A manager whose device-information broadcasts are counted instead of sent. */
class VCountingManager : public VCastorinDeviceProxyManager
{
public:
    /** The service is never started: every request of a proxy fails without traffic. */
    explicit VCountingManager(VCastorinService& unstartedService) : VCastorinDeviceProxyManager(&unstartedService) {}
    int requests = 0;

protected:
    void vrequestDeviceInfo() override { ++requests; }
};
} // namespace

TEST_F(VDeviceProxyTest, HeartbeatsOfAnUnknownDeviceAskForItsInformationWithFallingFrequency)
{
    juce::Array<int32_t> due;
    for (int32_t count = 1; count <= 640; ++count)
        if (VCastorinDeviceProxyManager::VisDeviceInfoRequestDue(count))
            due.add(count);
    EXPECT_EQ(due, juce::Array<int32_t>({ 1, 2, 4, 8, 16, 32, 64, 128, 256, 384, 512, 640 }));

    VCastorinService service;
    VCountingManager manager(service);
    for (int beat = 0; beat < 5; ++beat)
        manager.VheartbeatReceived(7, 0);
    EXPECT_EQ(manager.requests, 3);   // the 1st, 2nd and 4th
    const auto record = vmakeFamilyRecord(7, "Lobby", "CASTORIN_TP7");
    manager.VdeviceInfoReceived(7, *record, true);
    manager.VheartbeatReceived(7, 0x01);
    EXPECT_EQ(manager.requests, 3);   // a known device is not asked
    EXPECT_EQ(manager.VgetDeviceProxy(7)->VgetDeviceStatusFlags(), 0x01);
    VwaitForPooledCommands();
}

TEST_F(VDeviceProxyTest, DeviceInformationCreatesRefreshesAndSkipsProxies)
{
    VLogCapture log;
    VCastorinService service;
    VCountingManager manager(service);
    VRecordingProxyListener listener;
    manager.VaddAddedListener(&listener);
    manager.VaddRemovedListener(&listener);

    // A model without a definition, and one whose proxy class the factory does not make: no proxy, no call.
    manager.VdeviceInfoReceived(1, *vmakeFamilyRecord(1, "Odd", "NO_SUCH_MODEL"), true);
    EXPECT_TRUE(log.VcontainsPrefix("VCastorinDeviceProxyManager::VDeviceInfoReceived: Unknown device model proxy "
                                    "object NOT created! Device Name=\"Odd\" device Model \"NO_SUCH_MODEL\""));
    VObjectFactory::VgetInstance().VregisterCreator(VObjectClass::VCastorinDSPDeviceProxy, nullptr);
    manager.VdeviceInfoReceived(2, *vmakeFamilyRecord(2, "Proc", "CASTORIN_C0204"), true);
    vregisterProxyClasses(VObjectFactory::VgetInstance());
    EXPECT_TRUE(log.VcontainsPrefix("VCastorinDeviceProxyManager::VDeviceInfoReceived: no proxy made for the model"));
    EXPECT_EQ(manager.VgetProxyCount(), 0);
    EXPECT_TRUE(listener.added.isEmpty());

    // A known model: a touch-panel proxy with its definition, announced once.
    manager.VdeviceInfoReceived(3, *vmakeFamilyRecord(3, "Lobby", "CASTORIN_TP7"), true);
    auto* proxy = dynamic_cast<VCastorinDeviceProxy*>(manager.VgetDeviceProxy(3));
    ASSERT_NE(proxy, nullptr);
    EXPECT_NE(proxy->VgetDeviceDefinition(), nullptr);
    EXPECT_TRUE(proxy->VisProxyOnline());
    EXPECT_EQ(listener.added.size(), 1);
    VwaitForPooledCommands();   // the online action has made the panel ready
    EXPECT_TRUE(proxy->VisDeviceReady());
    vpumpMessages(20);
    VActionRecorder actions;
    proxy->addActionListener(&actions);
    manager.VdeviceInfoReceived(3, *vmakeFamilyRecord(3, "Lobby", "CASTORIN_TP7"), true);
    vpumpMessages(20);
    EXPECT_TRUE(actions.messages.isEmpty()) << actions.messages.joinIntoString(",");
    // Another model name only replaces the record: the proxy keeps its class and definition.
    manager.VdeviceInfoReceived(3, *vmakeFamilyRecord(3, "Lobby 2", "CASTORIN_SM"), true);
    vpumpMessages(20);
    EXPECT_EQ(actions.messages, juce::StringArray({ "a", "d" }));
    EXPECT_EQ(manager.VgetDeviceProxy(3), proxy);
    EXPECT_EQ(proxy->VgetDeviceDefinition()->VgetName(), "CASTORIN_TP7");
    proxy->removeActionListener(&actions);

    VCastorinDeviceID copied;
    EXPECT_TRUE(manager.VcopyDeviceRecord(3, copied));
    EXPECT_EQ(copied.VgetName(), "Lobby 2");
    EXPECT_TRUE(manager.VisDeviceOnline(3));
    EXPECT_FALSE(manager.VcopyDeviceRecord(4, copied));

    // Removal only of a known, offline device.
    EXPECT_FALSE(manager.VremoveOfflineProxy(4));
    EXPECT_FALSE(manager.VremoveOfflineProxy(3));
    EXPECT_TRUE(log.Vcontains("VCastorinDeviceProxyManager::VremoveOfflineProxy: Device is ONLINE! Device ID:3"));
    proxy->VsetDeviceOnlineStatus(false);
    VwaitForPooledCommands();
    EXPECT_TRUE(manager.VremoveOfflineProxy(3));
    EXPECT_EQ(listener.removed, juce::Array<VBaseProxy*>({ proxy }));
    EXPECT_EQ(manager.VgetDeviceProxy(3), nullptr);

    // A record of the known-devices file: offline, and announced like a found one.
    manager.VaddOfflineDevice(5, *vmakeFamilyRecord(5, "Stored", "CASTORIN_TP7"));
    ASSERT_NE(manager.VgetDeviceProxy(5), nullptr);
    EXPECT_FALSE(manager.VgetDeviceProxy(5)->VisProxyOnline());
    EXPECT_EQ(listener.added.size(), 2);
    VwaitForPooledCommands();
}

TEST_F(VDeviceProxyTest, BridgeAnswersKeepOneProxyOnlineAndReady)
{
    VIP232DeviceProxyManager manager;
    VRecordingProxyListener listener;
    manager.VaddAddedListener(&listener);
    manager.VaddRemovedListener(&listener);
    VIP232DeviceID answer;
    answer.VsetID(11);
    answer.VsetName("Bridge");
    answer.VsetBaudRate(9600);

    manager.VaddOfflineDevice(12, answer);
    ASSERT_NE(manager.VgetDeviceProxy(12), nullptr);
    EXPECT_FALSE(manager.VgetDeviceProxy(12)->VisProxyOnline() || manager.VgetDeviceProxy(12)->VisDeviceReady());

    manager.VIP232DeviceReplyReceived(11, nullptr, true);
    EXPECT_EQ(manager.VgetProxyCount(), 1);
    manager.VIP232DeviceReplyReceived(11, &answer, true);
    auto* proxy = manager.VgetDeviceProxy(11);
    ASSERT_NE(proxy, nullptr);
    EXPECT_TRUE(proxy->VisProxyOnline() && proxy->VisDeviceReady());
    EXPECT_EQ(proxy->VgetBaudRate(), 9600);
    EXPECT_EQ(proxy->VgetDeviceIconName(), "device_ip232_png");
    EXPECT_EQ(listener.added.size(), 2);

    VActionRecorder actions;
    proxy->addActionListener(&actions);
    manager.VIP232DeviceReplyReceived(11, &answer, true);
    vpumpMessages(20);
    EXPECT_TRUE(actions.messages.isEmpty());
    EXPECT_FALSE(proxy->VprocessRemoteCommand(VBaseProxy::directMode, 19, juce::var("no record")));
    EXPECT_FALSE(proxy->VprocessRemoteCommand(VBaseProxy::directMode, 19, juce::var()));
    proxy->removeActionListener(&actions);

    EXPECT_FALSE(manager.VremoveOfflineProxy(11));
    EXPECT_TRUE(manager.VremoveOfflineProxy(12));
    EXPECT_EQ(listener.removed.size(), 1);
}
