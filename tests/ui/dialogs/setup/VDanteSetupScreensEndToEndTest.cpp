// The Dante Config and Dante Network Setup screens end to end in network namespaces: a dantesim routing device
// on the remote host offering three sample rates and three encodings, dantemonitor as the host's monitoring
// service and the facade feeding the console's Dante device proxies. What the user chooses on the screens
// reaches the simulated device (its control log shows each setting it took): the rate and the encoding, which
// come back as the device's new state, the unicast latency, the preferred-master flag, a static address and the
// switch to DHCP.

#include "core/util/VConversions.h"
#include "dante/VDanteSimNetwork.h"
#include "dante/VDanteSimSession.h"
#include "devices/VDanteConnectionDetailDevice.h"
#include "proxy/VDanteDeviceProxyManager.h"
#include "proxy/VDantePhysicalDevice.h"
#include "support/VScriptedMessageBoxes.h"
#include "support/VTestWindowSystem.h"
#include "ui/dialogs/setup/VDanteDeviceSetupConfigScreen.h"
#include "ui/dialogs/setup/VDanteDeviceSetupNetworkScreen.h"
#include "ui/dialogs/setup/VSetupFieldChecks.h"

#include <gtest/gtest.h>

namespace
{
class VDanteSetupScreensEndToEndTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (! VDanteSimSession::isAvailable())
            GTEST_SKIP() << "needs root, ip and the avahi, dbus and unshare programs";
        juce::String failure;
        ASSERT_TRUE(session.start(failure)) << failure;
        manager = VDanteDeviceProxyManager::VgetInstance();
    }

    void TearDown() override
    {
        // The screens' objects and devices go before the facade, as in the console.
        object.reset();
        device.reset();
        network.reset();
        session.stop();
        VDanteDeviceProxyManager::VdeleteInstance();
    }

    /** Waits until the simulated device has logged the setting. */
    bool vsimulatorTook(const juce::String& setting, int timeoutMs = 10000) const
    {
        return vrunMessageLoopUntil([&] { return controlLog.getFile().loadFileAsString().contains("SimCfg " + setting); },
                            timeoutMs);
    }

    VDanteSimSession session;
    std::unique_ptr<VDanteSimNetwork> network;
    VDanteDeviceProxyManager* manager = nullptr;
    std::unique_ptr<VDantePhysicalDevice> device;
    std::unique_ptr<VDanteConnectionDetailDevice> object;
    juce::TemporaryFile controlLog { ".log" };
    VScriptedMessageBoxes boxes;
};
} // namespace

