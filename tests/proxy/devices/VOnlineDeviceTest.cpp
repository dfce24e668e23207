#include "compiler/VDSPCastorinPreset.h"
#include "compiler/VDSPModuleComponent.h"
#include "compiler/VSchematicContainer.h"
#include "core/log/VDebugLog.h"
#include "core/settings/VSystemSettings.h"
#include "core/text/VLocalisedText.h"
#include "devices/VCasConsoleDevice.h"
#include "devices/VCastorinBaseDevice.h"
#include "devices/VCastorinDSPDevice.h"
#include "devices/VCastorinMiniDevice.h"
#include "devices/VCastorinPCDevice.h"
#include "devices/VCastorinTouchDevice.h"
#include "devices/VDiscoveredDeviceDirectory.h"
#include "devices/VTenoroBaseDevice.h"
#include "devices/VTenoroControlDevice.h"
#include "model/VControlPanelContainer.h"
#include "model/VDSPDownloadImages.h"
#include "model/VIO.h"
#include "model/VProjectContainer.h"
#include "model/VSystemNetworkAudioIO.h"

#include "compiler/VCompilerTestSupport.h"
#include "devices/VDevicesTestSupport.h"
#include "proxy/devices/VFakePhysicalDevices.h"
#include "support/VTestConfigHome.h"
#include "support/VTestPictures.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
constexpr int32_t vprocessorID = 700000;
constexpr int32_t vtouchID = 700104;
constexpr int32_t vpcID = 700100;
constexpr int32_t vminiID = 700110;
constexpr int32_t vcontrolID = 701003;

/** A device of either line with the points the test gives it: 'A' an analog point, 'D' a Dante point. */
template <typename Line>
class VPointedDevice : public Line
{
public:
    explicit VPointedDevice(VPhysicalDevice* device) : Line(device) {}

    bool VwriteXML(juce::OutputStream&, bool, int32_t, int32_t) const override { return true; }

    void VaddPoints(const char* inputs, const char* outputs)
    {
        vadd(inputs, VIO::input, this->VgetInputArray());
        vadd(outputs, VIO::output, this->VgetOutputArray());
    }

private:
    void vadd(const char* kinds, int32_t direction, typename Line::PointArray& points)
    {
        vaddTestPoints(*this, kinds, direction, points);
    }
};

using VCurrentLineDevice = VPointedDevice<VTenoroBaseDevice>;
using VLegacyLineDevice = VPointedDevice<VCastorinBaseDevice>;

class VOnlineDeviceTest : public VSchematicDevicesTest
{
protected:
    void SetUp() override
    {
        VSchematicDevicesTest::SetUp();
        ASSERT_TRUE(configHome.isValid());
        auto& settings = VSystemSettings::getInstance();
        settings.VinitDefaults();
        settings.VinitSettings();
        project = vcreateObjectAs<VProjectContainer>(130001, nullptr);
        ASSERT_NE(project, nullptr);
    }

    /** A device of the factory id in the project, mapped to the physical device (none: unmapped). */
    template <typename Device>
    Device* vadd(int32_t typeID, VPhysicalDevice* physicalDevice, const juce::String& name, bool withPages = true)
    {
        return vaddProjectDevice<Device>(*project, typeID, physicalDevice, name, withPages);
    }

    template <typename Device>
    Device* vaddPointed(VPhysicalDevice* physicalDevice, const char* name, const char* inputs, const char* outputs)
    {
        auto* device = vprepareForProject(new Device(physicalDevice), *project, name);
        device->VaddPoints(inputs, outputs);
        if (! project->VaddChild(device))
        {
            delete device;
            return nullptr;
        }
        return device;
    }

    static VLink* vconnect(VConnectivityComponent& source, int32_t from, VConnectivityComponent& destination,
                           int32_t to)
    {
        return source.VgetOutputPoint(from)->VcreateNewOutputLink(source.VgetCompID(), from, destination.VgetCompID(),
                                                                  to);
    }

    struct VPushResult
    {
        bool answer = false;
        int32_t designState = 0;
        juce::String loadList, sameDesignList, message;
        int32_t code = 0;
    };

    static VPushResult vpush(VBaseDevice& device, int32_t designState = 0)
    {
        VDeviceIDMap ids, dspIDs;
        VDeviceAttributeListMap lists;
        VPushResult result;
        result.designState = designState;
        result.answer = device.VgenericPushProjectToPhysicalDevice(ids, dspIDs, lists, result.designState,
                                                                   result.loadList, result.sameDesignList,
                                                                   result.code, result.message);
        return result;
    }

    struct VDownloadResult
    {
        bool answer = false;
        VLoadedDeviceList loaded;
        int32_t code = 0;
        juce::String message;
    };

    static VDownloadResult vdownload(VBaseDevice& device, bool reload = false)
    {
        VDownloadResult result;
        result.answer = device.VdownloadToPhysicalDevice(result.loaded, reload, result.code, result.message);
        return result;
    }

    juce::Array<juce::File> vtemporaryFiles() const
    {
        return juce::File(VSystemSettings::getInstance().VgetDataFolder())
            .findChildFiles(juce::File::findFiles, true, "*temp_*");
    }

    static juce::String vunmapped(const juce::String& name) { return vgetMessage(12) + name + vgetMessage(15) + "\n"; }

