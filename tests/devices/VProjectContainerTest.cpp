#include "VProjectTestSupport.h"
#include "devices/VTenoroDSPDevice.h"

#include "model/VContainerListener.h"
#include "model/VIO.h"
#include "model/VProject3rdPartyConfigListener.h"
#include "model/VPropertySet.h"

namespace
{
using VProjectContainerTest = VProjectTest;

class VRecordingConfigListener : public VProject3rdPartyConfigListener
{
public:
    VRecordingConfigListener(juce::String listenerName, juce::StringArray& sharedLog)
        : name(std::move(listenerName)), log(sharedLog) {}
    void VprojectThirdPartyConfigChanged() override { log.add(name); }

    juce::String name;
    juce::StringArray& log;
};

TEST_F(VProjectContainerTest, ItIsTheProjectKindAndOwnsAnEmptyPresetList)
{
    auto project = vmakeProject();
    EXPECT_TRUE(project->VisContainerKind(1));
    EXPECT_FALSE(project->VisContainerKind(2 | 4));
    ASSERT_NE(project->VgetPresetList(), nullptr);
    EXPECT_EQ(project->VgetPresetList()->VgetOwner(), project.get());
    EXPECT_EQ(project->VgetPresetList()->VgetChildCount(), 0);
    EXPECT_TRUE(project->VgetChildElementNames().contains("TENORO_DSP_DEVICE"));
    EXPECT_EQ(project->VgetChildElementNames().size(), 12);

    // No editor class exists below the editors' subsystem: nothing is created and nothing appended.
    juce::Array<VBaseObject*> editors;
    int32_t multiPage = 7;
    EXPECT_FALSE(project->VcreateObjectEditor(nullptr, multiPage, editors));
    EXPECT_EQ(multiPage, 0);
    EXPECT_TRUE(editors.isEmpty());
}

TEST_F(VProjectContainerTest, PresetOperationsWithoutDSPDevicesSucceedAndMarkNothing)
{
    auto project = vmakeProject();
    vaddDevice(*project, vtestDanteID, "Dante");
    project->VsetModifiedRecursive(false);

    EXPECT_TRUE(project->VapplyPresetToDSPDevices(true, 3));
    EXPECT_TRUE(project->VcopyPresetInDSPDevices(3, 4));
    EXPECT_TRUE(project->VremovePresetFromDSPDevices(3));
    EXPECT_FALSE(project->VisModified());
    EXPECT_TRUE(deviceLog.isEmpty()) << deviceLog.joinIntoString(", ");
}

TEST_F(VProjectContainerTest, EveryDSPDeviceIsCalledEvenAfterAFailure)
{
    auto project = vmakeProject();
    vaddDevice(*project, vtestProcessorID, "P1")->presetCallsSucceed = false;
    vaddDevice(*project, vtestDanteID, "Dante");
    vaddDevice<VTenoroDSPDevice>(*project, vtestTenoroDSPID, "T1");
    vaddDevice(*project, vtestConsoleID, "C1");
    project->VsetModifiedRecursive(false);

    EXPECT_FALSE(project->VapplyPresetToDSPDevices(false, 5));
    EXPECT_EQ(deviceLog, juce::StringArray({ "P1 apply design 5", "C1 apply design 5" }));
    EXPECT_FALSE(project->VisModified());

    deviceLog.clear();
    EXPECT_FALSE(project->VcopyPresetInDSPDevices(1, 2));
    EXPECT_FALSE(project->VremovePresetFromDSPDevices(2));
    EXPECT_EQ(deviceLog, juce::StringArray({ "P1 copy 1 2", "C1 copy 1 2", "P1 delete 2", "C1 delete 2" }));
    EXPECT_TRUE(project->VisModified());

    // The current line's DSP device is asked too: unmapped, it cannot recall a preset on the live device.
    dynamic_cast<VTestProjectDevice*>(project->VgetChildByCompID(1))->presetCallsSucceed = true;
    EXPECT_TRUE(project->VapplyPresetToDSPDevices(false, 0));
    EXPECT_FALSE(project->VapplyPresetToDSPDevices(true, 0));
}

TEST_F(VProjectContainerTest, TheCurrentLinesDSPDeviceTakesPresetsByItsClassButNoDSPDeviceRequests)
{
    auto project = vmakeProject();
    auto* tenoro = vaddDevice<VTenoroDSPDevice>(*project, vtestTenoroDSPID, "T1");
    ASSERT_NE(tenoro, nullptr);
    project->VsetModifiedRecursive(false);

    EXPECT_TRUE(project->VapplyPresetToDSPDevices(false, 3));
    EXPECT_FALSE(project->VisModified());
    EXPECT_FALSE(project->VapplyPresetToDSPDevices(true, 3));
    EXPECT_TRUE(project->VcopyPresetInDSPDevices(3, 4));
    EXPECT_TRUE(project->VisModified());
    project->VsetModifiedRecursive(false);
    EXPECT_TRUE(project->VremovePresetFromDSPDevices(4));
    EXPECT_TRUE(project->VisModified());

    // Not a DSP device for the components' requests nor in the DSP-device map.
    EXPECT_FALSE(project->VaddDeviceDSP3rdPartyConfig(7, tenoro->VgetCompID(), 4, "x"));
    EXPECT_EQ(project->VgetDeviceDSP3rdPartyConfigCount(tenoro->VgetCompID()), 0);
    VDeviceIDMap deviceIDs(101), dspDeviceIDs(101);
    VDeviceAttributeListMap attributeLists(101);
    project->VbuildDeviceMaps(deviceIDs, dspDeviceIDs, attributeLists);
    EXPECT_EQ(deviceIDs.size(), 1);
    EXPECT_EQ(dspDeviceIDs.size(), 0);
}

TEST_F(VProjectContainerTest, DevicePresetsMissingFromTheListAreAddedOnce)
{
    auto project = vmakeProject();
    auto* processor = vaddDevice(*project, vtestProcessorID, "P1");
    processor->heldPresets = { 0, 5 };
    vaddDevice(*project, vtestDanteID, "Dante")->heldPresets = { 9 }; // no DSP presets: not asked

    project->vsyncProjectPresets();
    auto* list = project->VgetPresetList();
    ASSERT_EQ(list->VgetChildCount(), 2);
    EXPECT_EQ(list->VgetPresetName(0), "Preset 1");
    EXPECT_EQ(list->VgetPresetName(5), "Preset 6");
    EXPECT_TRUE(list->VfindProjectPreset(5)->VgetNoMute());

    project->vsyncProjectPresets();
    EXPECT_EQ(list->VgetChildCount(), 2);
}

TEST_F(VProjectContainerTest, ComponentRequestsReachOnlyTheSchematicDeviceTheyName)
{
    auto project = vmakeProject();
    auto* processor = vaddDevice(*project, vtestProcessorID, "P1");
    auto* console = vaddDevice(*project, vtestConsoleID, "C1"); // the DSP interface, but no schematic
    juce::StringArray listenerLog;
    VRecordingConfigListener first("first", listenerLog), second("second", listenerLog);
    project->VaddProject3rdPartyConfigListener(&first);
    project->VaddProject3rdPartyConfigListener(&second);
    project->VaddProject3rdPartyConfigListener(&first);

    EXPECT_FALSE(project->VaddDeviceDSP3rdPartyConfig(7, console->VgetCompID(), 4, "x"));
    EXPECT_FALSE(project->VaddDeviceDSP3rdPartyConfig(7, 999, 4, "x"));
    EXPECT_TRUE(listenerLog.isEmpty());

    EXPECT_TRUE(project->VaddDeviceDSP3rdPartyConfig(7, processor->VgetCompID(), 4, "x"));
    EXPECT_EQ(listenerLog, juce::StringArray({ "second", "first" }));
    EXPECT_EQ(project->VgetDeviceDSP3rdPartyConfigCount(processor->VgetCompID()), 1);
    EXPECT_EQ(project->VgetDeviceDSP3rdPartyConfigCount(console->VgetCompID()), 0);
    EXPECT_FALSE(project->VisDSP3rdPartyConfigNameFree(processor->VgetCompID(), "config 1"));
    EXPECT_TRUE(project->VisDSP3rdPartyConfigNameFree(processor->VgetCompID(), "config 2"));
    EXPECT_FALSE(project->VisDSP3rdPartyConfigNameFree(console->VgetCompID(), "config 2"));

    listenerLog.clear();
    processor->presetCallsSucceed = false;
    EXPECT_FALSE(project->VremoveDeviceDSP3rdPartyConfig(-1, processor->VgetCompID(), 0));
    EXPECT_TRUE(listenerLog.isEmpty());
    processor->presetCallsSucceed = true;
    project->VremoveProject3rdPartyConfigListener(&second);
    EXPECT_TRUE(project->VremoveDeviceDSP3rdPartyConfig(-1, processor->VgetCompID(), 0));
    EXPECT_EQ(listenerLog, juce::StringArray({ "first" }));
}

TEST_F(VProjectContainerTest, OnlyDevicesAddressedByControlIPAreAskedWhetherTheyUseAnAddress)
{
    auto project = vmakeProject();
    auto* processor = vaddDevice(*project, vtestProcessorID, "P1");
    processor->usedControlIP = "10.0.0.5";
    auto* dante = vaddDevice(*project, vtestDanteID, "D1");
    dante->usedControlIP = "10.0.0.6";

    juce::String message;
    EXPECT_FALSE(project->VisConfigIPUsed("10.0.0.5", message));
    EXPECT_TRUE(project->VisConfigIPUsed("10.0.0.6", message));
    EXPECT_EQ(message, "D1 uses 10.0.0.6");
    EXPECT_EQ(deviceLog, juce::StringArray({ "D1 ip 10.0.0.5", "D1 ip 10.0.0.6" }));
}

TEST_F(VProjectContainerTest, ModuleAndParameterNamesComeFromProcessorAndConsoleDevicesOnly)
{
    auto project = vmakeProject();
    const auto processor = vaddDevice(*project, vtestProcessorID, "P1")->VgetCompID();
    const auto console = vaddDevice(*project, vtestConsoleID, "C1")->VgetCompID();
    const auto tenoro = vaddDevice<VTenoroDSPDevice>(*project, vtestTenoroDSPID, "T1")->VgetCompID();
    const auto speaker = vaddSystemComponent(*project, vspeakerID, "Spk")->VgetCompID();

    EXPECT_EQ(project->VgetDSPModuleName(processor, 12), "P1 module 12");
    EXPECT_EQ(project->VgetDSPParameterName(console, 12, 3), "C1 parameter 12.3");
    for (const uint16_t other : { tenoro, speaker, static_cast<uint16_t>(500) })
    {
        EXPECT_EQ(project->VgetDSPModuleName(other, 12), "") << other;
        EXPECT_EQ(project->VgetDSPParameterName(other, 12, 3), "") << other;
    }
}

TEST_F(VProjectContainerTest, TheDeviceMapsHoldEachDevicesAddress)
{
    auto project = vmakeProject();
    auto* processor = vaddDevice(*project, vtestProcessorID, "P1");
    processor->VsetAddresses(0x1234, "0.0.0.153"); // not addressed by control IP: the mapped id counts
    auto* dante = vaddDevice(*project, vtestDanteID, "D1");
    dante->VsetAddresses(0x55, "10.0.0.5");
    vaddSystemComponent(*project, vspeakerID, "Spk");

    VDeviceIDMap deviceIDs(101), dspDeviceIDs(101);
    VDeviceAttributeListMap attributeLists(101);
    project->VbuildDeviceMaps(deviceIDs, dspDeviceIDs, attributeLists);
    EXPECT_EQ(deviceIDs.size(), 2);
    EXPECT_EQ(deviceIDs[processor->VgetCompID()], 0x1234);
    EXPECT_EQ(deviceIDs[dante->VgetCompID()], 0x0F0000000A000005);
    EXPECT_EQ(dspDeviceIDs.size(), 1);
    EXPECT_TRUE(dspDeviceIDs.contains(processor->VgetCompID()));
    EXPECT_EQ(attributeLists.size(), 2);
}

TEST_F(VProjectContainerTest, TheBillOfMaterialsHasARowPerDeviceAndSystemComponentInChildOrder)
{
    auto project = vmakeProject();
    auto* player = vaddSystemComponent(*project, vcdPlayerID, "CD", 100, 100);
    auto* amplifier = vaddSystemComponent(*project, vamplifierID, "Amp", 300, 100);
    auto* processor = vaddDevice(*project, vtestProcessorID, "P1", 500, 100);
    processor->VaddAudioPoints(1, 0);
    ASSERT_TRUE(amplifier->VgetNumInIO() >= 1);
    vconnect(*player, 0, *amplifier, 0);
    vconnect(*player, 1, *processor, 0);

    VBOMList list;
    project->VfillBOMList(list);
    ASSERT_EQ(list.size(), 3);
    juce::StringArray rows;
    for (auto* record : list)
        rows.add(juce::String(record->itemNumber) + " "
                 + (record->deviceName != nullptr ? *record->deviceName : juce::String("-")) + " "
                 + record->inputConnections);
    EXPECT_EQ(rows, juce::StringArray({ "1 CD None", "2 Amp Input 1(Audio)", "3 P1 Input 1(Audio)" }))
        << rows.joinIntoString(" | ");
}

TEST_F(VProjectContainerTest, TheCanvasRowsStoreTheSizeWithoutTellingListenersAndMarkTheProject)
{
    class VSizeListener : public VContainerListener
    {
    public:
        void VcontainerSizeChanged(int32_t, int32_t) override { ++sizeChanges; }
        int sizeChanges = 0;
    } listener;

    auto project = vmakeProject();
    project->VaddContainerListener(&listener);
    project->VsetModifiedRecursive(false);
    EXPECT_TRUE(project->VsetPropertyValue(48, 4000));
    EXPECT_TRUE(project->VsetPropertyValue(49, "2500"));
    EXPECT_EQ(project->VgetContainerWidth(), 4000);
    EXPECT_EQ(project->VgetContainerHeight(), 2500);
    EXPECT_EQ(listener.sizeChanges, 0);
    EXPECT_TRUE(project->VisModified());

    EXPECT_TRUE(project->VsetPropertyValue(vpropertyDocumentTitle, "Site plan"));
    EXPECT_EQ(project->VgetDocumentTitle(), "Site plan");
    EXPECT_FALSE(project->VsetPropertyValue(50, 1));
    project->VremoveContainerListener(&listener);
}

TEST_F(VProjectContainerTest, ClearingTheMarksReachesThePresetListAndThePasswordMarksTheProject)
{
    auto project = vmakeProject();
    ASSERT_TRUE(project->VgetPresetList()->VaddProjectPresetData(1, "One", true));
    EXPECT_TRUE(project->VisModified()); // the list's mark climbs to the project
    project->VsetModifiedRecursive(false);
    EXPECT_FALSE(project->VgetPresetList()->VisModified());
    EXPECT_FALSE(project->VisModified());

    project->VsetProjectPassword("");
    EXPECT_TRUE(project->VisModified()); // even an unchanged (empty) password
    EXPECT_FALSE(project->VhasProjectPassword());
    EXPECT_TRUE(project->VcheckProjectPassword(""));
}

struct InsertCase
{
    uint16_t compID;
    int32_t index;
};

TEST(VfindInsertIndexByCompID, FindsThePlaceInAnArrayInCompIDOrder)
{
    std::vector<std::unique_ptr<VBaseObject>> objects;
    std::vector<VBaseObject*> sorted;
    for (const uint16_t compID : { 5, 7, 9 })
    {
        objects.push_back(std::make_unique<VBaseObject>());
        objects.back()->VsetCompID(compID);
        sorted.push_back(objects.back().get());
    }

    const InsertCase cases[] = { { 3, 0 }, { 5, 1 }, { 6, 1 }, { 7, 2 }, { 8, 2 }, { 9, 3 }, { 10, 3 } };
    for (const auto& testCase : cases)
    {
        VBaseObject object;
        object.VsetCompID(testCase.compID);
        EXPECT_EQ(vfindInsertIndexByCompID(sorted.data(), &object, 3), testCase.index) << testCase.compID;
    }

    VBaseObject object;
    EXPECT_EQ(vfindInsertIndexByCompID(sorted.data(), &object, 0), 0);
    EXPECT_EQ(vfindInsertIndexByCompID(nullptr, &object, 0), 0);
    EXPECT_EQ(vfindInsertIndexByCompID(sorted.data(), nullptr, 3), 1);
}
} // namespace
