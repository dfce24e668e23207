#include "VCompilerTestSupport.h"

#include "compiler/VDSP3rdPartyControlList.h"
#include "compiler/VDSPCastorinNetlist.h"
#include "compiler/VDSPCastorinPreset.h"
#include "compiler/VDSPComponentEditingAttributes.h"
#include "compiler/VDSPModuleComponentListener.h"
#include "compiler/VDSPModuleParamCopyBuffer.h"
#include "compiler/VPresetDetailRow.h"
#include "core/log/VDebugLog.h"
#include "core/text/VLocalisedText.h"
#include "core/util/VUniqueName.h"
#include "model/VDSPDownloadImages.h"
#include "model/VIO.h"

#include <map>

namespace
{
juce::String vwritten(const VSchematicContainer& schematic)
{
    juce::MemoryOutputStream stream;
    EXPECT_TRUE(schematic.VwriteXML(stream, true, 0, 0));
    return stream.toString();
}

juce::String vnetlistHash(VSchematicContainer& schematic)
{
    VDSPCastorinNetlist netlist;
    VDSPCastorinPreset presets;
    VDSPCastorin3rdPartyControlConfig controls;
    int32_t status = 0;
    juce::String text;
    EXPECT_TRUE(schematic.VcompileSchematic(nullptr, netlist, presets, controls, status, text)) << text;
    return netlist.VgetHash() + controls.VgetHash();
}

struct VRecordingListener : VDSPModuleComponentListener
{
    void VdspModuleValueChanged(VDSPModuleComponent*, uint32_t key, bool all) override { calls.push_back({ key, all }); }
    std::vector<std::pair<uint32_t, bool>> calls;
};
} // namespace

TEST_F(VCompilerTest, ASchematicWrittenAndReadBackIsTheSameDesign)
{
    auto schematic = vmakeSmallDesign();
    ASSERT_NE(schematic, nullptr);
    schematic->VsetModel("Castorin_04HW");
    auto* gain = schematic->VgetModules()[1];
    ASSERT_TRUE(gain->VsetCurrentValue(0x00010000u, -6000));
    ASSERT_TRUE(gain->VsetPresetValue(4, 0, -20000));
    VUniqueName registry;
    uint8_t count = 0;
    ASSERT_TRUE(schematic->VaddDSP3rdPartyConfig(0x00000000u, "Lobby gain", gain->VgetCompID(), registry, count));
    gain->VgetEditingAttributes()->graphMax = 24.0;

    const auto text = vwritten(*schematic);
    EXPECT_TRUE(text.contains("<COMPONENT DEF_ID=\"5\"")) << text;
    EXPECT_TRUE(text.contains("<LA_OUT"));
    EXPECT_TRUE(text.contains("<LA_LNK DEF_ID=\"290000\""));
    EXPECT_TRUE(text.contains("<DSP_PRESET DEF_ID=\"230000\" PRESET_ID=\"4\"><V K=\"0\" D=\"-20000\"/>")) << text;
    EXPECT_TRUE(text.contains("<ENTRY N=\"Lobby gain\""));
    EXPECT_TRUE(text.contains("GRAPH_MAX=\"24\""));

    auto copy = vmakeSchematic();
    ASSERT_TRUE(copy->VloadContainerXMLFromDataBuffer(text.toRawUTF8(), text.getNumBytesAsUTF8()));
    EXPECT_EQ(vwritten(*copy), text);
    EXPECT_EQ(copy->VgetModel(), "Castorin_04HW");
    EXPECT_EQ(vnetlistHash(*copy), vnetlistHash(*schematic));

    // Saved as a schematic file through the safe save and read again.
    const auto folder = juce::File::createTempFile("schematic");
    ASSERT_TRUE(folder.createDirectory());
    const auto file = folder.getChildFile("design.xml");
    ASSERT_TRUE(schematic->VsaveSchematicXML(file.getFullPathName(), false));
    auto fromFile = vmakeSchematic();
    ASSERT_TRUE(fromFile->VloadSchematicXML(file.getFullPathName()));
    EXPECT_EQ(vwritten(*fromFile), text);
    folder.deleteRecursively();

    VDebugLog::VScopedSink sink([](VDebugLogLevel, const juce::String&) {});
    auto broken = vmakeSchematic();
    for (const std::string bad : { "", "<SCHEMATIC", "<PROJECT/>", "\xff\xfe" })
        EXPECT_FALSE(broken->VloadContainerXMLFromDataBuffer(bad.data(), bad.size())) << bad;
}