    VTestConfigHome configHome;
    std::unique_ptr<VProjectContainer> project;
};

// --- the Dante steps of the line bases ----------------------------------------------------------------------------

TEST_F(VOnlineDeviceTest, MutingCountsOnlyTheDantePointsAndNeedsADanteInterface)
{
    VFakeOtherPhysical rack(11, "Rack");
    rack.dante = true;
    auto* current = vaddPointed<VCurrentLineDevice>(&rack, "Rack", "", "ADAD");
    VFakeOtherPhysical stage(12, "Stage");
    stage.dante = true;
    auto* legacy = vaddPointed<VLegacyLineDevice>(&stage, "Stage", "DD", "DAD");
    VFakeOtherPhysical plain(13, "Plain"); // no Dante side
    auto* without = vaddPointed<VCurrentLineDevice>(&plain, "Plain", "", "DD");
    ASSERT_NE(current, nullptr);
    ASSERT_NE(legacy, nullptr);
    ASSERT_NE(without, nullptr);

    for (VBaseDevice* device : { static_cast<VBaseDevice*>(current), static_cast<VBaseDevice*>(legacy),
                                 static_cast<VBaseDevice*>(without) })
    {
        int32_t code = 0;
        juce::String message;
        EXPECT_TRUE(device->VmuteDanteTransmitChannels(code, message));
        EXPECT_TRUE(device->VunmuteDanteTransmitChannels(code, message));
        EXPECT_EQ(code, 0);
        EXPECT_TRUE(message.isEmpty());
    }
    // Outputs A, D1, B, D2: transmit channels 0 and 1.
    EXPECT_EQ(vjoin(rack.log), vjoin(juce::StringArray({ "mute 0 1", "mute 1 1", "mute 0 0", "mute 1 0" })));
    EXPECT_EQ(vjoin(stage.log), vjoin(juce::StringArray({ "mute 0 1", "mute 1 1", "mute 0 0", "mute 1 0" })));
    EXPECT_TRUE(plain.log.isEmpty());
}

TEST_F(VOnlineDeviceTest, TheDanteDownloadSubscribesEachInputToTheOutputThatFeedsIt)
{
    VFakeOtherPhysical box(21, "Box");
    box.dante = true;
    box.danteName = "Stage-Box";
    box.transmitNames.set(0, "Out 3"); // the label the project gives it already
    auto* source = vaddPointed<VCurrentLineDevice>(&box, "Source", "", "DD");
    auto* unmappedSource = vaddPointed<VCurrentLineDevice>(nullptr, "Loose", "", "D");
    VFakeOtherPhysical amp(22, "Amp");
    amp.dante = true;
    amp.receiveNames.set(1, "Spare");
    auto* receiver = vaddPointed<VCurrentLineDevice>(&amp, "Receiver", "DAD D", "");
    ASSERT_NE(source, nullptr);
    ASSERT_NE(unmappedSource, nullptr);
    ASSERT_NE(receiver, nullptr);

    source->VgetOutputPoint(0)->VsetLabel("Out 3");
    source->VgetOutputPoint(1)->VsetLabel("Out 4");
    receiver->VgetInputPoint(0)->VsetLabel("Vocal");
    receiver->VgetInputPoint(2)->VsetLabel("Spare");
    receiver->VgetInputPoint(4)->VsetLabel("Loose in");
    ASSERT_NE(vconnect(*source, 0, *receiver, 0), nullptr);
    ASSERT_NE(vconnect(*unmappedSource, 0, *receiver, 4), nullptr);

    EXPECT_TRUE(vdownload(*source).answer);
    // Channel 0 already carries the label; channel 1 gets its label.
    EXPECT_EQ(vjoin(box.log), vjoin(juce::StringArray({ "label 1 Out 4" })));

    const auto received = vdownload(*receiver);
    EXPECT_TRUE(received.answer);
    EXPECT_EQ(received.code, 0);
    EXPECT_TRUE(received.message.isEmpty());
    // Inputs D, A, D, blank analog, D: receive channels 0 (linked from Stage-Box), 1 (named as it is, no link)
    // and 2 (linked from a device that is not mapped).
    EXPECT_EQ(vjoin(amp.log), vjoin(juce::StringArray({ "name 0 Vocal", "connect 0 Stage-Box Out 3", "clear 1", "name 2 Loose in",
                                           "clear 2" })));
}

TEST_F(VOnlineDeviceTest, OnlyTheCurrentLineSendsEmptyLabelsAndNames)
{
    const struct
    {
        bool legacy;
        juce::StringArray expected;
    } rows[] = {
        { false, { "label 0 ", "name 0 ", "clear 0" } },
        { true, { "clear 0" } },
    };
    int64_t id = 30;
    for (const auto& row : rows)
    {
        VFakeOtherPhysical device(++id, "Dev");
        device.dante = true;
        device.transmitNames.set(0, "Named");
        device.receiveNames.set(0, "Named");
        VBaseDevice* block = row.legacy
                                 ? static_cast<VBaseDevice*>(vaddPointed<VLegacyLineDevice>(&device, "L", "D", "D"))
                                 : static_cast<VBaseDevice*>(vaddPointed<VCurrentLineDevice>(&device, "C", "D", "D"));
        ASSERT_NE(block, nullptr);
        EXPECT_TRUE(vdownload(*block).answer);
        EXPECT_EQ(vjoin(device.log), vjoin(row.expected)) << row.legacy;
        project->VremoveChild(dynamic_cast<VBaseObject*>(block));
    }
}

