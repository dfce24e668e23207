#include "compiler/VDSPModuleComponent.h"
#include "compiler/VSchematicContainer.h"
#include "core/definitions/VDefinitionLibraryManager.h"
#include "core/object/VObjectClass.h"
#include "core/object/VObjectFactory.h"
#include "core/text/VLocalisedText.h"
#include "core/util/VXmlEnvelope.h"
#include "devices/V3rdPartyDevice.h"
#include "devices/VCastorinDSPDevice.h"
#include "devices/VCastorinSMDevice.h"
#include "devices/VCastorinTouchDevice.h"
#include "devices/VDanteDevice.h"
#include "devices/VDevicesRegistration.h"
#include "devices/VGenericDevice.h"
#include "devices/VTenoroDSPDevice.h"
#include "identities/VDeviceID.h"
#include "model/VBOMData.h"
#include "model/VDocumentContainer.h"
#include "model/VIO.h"
#include "model/VModelRegistration.h"
#include "model/VProjectContainer.h"
#include "model/VSystemComponent.h"
#include "model/VTenoroControlPanelContainer.h"
#include "proxy/VCastorinSMPhysicalDevice.h"
#include "proxy/VDantePhysicalDevice.h"
#include "proxy/VPhysicalDeviceManager.h"

#include "compiler/VCompilerTestSupport.h"
#include "devices/VDevicesTestSupport.h"
#include "proxy/devices/VFakePhysicalDevices.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
constexpr int32_t vtenoroDSPID = 701001;   // TENORO_T8, cards in its slots
constexpr int32_t vdanteDeviceID = 950000; // a Dante device of the 3rd-party library
constexpr int32_t vthirdPartyID = 701005;
constexpr int32_t vgenericID = 701004;

/** A discovered Dante device with the channel names and labels the test gives it (none at first). */
class VFakeDanteDevice : public VFakePhysical<VDantePhysicalDevice>
{
public:
    VFakeDanteDevice(int64_t id, const juce::String& deviceName) : VFakePhysical(id, deviceName)
    {
        dante = true;
        transmitNames.clear();
        receiveNames.clear();
    }
};

template <typename Device>
std::unique_ptr<Device> vcreateDevice(int32_t typeID, VBaseObject* owner = nullptr, VDiscoveredDevice* physicalDevice = nullptr)
{
    return vcreateObjectAs<Device>(typeID, owner, physicalDevice);
}

class VProjectDeviceTest : public VSchematicDevicesTest
{
protected:
    void TearDown() override
    {
        for (auto id : addedDevices)
            VPhysicalDeviceManager::VgetInstance().VremoveDevice(id);
    }

    template <typename Fake>
    Fake& vdiscover(std::unique_ptr<Fake> device)
    {
        auto& result = *device;
        const auto id = device->identity.VgetID();
        addedDevices.add(id);
        VPhysicalDeviceManager::VgetInstance().VaddDevice(id, std::move(device));
        return result;
    }

    juce::Array<int64_t> addedDevices;
};

TEST_F(VProjectDeviceTest, ControlIDFollowsTheControlIPAndIsZeroWithoutAnAddress)
{
    auto device = vcreateDevice<VTenoroDSPDevice>(vtenoroDSPID);
    ASSERT_NE(device, nullptr);

    const struct
    {
        const char* text;
        int64_t controlID;
    } cases[] = {
        { "10.0.0.5", 0x0F0000000A000005LL },
        { "192.168.1.20", 0x0F000000C0A80114LL },
        { "abc", 0 },
        { "10.0.0", 0 },
        { "", 0 },
    };
    for (const auto& row : cases)
    {
        EXPECT_TRUE(device->VsetMappedControlIP(row.text));
        EXPECT_EQ(device->VgetControlID(), row.controlID) << row.text;
        EXPECT_EQ(device->VgetMappedControlIP(), juce::String(row.text));
    }

    device->VsetMappedControlIP("10.0.0.5");
    EXPECT_TRUE(device->VclearMappedControlIP());
    EXPECT_EQ(device->VgetControlID(), 0);
    EXPECT_FALSE(device->VhasMappedControlIP());

    // A device read without MAPPED_CONTROL_IP has no control id either, like a cleared one.
    auto element = juce::parseXML("<TENORO_DSP_DEVICE DEF_ID=\"701001\" NAME=\"T8\"/>");
    auto read = vcreateDevice<VTenoroDSPDevice>(vtenoroDSPID);
    read->VsetMappedControlIP("10.0.0.5");
    ASSERT_TRUE(read->VloadXML(element.get()));
    EXPECT_EQ(read->VgetControlID(), 0);
    EXPECT_FALSE(read->VhasMappedControlIP());
}