TEST_F(VCompilerTest, ModuleNamesAreUniqueWithinASchematic)
{
    auto schematic = vmakeSchematic();
    auto* first = vaddModule(*schematic, 5, 1, 1, "Gain");
    auto* second = vaddModule(*schematic, 5, 1, 1, "Gain");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->VgetName(), "Gain");
    EXPECT_NE(second->VgetName(), "Gain");

    // A document that repeats a name keeps both modules, the later one renamed.
    const juce::String text = "<SCHEMATIC DEF_ID=\"130005\"><COMPONENT DEF_ID=\"5\" COMP_ID=\"1\" NAME=\"Level\" NUM_IN=\"1\" "
                              "NUM_OUT=\"1\"/><COMPONENT DEF_ID=\"5\" COMP_ID=\"2\" NAME=\"Level\" NUM_IN=\"1\" "
                              "NUM_OUT=\"1\"/></SCHEMATIC>";
    auto read = vmakeSchematic();
    ASSERT_TRUE(read->VloadContainerXMLFromDataBuffer(text.toRawUTF8(), text.getNumBytesAsUTF8()));
    const auto modules = read->VgetModules();
    ASSERT_EQ(modules.size(), 2u);
    EXPECT_NE(modules[0]->VgetName(), modules[1]->VgetName());
    EXPECT_EQ(modules[0]->VgetNumOutIO(), 1); // a module written without points builds them from its definition
    EXPECT_TRUE(modules[1]->VgetCurrentValues()->VhasValue(0));
}

TEST_F(VCompilerTest, PresetsAreStoredRecalledCopiedAndDeletedAcrossTheSchematic)
{
    auto schematic = vmakeSmallDesign();
    ASSERT_NE(schematic, nullptr);
    auto* gain = schematic->VgetModules()[1];
    VRecordingListener listener;
    gain->VaddModuleListener(&listener);

    EXPECT_FALSE(gain->VsetCurrentValue(0, 0)); // unchanged: nobody told
    ASSERT_TRUE(gain->VsetCurrentValue(0, -3000));
    ASSERT_EQ(listener.calls.size(), 1u);
    EXPECT_EQ(listener.calls[0], std::make_pair(0u, false));

    EXPECT_FALSE(schematic->VhasPreset(7));
    ASSERT_TRUE(schematic->VsetCurrentValueToPreset(7));
    EXPECT_TRUE(schematic->VhasPreset(7));
    ASSERT_TRUE(gain->VsetCurrentValue(0, 0));
    ASSERT_TRUE(schematic->VrecallPreset(7));
    int32_t value = 1;
    EXPECT_TRUE(gain->VgetCurrentValue(0, value));
    EXPECT_EQ(value, -3000);
    EXPECT_EQ(listener.calls.back().second, true); // a recall tells once, for all values

    ASSERT_TRUE(schematic->VcopyPreset(7, 9));
    EXPECT_TRUE(gain->VpresetHasValue(9, 0));
    EXPECT_TRUE(schematic->VdeletePreset(7));
    EXPECT_FALSE(schematic->VhasPreset(7));
    EXPECT_TRUE(schematic->VhasPreset(9));
    EXPECT_FALSE(schematic->VcopyPreset(9, 70)); // 70 is the current values, not a preset
    EXPECT_FALSE(gain->VsetPresetValue(-1, 0, 0));

    // Removing a preset's last value removes the preset.
    ASSERT_TRUE(gain->VstoreCurrentValueToPreset(20, 0));
    EXPECT_TRUE(gain->VremovePresetValue(20, 0));
    EXPECT_FALSE(gain->VhasPreset(20));
    EXPECT_FALSE(gain->VremovePresetValue(20, 0));

    juce::OwnedArray<VPresetDetailRow> rows;
    juce::Array<VPresetDetailRow*> collected;
    schematic->VcollectPresetValues(collected, 9, "DSP 1");
    for (auto* row : collected)
        rows.add(row);
    ASSERT_FALSE(rows.isEmpty());
    EXPECT_EQ(rows[0]->deviceName, "DSP 1");
    EXPECT_EQ(rows[0]->parameterName.isNotEmpty(), true);
    gain->VremoveModuleListener(&listener);
}