TEST_F(VOnlineDeviceTest, TheFirmwareAndLoginQuestionsGoThroughTheMappedDevice)
{
    VFakeProcessor locked(41, "Locked");
    locked.passwordProtected = true;
    locked.loggedIn = false;
    locked.firmwareState = 0;
    VFakeDantePhysical dante(42, "Dante");

    auto* current = vaddPointed<VCurrentLineDevice>(&locked, "C", "", "");
    auto* legacy = vaddPointed<VLegacyLineDevice>(&locked, "L", "", "");
    auto* currentDante = vaddPointed<VCurrentLineDevice>(&dante, "CD", "", "");
    auto* legacyDante = vaddPointed<VLegacyLineDevice>(&dante, "LD", "", "");
    auto* loose = vaddPointed<VCurrentLineDevice>(nullptr, "U", "", "");
    ASSERT_TRUE(current && legacy && currentDante && legacyDante && loose);

    EXPECT_EQ(current->VgetDeviceFirmwareState(), 0);
    EXPECT_TRUE(current->VisDevicePasswordProtected());
    EXPECT_FALSE(current->VisDeviceLoggedIn());
    EXPECT_EQ(legacy->VgetDeviceFirmwareState(), 0);
    EXPECT_TRUE(legacy->VisDevicePasswordProtected());
    EXPECT_FALSE(legacy->VisDeviceLoggedIn());
    locked.firmwareState = 1;
    locked.loggedIn = true;
    EXPECT_EQ(current->VgetDeviceFirmwareState(), 1);
    EXPECT_TRUE(current->VisDeviceLoggedIn());
    EXPECT_EQ(legacy->VgetDeviceFirmwareState(), 1);

    // A Dante device: supported on the current line, not on the legacy line; never password protected.
    EXPECT_EQ(currentDante->VgetDeviceFirmwareState(), 2);
    EXPECT_EQ(legacyDante->VgetDeviceFirmwareState(), 0);
    EXPECT_FALSE(currentDante->VisDevicePasswordProtected());
    EXPECT_FALSE(currentDante->VisDeviceLoggedIn());
    EXPECT_EQ(loose->VgetDeviceFirmwareState(), 0);
    EXPECT_FALSE(loose->VisDeviceLoggedIn());
}

// --- the processor's push and download ------------------------------------------------------------------------------

TEST_F(VOnlineDeviceTest, AProcessorPushComparesBothHashesAndSortsItsLine)
{
    VFakeProcessor first(51, "Rack A");
    VFakeProcessor second(52, "Rack B");
    auto* deviceA = vadd<VCastorinDSPDevice>(vprocessorID, &first, "Stage Rack");
    auto* deviceB = vadd<VCastorinDSPDevice>(vprocessorID, &second, "Foyer Rack");
    ASSERT_NE(deviceA, nullptr);
    ASSERT_NE(deviceB, nullptr);

    // Offline: no comparison, the same design.
    first.online = false;
    auto offline = vpush(*deviceA);
    ASSERT_TRUE(offline.answer) << offline.message;
    EXPECT_EQ(offline.code, 0);
    EXPECT_EQ(offline.designState, 1);
    EXPECT_TRUE(offline.loadList.isEmpty());
    EXPECT_EQ(offline.sameDesignList, vgetMessage(174) + "\"Stage Rack\"" + vgetMessage(181) + "\"Rack A\"\n");
    ASSERT_NE(deviceA->VgetNetlistImage(), nullptr);
    EXPECT_EQ(deviceA->VgetNetlistImage()->VgetDeviceID(), 51);
    EXPECT_EQ(deviceA->VgetSchematicImage()->VgetDeviceID(), 51);
    const auto netlistHash = deviceA->VgetNetlistImage()->VgetHash();
    const auto schematicHash = deviceA->VgetSchematicImage()->VgetHash();
    ASSERT_EQ(netlistHash.length(), 32);
    ASSERT_EQ(schematicHash.length(), 32);
    first.online = true;

    const struct
    {
        const char* what;
        bool netlistEqual, schematicEqual, differs;
    } rows[] = {
        { "both equal", true, true, false },
        { "netlist differs", false, true, true },
        { "only the schematic differs", true, false, true },
    };
    for (const auto& row : rows)
    {
        first.netlistHash = row.netlistEqual ? netlistHash : "0";
        first.schematicHash = row.schematicEqual ? schematicHash : "0";
        const auto pushed = vpush(*deviceA);
        ASSERT_TRUE(pushed.answer) << row.what;
        EXPECT_EQ(pushed.designState, row.differs ? 2 : 1) << row.what;
        EXPECT_EQ(pushed.loadList.isNotEmpty(), row.differs) << row.what;
        EXPECT_EQ(pushed.sameDesignList.isNotEmpty(), ! row.differs) << row.what;
    }

    // The first holds the design, the second does not: one line in each list, state 2.
    first.netlistHash = netlistHash;
    first.schematicHash = schematicHash;
    VPushResult both = vpush(*deviceA);
    VDeviceIDMap ids, dspIDs;
    VDeviceAttributeListMap lists;
    ASSERT_TRUE(deviceB->VgenericPushProjectToPhysicalDevice(ids, dspIDs, lists, both.designState, both.loadList,
                                                             both.sameDesignList, both.code, both.message));
    EXPECT_EQ(both.designState, 2);
    EXPECT_EQ(both.loadList, vgetMessage(174) + "\"Foyer Rack\"" + vgetMessage(181) + "\"Rack B\"\n");
    EXPECT_EQ(both.sameDesignList, vgetMessage(174) + "\"Stage Rack\"" + vgetMessage(181) + "\"Rack A\"\n");
    EXPECT_TRUE(vtemporaryFiles().isEmpty());
}