TEST_F(VProjectDeviceTest, MappingRegistersOnceAndUnmappingAndTheGoingAwayNoticeRelease)
{
    auto& physical = vdiscover(std::make_unique<VFakeDanteDevice>(0x1234, "Stagebox"));
    auto device = vcreateDevice<VDanteDevice>(vdanteDeviceID);
    ASSERT_NE(device, nullptr);

    EXPECT_TRUE(device->VmapToPhysicalDevice(0x1234));
    EXPECT_TRUE(device->VmapToPhysicalDevice(0x1234));
    EXPECT_TRUE(device->VisMapped());
    EXPECT_EQ(physical.VgetStatusListenerCount(), 1);
    EXPECT_EQ(physical.VgetDanteListenerCount(), 1);
    EXPECT_EQ(physical.VgetDanteConfigListenerCount(), 1);
    EXPECT_EQ(device->VgetMappedDeviceName(), "Stagebox");
    EXPECT_EQ(device->VgetMappedPhysicalDeviceID(), 0x1234);
    EXPECT_TRUE(device->VhasDanteInterface());
    EXPECT_TRUE(device->VgetCachedOnlineState());
    EXPECT_TRUE(device->VisModified());

    EXPECT_TRUE(device->VunmapPhysicalDevice());
    EXPECT_FALSE(device->VisMapped());
    EXPECT_EQ(device->VgetMappedDeviceID(), 0);
    EXPECT_EQ(physical.VgetStatusListenerCount(), 0);
    EXPECT_EQ(physical.VgetDanteListenerCount(), 0);
    EXPECT_EQ(physical.VgetDanteConfigListenerCount(), 0);

    // An id nobody has, after a good mapping: unmapped, id 0.
    ASSERT_TRUE(device->VmapToPhysicalDevice(0x1234));
    EXPECT_FALSE(device->VmapToPhysicalDevice(0x9999));
    EXPECT_FALSE(device->VisMapped());
    EXPECT_EQ(device->VgetMappedDeviceID(), 0);
    EXPECT_EQ(physical.VgetStatusListenerCount(), 0);

    // The physical device goes away while mapped: the device lets go before the deletion completes.
    ASSERT_TRUE(device->VmapToPhysicalDevice(0x1234));
    EXPECT_TRUE(VPhysicalDeviceManager::VgetInstance().VremoveDevice(0x1234));
    EXPECT_FALSE(device->VisMapped());
    EXPECT_EQ(device->VgetPhysicalDevice(), nullptr);
    EXPECT_EQ(device->VgetMappedDeviceID(), 0);
    EXPECT_EQ(device->VgetDeviceIconName(), device->VgetTenoroDeviceDefinition()->VgetImage()); // the model's icon
    EXPECT_EQ(device->VgetDanteDeviceIp(0), nullptr);
}

TEST_F(VProjectDeviceTest, ADeviceMadeForAPhysicalDeviceStartsMappedAndLetsGoWhenDeleted)
{
    auto& physical = vdiscover(std::make_unique<VFakePhysical<VPhysicalDevice>>(42, "Amp rack"));
    {
        auto device = vcreateDevice<V3rdPartyDevice>(vthirdPartyID, nullptr, &physical);
        ASSERT_NE(device, nullptr);
        EXPECT_TRUE(device->VisMapped());
        EXPECT_EQ(device->VgetMappedDeviceID(), 42);
        EXPECT_EQ(physical.VgetStatusListenerCount(), 1);
        EXPECT_EQ(physical.VgetDanteListenerCount(), 0); // not a Dante device
    }
    EXPECT_EQ(physical.VgetStatusListenerCount(), 0);
}

