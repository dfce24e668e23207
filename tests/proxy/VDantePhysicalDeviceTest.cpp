#include "VDanteProxyTestSupport.h"
#include "proxy/VDantePhysicalDevice.h"

#include <gtest/gtest.h>

namespace
{
/** Detaches the removed proxy from the physical device, as the physical-device manager does. */
class VDetachingListener : public VProxyListener
{
public:
    explicit VDetachingListener(VPhysicalDevice& deviceToDetach) : device(deviceToDetach) {}
    void VproxyAddedHandler(VBaseProxy*) override {}
    void VproxyRemovedHandler(VBaseProxy* proxy) override { device.VdetachProxy(proxy); }

private:
    VPhysicalDevice& device;
};

class VDantePhysicalDeviceTest : public VDanteProxyFixture
{
};

TEST_F(VDantePhysicalDeviceTest, WithoutAProxyEveryAnswerIsTheDefault)
{
    VDantePhysicalDevice device;
    EXPECT_EQ(device.VgetNetworkViewCardID(), 410007);
    EXPECT_EQ(device.VgetManufacturerName(), "Unknown");
    EXPECT_EQ(device.VgetDeviceIconName(), "device_default_png");
    EXPECT_EQ(device.VgetDanteClockServoState(), 6);
    EXPECT_EQ(device.VgetDanteTransmitChannelNames(), nullptr);
    EXPECT_FALSE(device.VhasDanteProxy());
    device.VconfigSetDeviceReceiveChannelMute(0, false); // nothing to do, nothing breaks
}

TEST_F(VDantePhysicalDeviceTest, AnswersFromItsDanteProxy)
{
    auto* proxy = vmakeKnownDevice("stagebox", 0x10, 4, 2);
    VDantePhysicalDevice device(proxy);
    manager->VdeviceDanteTransmitChannelNameChangedHandler("stagebox", 1, "02", "Lead");
    manager->VdeviceUnicastPerformanceUpdateHandler("stagebox", 1000, 16, 2000);
    EXPECT_EQ(device.VgetDeviceIconName(), "device_dante_png");
    EXPECT_EQ(device.VgetManufacturerName(), "Vendor");
    EXPECT_EQ(device.VgetDeviceVersionText(), "1.0");
    EXPECT_EQ(device.VgetDeviceDescription(), "1.0");
    EXPECT_EQ(device.VgetDanteDeviceName(), "stagebox");
    EXPECT_EQ(device.VgetDanteTransmitChannelLabel(1), "Lead");
    EXPECT_EQ(device.VgetDanteTransmitLatency(), 1000);
    EXPECT_EQ(device.VgetDanteReceiveLatency(), 2000);
    EXPECT_EQ(device.VgetDanteDeviceIp(0)[0], 0xc0);
    EXPECT_EQ(device.VgetDanteNumberOfReceiveChannels(), 4);
}

TEST_F(VDantePhysicalDeviceTest, InterfaceTwoIsRefusedWithTheDiagnosticOfItsOperation)
{
    VLogCapture log;
    VDantePhysicalDevice device(vmakeKnownDevice("stagebox", 0x10));
    EXPECT_EQ(device.VgetDanteInterfaceSpeed(2), 0);
    EXPECT_TRUE(log.Vcontains("VDanteDevice->VgetDanteInterfaceSpeed: Invalid interface Number 2"));
    EXPECT_TRUE(device.VgetDanteDeviceClockStateName(2).isEmpty());
    EXPECT_TRUE(log.Vcontains("VPhysicalDevice->VgetDanteDeviceClockStateName: Invalid interface Number 2"));
}

TEST_F(VDantePhysicalDeviceTest, AMuteRequestForTheCurrentStateSendsNothingToTheFacade)
{
    VDantePhysicalDevice device(vmakeKnownDevice("stagebox", 0x10));
    device.VconfigSetDeviceReceiveChannelMute(1, true);
    EXPECT_TRUE(commands.commands.isEmpty());
    device.VconfigSetDeviceReceiveChannelMute(1, false);
    EXPECT_EQ(commands.commands, juce::StringArray { "VconfigSetDeviceReceiveChannelMute stagebox 1 0" });
}

TEST_F(VDantePhysicalDeviceTest, ADeletedProxyIsDetachedFirst)
{
    auto* proxy = vmakeKnownDevice("stagebox", 0x10);
    VDantePhysicalDevice device(proxy);
    VDetachingListener detacher(device);
    manager->VaddProxyRemovedListener(&detacher);
    ASSERT_TRUE(manager->VremoveOfflineProxy(0x10));
    EXPECT_FALSE(device.VhasDanteProxy());
    EXPECT_TRUE(device.VgetDanteDeviceName().isEmpty());
    manager->VremoveProxyRemovedListener(&detacher);
}
} // namespace