TEST_F(VCompilerTest, ThirdPartyControlNamesAreUniqueAndAtMostAHundredPerDevice)
{
    auto schematic = vmakeSmallDesign();
    ASSERT_NE(schematic, nullptr);
    auto* gain = schematic->VgetModules()[1];
    const auto compID = gain->VgetCompID();
    VUniqueName registry;
    uint8_t count = 0;

    EXPECT_TRUE(schematic->VaddDSP3rdPartyConfig(0x00000000u, "Gain A", compID, registry, count));
    EXPECT_TRUE(schematic->VaddDSP3rdPartyConfig(0x00000000u, "Gain A", compID, registry, count)); // same: true
    EXPECT_FALSE(schematic->VaddDSP3rdPartyConfig(0x00010000u, "gain a", compID, registry, count)); // name taken
    EXPECT_TRUE(schematic->VaddDSP3rdPartyConfig(0x00000000u, "Gain B", compID, registry, count)); // renamed
    EXPECT_FALSE(registry.VhasName("Gain A"));
    EXPECT_FALSE(schematic->VaddDSP3rdPartyConfig(0, "Elsewhere", 999, registry, count)); // no such module
    EXPECT_EQ(count, 1);

    count = 100;
    EXPECT_FALSE(schematic->VaddDSP3rdPartyConfig(0x00010000u, "One too many", compID, registry, count));
    count = 1;
    juce::String name;
    EXPECT_TRUE(gain->VgetThirdPartyConfigName(0, name));
    EXPECT_EQ(name, "Gain B");
    EXPECT_FALSE(gain->VgetThirdPartyConfigName(0x00010000u, name));
    EXPECT_TRUE(name.isEmpty());

    EXPECT_TRUE(schematic->VremoveDSP3rdPartyConfig(-1, 0, registry, count));
    EXPECT_EQ(count, 0);
    EXPECT_FALSE(schematic->VremoveDSP3rdPartyConfig(-1, 0, registry, count));
    EXPECT_EQ(count, 0); // never below 0
}

TEST_F(VCompilerTest, ADeviceWithoutASchematicIsReportedNeverCompiled)
{
    auto device = vcreateObjectAs<VBaseContainer>(700053, nullptr);
    ASSERT_NE(device, nullptr);
    VDSPCastorinNetlist netlist;
    VDSPCastorinPreset presets;
    VDSPCastorin3rdPartyControlConfig controls;
    int32_t status = 0;
    juce::String text;
    EXPECT_FALSE(VSchematicContainer::VcompileDeviceSchematic(*device, "Lobby", netlist, presets, controls, status, text));
    EXPECT_EQ(status, 2);
    EXPECT_EQ(text, vgetMessage(69) + "Lobby\n");
}

TEST_F(VCompilerTest, TheCopyBufferKeepsOneCopyOfValuesPerModuleTypeUntilCleared)
{
    auto schematic = vmakeSmallDesign();
    ASSERT_NE(schematic, nullptr);
    auto* gain = schematic->VgetModules()[1];
    auto& buffer = VDSPModuleParamCopyBuffer::VgetInstance();
    buffer.VstoreValues("Level__0", *gain->VgetCurrentValues());
    ASSERT_TRUE(gain->VsetCurrentValue(0, -500));
    buffer.VstoreValues("Level__0", *gain->VgetCurrentValues());
    EXPECT_EQ(buffer.VgetEntryCount(), 1);
    int32_t value = 0;
    ASSERT_NE(buffer.VgetValues("Level__0"), nullptr);
    EXPECT_TRUE(buffer.VgetValues("Level__0")->VgetValue(0, value));
    EXPECT_EQ(value, -500);
    ASSERT_TRUE(gain->VsetCurrentValue(0, 0));
    EXPECT_TRUE(buffer.VgetValues("Level__0")->VgetValue(0, value));
    EXPECT_EQ(value, -500); // a copy, not the module's list
    EXPECT_EQ(buffer.VgetValues("Mute___0"), nullptr);
    buffer.VclearAll();
    EXPECT_EQ(buffer.VgetEntryCount(), 0);
}