TEST_F(VProjectDeviceTest, ConfigIPUsedOnlyForTheExactTextWithTheThreePartMessage)
{
    auto device = vcreateDevice<VTenoroDSPDevice>(vtenoroDSPID);
    device->VsetName("DSP-1");
    device->VsetMappedControlIP("192.168.1.20");

    juce::String message = "untouched";
    EXPECT_FALSE(device->VisConfigIPUsed("192.168.1.2", message));
    EXPECT_EQ(message, "untouched");
    EXPECT_TRUE(device->VisConfigIPUsed("192.168.1.20", message));
    EXPECT_EQ(message, vgetMessage(233) + "192.168.1.20" + vgetMessage(234) + "DSP-1" + vgetMessage(235));
    EXPECT_EQ(message, "Device Config IP address 192.168.1.20 is being used by device DSP-1\n\nPlease enter another IP "
                       "Address!");
}

TEST_F(VProjectDeviceTest, DanteOutputLabelsMayNotBeEmptyNorRepeatAnother)
{
    auto device = vcreateDevice<VDanteDevice>(vdanteDeviceID);
    ASSERT_TRUE(device->VsetDanteChannelCounts(0, 2, 3));
    ASSERT_EQ(device->VgetNumOutIO(), 3);
    device->VgetOutputPoint(1)->VsetLabel("Front");

    auto* output = device->VgetOutputPoint(0);
    ASSERT_EQ(output->VgetPointType(), 2);
    juce::String message;
    EXPECT_FALSE(device->VvalidateLabelChange(false, output, "", message));
    EXPECT_EQ(message, "Dante Output label cannot be empty! Please retry!");
    EXPECT_FALSE(device->VvalidateLabelChange(false, output, "Front", message));
    EXPECT_EQ(message, "Detected duplicate label name for Dante output channels :Front");

    // An input is the block's business, not the Dante output check's.
    juce::String inputMessage;
    device->VvalidateLabelChange(false, device->VgetInputPoint(0), "", inputMessage);
    EXPECT_NE(inputMessage, vgetMessage(224));
}

TEST_F(VProjectDeviceTest, DanteNamesComeFromTheMappedDeviceLabelsBeforeNames)
{
    auto physicalOwned = std::make_unique<VFakeDanteDevice>(0x77, "Console");
    for (int channel = 0; channel < 8; ++channel)
    {
        physicalOwned->transmitNames.add("Tx " + juce::String(channel + 1));
        physicalOwned->transmitLabels.add(channel < 2 ? "Label " + juce::String(channel + 1) : juce::String());
    }
    physicalOwned->receiveNames.add("Rx 1");
    vdiscover(std::move(physicalOwned));

    auto device = vcreateDevice<VDanteDevice>(vdanteDeviceID);
    ASSERT_TRUE(device->VsetDanteChannelCounts(0, 1, 9)); // output 8 has no channel on the mapped device
    ASSERT_TRUE(device->VmapToPhysicalDevice(0x77));
    device->VgetOutputPoint(8)->VsetLabel("Kept");

    int32_t receiveCount = -1, transmitCount = -1;
    device->VupdateDanteIONamesFromPhysicalDevice(receiveCount, transmitCount);
    EXPECT_EQ(receiveCount, 1);
    EXPECT_EQ(transmitCount, 8);
    EXPECT_EQ(device->VgetInputPoint(0)->VgetLabel(), "Rx 1");
    EXPECT_EQ(device->VgetOutputPoint(0)->VgetLabel(), "Label 1");
    EXPECT_EQ(device->VgetOutputPoint(1)->VgetLabel(), "Label 2");
    for (int32_t channel = 2; channel < 8; ++channel)
        EXPECT_EQ(device->VgetOutputPoint(channel)->VgetLabel(), "Tx " + juce::String(channel + 1));
    EXPECT_EQ(device->VgetOutputPoint(8)->VgetLabel(), "Kept");
}

