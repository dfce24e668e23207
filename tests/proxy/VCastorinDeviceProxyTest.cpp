#include "VDeviceProxyTestSupport.h"
#include "net/VCastorinService.h"
#include "proxy/VCastorinDeviceProxy.h"
#include "proxy/VCastorinSMDeviceProxy.h"
#include "proxy/VCastorinTouchDeviceProxy.h"
#include "proxy/VDeviceActionCodes.h"
#include "proxy/VTenoroDSPDeviceProxy.h"

#include "model/VDSPDownloadImages.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace
{
/** A proxy with a record and its action messages recorded; requests go to a service that was never started, so
    every request fails without any traffic. */
struct VFamilyProxyFixture
{
    explicit VFamilyProxyFixture(const juce::String& devicePassword = {})
    {
        auto record = vmakeFamilyRecord(0x0200AA, "Hall", "CASTORIN_TP7");
        record->VsetDevicePassword(devicePassword);
        proxy = std::make_unique<VCastorinTouchDeviceProxy>(std::move(record));
        proxy->VsetService(&service);
        proxy->addActionListener(&actions);
    }
    ~VFamilyProxyFixture() { proxy->removeActionListener(&actions); }

    juce::StringArray Vactions()
    {
        vpumpMessages(20);
        auto messages = actions.messages;
        actions.messages.clear();
        return messages;
    }

    VCastorinService service;
    VActionRecorder actions;
    std::unique_ptr<VCastorinDeviceProxy> proxy;
};
} // namespace

TEST_F(VDeviceProxyTest, AProxyWithoutDefinitionAnswersTheNeutralValues)
{
    VFamilyProxyFixture fixture;
    auto& proxy = *fixture.proxy;
    EXPECT_EQ(proxy.VgetNetworkViewCardID(), 410000);
    EXPECT_EQ(proxy.VgetDeviceIconName(), "device_default_png");
    EXPECT_EQ(proxy.VgetDeviceModelName(), "CASTORIN_TP7");
    EXPECT_EQ(proxy.VgetNumberOfInputs() + proxy.VgetNumberOfOutputs() + proxy.VgetNumberOfLogicOutputs(), 0);
    EXPECT_FALSE(proxy.VsupportFlash() || proxy.VsupportMute() || proxy.VsupportPassword() || proxy.VisDanteSupported());
    EXPECT_EQ(proxy.VgetFirmwareType(), 0);
    EXPECT_EQ(proxy.VgetDeviceDescription(), "Digital(1.0.0) Analog(0:0) Panel(0:0)");
}

TEST_F(VDeviceProxyTest, TheDefinitionGivesCapabilitiesAndTheFirmwareStateFollowsTheVersion)
{
    auto* definition = dynamic_cast<VTenoroDeviceDefinition*>(
        VDefinitionLibraryManager::VgetInstance().VgetDefinition(juce::String("CASTORIN_TP7")));
    ASSERT_NE(definition, nullptr);
    // The touch panel family expects 2_0_3.
    const struct { const char* version; int32_t state; } cases[] = {
        { "", 0 }, { "1.9.9", 0 }, { "2.0.2", 1 }, { "2.0.3", 2 }, { "2.1.0", 2 }, { "3.0.0", 2 },
    };
    for (const auto& testCase : cases)
    {
        VCastorinTouchDeviceProxy proxy(vmakeFamilyRecord(1, "Panel", "CASTORIN_TP7", testCase.version));
        proxy.VsetDeviceDefinition(definition);
        EXPECT_EQ(proxy.VgetFirmwareState(), testCase.state) << testCase.version;
        EXPECT_EQ(proxy.VgetNetworkViewCardID(), 410004); // the touch panels' card
        EXPECT_EQ(proxy.VgetDeviceModelName(), definition->VgetDesc());
    }
}