TEST_F(VDanteSetupScreensEndToEndTest, RateEncodingLatencyMasterAndAddressingReachTheSimulatedDevice)
{
    network = std::make_unique<VDanteSimNetwork>(session.getDaemon());
    ASSERT_TRUE(network->vaddRoutingDevice("SimCfg", 4490, 2, 2,
                                           { "--rates", "44100,48000,96000", "--encodings", "16,24,32",
                                             "--control-log", controlLog.getFile().getFullPathName() }));
    ASSERT_TRUE(network->vstartMonitoring(session.facade));
    VDanteDeviceProxy* proxy = nullptr;
    ASSERT_TRUE(vrunMessageLoopUntil([&] {
        proxy = manager->VgetDeviceProxyByName("SimCfg");
        return proxy != nullptr && proxy->VisAnnounced() && proxy->VisProxyOnline()
               && proxy->VgetDanteAvailableSamplingRates().size() == 3 && proxy->VgetDanteAvailableEncodings().size() == 3
               && proxy->VgetDanteNumInterface() >= 1;
    }, 60000)) << [&] {
        if (proxy == nullptr)
            return std::string("no proxy");
        return (juce::String("announced ") + juce::String((int) proxy->VisAnnounced()) + " online "
                + juce::String((int) proxy->VisProxyOnline()) + " rates "
                + juce::String(proxy->VgetDanteAvailableSamplingRates().size()) + " encodings "
                + juce::String(proxy->VgetDanteAvailableEncodings().size()) + " interfaces "
                + juce::String(proxy->VgetDanteNumInterface()))
            .toStdString();
    }();
    device = std::make_unique<VDantePhysicalDevice>(proxy);
    object = std::make_unique<VDanteConnectionDetailDevice>(device.get());
    ASSERT_TRUE(vdeliverPostedMessages());

    VDanteDeviceSetupConfigScreen config;
    config.setSize(576, 10);
    config.VsetDanteDevice(object.get(), true);
    ASSERT_EQ(config.VgetSampleRateBox().getNumItems(), 3);
    EXPECT_EQ(config.VgetSampleRateBox().getText(), "48000");
    EXPECT_EQ(config.VgetEncodingBox().getText(), "PCM24");

    // rate and encoding: taken by the device, which reports its new state back to the console
    config.VgetSampleRateBox().setSelectedId(3, juce::sendNotificationSync);
    EXPECT_TRUE(vsimulatorTook("rate 96000"));
    EXPECT_TRUE(vrunMessageLoopUntil([&] { return proxy->VgetDanteSamplingRate() == 96000; }));
    config.VgetEncodingBox().setSelectedId(3, juce::sendNotificationSync);
    EXPECT_TRUE(vsimulatorTook("encoding 32"));
    EXPECT_TRUE(vrunMessageLoopUntil([&] { return proxy->VgetDanteEncoding() == 32; }));

    config.VgetLatencyToggle(5).triggerClick();
    EXPECT_TRUE(vsimulatorTook("latency 5000"));
    const bool master = ! config.VgetPreferredMasterToggle().getToggleState();
    config.VgetPreferredMasterToggle().triggerClick();
    EXPECT_TRUE(vsimulatorTook(juce::String("preferred-master ") + (master ? "1" : "0")));
    config.VreleaseDanteDevice();

    // a static address on the first interface, then DHCP
    VDanteDeviceSetupNetworkScreen screen;
    const auto address = vipToText(object->VgetDanteDeviceIp(0));
    const auto mask = vipToText(object->VgetDanteDeviceSubnetMask(0));
    const auto gateway = vipToText(object->VgetDanteDeviceGateway(0));
    VIPBytes consoleAddress {}, consoleMask {};
    vtextToIP(address, consoleAddress.data());
    vtextToIP(mask, consoleMask.data());
    juce::Array<std::pair<VIPBytes, VIPBytes>> consoleInterfaces;
    consoleInterfaces.add({ consoleAddress, consoleMask });
    screen.VsetConsoleInterfaces(consoleInterfaces);
    screen.setSize(576, 10);
    screen.VsetDanteDevice(object.get(), true);
    ASSERT_GE(screen.VgetInterfaceCount(), 1);
    const auto moved = address.upToLastOccurrenceOf(".", true, false) + "200";
    const auto click = [](juce::Button& button) {
        button.triggerClick();
        vdeliverPostedMessages();
    };
    click(screen.VgetChangeButton());
    const bool reportedDHCP = screen.VgetDHCPToggle(0).getToggleState();
    if (reportedDHCP)
        click(screen.VgetDHCPToggle(0));
    screen.VgetAddressEditor(0).setText(moved);
    screen.VgetMaskEditor(0).setText("255.255.255.0");
    screen.VgetGatewayEditor(0).setText("0.0.0.0");
    boxes.pressButton("Ok");
    click(screen.VgetApplyButton());
    EXPECT_TRUE(vsimulatorTook("interface 0 static " + moved + " 255.255.255.0 0.0.0.0"))
        << controlLog.getFile().loadFileAsString();
    EXPECT_TRUE(vsimulatorTook("reset"));

    // the fields show the device's own values again once it reports them (on a loaded machine the report
    // comes after the apply's turn), so DHCP is asked for once it is ticked
    EXPECT_TRUE(vrunMessageLoopUntil([&] { return ! screen.VgetDHCPToggle(0).getToggleState(); }));
    click(screen.VgetChangeButton());
    if (! screen.VgetDHCPToggle(0).getToggleState())
        click(screen.VgetDHCPToggle(0));
    else
        FAIL() << "the device reported DHCP: " << (int) reportedDHCP << " " << mask << " " << gateway;
    boxes.pressButton("Ok");
    screen.VgetApplyButton().triggerClick();
    EXPECT_TRUE(vsimulatorTook("interface 0 dhcp")) << controlLog.getFile().loadFileAsString();
    screen.VreleaseDanteDevice();
}