TEST_F(VProjectDeviceTest, SiteMasterStepsLeaveAnEarlierCodeAndAnUnmappedDownloadSaysSo)
{
    auto device = vcreateDevice<VCastorinSMDevice>(700070);
    ASSERT_NE(device, nullptr);
    device->VsetName("SM-1");

    int32_t code = 2;
    juce::String message = "earlier\n";
    EXPECT_TRUE(device->VvalidateDesign(code, message));
    EXPECT_EQ(code, 2) << "an earlier device's error stands";
    code = 1;
    VDeviceIDMap ids, dspIDs;
    VDeviceAttributeListMap lists;
    juce::String loadList, sameList;
    int32_t designState = 5;
    EXPECT_TRUE(device->VgenericPushProjectToPhysicalDevice(ids, dspIDs, lists, designState, loadList, sameList, code,
                                                            message));
    EXPECT_EQ(code, 1);
    EXPECT_TRUE(loadList.isEmpty());
    EXPECT_EQ(message, "earlier\n");

    VLoadedDeviceList loaded;
    EXPECT_FALSE(device->VdownloadToPhysicalDevice(loaded, false, code, message));
    EXPECT_EQ(code, 2);
    EXPECT_EQ(message, "earlier\nDevice \"SM-1\" is NOT mapped to a physical device Yet! please map device to a "
                       "physical device!\n");
}

TEST_F(VProjectDeviceTest, MakerIconsByEitherLayoutOfTheName)
{
    const auto low = [](const char* name) {
        uint64_t value = 0;
        for (int index = 0; name[index] != 0; ++index)
            value |= static_cast<uint64_t>(static_cast<uint8_t>(name[index])) << (8 * index);
        return static_cast<int64_t>(value);
    };
    const auto high = [](const char* name) {
        uint64_t value = 0;
        for (int index = 0; name[index] != 0; ++index)
            value |= static_cast<uint64_t>(static_cast<uint8_t>(name[index])) << (8 * (7 - index));
        return static_cast<int64_t>(value);
    };
    EXPECT_EQ(vgetDanteManufacturerIconName(low("Ashly")), "device_ashley_png");
    EXPECT_EQ(vgetDanteManufacturerIconName(high("Ashly")), "device_ashley_png");
    EXPECT_EQ(vgetDanteManufacturerIconName(low("Powersft")), "device_powersoft_png");
    EXPECT_EQ(vgetDanteManufacturerIconName(high("Vorlan")), "");
    EXPECT_EQ(vgetDanteManufacturerIconName(0), "");
}