TEST_F(VOnlineDeviceTest, OnlyNamedProjectPresetsBelowSeventyAreEnabled)
{
    VFakeProcessor rack(61, "Rack");
    auto* device = vadd<VCastorinDSPDevice>(vprocessorID, &rack, "Stage Rack");
    ASSERT_NE(device, nullptr);
    auto* presets = project->VgetPresetList();
    ASSERT_NE(presets, nullptr);
    ASSERT_TRUE(presets->VaddProjectPresetData(0, "Morning", true));
    ASSERT_TRUE(presets->VaddProjectPresetData(69, "Night", false));
    presets->VaddProjectPresetData(70, "Current", true);
    presets->VaddProjectPresetData(5, "", true);

    ASSERT_TRUE(vpush(*device).answer);
    const auto* image = device->VgetPresetImage();
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(image->VhasPreset(0));
    EXPECT_TRUE(image->VhasPreset(69));
    EXPECT_FALSE(image->VhasPreset(5));
    EXPECT_FALSE(image->VhasPreset(70));
    EXPECT_FALSE(image->VhasPreset(1));
}

TEST_F(VOnlineDeviceTest, AProcessorPushRefusesWithoutAProcessorOrAProject)
{
    VDebugLog::VScopedSink sink([](VDebugLogLevel, const juce::String&) {});
    VFakeTouchPanel wrongKind(71, "Panel");
    auto* unmapped = vadd<VCastorinDSPDevice>(vprocessorID, nullptr, "Loose");
    auto* wrong = vadd<VCastorinDSPDevice>(vprocessorID, &wrongKind, "Wrong");
    ASSERT_NE(unmapped, nullptr);
    ASSERT_NE(wrong, nullptr);
    for (auto* device : { unmapped, wrong })
    {
        const auto pushed = vpush(*device);
        EXPECT_FALSE(pushed.answer);
        EXPECT_EQ(pushed.code, 2);
        EXPECT_EQ(pushed.message, vunmapped(device->VgetName()));
        EXPECT_EQ(device->VgetNetlistImage(), nullptr);
    }

    // Outside a project the refusal says why, rather than leaving the user an empty message.
    VFakeProcessor rack(72, "Rack");
    auto alone = vcreateObjectAs<VCastorinDSPDevice>(vprocessorID, nullptr, static_cast<VDiscoveredDevice*>(&rack));
    ASSERT_NE(alone, nullptr);
    ASSERT_NE(alone->VcreateDefaultChild(), nullptr);
    const auto pushed = vpush(*alone);
    EXPECT_FALSE(pushed.answer);
    EXPECT_EQ(pushed.code, 2);
    EXPECT_EQ(pushed.message, vgetMessage(71) + "DSP0002\n");
    EXPECT_EQ(alone->VgetNetlistImage(), nullptr);
}

TEST_F(VOnlineDeviceTest, AProcessorDownloadHandsOverTheImagesOnceAndReleasesThem)
{
    VFakeProcessor rack(81, "Rack");
    rack.dante = true;
    auto* device = vadd<VCastorinDSPDevice>(vprocessorID, &rack, "Stage Rack");
    ASSERT_NE(device, nullptr);

    // Without a push: no images.
    const auto early = vdownload(*device);
    EXPECT_FALSE(early.answer);
    EXPECT_EQ(early.code, 2);
    EXPECT_EQ(early.message, vgetMessage(68) + "Stage Rack\n");
    EXPECT_TRUE(early.loaded.isEmpty());

    ASSERT_TRUE(vpush(*device).answer);
    const auto loaded = vdownload(*device, true);
    EXPECT_TRUE(loaded.answer) << loaded.message;
    EXPECT_EQ(loaded.loaded, VLoadedDeviceList({ &rack }));
    EXPECT_EQ(vjoin(rack.VlogOf("load")), vjoin(juce::StringArray({ "load Stage Rack replace with images" })));
    EXPECT_EQ(device->VgetNetlistImage(), nullptr);
    EXPECT_EQ(device->VgetSchematicImage(), nullptr);
    // The physical device keeps its own references while it sends.
    ASSERT_NE(rack.heldNetlist, nullptr);
    EXPECT_EQ(rack.heldNetlist->getReferenceCount(), 1);

    // Refused: message 67, the device is still listed, the images are gone and the Dante part does not run.
    ASSERT_TRUE(vpush(*device).answer);
    rack.acceptsLoads = false;
    rack.log.clear();
    const auto refused = vdownload(*device);
    EXPECT_FALSE(refused.answer);
    EXPECT_EQ(refused.code, 2);
    EXPECT_EQ(refused.message, vgetMessage(67) + "Stage Rack\n");
    EXPECT_EQ(refused.loaded, VLoadedDeviceList({ &rack }));
    EXPECT_EQ(device->VgetNetlistImage(), nullptr);
    EXPECT_EQ(vjoin(rack.log), vjoin(juce::StringArray({ "load Stage Rack with images" })));
    EXPECT_TRUE(vtemporaryFiles().isEmpty());
}

