#include "VDeviceProxyTestSupport.h"
#include "VRecordingCastorinProxy.h"
#include "core/definitions/VTenoroDeviceDefinition.h"
#include "core/object/VObjectFactory.h"
#include "core/text/VLocalisedText.h"
#include "net/VCastorinService.h"
#include "net/VIP232DeviceID.h"
#include "proxy/VCastorinDSPDeviceProxy.h"
#include "proxy/VCastorinDSPPhysicalDevice.h"
#include "proxy/VCastorinDeviceProxy.h"
#include "proxy/VCastorinMiniPhysicalDevice.h"
#include "proxy/VCastorinPCPhysicalDevice.h"
#include "proxy/VCastorinTouchDeviceProxy.h"
#include "proxy/VCastorinTouchPhysicalDevice.h"
#include "proxy/VIP232DeviceProxy.h"
#include "proxy/VIP232PhysicalDevice.h"
#include "proxy/VProxyRegistration.h"
#include "proxy/VTenoroControlDeviceProxy.h"
#include "proxy/VTenoroControlPhysicalDevice.h"
#include "proxy/VTenoroDSPPhysicalDevice.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
constexpr int32_t vdspProxyTypeID = 300002;

class VCastorinPhysicalDeviceTest : public VDeviceProxyTest
{
protected:
    void SetUp() override
    {
        auto& factory = VObjectFactory::VgetInstance();
        vregisterProxyClasses(factory);
        factory.VregisterCreator(VObjectClass::VCastorinDSPDeviceProxy, [](void* subject) -> VBaseObject* {
            return new VRecordingCastorinProxy(std::unique_ptr<VDeviceID>(static_cast<VDeviceID*>(subject)));
        });
        folder = juce::File::createTempFile("firmware");
        folder.createDirectory();
    }
    void TearDown() override
    {
        auto& factory = VObjectFactory::VgetInstance();
        factory.VregisterCreator(VObjectClass::VCastorinDSPDeviceProxy, nullptr);
        vregisterProxyClasses(factory); // the console's own creator, where it has one
        folder.deleteRecursively();
    }

    /** A recording proxy of the type id, with the model's definition and the family's identity. */
    std::unique_ptr<VRecordingCastorinProxy> vmakeProxy(int32_t typeID, const juce::String& model, bool online = true)
    {
        auto record = vmakeFamilyRecord(0x0011223344, "Unit", model);
        auto proxy = vcreateObjectAs<VRecordingCastorinProxy>(typeID, nullptr, record.release());
        if (proxy == nullptr)
            return nullptr;
        proxy->VsetDeviceDefinition(dynamic_cast<const VTenoroDeviceDefinition*>(
            VDefinitionLibraryManager::VgetInstance().VgetDefinition(model)));
        proxy->VsetService(&unstartedService);
        proxy->VsetProxyOnline(online);
        return proxy;
    }

    juce::File vwrite(const juce::String& name, const juce::MemoryBlock& bytes)
    {
        auto file = folder.getChildFile(name);
        if (bytes.isEmpty())
            file.create(); // replaceWithData would delete the file
        else
            file.replaceWithData(bytes.getData(), bytes.getSize());
        return file;
    }

    VCastorinService unstartedService;
    juce::File folder;
};
} // namespace