TEST_F(VProjectDeviceTest, AProjectOfEveryFamilySavesReopensAndSavesAgainByteIdentical)
{
    auto project = vcreateObjectAs<VProjectContainer>(130001, nullptr);
    ASSERT_NE(project, nullptr);
    project->VsetName("Every family");

    // Processor, Dante, 3rd-party, generic, site master, Castorin processor, touch, PC, mini and control devices,
    // and legacy processor and touch devices.
    const int32_t typeIDs[] = { vtenoroDSPID, vdanteDeviceID, vthirdPartyID, vgenericID, 700070, 700000,
                                700104,       700100,         700110,        701003,     200000, 200066 };
    juce::Array<VBaseDevice*> devices;
    int32_t x = 50;
    for (auto typeID : typeIDs)
    {
        auto* object = VBaseObject::VcreateObject(typeID, project.get(), nullptr);
        auto* device = dynamic_cast<VBaseDevice*>(object);
        auto* block = dynamic_cast<VConnectivityComponent*>(object);
        ASSERT_NE(device, nullptr) << typeID;
        block->VsetName("Device " + juce::String(typeID));
        block->VsetPosition(x, 80);
        block->VreConstructIOPointsFromDefinition();
        device->VcreateDefaultChild(); // the first page of the panel devices
        x += 300;
        ASSERT_TRUE(project->VaddChild(object));
        devices.add(device);
    }
    const auto compID = [&](int index) { return dynamic_cast<VBaseObject*>(devices[index])->VgetCompID(); };
    auto* processor = dynamic_cast<VTenoroDSPDevice*>(devices[0]);
    auto* dante = dynamic_cast<VDanteDevice*>(devices[1]);
    ASSERT_TRUE(dante->VsetDanteChannelCounts(1, 4, 4));
    dante->VgetOutputPoint(0)->VsetLabel("Main L");
    devices[0]->VsetMappedControlIP("10.0.0.5");
    devices[2]->VsetMappedControlIP("not an address");

    // A cable from the Dante device's first transmit channel to an input of the processor.
    ASSERT_GT(processor->VgetNumInIO(), 0);
    ASSERT_NE(dante->VgetOutputPoint(0)->VcreateNewOutputLink(dante->VgetCompID(), 0, processor->VgetCompID(), 0),
              nullptr);

    const auto folder = juce::File::createTempFile("devices");
    folder.createDirectory();
    const auto first = folder.getChildFile("first.pjxml");
    const auto second = folder.getChildFile("second.pjxml");
    ASSERT_TRUE(project->VsaveProjectXML(first));

    auto reopened = vcreateObjectAs<VProjectContainer>(130001, nullptr);
    ASSERT_TRUE(reopened->VloadProjectXML(first));
    ASSERT_EQ(reopened->VgetChildCount(), project->VgetChildCount());
    ASSERT_TRUE(reopened->VsaveProjectXML(second));

    const auto text = first.loadFileAsString();
    EXPECT_EQ(text, second.loadFileAsString());
    for (const char* tag : { "<TENORO_DSP_DEVICE", "<DANTE_DEVICE", "<THIRD_PARTY_DEVICE", "<GENERIC_DEVICE",
                             "<CASTORIN_SITE_MASTER_DEVICE", "<CASTORIN_DEVICE", "<CASPANEL_TOUCH_DEVICE",
                             "<CASPANEL_PC_DEVICE", "<CASPANEL_MINI_DEVICE", "<TENORO_CONTROL_DEVICE", "<WEB_PANEL",
                             "<TOUCH_PANEL", "<PC_PANEL", "<TENORO_PANEL", "<CASCONSOLE_DEVICE", "MAPPED_CONTROL_IP=\"10.0.0.5\"",
                             "Main L", "NA_LNK" })
        EXPECT_TRUE(text.contains(tag)) << tag;
    EXPECT_FALSE(text.contains("MAPPED_DEVICE_ID"));

    auto* reread = dynamic_cast<VTenoroDSPDevice*>(reopened->VgetChildByCompID(compID(0)));
    ASSERT_NE(reread, nullptr);
    EXPECT_EQ(reread->VgetControlID(), 0x0F0000000A000005LL);
    auto* rereadTouch = dynamic_cast<VCastorinTouchDevice*>(reopened->VgetChildByCompID(compID(6)));
    ASSERT_NE(rereadTouch, nullptr);
    EXPECT_EQ(rereadTouch->VgetChildCount(), 1);
    auto* rereadDante = dynamic_cast<VDanteDevice*>(reopened->VgetChildByCompID(dante->VgetCompID()));
    ASSERT_NE(rereadDante, nullptr);
    EXPECT_EQ(rereadDante->VgetNumOutIO(), 4);
    EXPECT_EQ(rereadDante->VgetOutputPoint(0)->VgetLabel(), "Main L");

    // A mapping to a device that has not been discovered is kept in the file; the device stays unmapped.
    const auto mapped = folder.getChildFile("mapped.pjxml");
    const auto remapped = folder.getChildFile("remapped.pjxml");
    const auto mappedText = text.replace("<THIRD_PARTY_DEVICE DEF_ID=\"701005\"",
                                         "<THIRD_PARTY_DEVICE DEF_ID=\"701005\" MAPPED_DEVICE_ID=\"81985529216486895\"");
    ASSERT_TRUE(mapped.replaceWithText(mappedText, false, false, "\n"));
    auto withMapping = vcreateObjectAs<VProjectContainer>(130001, nullptr);
    ASSERT_TRUE(withMapping->VloadProjectXML(mapped));
    auto* thirdParty = dynamic_cast<V3rdPartyDevice*>(withMapping->VgetChildByCompID(compID(2)));
    ASSERT_NE(thirdParty, nullptr);
    EXPECT_FALSE(thirdParty->VisMapped());
    EXPECT_EQ(thirdParty->VgetMappedDeviceID(), 81985529216486895LL);
    EXPECT_EQ(thirdParty->VgetControlID(), 0); // "not an address"
    ASSERT_TRUE(withMapping->VsaveProjectXML(remapped));
    EXPECT_TRUE(remapped.loadFileAsString().contains("MAPPED_DEVICE_ID=\"81985529216486895\""));
    folder.deleteRecursively();
}
TEST_F(VProjectDeviceTest, BillOfMaterialsTakesTheModelsMakerUnlessTheUserNamedOne)
{
    auto project = vcreateObjectAs<VProjectContainer>(130001, nullptr);
    const struct
    {
        int32_t typeID;
        const char* manufacturerText; // O_MANUFACTURER
        const char* manufacturer;
        const char* model;
    } cases[] = {
        { vtenoroDSPID, "", "Vorlan", "Tenoro T8 Card-Based Processor" },
        { vtenoroDSPID, "Someone", "Someone", "Tenoro T8 Card-Based Processor" },
        { 200066, "", nullptr, nullptr }, // the legacy definition's own texts
    };
    for (const auto& row : cases)
    {
        auto* object = VBaseObject::VcreateObject(row.typeID, project.get(), nullptr);
        auto* block = dynamic_cast<VConnectivityComponent*>(object);
        ASSERT_NE(block, nullptr);
        block->VsetManufacturerText(row.manufacturerText);
        ASSERT_TRUE(project->VaddChild(object));
    }
    VBOMList list;
    project->VfillBOMList(list);
    ASSERT_GE(list.size(), 3);
    for (int index = 0; index < 3; ++index)
    {
        ASSERT_NE(list[index]->manufacturer, nullptr);
        ASSERT_NE(list[index]->model, nullptr);
        if (cases[index].manufacturer != nullptr)
        {
            EXPECT_EQ(*list[index]->manufacturer, cases[index].manufacturer);
            EXPECT_EQ(*list[index]->model, cases[index].model);
        }
        else
            EXPECT_TRUE(list[index]->model->isNotEmpty());
    }
}