TEST_F(VOnlineDeviceTest, CurrentValuesAreReadBackOnlyFromAnOnlineProcessor)
{
    VFakeProcessor rack(91, "Rack");
    auto* device = vadd<VCastorinDSPDevice>(vprocessorID, &rack, "Stage Rack");
    auto* loose = vadd<VCastorinDSPDevice>(vprocessorID, nullptr, "Loose");
    ASSERT_NE(device, nullptr);
    ASSERT_NE(loose, nullptr);
    auto* schematic = VSchematicContainer::VfindFirstSchematic(*device);
    ASSERT_NE(schematic, nullptr);
    VDSPModuleComponent* module = nullptr;
    std::vector<uint32_t> keys;
    for (auto* candidate : schematic->VgetModules())
    {
        keys.clear();
        candidate->VgetParameterKeys(keys);
        if (! keys.empty())
        {
            module = candidate;
            break;
        }
    }
    ASSERT_NE(module, nullptr);
    const auto valueOf = [&] {
        int32_t value = 0;
        return module->VgetCurrentValue(keys.front(), value) ? value : -1;
    };

    int32_t code = 0;
    juce::String message;
    // Not read yet: the definitions' values stay.
    const auto fromDefinition = valueOf();
    EXPECT_TRUE(device->VreGenerateCurrentValueLists(code, message));
    EXPECT_EQ(valueOf(), fromDefinition);
    // Read: the device's value replaces it.
    rack.deviceValues.push_back({ static_cast<uint16_t>(module->VgetCompID()), keys.front(), 12345 });
    EXPECT_TRUE(device->VreGenerateCurrentValueLists(code, message));
    EXPECT_EQ(valueOf(), 12345);
    // Offline: nothing is read.
    rack.deviceValues.front().value = 777;
    rack.online = false;
    EXPECT_TRUE(device->VreGenerateCurrentValueLists(code, message));
    EXPECT_EQ(valueOf(), 12345);
    EXPECT_TRUE(loose->VreGenerateCurrentValueLists(code, message));
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(message.isEmpty());
}

// --- the panels' push and download -----------------------------------------------------------------------------------

TEST_F(VOnlineDeviceTest, APanelPushChecksTheKindAndListsOnlyOnlinePanels)
{
    VFakePCPanel lobby(101, "Lobby");
    VFakePCPanel wrongKind(102, "PC");
    VFakeTouchPanel asleep(103, "Asleep");
    asleep.online = false;
    auto* pc = vadd<VCastorinPCDevice>(vpcID, &lobby, "PC-1");
    auto* unmapped = vadd<VCastorinTouchDevice>(vtouchID, nullptr, "Touch-1");
    auto* mismapped = vadd<VCastorinTouchDevice>(vtouchID, &wrongKind, "Touch-2");
    auto* offline = vadd<VCastorinTouchDevice>(vtouchID, &asleep, "Touch-3");
    ASSERT_TRUE(pc && unmapped && mismapped && offline);

    const auto listed = vpush(*pc, 0);
    EXPECT_TRUE(listed.answer);
    EXPECT_EQ(listed.loadList, "     Loading PC Device \"PC-1\"\n           --> to Physical Device \"Lobby\"\n");
    EXPECT_EQ(listed.designState, 0);
    EXPECT_TRUE(listed.sameDesignList.isEmpty());
    ASSERT_NE(pc->VgetPanelImageConfig(), nullptr);
    EXPECT_EQ(pc->VgetPanelImageConfig()->VgetImageCount(), 0);

    for (auto* device : { unmapped, mismapped })
    {
        const auto refused = vpush(*device);
        EXPECT_FALSE(refused.answer);
        EXPECT_EQ(refused.code, 2);
        EXPECT_EQ(refused.message, vunmapped(device->VgetName()));
    }
    const auto quiet = vpush(*offline);
    EXPECT_TRUE(quiet.answer);
    EXPECT_TRUE(quiet.loadList.isEmpty());
    EXPECT_EQ(quiet.code, 0);
}