TEST_F(VCastorinPhysicalDeviceTest, CommandsArePostedWithTheirNumbersAndArgumentsInOrder)
{
    auto proxy = vmakeProxy(vdspProxyTypeID, "CASTORIN_C0204");
    ASSERT_NE(proxy, nullptr);
    VCastorinDSPPhysicalDevice device(proxy.get());

    VDSPCastorinNetlist::Ptr netlist(new VDSPCastorinNetlist());
    VDSPCastorinPreset::Ptr preset(new VDSPCastorinPreset());
    VDSPCastorinSchematic::Ptr schematic(new VDSPCastorinSchematic());
    VDSPCastorin3rdPartyControlConfig::Ptr thirdParty(new VDSPCastorin3rdPartyControlConfig());

    EXPECT_TRUE(device.VremoteResetDevice());
    EXPECT_TRUE(device.VsetDeviceName("Hall"));
    EXPECT_TRUE(device.VflashFrontPanel(true));
    EXPECT_TRUE(device.VsetDeviceMute(false));
    EXPECT_TRUE(device.VsetDevicePassword("pw"));
    EXPECT_TRUE(device.VstartTCPConnectionTest());
    EXPECT_TRUE(device.VstartUDPConnectionTest());
    EXPECT_TRUE(device.VclearAllUserData());
    EXPECT_TRUE(device.VrecallDevicePreset(7));
    EXPECT_TRUE(device.VloadDeviceNetlistPresetSchematic(netlist, preset, schematic, thirdParty, "Design", false));
    EXPECT_TRUE(device.VloadDeviceNetlistPresetSchematic(netlist, preset, schematic, thirdParty, "Design", true));

    const juce::Array<int32_t> expected { 0, 1, 2, 3, 4, 9, 10, 14, 18, 11, 12 };
    ASSERT_EQ(proxy->posted.size(), expected.size());
    for (int32_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ(proxy->posted[i].command, expected[i]) << i;
        EXPECT_EQ(proxy->posted[i].mode, VBaseProxy::pooledMode) << i;
    }
    EXPECT_EQ(proxy->posted[1].arguments[0].toString(), "Hall");
    EXPECT_EQ((int) proxy->posted[8].arguments[0], 7);
    for (int32_t i : { 9, 10 })
    {
        const auto& arguments = proxy->posted[i].arguments;
        ASSERT_EQ(arguments.size(), 5);
        EXPECT_EQ(arguments[0].getObject(), netlist.get()); // netlist and schematic first, then the preset
        EXPECT_EQ(arguments[1].getObject(), schematic.get());
        EXPECT_EQ(arguments[2].getObject(), preset.get());
        EXPECT_EQ(arguments[3].getObject(), thirdParty.get());
        EXPECT_EQ(arguments[4].toString(), "Design");
    }

    proxy->workerFree = false;
    EXPECT_FALSE(device.VremoteResetDevice());
    EXPECT_FALSE(device.VloadDeviceNetlistPresetSchematic(netlist, preset, schematic, thirdParty, "Design", false));
}

TEST_F(VCastorinPhysicalDeviceTest, WithoutTheMatchingProxyEveryCommandIsRefused)
{
    VCastorinDSPPhysicalDevice none;
    juce::String message = "untouched";
    EXPECT_FALSE(none.VremoteResetDevice());
    EXPECT_FALSE(none.VupgradeDeviceFirmware(1, folder, message));
    EXPECT_EQ(message, "untouched");
    EXPECT_EQ(none.VgetTCPTestStateGlyph(), ";");
    EXPECT_EQ(none.VgetTCPTestState(), VCastorinPhysicalDevice::noTestState);
    EXPECT_EQ(none.VgetUDPTestState(), VCastorinPhysicalDevice::noTestState);
    EXPECT_EQ(none.VgetManufacturerName(), "Vorlan");
    EXPECT_EQ(none.VgetNetworkViewCardID(), 410002);
    EXPECT_FALSE(none.VisLoggedIn());
    EXPECT_EQ(none.VgetDanteDeviceIp(0), nullptr);
    EXPECT_FALSE(none.VgetDanteDeviceDHCP(0));
    EXPECT_FALSE(none.VsetNetworkConfig(nullptr, nullptr, nullptr, true));
    EXPECT_NE(none.VgetNetworkConfig(), nullptr); // built and held even so

    // A touch panel's proxy is no processor's DSP proxy: no preset recall, no design download.
    auto touch = vmakeProxy(300004, "CASTORIN_TP7");
    ASSERT_EQ(touch, nullptr); // the touch proxy is its own class, not the recording one
    auto record = vmakeFamilyRecord(5, "Panel", "CASTORIN_TP7");
    auto panel = vcreateObjectAs<VCastorinDeviceProxy>(300004, nullptr, record.release());
    ASSERT_NE(panel, nullptr);
    VCastorinDSPPhysicalDevice wrongKind(panel.get());
    EXPECT_FALSE(wrongKind.VrecallDevicePreset(1));
    VTenoroDSPPhysicalDevice currentLine(panel.get());
    EXPECT_FALSE(currentLine.VrecallDevicePreset(1));
    VTenoroControlPhysicalDevice control(panel.get());
    EXPECT_FALSE(control.VloadDevicePanelConfig(new VCastorinPanelConfig(), nullptr, "Page"));
    // The PC panel shares the touch panel's command; a touch proxy still is not a PC panel's.
    VCastorinPCPhysicalDevice pc(panel.get());
    EXPECT_FALSE(pc.VloadDevicePanelConfig(new VCastorinPanelConfig(), new VCastorinPanelImageConfig(), "Page"));
    VIP232PhysicalDevice bridge(panel.get());
    EXPECT_FALSE(bridge.VsendIP232Config(juce::ReferenceCountedObjectPtr<VIP232DeviceID>(new VIP232DeviceID())));
    EXPECT_EQ(bridge.VgetIP232Baudrate(), 600);
    EXPECT_EQ(bridge.VgetIP232Param(), 3);
    EXPECT_EQ(bridge.VgetIP232Mode(), 1);
    EXPECT_EQ(bridge.VgetIP232TargetIP()[0], 0);
    EXPECT_EQ(bridge.VgetManufacturerName(), "Vorlan");
}

