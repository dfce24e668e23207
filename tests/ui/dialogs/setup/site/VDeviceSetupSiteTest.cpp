#include "proxy/VDeviceProxyTestSupport.h"

#include "core/definitions/VTenoroDeviceDefinition.h"
#include "core/object/VObjectFactory.h"
#include "core/settings/VSystemSettings.h"
#include "core/text/VLocalisedText.h"
#include "core/util/VConversions.h"
#include "net/VSimulatedSite.h"
#include "proxy/VCastorinDeviceProxy.h"
#include "proxy/VCastorinDeviceProxyManager.h"
#include "proxy/VCastorinPhysicalDevice.h"
#include "proxy/VPhysicalDeviceManager.h"
#include "proxy/VProxyRegistration.h"
#include "support/VScriptedMessageBoxes.h"
#include "support/VTestConfigHome.h"
#include "ui/dialogs/setup/VDeviceSetupGeneralScreen.h"
#include "ui/dialogs/setup/VDeviceSetupNetworkScreen.h"

#include <gtest/gtest.h>

// The General and Network screens end to end: a processor that tools/devsim plays in a network namespace,
// found by the console's own service, proxy manager and physical-device manager. A change counts as carried out
// only when the device's next report shows it; the next report comes with the next discovery request.

namespace
{
class VProcessorSetupSite
{
public:
    VProcessorSetupSite()
        : site({ "kind=processor,model=CASTORIN_C0204,name=Rack" }), proxies(&site.getService()),
          physical(VPhysicalDeviceManager::VgetInstance())
    {
        proxies.VaddAddedListener(&physical);
        proxies.VaddRemovedListener(&physical);
        site.getService().VaddDeviceListener(&proxies);
    }
    ~VProcessorSetupSite()
    {
        site.getService().VremoveDeviceListener(&proxies);
        vwaitForPooledCommands();
        proxies.VremoveAddedListener(&physical);
        proxies.VremoveRemovedListener(&physical);
        VPhysicalDeviceManager::VdeleteInstance();
    }

    VCastorinPhysicalDevice* VfindProcessor()
    {
        if (! site.isReady() || ! site.getService().VsendDeviceInfoRequest()
            || ! vrunMessageLoopUntil([&] { return physical.VgetDeviceCount() == 1; }, 8000))
            return nullptr;
        return dynamic_cast<VCastorinPhysicalDevice*>(physical.VgetDevice(VSimulatedSite::deviceIDOf(0)));
    }

    /** The next discovery round: the device reports what it now holds. */
    void VaskForReports() { site.getService().VsendDeviceInfoRequest(); }

    VSimulatedSite site;
    VCastorinDeviceProxyManager proxies;
    VPhysicalDeviceManager& physical;
};

bool vasked(const VScriptedMessageBoxes& boxes, int32_t message)
{
    for (const auto& asked : boxes.getAsked())
        if (asked.message == vgetMessage(message))
            return true;
    return false;
}

class VDeviceSetupSiteTest : public VDeviceProxyTest
{
protected:
    void SetUp() override
    {
        VDeviceProxyTest::SetUp();
        VSystemSettings::getInstance().VinitSettings();
        vregisterProxyClasses(VObjectFactory::VgetInstance());
    }
    void TearDown() override { VSystemSettings::getInstance().VinitSettings(); }

    VTestConfigHome home;
    VScriptedMessageBoxes boxes;
};
} // namespace

TEST_F(VDeviceSetupSiteTest, ARenameAndAPasswordReachTheSimulatedProcessorAndOnlyTheHashIsKept)
{
    VProcessorSetupSite site;
    auto* device = site.VfindProcessor();
    ASSERT_NE(device, nullptr);
    VDeviceSetupGeneralScreen screen;
    screen.setSize(576, 10);
    screen.VsetPhysicalDevice(device);
    ASSERT_EQ(screen.getHeight(), 320);

    // rename: sent at once, confirmed by the device's next report
    screen.buttonClicked(&screen.VgetModifyButton());
    screen.VgetNameEditor().setText("Stage");
    boxes.pressButton("Yes");
    screen.textEditorReturnKeyPressed(screen.VgetNameEditor());
    ASSERT_TRUE(screen.VisWaitingForRename());
    EXPECT_TRUE(vrunMessageLoopUntil(
        [&] {
            site.VaskForReports();
            return ! screen.VisWaitingForRename();
        },
        4000));
    EXPECT_TRUE(vasked(boxes, 49));
    EXPECT_EQ(device->VgetDeviceName(), "Stage");

    // a password typed in lower case goes out in upper case; the device reports it and is protected
    boxes.typeTextAndPress("quietcat", "Ok");
    boxes.typeTextAndPress("quietcat", "Ok");
    screen.buttonClicked(&screen.VgetChangePasswordButton());
    EXPECT_TRUE(vrunMessageLoopUntil(
        [&] {
            site.VaskForReports();
            return ! screen.VisWaitingForPassword();
        },
        4000));
    EXPECT_TRUE(device->VisPasswordProtected());
    EXPECT_EQ(device->VgetDevicePassword(), "QUIETCAT");
    EXPECT_TRUE(vasked(boxes, 43));

    auto knownDevices = [&] {
        VPhysicalDeviceManager::VgetInstance().VsaveDeviceList();
        vdeliverPostedMessages();
        return home.getDataFolder().getChildFile(VPhysicalDeviceManager::knownDevicesFileName).loadFileAsString();
    };
    const auto saved = knownDevices();
    EXPECT_TRUE(saved.contains("Stage"));
    EXPECT_FALSE(saved.containsIgnoreCase("quietcat"));

    // cleared again with the current password, typed in lower case
    screen.VsetPhysicalDevice(device);
    boxes.typeTextAndPress("quietcat", "Ok");
    boxes.pressButton("Yes");
    screen.buttonClicked(&screen.VgetClearPasswordButton());
    EXPECT_TRUE(vrunMessageLoopUntil(
        [&] {
            site.VaskForReports();
            return ! screen.VisWaitingForPassword();
        },
        4000));
    EXPECT_TRUE(vasked(boxes, 45));
    EXPECT_FALSE(device->VisPasswordProtected());
    EXPECT_FALSE(knownDevices().containsIgnoreCase("quietcat"));
    screen.VreleasePhysicalDevice();
}