TEST_F(VOnlineDeviceTest, ATouchDownloadWritesItsPanelFileAndLeavesTheProjectsFlags)
{
    VFakeTouchPanel hall(123456, "Hall");
    hall.dante = true;
    auto* touch = vadd<VCastorinTouchDevice>(vtouchID, &hall, "Touch-1");
    ASSERT_NE(touch, nullptr);
    ASSERT_TRUE(vpush(*touch).answer);

    // A file of the panel file's name is there already (another write's): it is neither used nor removed.
    const auto dataFolder = juce::File(VSystemSettings::getInstance().VgetDataFolder());
    const auto other = dataFolder.getChildFile("123456temp_PanelDevice.xml");
    ASSERT_TRUE(other.replaceWithText("another write"));

    project->VsetModifiedRecursive(true);
    const auto loaded = vdownload(*touch);
    EXPECT_TRUE(loaded.answer) << loaded.message;
    EXPECT_EQ(loaded.loaded, VLoadedDeviceList({ &hall }));
    EXPECT_EQ(vjoin(hall.VlogOf("load")), vjoin(juce::StringArray({ "load Touch-1" })));
    const auto text = hall.VheldText();
    EXPECT_TRUE(text.contains("<CASPANEL_TOUCH_DEVICE")) << text;
    EXPECT_TRUE(text.contains("<TOUCH_PANEL")) << text;
    EXPECT_EQ(hall.heldConfig->VgetHash().length(), 32);
    EXPECT_EQ(hall.heldConfig->VgetDeviceID(), 123456);
    EXPECT_EQ(touch->VgetPanelConfig(), nullptr);
    EXPECT_EQ(touch->VgetPanelImageConfig(), nullptr);
    EXPECT_TRUE(project->VisModified());
    EXPECT_TRUE(touch->VisModified());
    EXPECT_EQ(other.loadFileAsString(), "another write");
    other.deleteFile();
    EXPECT_TRUE(vtemporaryFiles().isEmpty());
}

TEST_F(VOnlineDeviceTest, APanelThatRefusesTheDownloadGetsMessage75AndNoDanteSettings)
{
    VFakeTouchPanel hall(131, "Hall");
    hall.dante = true;
    hall.acceptsLoads = false;
    auto* touch = vadd<VCastorinTouchDevice>(vtouchID, &hall, "Touch-1");
    ASSERT_NE(touch, nullptr);
    auto* block = dynamic_cast<VConnectivityComponent*>(touch);
    ASSERT_NE(block, nullptr);
    ASSERT_TRUE(vpush(*touch).answer);
    const auto refused = vdownload(*touch);
    EXPECT_FALSE(refused.answer);
    EXPECT_EQ(refused.code, 2);
    EXPECT_EQ(refused.message, vgetMessage(75) + "Touch-1\n");
    EXPECT_EQ(vjoin(hall.log), vjoin(juce::StringArray({ "load Touch-1" })));
    EXPECT_EQ(touch->VgetPanelConfig(), nullptr);
    EXPECT_EQ(touch->VgetPanelImageConfig(), nullptr);
}

TEST_F(VOnlineDeviceTest, EachPanelKindDownloadsItsOwnFile)
{
    VFakeMiniPanel wall(141, "Wall");
    VFakeControlPanel desk(142, "Desk");
    VFakePCPanel lobby(143, "Lobby");
    auto* mini = vadd<VCastorinMiniDevice>(vminiID, &wall, "Mini-1", false);
    auto* control = vadd<VTenoroControlDevice>(vcontrolID, &desk, "Control-1");
    auto* pc = vadd<VCastorinPCDevice>(vpcID, &lobby, "PC-1");
    ASSERT_TRUE(mini && control && pc);

    // The mini panel needs the images of its push.
    const auto early = vdownload(*mini);
    EXPECT_FALSE(early.answer);
    EXPECT_EQ(early.message, vgetMessage(68) + "Mini-1\n");
    EXPECT_EQ(early.code, 2);
    EXPECT_TRUE(wall.log.isEmpty());

    for (VBaseDevice* device : { static_cast<VBaseDevice*>(mini), static_cast<VBaseDevice*>(control),
                                 static_cast<VBaseDevice*>(pc) })
    {
        const auto pushed = vpush(*device);
        ASSERT_TRUE(pushed.answer) << pushed.message;
        const auto loaded = vdownload(*device);
        EXPECT_TRUE(loaded.answer) << loaded.message;
        EXPECT_EQ(loaded.loaded.size(), 1);
    }
    ASSERT_NE(wall.heldSchematic, nullptr);
    const juce::String miniText(reinterpret_cast<const char*>(wall.heldSchematic->VgetData()),
                                wall.heldSchematic->VgetLength());
    EXPECT_TRUE(miniText.contains("<CASPANEL_MINI_DEVICE")) << miniText;
    ASSERT_NE(wall.heldConfig, nullptr);
    EXPECT_EQ(wall.heldConfig->usedLength, 0);
    EXPECT_EQ(wall.heldConfig->VgetData()[0], 0xFF);
    EXPECT_EQ(mini->VgetMiniPanelConfig(), nullptr);
    ASSERT_NE(desk.heldConfig, nullptr);
    EXPECT_TRUE(juce::String::fromUTF8(reinterpret_cast<const char*>(desk.heldConfig->VgetData()),
                                       static_cast<int>(desk.heldConfig->VgetLength()))
                    .contains("<TENORO_CONTROL_DEVICE"));
    EXPECT_TRUE(lobby.VheldText().contains("<CASPANEL_PC_DEVICE"));
    // The PC panel keeps its empty image list until the next push.
    ASSERT_NE(pc->VgetPanelImageConfig(), nullptr);
    EXPECT_EQ(pc->VgetPanelImageConfig()->VgetImageCount(), 0);
    EXPECT_TRUE(vtemporaryFiles().isEmpty());
}