TEST_F(VProjectDeviceTest, ASchematicFileThatCannotBeReadLeavesTheDesignInPlace)
{
    auto device = vcreateDevice<VCastorinDSPDevice>(700000);
    ASSERT_NE(device, nullptr);
    auto schematic = vcreateObjectAs<VSchematicContainer>(130005, device.get());
    ASSERT_NE(schematic, nullptr);
    auto amplifier = vcreateObjectAs<VDSPModuleComponent>(5, schematic.get());
    ASSERT_NE(amplifier, nullptr);
    amplifier->VsetName("Amp");
    ASSERT_TRUE(amplifier->VreConstructIOPointsFromDefinition());
    ASSERT_TRUE(schematic->VaddChild(amplifier.get()));
    const auto ampCompID = amplifier.release()->VgetCompID();
    auto* original = schematic.get();
    ASSERT_TRUE(device->VaddChild(schematic.release()));

    const auto folder = juce::File::createTempFile("schematics");
    folder.createDirectory();
    const auto good = folder.getChildFile("good.xml");
    ASSERT_TRUE(device->VsaveSchematicToFile(good.getFullPathName()));
    const auto goodText = good.loadFileAsString();

    const juce::String broken[] = {
        "not a document at all",
        goodText.replace("XML_TYPE=\"1\"", "XML_TYPE=\"4\""),         // a project, not a schematic
        goodText.replace("SCHEMATIC", "SCHEMATIK"),                    // no schematic element
        goodText.replace("<COMPONENT DEF_ID=\"5\"", "<COMPONENT DEF_ID=\"59999\""), // a child no class builds
        goodText.substring(0, goodText.length() / 2),                  // cut short
    };
    for (const auto& text : broken)
    {
        const auto file = folder.getChildFile("broken.xml");
        ASSERT_TRUE(file.replaceWithText(text, false, false, "\n"));
        EXPECT_FALSE(device->VloadSchematicFromFile(file.getFullPathName())) << text;
        EXPECT_EQ(vschematicOf(*device), original);
        EXPECT_EQ(device->VgetChildCount(), 1);
        EXPECT_EQ(device->VgetDSPModuleName(ampCompID), "Amp");
    }
    EXPECT_FALSE(device->VloadSchematicFromFile(folder.getChildFile("missing.xml").getFullPathName()));
    EXPECT_EQ(vschematicOf(*device), original);

    EXPECT_TRUE(device->VloadSchematicFromFile(good.getFullPathName()));
    EXPECT_NE(vschematicOf(*device), original);
    EXPECT_EQ(device->VgetChildCount(), 1);
    EXPECT_EQ(device->VgetDSPModuleName(ampCompID), "Amp");

    // The preset recall on the device needs a mapped processor.
    EXPECT_FALSE(device->VapplyPreset(true, 0));
    EXPECT_TRUE(device->VapplyPreset(false, 0));

    folder.deleteRecursively();
}
} // namespace