TEST_F(VCastorinPhysicalDeviceTest, TestStatesShowTheirGlyphs)
{
    auto proxy = vmakeProxy(vdspProxyTypeID, "CASTORIN_C0204");
    VCastorinPhysicalDevice device(proxy.get());
    EXPECT_EQ(device.VgetTCPTestStateGlyph(), "8");
    EXPECT_EQ(device.VgetTCPTestState(), VCastorinDeviceProxy::testIdle);
    proxy->VsetUDPTestPassed();
    EXPECT_EQ(device.VgetUDPTestStateGlyph(), "9");
    EXPECT_EQ(device.VgetUDPTestState(), VCastorinDeviceProxy::testPassed);
    EXPECT_EQ(device.VgetManufacturerName(), proxy->VgetDeviceDefinition()->VgetManufacturer());
    EXPECT_EQ(device.VgetNetworkViewCardID(), 410001);
}

TEST_F(VCastorinPhysicalDeviceTest, FirmwareIsRefusedBeforeAnythingIsPosted)
{
    auto proxy = vmakeProxy(vdspProxyTypeID, "CASTORIN_C0204", false);
    VCastorinPhysicalDevice device(proxy.get());
    const auto bootID = proxy->VgetDeviceDefinition()->VgetBootID();
    juce::MemoryBlock rightModel, wrongModel;
    for (auto* block : { &rightModel, &wrongModel })
        block->setSize(64, true);
    // The model id sits in the image's first two bytes.
    VCastorinFirmware probe;
    juce::String ignored;
    for (const bool bigEndian : { true, false })
    {
        auto* bytes = static_cast<uint8_t*>(rightModel.getData());
        bytes[0] = static_cast<uint8_t>(bigEndian ? bootID >> 8 : bootID & 0xff);
        bytes[1] = static_cast<uint8_t>(bigEndian ? bootID & 0xff : bootID >> 8);
        probe.VloadFirmwareFile(1, vwrite("probe.bin", rightModel), ignored);
        if (probe.VcheckFirmwareModel(static_cast<int16_t>(bootID), ignored))
            break;
    }
    juce::String message;
    EXPECT_FALSE(device.VupgradeDeviceFirmware(1, vwrite("right.bin", rightModel), message)); // offline
    EXPECT_EQ(message, vgetMessage(210));
    EXPECT_EQ(message, "Device is NOT online. Aborting firmware upgrade");
    EXPECT_EQ(device.VgetFirmware(), nullptr);

    proxy->VsetProxyOnline(true);
    const struct
    {
        juce::File file;
        int32_t messageID;
    } refusals[] = {
        { folder.getChildFile("missing.bin"), 214 },
        { folder, 214 },
        { vwrite("empty.bin", {}), 211 },
        { vwrite("wrong.bin", wrongModel), 213 },
    };
    for (const auto& refusal : refusals)
    {
        message.clear();
        EXPECT_FALSE(device.VupgradeDeviceFirmware(1, refusal.file, message)) << refusal.file.getFileName();
        EXPECT_TRUE(message.startsWith(vgetMessage(refusal.messageID))) << message;
        EXPECT_EQ(device.VgetFirmware(), nullptr);
    }
    EXPECT_TRUE(proxy->posted.isEmpty());

    message.clear();
    EXPECT_TRUE(device.VupgradeDeviceFirmware(1, vwrite("right.bin", rightModel), message)) << message;
    ASSERT_EQ(proxy->posted.size(), 1);
    EXPECT_EQ(proxy->posted[0].command, 20);
    EXPECT_EQ(proxy->posted[0].arguments[0].getObject(), device.VgetFirmware().get()); // held after the post
}