TEST_F(VDeviceSetupSiteTest, NetworkSettingsAndTheTestsRunAgainstTheSimulatedProcessor)
{
    VProcessorSetupSite site;
    auto* device = site.VfindProcessor();
    ASSERT_NE(device, nullptr);
    VDeviceSetupNetworkScreen screen;
    screen.VsetConsoleInterfaces({});
    screen.setSize(576, 10);
    screen.VsetPhysicalDevice(device);
    ASSERT_TRUE(screen.VisTestSectionShown());

    // the simulator keeps its address (it keeps its sockets) and takes the mask and gateway
    const auto address = vipToText(device->VgetDeviceIP());
    uint8_t gateway[4];
    vtextToIP(address, gateway);
    gateway[3] = static_cast<uint8_t>(gateway[3] == 1 ? 2 : 1);
    screen.buttonClicked(&screen.VgetChangeButton());
    screen.VgetMaskEditor().setText("255.255.0.0");
    screen.VgetGatewayEditor().setText(vipToText(gateway));
    boxes.pressButton("Ok");
    screen.buttonClicked(&screen.VgetApplyButton());
    ASSERT_TRUE(screen.VisWaitingForDevice());
    EXPECT_TRUE(vrunMessageLoopUntil(
        [&] {
            site.VaskForReports();
            return ! screen.VisWaitingForDevice();
        },
        4000));
    EXPECT_TRUE(vasked(boxes, 54));
    EXPECT_EQ(vipToText(device->VgetDeviceSubnetMask()), "255.255.0.0");

    // the UDP test is answered by the simulator: it ends OK well before its time limit
    screen.buttonClicked(&screen.VgetUDPTestButton());
    auto* proxy = device->VgetCastorinProxy();
    ASSERT_NE(proxy, nullptr);
    EXPECT_TRUE(vrunMessageLoopUntil([&] { return proxy->VgetUDPTestState() == VCastorinDeviceProxy::testPassed; }, 3000));
    screen.VreleasePhysicalDevice();
}

TEST_F(VDeviceSetupSiteTest, AUDPTestTheDeviceNeverAnswersFailsAfterThreeSecondsOfSilence)
{
    VSimulatedSite site({ "kind=processor,model=CASTORIN_C0204,name=Quiet,fail=silent" });
    ASSERT_TRUE(site.isReady());
    auto proxy = vcreateObjectAs<VCastorinDeviceProxy>(300002, nullptr, VSimulatedSite::recordOf(0).release());
    ASSERT_NE(proxy, nullptr);
    proxy->VsetService(&site.getService());
    proxy->VsetDeviceOnlineStatus(true);
    VCastorinPhysicalDevice device(proxy.get());
    VDeviceSetupNetworkScreen screen;
    screen.VsetPhysicalDevice(&device);

    const auto started = juce::Time::getMillisecondCounter();
    ASSERT_TRUE(proxy->VprocessRemoteCommand(VBaseProxy::directMode, VCastorinDeviceProxy::udpTestCommand));
    EXPECT_EQ(proxy->VgetUDPTestState(), VCastorinDeviceProxy::testRunning);
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return proxy->VgetUDPTestState() == VCastorinDeviceProxy::testFailed; }, 6000));
    const auto waited = juce::Time::getMillisecondCounter() - started;
    EXPECT_GE(waited, 2900u);
    EXPECT_LE(waited, 4500u);
    screen.VreleasePhysicalDevice();
    proxy->VsetDeviceOnlineStatus(false);
}

TEST_F(VDeviceSetupSiteTest, ARenameSentToADeviceThatHasGoneIsReportedAsFailed)
{
    VProcessorSetupSite site;
    auto* device = site.VfindProcessor();
    ASSERT_NE(device, nullptr);
    VDeviceSetupGeneralScreen screen;
    screen.setSize(576, 10);
    screen.VsetPhysicalDevice(device);
    ASSERT_TRUE(screen.VgetModifyButton().isEnabled());

    // Switched off while its screen stands open, still shown online.
    ASSERT_TRUE(site.site.stopDevices());
    screen.buttonClicked(&screen.VgetModifyButton());
    screen.VgetNameEditor().setText("Stage");
    boxes.pressButton("Yes");
    screen.textEditorReturnKeyPressed(screen.VgetNameEditor());
    EXPECT_TRUE(vpumpUntil([&] { return vasked(boxes, 50); }, 8000)) << "the failure is said; asked: " << [&] {
        juce::String asked;
        for (const auto& request : boxes.getAsked())
            asked << "[" << request.message << "] ";
        return asked;
    }();
    EXPECT_FALSE(vasked(boxes, 49)) << "no success";
    EXPECT_FALSE(screen.VisWaitingForRename());
    EXPECT_EQ(screen.VgetNameEditor().getText(), "Rack");
}