TEST_F(VCompilerTest, ParametersPasteOntoAModuleOfTheSameKindOnlyForTheKeysItHasAndResetToTheirDefaults)
{
    auto schematic = vmakeSchematic();
    auto* wide = vaddModule(*schematic, 5, 4, 4, "Wide");
    auto* narrow = vaddModule(*schematic, 5, 2, 2, "Narrow");
    auto* output = vaddModule(*schematic, 4, 2, 0, "Output");
    ASSERT_TRUE(wide != nullptr && narrow != nullptr && output != nullptr);
    VDSPModuleParamCopyBuffer::VgetInstance().VclearAll();
    EXPECT_FALSE(narrow->VcanPasteParametersFromBuffer());
    EXPECT_FALSE(narrow->VpasteParametersFromBuffer()) << "nothing copied";

    std::vector<uint32_t> wideKeys, narrowKeys;
    wide->VgetParameterKeys(wideKeys);
    narrow->VgetParameterKeys(narrowKeys);
    ASSERT_GT(wideKeys.size(), narrowKeys.size());
    std::map<uint32_t, int32_t> defaults;
    for (const auto key : wideKeys)
    {
        int32_t value = 0;
        ASSERT_TRUE(wide->VgetCurrentValue(key, value));
        defaults[key] = value;
        ASSERT_TRUE(wide->VsetCurrentValue(key, value + 1));
    }
    ASSERT_TRUE(wide->VcopyParametersToBuffer());
    EXPECT_TRUE(narrow->VcanPasteParametersFromBuffer());
    EXPECT_FALSE(output->VcanPasteParametersFromBuffer()) << "another kind of module";
    EXPECT_FALSE(output->VpasteParametersFromBuffer());

    VRecordingListener listener;
    narrow->VaddModuleListener(&listener);
    ASSERT_TRUE(narrow->VpasteParametersFromBuffer());
    EXPECT_EQ(listener.calls, (std::vector<std::pair<uint32_t, bool>> { { 0u, true } })) << "told once, all";
    EXPECT_EQ(narrow->VgetCurrentValues()->VgetValueCount(), static_cast<int32_t>(narrowKeys.size()))
        << "no key of the wider module is added";
    for (const auto key : narrowKeys)
    {
        int32_t value = 0;
        ASSERT_TRUE(narrow->VgetCurrentValue(key, value));
        EXPECT_EQ(value, defaults[key] + 1) << key;
    }

    listener.calls.clear();
    ASSERT_TRUE(wide->VresetParametersToDefault());
    for (const auto key : wideKeys)
    {
        int32_t value = 0;
        ASSERT_TRUE(wide->VgetCurrentValue(key, value));
        EXPECT_EQ(value, defaults[key]) << key;
    }
    narrow->VremoveModuleListener(&listener);
    VDSPModuleParamCopyBuffer::VgetInstance().VclearAll();
}

TEST_F(VCompilerTest, TheUserDSPSystemComponentsBuildTheirPointsOfTheSchematicKinds)
{
    for (const int32_t id : { 65532, 65533, 65534 })
    {
        auto component = vcreateObjectAs<VModuleConnectivityComponent>(id, nullptr);
        ASSERT_NE(component, nullptr) << id;
        component->VsetNumIn(2);
        component->VsetNumOut(2);
        ASSERT_TRUE(component->VreConstructIOPointsFromDefinition()) << id;
        ASSERT_GT(component->VgetNumInIO() + component->VgetNumOutIO(), 0) << id;
        auto* point = component->VgetNumInIO() > 0 ? component->VgetInputPoint(0) : component->VgetOutputPoint(0);
        EXPECT_EQ(point->VgetPointType(), 0) << id;
        EXPECT_EQ(point->VgetNewLinkDefID(), 290000) << id;
    }
}
