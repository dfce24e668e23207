// A Dante device block mapped to a dantesim device in network namespaces: dantemonitor as the monitoring service,
// the facade feeding the console's Dante device proxies. The block's mapping menu offers the simulated device
// whose channel counts are the project device's, and choosing it maps the device.

#include "dante/VDanteSimNetwork.h"
#include "dante/VDanteSimSession.h"
#include "proxy/VDanteDeviceProxy.h"
#include "proxy/VDanteDeviceProxyManager.h"
#include "proxy/VDantePhysicalDevice.h"
#include "support/VTestWindowSystem.h"
#include "ui/editors/VDanteDeviceGUIComponent.h"
#include "ui/editors/VDeviceBlockTestSupport.h"

namespace
{
constexpr int64_t vsimulatedDeviceID = 0x4D41;

class VDanteDeviceMappingEndToEndTest : public VDeviceBlockTest
{
protected:
    void SetUp() override
    {
        if (! VDanteSimSession::isAvailable())
            GTEST_SKIP() << "needs root, ip and the avahi, dbus and unshare programs";
        VDeviceBlockTest::SetUp();
        juce::String failure;
        ASSERT_TRUE(session.start(failure)) << failure;
    }

    void TearDown() override
    {
        if (! session.isStarted())
            return;
        // The editor and its devices go before the physical devices they are mapped to, and those before the facade.
        VDeviceBlockTest::TearDown();
        session.stop();
    }

    VDanteSimSession session;
};
} // namespace

TEST_F(VDanteDeviceMappingEndToEndTest, TheBlockOffersTheSimulatedDeviceOfItsChannelCountsAndMapsIt)
{
    VDanteSimNetwork network(session.getDaemon());
    ASSERT_TRUE(network.vaddRoutingDevice("SimEight", 4470, 8, 8));
    ASSERT_TRUE(network.vaddRoutingDevice("SimTwo", 4471, 2, 2));
    ASSERT_TRUE(network.vstartMonitoring(session.facade));
    auto* manager = VDanteDeviceProxyManager::VgetInstance();
    ASSERT_TRUE(vrunMessageLoopUntil([&] {
        auto* eight = manager->VgetDeviceProxyByName("SimEight");
        auto* two = manager->VgetDeviceProxyByName("SimTwo");
        return eight != nullptr && two != nullptr && eight->VisAnnounced() && two->VisAnnounced()
               && eight->VisProxyOnline() && two->VisProxyOnline() && eight->VgetDanteNumIn() == 8
               && eight->VgetDanteNumOut() == 8;
    }, 60000));
    auto& physicalDevices = VPhysicalDeviceManager::VgetInstance();
    ASSERT_TRUE(physicalDevices.VaddDevice(
        vsimulatedDeviceID, std::make_unique<VDantePhysicalDevice>(manager->VgetDeviceProxyByName("SimEight"))));
    discovered.add(vsimulatedDeviceID);
    ASSERT_TRUE(physicalDevices.VaddDevice(
        vsimulatedDeviceID + 1, std::make_unique<VDantePhysicalDevice>(manager->VgetDeviceProxyByName("SimTwo"))));
    discovered.add(vsimulatedDeviceID + 1);

    auto* device = vplace(danteID);
    ASSERT_NE(device, nullptr);
    auto* block = vblockOf<VDanteDeviceGUIComponent>(*device);
    ASSERT_NE(block, nullptr);
    const auto entries = vpopupOf(*block);
    EXPECT_EQ(block->VgetCandidates(), juce::Array<int64_t>({ vsimulatedDeviceID }));
    const VMenuEntry* offered = nullptr;
    for (const auto& entry : entries)
        if (entry.id == VDeviceGUIComponent::firstCandidateItemID)
            offered = &entry;
    ASSERT_NE(offered, nullptr);
    EXPECT_TRUE(offered->text.endsWith(">")) << offered->text;

    block->VperformPopupAction(offered->id);
    EXPECT_EQ(device->VgetMappedDeviceID(), vsimulatedDeviceID);
    EXPECT_TRUE(device->VisMapped());
    EXPECT_FALSE(vdeviceStatusLines(*device, true).shaded);
}