TEST_F(VCastorinPhysicalDeviceTest, NetworkConfigurationCarriesTheDanteModuleOrZeros)
{
    auto proxy = vmakeProxy(vdspProxyTypeID, "CASTORIN_C0204");
    VCastorinPhysicalDevice device(proxy.get());
    const uint8_t address[4] { 10, 0, 0, 5 }, mask[4] { 255, 255, 255, 0 }, gateway[4] { 10, 0, 0, 1 };
    ASSERT_TRUE(device.VsetNetworkConfig(address, mask, gateway, false));
    const auto* config = device.VgetNetworkConfig().get();
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->control.address[3], 5);
    EXPECT_EQ(config->control.mask[0], 255);
    for (const auto& dante : config->dante)
    {
        EXPECT_EQ(dante.address, (std::array<uint8_t, 4> {}));
        EXPECT_FALSE(dante.dhcp);
    }
    ASSERT_EQ(proxy->posted.size(), 1);
    EXPECT_EQ(proxy->posted[0].command, 5);
    EXPECT_EQ(proxy->posted[0].arguments[0].getObject(), config);

    ASSERT_TRUE(device.VsetDanteNetworkConfig(address, mask, gateway, true, gateway, mask, address, false));
    const auto* danteConfig = device.VgetNetworkConfig().get();
    EXPECT_NE(danteConfig, config);
    EXPECT_EQ(danteConfig->dante[0].address[3], 5);
    EXPECT_TRUE(danteConfig->dante[0].dhcp);
    EXPECT_EQ(danteConfig->dante[1].address[3], 1);
    EXPECT_EQ(proxy->posted.size(), 2);
}

TEST_F(VCastorinPhysicalDeviceTest, WithoutADanteModuleTheIdentityAnswersForEveryInterface)
{
    auto proxy = vmakeProxy(vdspProxyTypeID, "CASTORIN_C0204");
    VCastorinPhysicalDevice device(proxy.get());
    const auto identity = proxy->VcopyDeviceRecord();
    ASSERT_NE(identity, nullptr);
    for (int32_t i : { 0, 1, 5 })
    {
        ASSERT_NE(device.VgetDanteDeviceIp(i), nullptr);
        EXPECT_EQ(0, std::memcmp(device.VgetDanteDeviceIp(i), identity->VgetDanteIP1(), 4));
        EXPECT_EQ(device.VgetDanteDeviceDHCP(i), identity->VisDanteDHCP2());
    }
}

TEST_F(VCastorinPhysicalDeviceTest, APanelDownloadClearsReadyAtOnceAndSendsB)
{
    auto record = vmakeFamilyRecord(0x77, "Wall", "KIV_CP10");
    auto proxy = vcreateObjectAs<VCastorinDeviceProxy>(300009, nullptr, record.release());
    ASSERT_NE(dynamic_cast<VTenoroControlDeviceProxy*>(proxy.get()), nullptr);
    proxy->VsetService(&unstartedService);
    proxy->VsetDeviceReady(true);
    VTenoroControlPhysicalDevice device(proxy.get());
    EXPECT_EQ(device.VgetNetworkViewCardID(), 410009);
    EXPECT_EQ(device.VgetWidth(), 250);
    ASSERT_TRUE(device.VisDeviceReady());
    vpumpMessages(20);

    VActionRecorder actions;
    proxy->addActionListener(&actions);
    EXPECT_TRUE(device.VloadDevicePanelConfig(new VCastorinPanelConfig(), nullptr, "Pages"));
    EXPECT_FALSE(proxy->VisDeviceReady());
    vpumpMessages(30);
    EXPECT_TRUE(actions.messages.contains("b"));
    proxy->removeActionListener(&actions);
    VwaitForPooledCommands();
}

TEST_F(VCastorinPhysicalDeviceTest, WithoutACachedDesignThereIsNothingToShowOrExport)
{
    auto proxy = vmakeProxy(vdspProxyTypeID, "CASTORIN_C0204");
    ASSERT_NE(proxy, nullptr);
    VCastorinDSPPhysicalDevice device(proxy.get());
    uint32_t size = 99;
    EXPECT_EQ(device.VgetCachedSchematicData(size), nullptr);
    EXPECT_EQ(size, 0u);
    EXPECT_TRUE(device.VgetCachedSchematicText().isEmpty());
    const auto target = folder.getChildFile("export.xml");
    EXPECT_FALSE(device.VexportDeviceSchamaticAndPresetToFile(target.getFullPathName()));
    EXPECT_FALSE(target.exists());

    VCastorinDSPPhysicalDevice none;
    EXPECT_FALSE(none.VexportDeviceSchamaticAndPresetToFile(target.getFullPathName()));
}
