#include "proxy/VDeviceProxyTestSupport.h"

#include "core/text/VLocalisedText.h"
#include "core/util/VConversions.h"
#include "net/VIP232Service.h"
#include "net/VSimulatedSite.h"
#include "proxy/VIP232DeviceProxy.h"
#include "proxy/VIP232DeviceProxyManager.h"
#include "proxy/VIP232PhysicalDevice.h"
#include "support/VScriptedMessageBoxes.h"
#include "ui/dialogs/setup/VIP232DeviceSetupNetworkScreen.h"
#include "ui/dialogs/setup/VIP232DeviceSetupSerialScreen.h"

#include <gtest/gtest.h>

#include <memory>

// The serial bridge's setup screens end to end: a bridge that tools/devsim plays on host 1 of a network namespace
// pair, found by the console's serial-bridge service on host 0; the simulator takes a settings request only when
// its bytes are valid (mode, known baud rate, line byte) and reports the settings in its next answer.

namespace
{
class VBridgeSetupSite
{
public:
    explicit VBridgeSetupSite(const char* name) : network(2, name)
    {
        uint8_t consoleAddress[4];
        vtextToIP(VTestNetwork::getHostAddress(0), consoleAddress);
        console.VsetIP(consoleAddress);
    }
    ~VBridgeSetupSite()
    {
        device.reset();
        if (service != nullptr)
            service->VstopService();
        if (manager != nullptr)
            VIP232DeviceProxyManager::VunregisterFromService(manager.get());
        manager.reset();
        service.reset();
        simulator.kill();
    }

    /** The bridge found and its physical device made; false (with the reason in the test's output) otherwise. */
    bool VstartAndFind()
    {
        if (! network.isValid()
            || ! vstartDevsim(simulator, { TENORO_DEVSIM_PATH, "--lifetime", "60", "--bridge",
                                           "ip=" + VTestNetwork::getHostAddress(1) + ",netns=" + network.getHost(1).getName() }))
            return false;
        entry = std::make_unique<VScopedNetworkNamespaceEntry>(network.getHost(0));
        if (! entry->isEntered())
            return false;
        VIP232ServiceSettings settings;
        settings.broadcastAddress = VTestNetwork::getBroadcastAddress();
        settings.discoveryPeriodMs = 300;
        service = std::make_unique<VIP232Service>(settings);
        manager = std::make_unique<VIP232DeviceProxyManager>(service.get());
        VIP232DeviceProxyManager::VregisterWithService(manager.get());
        if (! service->VstartService(console) || ! vrunMessageLoopUntil([&] { return manager->VgetProxyCount() == 1; }))
            return false;
        for (int64_t id = 0x02005e200200LL; id < 0x02005e200300LL && proxy == nullptr; ++id)
            proxy = manager->VgetDeviceProxy(id);
        if (proxy == nullptr)
            return false;
        device = std::make_unique<VIP232PhysicalDevice>(proxy);
        return true;
    }

    VTestNetwork network;
    juce::ChildProcess simulator;
    VDeviceID console;
    std::unique_ptr<VScopedNetworkNamespaceEntry> entry;
    std::unique_ptr<VIP232Service> service;
    std::unique_ptr<VIP232DeviceProxyManager> manager;
    VIP232DeviceProxy* proxy = nullptr; // the manager's
    std::unique_ptr<VIP232PhysicalDevice> device;
};

bool vasked(const VScriptedMessageBoxes& boxes, int32_t message)
{
    for (const auto& asked : boxes.getAsked())
        if (asked.message == vgetMessage(message))
            return true;
    return false;
}
} // namespace

TEST_F(VDeviceProxyTest, ASerialBridgeTakesItsNewSerialSettingsAndReportsThem)
{
    VBridgeSetupSite site("bridgesetup");
    ASSERT_TRUE(site.VstartAndFind());
    VScriptedMessageBoxes boxes;
    VIP232DeviceSetupSerialScreen screen;
    screen.setSize(576, 10);
    screen.VsetPhysicalDevice(site.device.get());
    ASSERT_NE(screen.VgetWorkingCopy(), nullptr);
    ASSERT_TRUE(screen.VgetModifyButton().isEnabled());

    screen.buttonClicked(&screen.VgetModifyButton());
    screen.VgetModeBox().setSelectedId(VIP232DeviceID::modeTCPClient + 1, juce::sendNotificationSync);
    screen.VgetBaudRateBox().setSelectedId(19200 + 1);
    screen.VgetDataSizeBox().setSelectedId(3);  // 7 bits
    screen.VgetStopBitsBox().setSelectedId(5);  // 2 stop bits
    screen.VgetParityBox().setSelectedId(9);    // odd
    screen.VgetTargetIPEditor().setText(VTestNetwork::getHostAddress(0));
    screen.VgetTargetPortEditor().setText("6100");
    screen.buttonClicked(&screen.VgetApplyButton());
    ASSERT_TRUE(screen.VisWaitingForDevice());

    // the bridge took the bytes and reports them in a later answer, which ends the wait
    EXPECT_TRUE(vrunMessageLoopUntil([&] { return ! screen.VisWaitingForDevice(); }, 6000));
    EXPECT_TRUE(vasked(boxes, 54));
    EXPECT_FALSE(vasked(boxes, 251));
    EXPECT_EQ(site.device->VgetIP232Mode(), VIP232DeviceID::modeTCPClient);
    EXPECT_EQ(site.device->VgetIP232Baudrate(), 19200);
    EXPECT_EQ(site.device->VgetIP232Param(), 14);
    EXPECT_EQ(site.device->VgetIP232TargetPort(), 6100);
    EXPECT_EQ(vipToText(site.device->VgetIP232TargetIP()), VTestNetwork::getHostAddress(0));
    screen.VreleasePhysicalDevice();
    VwaitForPooledCommands();
}

TEST_F(VDeviceProxyTest, ABridgeAddressChangeIsConfirmedWhenTheBridgeAnswersFromItsNewAddress)
{
    VBridgeSetupSite site("bridgeaddress");
    ASSERT_TRUE(site.VstartAndFind());
    VScriptedMessageBoxes boxes;
    VIP232DeviceSetupNetworkScreen screen;
    screen.setSize(576, 10);
    screen.VsetPhysicalDevice(site.device.get());
    screen.buttonClicked(&screen.VgetChangeButton());
    uint8_t address[4];
    vtextToIP(VTestNetwork::getHostAddress(1), address);
    address[3] = static_cast<uint8_t>(address[3] + 100);
    const auto newAddress = vipToText(address);
    screen.VgetAddressEditor().setText(newAddress);
    screen.VgetPortEditor().setText("4100");
    boxes.pressButton("Ok");
    screen.buttonClicked(&screen.VgetApplyButton());
    ASSERT_TRUE(screen.VisWaitingForDevice());
    EXPECT_TRUE(vrunMessageLoopUntil([&] { return ! screen.VisWaitingForDevice(); }, 6000));
    EXPECT_TRUE(vasked(boxes, 54));
    EXPECT_EQ(vipToText(site.device->VgetDeviceIP()), newAddress);
    EXPECT_EQ(site.device->VgetIP232DevicePort(), 4100);
    screen.VreleasePhysicalDevice();
    VwaitForPooledCommands();
}