TEST_F(VDeviceProxyTest, LoginKeepsOnlyAMatchingTextAndForcesOnlyForTheSuperUser)
{
    const struct
    {
        const char* devicePassword;
        const char* entered;
        bool force, superUser;
        bool result, loggedIn, stored;
    } cases[] = {
        { "", "anything", false, false, true, true, true },
        { "secret", "secret", false, false, true, true, true },
        { "secret", "wrong", false, false, false, false, false },
        { "secret", "wrong", true, false, false, false, false },   // forcing needs super-user rights
        { "secret", "wrong", true, true, true, true, false },      // forced, but the wrong text is not kept
    };
    for (const auto& testCase : cases)
    {
        VFamilyProxyFixture fixture(testCase.devicePassword);
        EXPECT_EQ(fixture.proxy->VloginDevice(testCase.entered, testCase.force, testCase.superUser), testCase.result)
            << testCase.devicePassword << "/" << testCase.entered;
        EXPECT_EQ(fixture.proxy->VisLoggedIn(), testCase.loggedIn);
        const auto record = fixture.proxy->VcopyDeviceRecord();
        EXPECT_EQ(record->VhasLocalPassword(), testCase.stored);
        juce::MemoryOutputStream written;
        record->VwriteXML(written);
        EXPECT_FALSE(written.toString().contains(testCase.entered)) << "a login text reached the written record";
    }
}

TEST_F(VDeviceProxyTest, StatusFlagsProgressAndCommandsOfTheWrongCount)
{
    VFamilyProxyFixture fixture;
    auto& proxy = *fixture.proxy;
    EXPECT_TRUE(proxy.VsetStatusFlags(0x05));
    EXPECT_FALSE(proxy.VsetStatusFlags(0x05));
    // A bit above bit 5 never equals the six flags: the heartbeat rewrites them every time.
    EXPECT_TRUE(proxy.VsetStatusFlags(0x45));
    EXPECT_TRUE(proxy.VsetStatusFlags(0x45));
    EXPECT_EQ(fixture.Vactions(), juce::StringArray({ "e", "e", "e" }));

    proxy.VupdateTransferProgress(false, false, "Netlist", 0.5);
    EXPECT_TRUE(proxy.VisDeviceProgressValid());
    proxy.VupdateTransferProgress(false, true, "Netlist", 1.0);   // no step total: cleared at once
    EXPECT_FALSE(proxy.VisDeviceProgressValid());
    EXPECT_EQ(fixture.Vactions(), juce::StringArray({ "f", "f" }));

    EXPECT_TRUE(proxy.VprocessRemoteCommand(VBaseProxy::directMode, 6, juce::var(false)));
    EXPECT_TRUE(proxy.VisDeviceReady());
    EXPECT_FALSE(proxy.VprocessRemoteCommand(VBaseProxy::directMode, 2, juce::var(true), juce::var(1), juce::var(2)));
    // A firmware command whose argument holds no firmware record starts nothing and is no failure.
    EXPECT_TRUE(proxy.VprocessRemoteCommand(VBaseProxy::directMode, 20, juce::var(1)));
    EXPECT_FALSE(proxy.VisOperationInProgress());
}

TEST_F(VDeviceProxyTest, FailedRequestsAndRefusedFirmwareChangeNothing)
{
    VFamilyProxyFixture fixture;
    auto& proxy = *fixture.proxy;
    const uint8_t image[4] = { 1, 2, 3, 4 };
    for (int32_t type : { 0, 3, 4 })
        EXPECT_FALSE(proxy.vloadDeviceFirmware(type, image, 4)) << type;
    EXPECT_FALSE(proxy.vloadDeviceFirmware(1, image, 0));
    EXPECT_FALSE(proxy.vloadAndroidDeviceFirmware(1, image, 4));
    // The service has no clients: every request fails, and the upgrade clears its in-progress flag.
    EXPECT_FALSE(proxy.vloadDeviceFirmware(1, image, 4));
    EXPECT_FALSE(proxy.VisOperationInProgress());
    EXPECT_FALSE(proxy.VisUpgrading());

    EXPECT_FALSE(proxy.VprocessRemoteCommand(VBaseProxy::directMode, 9));
    EXPECT_EQ(proxy.VgetTCPTestState(), VCastorinDeviceProxy::testFailed);
    EXPECT_EQ(proxy.VgetTCPTestGlyph(), 0x3A);
    EXPECT_FALSE(proxy.VprocessRemoteCommand(VBaseProxy::directMode, 10));
    EXPECT_EQ(proxy.VgetUDPTestState(), VCastorinDeviceProxy::testFailed);
    EXPECT_EQ(fixture.Vactions(), juce::StringArray({ "g", "h" }));
    proxy.VsetUDPTestPassed();
    EXPECT_EQ(proxy.VgetUDPTestGlyph(), 0x39);
}