namespace
{
/** A run-time display that remembers the page it shows; none for a page named "Broken". */
class VRecordingControlDisplay : public VBaseObject
{
public:
    explicit VRecordingControlDisplay(VBaseObject* shownPage) : page(shownPage) {}
    VBaseObject* page;
};
} // namespace

TEST_F(VProjectDeviceTest, ADanteDeviceShowsOneRunTimeDisplayPerPageInDisplayOrder)
{
    auto& factory = VObjectFactory::VgetInstance();
    factory.VregisterCreator(VObjectClass::VControlDisplay, [](void* subject) -> VBaseObject* {
        auto* page = dynamic_cast<VNamedComponent*>(static_cast<VBaseObject*>(subject));
        return page != nullptr && page->VgetName() != "Broken"
                   ? new VRecordingControlDisplay(static_cast<VBaseObject*>(subject))
                   : nullptr;
    });
    auto device = vcreateDevice<VDanteDevice>(vdanteDeviceID);
    ASSERT_NE(device, nullptr);
    std::vector<VBaseObject*> pages;
    for (const auto* name : { "Main", "Broken", "Zones" })
    {
        auto page = vcreateObjectAs<VTenoroControlPanelContainer>(130020, device.get());
        ASSERT_NE(page, nullptr);
        page->VsetName(name);
        pages.push_back(page.get());
        ASSERT_TRUE(device->VaddChild(page.release()));
    }
    // "Zones" first: the display order decides, not the list order.
    device->VsetChildDisplayOrder(pages[2], 0);

    juce::Array<VBaseObject*> displays;
    juce::StringArray names;
    EXPECT_TRUE(device->VcreateObjectControlPanel(nullptr, displays, names));
    EXPECT_EQ(names, juce::StringArray({ "Zones", "Main" }));
    ASSERT_EQ(displays.size(), 2);
    EXPECT_EQ(dynamic_cast<VRecordingControlDisplay*>(displays[0])->page, pages[2]);
    EXPECT_EQ(dynamic_cast<VRecordingControlDisplay*>(displays[1])->page, pages[0]);
    for (auto* display : displays)
        delete display;
    factory.VregisterCreator(VObjectClass::VControlDisplay, nullptr);
}