TEST_F(VOnlineDeviceTest, APushThatFailsLeavesNoPagesOfAnEarlierPushForTheDownload)
{
    /** The discovered devices the project devices may be mapped to again. */
    class VFakeDirectory : public VDiscoveredDeviceDirectory
    {
    public:
        VFakeDirectory() { vregisterDiscoveredDeviceDirectory(this); }
        ~VFakeDirectory() override { vunregisterDiscoveredDeviceDirectory(this); }
        VDiscoveredDevice* VfindDiscoveredDevice(int64_t deviceID) const override
        {
            for (auto* device : devices)
                if (device->VgetDeviceIDRecord()->VgetID() == deviceID)
                    return device;
            return nullptr;
        }
        juce::Array<VDiscoveredDevice*> devices;
    };

    VFakeTouchPanel hall(171, "Hall");
    VFakeTouchPanel foyer(172, "Foyer");
    VFakeDirectory directory;
    directory.devices.addArray({ &hall, &foyer });
    auto* touch = vadd<VCastorinTouchDevice>(vtouchID, &hall, "Touch-1");
    auto* legacy = vadd<VCasConsoleDevice>(200066, &foyer, "Cas Touch");
    ASSERT_TRUE(touch && legacy);
    const auto image = vtestGIF();
    const auto background = vparseElement("<TOUCH_PANEL BG_IMAGE=\"stage.png\" BG_IMAGE_DATA=\""
                                          + image.toBase64Encoding() + "\"/>");
    for (const auto& [device, panel, name] : { std::tuple<VBaseDevice*, VFakeTouchPanel*, const char*> { touch, &hall, "touch" },
                                               std::tuple<VBaseDevice*, VFakeTouchPanel*, const char*> { legacy, &foyer, "legacy" } })
    {
        int32_t first = 0;
        auto* page = dynamic_cast<VControlPanelContainer*>(device->VgetNextChild(first));
        ASSERT_NE(page, nullptr) << name;
        ASSERT_TRUE(page->VloadXMLAttribute(background.get()));
        ASSERT_TRUE(vpush(*device).answer) << name;

        // Unmapped, the next push fails; mapped again, a download without a push sends the pages themselves.
        ASSERT_TRUE(device->VunmapPhysicalDevice());
        EXPECT_FALSE(vpush(*device).answer) << name;
        ASSERT_TRUE(device->VmapToPhysicalDevice(panel->identity.VgetID())) << name;
        const auto loaded = vdownload(*device);
        EXPECT_TRUE(loaded.answer) << name << ": " << loaded.message;
        EXPECT_TRUE(panel->VheldText().contains("BG_IMAGE=\"stage.png\"")) << panel->VheldText();
        EXPECT_FALSE(panel->VheldText().contains("PanelImage_")) << panel->VheldText();
    }
}

// --- the legacy console device --------------------------------------------------------------------------------------

TEST_F(VOnlineDeviceTest, AConsoleDeviceBranchesOnItsKind)
{
    VFakeProcessor rackA(151, "Rack A");
    VFakeProcessor rackB(152, "Rack B");
    VFakeTouchPanel hall(153, "Hall");
    VFakeOtherPhysical site(154, "Site");
    VFakeOtherPhysical nothing(155, "Nothing");
    auto* processorA = vadd<VCasConsoleDevice>(200000, &rackA, "Cas A");
    auto* processorB = vadd<VCasConsoleDevice>(200000, &rackB, "Cas B");
    auto* touch = vadd<VCasConsoleDevice>(200066, &hall, "Cas Touch");
    auto* siteMaster = vadd<VCasConsoleDevice>(200057, &site, "Cas SM", false);
    auto* none = vadd<VCasConsoleDevice>(200053, &nothing, "Cas None", false);
    ASSERT_TRUE(processorA && processorB && touch && siteMaster && none);

    // Both processors hold another design: both are compared and both are listed for loading, the second too
    // although the first already set the design state to 2.
    VPushResult pass = vpush(*processorA);
    ASSERT_TRUE(pass.answer) << pass.message;
    VDeviceIDMap ids, dspIDs;
    VDeviceAttributeListMap lists;
    ASSERT_TRUE(processorB->VgenericPushProjectToPhysicalDevice(ids, dspIDs, lists, pass.designState, pass.loadList,
                                                                pass.sameDesignList, pass.code, pass.message));
    EXPECT_EQ(pass.designState, 2);
    EXPECT_EQ(pass.loadList, vgetMessage(174) + "\"Cas A\"" + vgetMessage(181) + "\"Rack A\"\n" + vgetMessage(174)
                                 + "\"Cas B\"" + vgetMessage(181) + "\"Rack B\"\n");
    EXPECT_TRUE(pass.sameDesignList.isEmpty());
    const auto processorLoaded = vdownload(*processorA);
    EXPECT_TRUE(processorLoaded.answer) << processorLoaded.message;
    EXPECT_EQ(vjoin(rackA.VlogOf("load")), vjoin(juce::StringArray({ "load Cas A with images" })));
    EXPECT_EQ(processorA->VgetNetlistImage(), nullptr);

    const auto touchPushed = vpush(*touch);
    ASSERT_TRUE(touchPushed.answer);
    EXPECT_EQ(touchPushed.loadList, vgetMessage(178) + "\"Cas Touch\"" + vgetMessage(181) + "\"Hall\"\n");
    const auto touchLoaded = vdownload(*touch);
    EXPECT_TRUE(touchLoaded.answer) << touchLoaded.message;
    EXPECT_TRUE(hall.VheldText().contains("<CASPANEL_TOUCH_DEVICE"));
    EXPECT_EQ(touch->VgetPanelConfig(), nullptr);
    const auto touchAgain = vdownload(*touch);
    EXPECT_FALSE(touchAgain.answer);
    EXPECT_EQ(touchAgain.message, vgetMessage(68) + "Cas Touch\n");

    const auto siteRefused = vpush(*siteMaster);
    EXPECT_FALSE(siteRefused.answer);
    EXPECT_EQ(siteRefused.code, 2);
    EXPECT_EQ(siteRefused.message, vgetMessage(71) + "COM0001\n");
    EXPECT_FALSE(vdownload(*siteMaster).answer);

    const auto nonePushed = vpush(*none);
    EXPECT_TRUE(nonePushed.answer);
    EXPECT_TRUE(nonePushed.loadList.isEmpty() && nonePushed.message.isEmpty());
    const auto noneLoaded = vdownload(*none);
    EXPECT_TRUE(noneLoaded.answer);
    EXPECT_TRUE(noneLoaded.loaded.isEmpty());
    EXPECT_TRUE(vtemporaryFiles().isEmpty());
}