TEST_F(VDeviceProxyTest, AnOperationLeavesNoStepsToScaleALaterProgressBy)
{
    // Each operation that counts steps ends with none, however it ends: a later report's fraction (a firmware
    // upgrade's after a panel download) then stands as it is, never scaled by the old total or above 1.
    VFamilyProxyFixture fixture;
    auto& proxy = *fixture.proxy;
    VCastorinPanelConfig::Ptr panel(new VCastorinPanelConfig());
    std::memcpy(panel->VallocateBuffer(8), "<PANEL/>", 8);
    juce::MemoryBlock image("one", 3);
    VCastorinPanelImageConfig::Ptr images(new VCastorinPanelImageConfig());
    for (int index = 0; index < 3; ++index)
        images->VaddImage(&image);
    const uint8_t firmware[4] = { 1, 2, 3, 4 };
    const auto progressValue = [&] {
        const juce::ScopedLock lock(proxy.VgetRecordLock());
        return proxy.VgetDeviceIdentity()->VgetProgressValue();
    };
    const struct
    {
        const char* name;
        std::function<bool()> operation;
    } cases[] = {
        { "panel download", [&] { return proxy.VprocessRemoteCommand(VBaseProxy::directMode,
                                                                     VCastorinDeviceProxy::panelDownloadCommand,
                                                                     juce::var(panel.get()), juce::var(images.get()),
                                                                     juce::var("Foyer")); } },
        { "firmware upgrade", [&] { return proxy.vloadDeviceFirmware(VCastorinDeviceProxy::firmwareImage512, firmware, 4); } },
    };
    for (const auto& testCase : cases)
    {
        EXPECT_FALSE(testCase.operation()) << testCase.name;   // the service has no clients
        EXPECT_FALSE(proxy.VisOperationInProgress()) << testCase.name;
        proxy.VupdateTransferProgress(false, false, "Firmware", 0.5);
        EXPECT_DOUBLE_EQ(progressValue(), 0.5) << testCase.name;
        proxy.VupdateTransferProgress(false, true, "Firmware", 1.0);
        EXPECT_FALSE(proxy.VisDeviceProgressValid()) << testCase.name;
    }
    fixture.Vactions();
}

TEST_F(VDeviceProxyTest, ReadyFollowsOnlineForTheSiteMasterAndTheCurrentLineProcessor)
{
    VScopedOfflineTolerance tolerance(0);
    VCastorinSMDeviceProxy siteMaster(vmakeFamilyRecord(1, "SM", "CASTORIN_SM"));
    VTenoroDSPDeviceProxy processor(vmakeFamilyRecord(2, "T8", "TENORO_T8"));
    VActionRecorder actions;
    processor.addActionListener(&actions);
    for (VDeviceProxy* proxy : { static_cast<VDeviceProxy*>(&siteMaster), static_cast<VDeviceProxy*>(&processor) })
    {
        proxy->VsetDeviceOnlineStatus(true);
        EXPECT_TRUE(proxy->VisDeviceReady());
        proxy->VtickOnlineCountDown();   // a count-down of 0 runs out at the first tick
        EXPECT_FALSE(proxy->VisProxyOnline());
        EXPECT_FALSE(proxy->VisDeviceReady());
    }
    vpumpMessages(20);
    EXPECT_EQ(actions.messages, juce::StringArray({ "b", "b" }));
    EXPECT_FALSE(processor.VprocessRemoteCommand(VBaseProxy::directMode, 0));
    processor.removeActionListener(&actions);
    VwaitForPooledCommands();
}
