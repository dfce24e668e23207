// The walking rules of the proxy layer's listener lists (the Dante facade's list is tried with the Dante
// control's tests). Run by the ThreadSanitizer stage of the test command.

#include "VDanteProxyTestSupport.h"
#include "VListenerWalkRules.h"
#include "devices/VPhysicalDeviceStatusListener.h"
#include "proxy/VPhysicalDevice.h"
#include "proxy/VProxyListenerLists.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
/** A listener of every proxy-layer list kind under test. */
class VWalkListener : public VWalkRecorder,
                      public VProxyListener,
                      public VPhysicalDeviceStatusListener,
                      public VPhysicalDanteDeviceStatusListener
{
public:
    using VWalkRecorder::VWalkRecorder;

    void VproxyAddedHandler(VBaseProxy*) override { vnotice(); }
    void VproxyRemovedHandler(VBaseProxy*) override { vnotice(); }
    void VphysicalDeviceDanteProxyChanged(VDiscoveredDevice*) override { vnotice(); }
    void VdanteChannelCountChanged(int32_t, int32_t) override { vnotice(); }
    void VdanteDeviceStatusChanged() override { vnotice(); }
};

class VListenerListTest : public VDanteProxyFixture
{
protected:
    void TearDown() override
    {
        physical.reset();
        VDanteProxyFixture::TearDown();
    }

    /** The kinds whose walk a test can start: a proxy manager's list (walked by the reporting threads) first,
        then the physical device's three lists (message thread). */
    std::vector<VListKind<VWalkListener>> vkinds()
    {
        physical = std::make_unique<VPhysicalDevice>();
        auto* device = physical.get();
        return {
            { "proxy removed list", [this](VWalkListener* l) { proxyLists.VaddRemovedListener(l); },
              [this](VWalkListener* l) { proxyLists.VremoveRemovedListener(l); },
              [this] { proxyLists.VannounceRemoved(nullptr); } },
            { "physical status list", [device](VWalkListener* l) { device->VaddPhysicalDeviceStatusListener(l); },
              [device](VWalkListener* l) { device->VremovePhysicalDeviceStatusListener(l); },
              [device] { device->VsetDanteProxy(nullptr); } },
            { "physical Dante list", [device](VWalkListener* l) { device->VaddPhysicalDanteDeviceStatusListener(l); },
              [device](VWalkListener* l) { device->VremovePhysicalDanteDeviceStatusListener(l); },
              [device] { device->VsendDanteNotice([](VPhysicalDanteDeviceStatusListener& l) { l.VdanteChannelCountChanged(1, 1); }); } },
            { "physical config list", [device](VWalkListener* l) { device->VaddPhysicalDanteConfigListener(l); },
              [device](VWalkListener* l) { device->VremovePhysicalDanteConfigListener(l); },
              [device] { device->VsendDanteStatusChanged(); } },
        };
    }

    VProxyListenerLists proxyLists;
    std::unique_ptr<VPhysicalDevice> physical;
};

TEST_F(VListenerListTest, AListenerThatLeavesDuringAWalkIsNotCalledAgainAndNoneTwice)
{
    for (const auto& kind : vkinds())
        vexpectALeavingListenerIsNotCalledAgainAndNoneTwice(kind);
}

TEST_F(VListenerListTest, AListenerRemovedWhileAnotherThreadWalksIsNotCalledOnceRemovalReturned)
{
    vexpectNoCallAfterTheRemovalWhileAnotherThreadWalks(vkinds().front()); // the list that threads share
}
} // namespace