TEST_F(VOnlineDeviceTest, ATouchPushCollectsThePageBackgroundsThatHaveData)
{
    VFakeTouchPanel hall(161, "Hall");
    auto* touch = vadd<VCastorinTouchDevice>(vtouchID, &hall, "Touch-1");
    ASSERT_NE(touch, nullptr);
    int32_t first = 0;
    auto* withData = dynamic_cast<VControlPanelContainer*>(touch->VgetNextChild(first));
    ASSERT_NE(withData, nullptr);
    const auto image = vtestGIF();
    const auto element = vparseElement("<TOUCH_PANEL BG_IMAGE=\"stage.png\" BG_IMAGE_DATA=\""
                                       + image.toBase64Encoding() + "\"/>");
    ASSERT_TRUE(withData->VloadXMLAttribute(element.get()));
    ASSERT_EQ(withData->VgetBackgroundImageData(), image);

    // A second page names an image without data: it is not collected, and that is no warning.
    auto* withoutData = dynamic_cast<VControlPanelContainer*>(VBaseObject::VcreateObject(130013, touch, nullptr));
    ASSERT_NE(withoutData, nullptr);
    const auto nameOnly = vparseElement("<TOUCH_PANEL NAME=\"Page 2\" BG_IMAGE=\"missing.png\"/>");
    ASSERT_TRUE(withoutData->VloadXMLAttribute(nameOnly.get()));
    ASSERT_TRUE(touch->VaddChild(withoutData));

    const auto pushed = vpush(*touch);
    ASSERT_TRUE(pushed.answer);
    EXPECT_EQ(pushed.code, 0);
    EXPECT_TRUE(pushed.message.isEmpty());
    ASSERT_NE(touch->VgetPanelImageConfig(), nullptr);
    ASSERT_EQ(touch->VgetPanelImageConfig()->VgetImageCount(), 1);
    const auto* collected = touch->VgetPanelImageConfig()->VgetImage(0);
    ASSERT_NE(collected, nullptr);
    EXPECT_NE(collected, &withData->VgetBackgroundImageData()); // the list's own bytes
    EXPECT_EQ(*collected, image);
    // The pictures are collected from a copy of the pages: the project keeps its own names.
    EXPECT_EQ(withData->VgetBackgroundImage(), "stage.png");
    EXPECT_FALSE(withData->VisSystemFlag());
    EXPECT_EQ(withoutData->VgetBackgroundImage(), "missing.png");
    EXPECT_FALSE(withoutData->VisSystemFlag());

    // The panel file refers to the image by its download name; apart from that it is the device's own file.
    juce::TemporaryFile ownFile;
    ASSERT_TRUE(touch->VsavePanelDeviceXML(ownFile.getFile()));
    ASSERT_TRUE(vdownload(*touch).answer);
    EXPECT_TRUE(hall.VheldText().contains("BG_IMAGE=\"PanelImage_1\"")) << hall.VheldText();
    EXPECT_EQ(hall.VheldText(), ownFile.getFile()
                                    .loadFileAsString()
                                    .replace("BG_IMAGE=\"stage.png\"", "BG_IMAGE=\"PanelImage_1\"")
                                    .replace("BG_IMAGE=\"PanelImage_1\" BG_IMAGE_DATA=\"" + image.toBase64Encoding()
                                                 + "\"",
                                             "BG_IMAGE=\"PanelImage_1\" BG_IMAGE_DATA=\"" + image.toBase64Encoding()
                                                 + "\" SYS=\"TRUE\""));
    EXPECT_EQ(withData->VgetBackgroundImage(), "stage.png");
    ASSERT_NE(hall.heldImages, nullptr);
    EXPECT_EQ(hall.heldImages->VgetImageCount(), 1);

    // The panel sends the images on its own thread: editing or deleting the page meanwhile leaves them intact.
    withData->VsetBackgroundImageData(juce::MemoryBlock("other", 5));
    ASSERT_TRUE(touch->VremoveChild(withData));
    ASSERT_NE(hall.heldImages->VgetImage(0), nullptr);
    EXPECT_EQ(*hall.heldImages->VgetImage(0), image);
}
} // namespace
