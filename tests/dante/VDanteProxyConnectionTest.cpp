// The Dante control connected to the proxy layer below it, without its threads (as the console runs OFFLINE):
// the facade's reports reach the Dante device proxy manager, the proxies' commands reach the facade, and neither
// reaches anything once the pair is unregistered or the facade is gone.

#include "core/lifetime/VSingletonRegistry.h"
#include "core/object/VObjectFactory.h"
#include "dante/VDanteBase.h"
#include "dante/VDanteProcessDevice.h"
#include "dante/VDanteProxyConnection.h"
#include "proxy/VDanteCommandTarget.h"
#include "proxy/VDanteDeviceProxyManager.h"
#include "proxy/VProxyRegistration.h"
#include "support/VTestLogCapture.h"

#include <gtest/gtest.h>

namespace
{
struct DanteProxyConnection : ::testing::Test
{
    void SetUp() override { vregisterProxyClasses(VObjectFactory::VgetInstance()); }
    void TearDown() override { VSingletonRegistry::VdeleteAllInstances(); }
};

TEST_F(DanteProxyConnection, ReportsReachTheProxiesAndTheProxiesCommandsReachTheFacadeUntilUnregistered)
{
    VDanteProxyConnection::VregisterWithDanteBase();
    auto* connection = VDanteProxyConnection::VgetRegistered();
    VDanteProxyConnection::VregisterWithDanteBase(); // a second call changes nothing
    EXPECT_EQ(VDanteProxyConnection::VgetRegistered(), connection);
    auto* base = VDanteBase::getInstanceWithoutCreating();
    auto* manager = VDanteDeviceProxyManager::VgetInstanceWithoutCreating();
    ASSERT_NE(base, nullptr);
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(VDanteCommandTarget::VgetRegistered(), base);

    // Not in the facade's device list, so that its commands end at the facade with its diagnostic.
    VDanteProcessDevice device("stagebox");
    device.VsetVendorName("Vendor");
    base->VdeviceManufacturerVersionsUpdateHandler(&device);
    base->VdeviceNumberOfDanteIOUpdateHandler(&device, 8, 8);
    auto* proxy = manager->VgetDeviceProxyByName("stagebox");
    ASSERT_NE(proxy, nullptr);
    EXPECT_EQ(proxy->VgetDanteVendorName(), "Vendor");
    EXPECT_EQ(proxy->VgetDanteNumIn(), 8);

    VLogCapture log;
    proxy->VconfigSetDeviceReceiveChannelMute(3, false);
    EXPECT_TRUE(log.Vcontains("VDanteBase::VconfigSetDeviceReceiveChannelMute: Cannot obtain dante device:stagebox"));

    VDanteProxyConnection::VunregisterFromDanteBase();
    EXPECT_EQ(VDanteProxyConnection::VgetRegistered(), nullptr);
    EXPECT_EQ(VDanteDeviceProxyManager::VgetInstanceWithoutCreating(), nullptr);
    EXPECT_EQ(VDanteCommandTarget::VgetRegistered(), nullptr);
    base->VdeviceManufacturerVersionsUpdateHandler(&device);
    EXPECT_EQ(VDanteDeviceProxyManager::VgetInstanceWithoutCreating(), nullptr) << "no report reaches a manager";
    EXPECT_EQ(VDanteBase::getInstanceWithoutCreating(), base) << "the facade stays";
}

TEST_F(DanteProxyConnection, AFacadeThatIsGoneIsNoLongerTheProxiesTarget)
{
    VDanteProxyConnection::VregisterWithDanteBase();
    auto* manager = VDanteDeviceProxyManager::VgetInstanceWithoutCreating();
    ASSERT_NE(manager, nullptr);
    VDanteProcessDevice device("stagebox");
    VDanteBase::getInstance()->VdeviceManufacturerVersionsUpdateHandler(&device);
    auto* proxy = manager->VgetDeviceProxyByName("stagebox");
    ASSERT_NE(proxy, nullptr);

    VDanteBase::deleteInstance();
    EXPECT_EQ(VDanteCommandTarget::VgetRegistered(), nullptr);
    proxy->VsendDeviceIdentify();
    EXPECT_EQ(VDanteBase::getInstanceWithoutCreating(), nullptr) << "the command reached nothing and made no facade";
}
} // namespace
