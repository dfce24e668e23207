#include "compiler/VDSP3rdPartyControlList.h"
#include "compiler/VDSPCastorinNetlist.h"
#include "compiler/VDSPCastorinPreset.h"
#include "compiler/VDSPDeviceDesign.h"
#include "compiler/VDSPIOModuleComponent.h"
#include "compiler/VDSPModuleComponent.h"
#include "compiler/VPresetDetailRow.h"
#include "compiler/VSchematicContainer.h"
#include "core/definitions/VCastorinDeviceDefinition.h"
#include "core/definitions/VDeviceProcessorDefinition.h"
#include "core/definitions/VTenoroDeviceDefinition.h"
#include "core/log/VDebugLog.h"
#include "core/settings/VSystemSettings.h"
#include "core/text/VLocalisedText.h"
#include "core/util/VUniqueName.h"
#include "devices/VCasConsoleDevice.h"
#include "devices/VCastorinDSPDevice.h"
#include "devices/VTenoroDSPDevice.h"
#include "model/VDSPDownloadImages.h"
#include "model/VIO.h"
#include "model/VNamedComponent.h"
#include "model/VProject3rdPartyConfigListener.h"
#include "model/VProjectContainer.h"
#include "proxy/VCastorinDSPPhysicalDevice.h"

#include "compiler/VCompilerTestSupport.h"
#include "devices/VDevicesTestSupport.h"
#include "support/VTestConfigHome.h"

#include <gtest/gtest.h>
#include <juce_cryptography/juce_cryptography.h>

#include <functional>
#include <map>
#include <memory>

namespace
{
constexpr int32_t vprocessorID = 700000; // CASTORIN_C0204, template CastorinSchematic.xml
constexpr int32_t vlegacyProcessorID = 200000;
constexpr int32_t vgainModuleID = 5;
constexpr int32_t vmatrixModuleID = 11;

template <typename Device>
std::unique_ptr<Device> vmakeDevice(int32_t typeID, VBaseObject* owner = nullptr)
{
    return vcreateObjectAs<Device>(typeID, owner);
}

VDSPModuleComponent* vaddModule(VSchematicContainer& schematic, int32_t definitionID, int32_t channels,
                                const juce::String& name = {})
{
    auto module = vcreateObjectAs<VDSPModuleComponent>(definitionID, &schematic);
    if (module == nullptr)
        return nullptr;
    module->VsetNumIn(channels);
    module->VsetNumOut(channels);
    if (name.isNotEmpty())
        module->VsetName(name);
    if (! module->VreConstructIOPointsFromDefinition() || ! schematic.VaddChild(module.get()))
        return nullptr;
    return module.release();
}

/** The images of one compile and what it said. */
struct VCompiled
{
    VDSPCastorinNetlist netlist;
    VDSPCastorinPreset presets;
    VDSPCastorinSchematic schematic;
    VDSPCastorin3rdPartyControlConfig thirdParty;
    int32_t status = 0;
    juce::String text;
    bool ok = false;
};

std::unique_ptr<VCompiled> vcompile(VBaseDevice& device, VPhysicalDevice* physicalDevice)
{
    auto compiled = std::make_unique<VCompiled>();
    compiled->ok = vcompileDeviceDesign(device, dynamic_cast<VNamedComponent&>(device).VgetName(), physicalDevice,
                                        compiled->netlist, compiled->presets, compiled->schematic,
                                        compiled->thirdParty, compiled->status, compiled->text);
    return compiled;
}

class VProcessorDeviceTest : public VSchematicDevicesTest
{
protected:
    void SetUp() override
    {
        VSchematicDevicesTest::SetUp();
        ASSERT_TRUE(configHome.isValid());
        auto& settings = VSystemSettings::getInstance();
        settings.VinitDefaults();
        settings.VinitSettings();
    }

    /** A processor of the real model with its default schematic. */
    std::unique_ptr<VCastorinDSPDevice> vmakeProcessor(VBaseObject* owner = nullptr)
    {
        auto device = vmakeDevice<VCastorinDSPDevice>(vprocessorID, owner);
        if (device == nullptr)
            return nullptr;
        device->VsetName("Stage Rack");
        device->VreConstructIOPointsFromDefinition();
        if (device->VcreateDefaultChild() == nullptr)
            return nullptr;
        return device;
    }

    VTestConfigHome configHome;
};

TEST_F(VProcessorDeviceTest, ANewProcessorGetsItsModelsFactorySchematicWithTheModelsCountsAndBudget)
{
    auto device = vmakeProcessor();
    ASSERT_NE(device, nullptr);
    const auto* definition = device->VgetTenoroDeviceDefinition();
    ASSERT_NE(definition, nullptr);
    const auto* processor = definition->VgetDeviceProcessorDefinition();
    ASSERT_NE(processor, nullptr);

    auto* schematic = vschematicOf(*device);
    ASSERT_NE(schematic, nullptr);
    EXPECT_EQ(device->VgetChildCount(), 1);
    EXPECT_FALSE(schematic->VgetModules().empty());
    EXPECT_EQ(schematic->VgetModel(), definition->VgetHWPanelName());
    const struct
    {
        int32_t ioType;
        int32_t inputs, outputs;
    } counts[] = {
        { 4, definition->VgetNumIn(), definition->VgetNumOut() },
        { 2, definition->VgetNumNetIn(), definition->VgetNumNetOut() },
        { 5, definition->VgetNumLogIn(), definition->VgetNumLogOut() },
    };
    for (const auto& row : counts)
    {
        int32_t inputs = -1, outputs = -1;
        schematic->VgetIOModuleChannelCount(row.ioType, inputs, outputs);
        EXPECT_EQ(inputs, row.inputs) << row.ioType;
        EXPECT_EQ(outputs, row.outputs) << row.ioType;
    }
    EXPECT_EQ(schematic->VgetResourceLimits().mips, processor->VgetMaxMIPS());
    EXPECT_EQ(schematic->VgetResourceLimits().dataMemory, processor->VgetMaxDM());
    EXPECT_GT(schematic->VgetResourceUsage().mips, 0);

    // A stored model or budget is only a default: reading the device element puts the model's back.
    schematic->VsetModel("Somebody else's");
    schematic->VsetResourceLimits(1, 1, 1, 1, false, 1, 1);
    juce::MemoryOutputStream written;
    ASSERT_TRUE(device->VwriteXML(written, true, 0, 0));
    const auto element = vparseElement(written.toUTF8());
    auto reread = vmakeDevice<VCastorinDSPDevice>(vprocessorID);
    ASSERT_TRUE(reread->VloadXML(element.get()));
    ASSERT_NE(vschematicOf(*reread), nullptr);
    EXPECT_EQ(vschematicOf(*reread)->VgetModel(), definition->VgetHWPanelName());
    EXPECT_EQ(vschematicOf(*reread)->VgetResourceLimits().mips, processor->VgetMaxMIPS());

    // The legacy processor kind takes its template and its own definition's values; the current line's DSP
    // device gets one empty schematic without model values.
    auto legacy = vmakeDevice<VCasConsoleDevice>(vlegacyProcessorID);
    ASSERT_NE(legacy->VcreateDefaultChild(), nullptr);
    ASSERT_NE(vschematicOf(*legacy), nullptr);
    EXPECT_EQ(vschematicOf(*legacy)->VgetModel(), legacy->VgetCastorinDeviceDefinition()->VgetHWPanelName());
    EXPECT_EQ(vschematicOf(*legacy)->VgetResourceLimits().mips, legacy->VgetCastorinDeviceDefinition()->VgetMaxMIPS());

    auto tenoro = vmakeDevice<VTenoroDSPDevice>(701001);
    auto* empty = dynamic_cast<VSchematicContainer*>(tenoro->VcreateDefaultChild());
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(tenoro->VgetChildCount(), 1);
    EXPECT_TRUE(empty->VgetModules().empty());
    EXPECT_TRUE(empty->VgetModel().isEmpty());
}

TEST_F(VProcessorDeviceTest, TheDesignValidatesAndCompilesIntoImagesAndLeavesNoTemporaryFile)
{
    auto device = vmakeProcessor();
    ASSERT_NE(device, nullptr);
    int32_t code = 0;
    juce::String message;
    EXPECT_TRUE(device->VvalidateDesign(code, message)) << message;
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(message.isEmpty());

    VCastorinDSPPhysicalDevice processor;
    const auto compiled = vcompile(*device, &processor);
    ASSERT_TRUE(compiled->ok) << compiled->text;
    EXPECT_EQ(compiled->status, 0);
    EXPECT_EQ(compiled->netlist.VgetHash().length(), 32);
    EXPECT_EQ(compiled->thirdParty.VgetHash().length(), 32);

    // The schematic image is the document exactly as the schematic saves it.
    const auto folder = configHome.getFolder().getChildFile("saved");
    ASSERT_TRUE(folder.createDirectory());
    const auto saved = folder.getChildFile("design.xml");
    ASSERT_TRUE(vschematicOf(*device)->VsaveSchematicXML(saved.getFullPathName(), false));
    juce::MemoryBlock expected;
    ASSERT_TRUE(saved.loadFileAsData(expected));
    ASSERT_EQ(compiled->schematic.VgetLength(), expected.getSize());
    EXPECT_EQ(memcmp(compiled->schematic.VgetData(), expected.getData(), expected.getSize()), 0);
    EXPECT_EQ(compiled->schematic.VgetHash(), juce::MD5(expected).toHexString());
    const auto dataFolder = juce::File(VSystemSettings::getInstance().VgetDataFolder());
    EXPECT_EQ(dataFolder.findChildFiles(juce::File::findFiles, false, "*temp_*").size(), 0);

    // Compiling again gives the same images.
    const auto again = vcompile(*device, &processor);
    ASSERT_TRUE(again->ok);
    EXPECT_EQ(again->netlist.VgetHash(), compiled->netlist.VgetHash());
    EXPECT_EQ(again->schematic.VgetHash(), compiled->schematic.VgetHash());
}

TEST_F(VProcessorDeviceTest, ACompileThatCannotRunSaysWhyAndSetsTheErrorStatus)
{
    VDebugLog::VScopedSink sink([](VDebugLogLevel, const juce::String&) {});
    VCastorinDSPPhysicalDevice processor;

    // Unmapped, and a device without a schematic.
    auto device = vmakeProcessor();
    ASSERT_NE(device, nullptr);
    const auto unmapped = vcompile(*device, nullptr);
    EXPECT_FALSE(unmapped->ok);
    EXPECT_EQ(unmapped->status, 2);
    EXPECT_EQ(unmapped->text, vgetMessage(12) + "Stage Rack" + vgetMessage(15) + "\n");

    auto bare = vmakeDevice<VCastorinDSPDevice>(vprocessorID);
    bare->VsetName("Bare");
    const auto noDesign = vcompile(*bare, &processor);
    EXPECT_FALSE(noDesign->ok);
    EXPECT_EQ(noDesign->status, 2);
    EXPECT_EQ(noDesign->text, vgetMessage(69) + "Bare\n");
    int32_t code = 0;
    juce::String message;
    EXPECT_TRUE(bare->VvalidateDesign(code, message)); // nothing to pre-compile

    // A design over the model's budget: the validation passes (it plans buffers), the compile refuses it with
    // the budget message and the figures.
    auto* schematic = vschematicOf(*device);
    for (int32_t added = 0; added < 64 && schematic->VcalculateResourceUsage(false, 0); ++added)
        ASSERT_NE(vaddModule(*schematic, vmatrixModuleID, 16), nullptr);
    ASSERT_FALSE(schematic->VcalculateResourceUsage(false, 0)) << "the design still fits";
    const auto oversized = vcompile(*device, &processor);
    EXPECT_FALSE(oversized->ok);
    EXPECT_EQ(oversized->status, 2);
    EXPECT_TRUE(oversized->text.startsWith(vgetMessage(64))) << oversized->text;
    EXPECT_TRUE(oversized->text.contains("MIPS")) << oversized->text;
    const auto dataFolder = juce::File(VSystemSettings::getInstance().VgetDataFolder());
    EXPECT_EQ(dataFolder.findChildFiles(juce::File::findFiles, false, "*temp_*").size(), 0);

    // A validation without a device.
    code = 0;
    message = {};
    EXPECT_FALSE(vvalidateDeviceDesign(nullptr, code, message));
    EXPECT_EQ(code, 2);
    EXPECT_EQ(message, vgetMessage(71) + "SCH0004\n");
}

TEST_F(VProcessorDeviceTest, PresetsAreStoredRecalledCopiedAndDeletedThroughTheDevice)
{
    auto processor = vmakeProcessor();
    ASSERT_NE(processor, nullptr);
    auto tenoro = vmakeDevice<VTenoroDSPDevice>(701001);
    ASSERT_NE(tenoro, nullptr);
    auto* tenoroSchematic = dynamic_cast<VSchematicContainer*>(tenoro->VcreateDefaultChild());
    ASSERT_NE(tenoroSchematic, nullptr);

    struct Row
    {
        const char* what;
        VSchematicContainer* schematic;
        std::function<bool(int32_t)> store;
        std::function<bool(int32_t)> recall;
        std::function<bool(int32_t)> has;
        std::function<bool(int32_t, int32_t)> copy;
        std::function<bool(int32_t)> erase;
    };
    auto* p = processor.get();
    auto* t = tenoro.get();
    const Row rows[] = {
        { "processor", vschematicOf(*p), [p](int32_t id) { return p->VsetCurrentValueToPreset(id); },
          [p](int32_t id) { return p->VapplyPreset(false, id); },
          [p](int32_t id) { return p->VhasPreset(static_cast<uint16_t>(id)); },
          [p](int32_t from, int32_t to) { return p->VcopyPreset(from, to); },
          [p](int32_t id) { return p->VdeletePreset(static_cast<uint16_t>(id)); } },
        { "current-line DSP device", tenoroSchematic, [t](int32_t id) { return t->VsetCurrentValueToPreset(id); },
          [t](int32_t id) { return t->VapplyPreset(false, id); },
          [t](int32_t id) { return t->VhasPreset(static_cast<uint16_t>(id)); },
          [t](int32_t from, int32_t to) { return t->VcopyPreset(from, to); },
          [t](int32_t id) { return t->VdeletePreset(static_cast<uint16_t>(id)); } },
    };
    for (const auto& row : rows)
    {
        auto* gain = vaddModule(*row.schematic, vgainModuleID, 2, "Gain");
        ASSERT_NE(gain, nullptr) << row.what;
        std::vector<uint32_t> keys;
        gain->VgetParameterKeys(keys);
        ASSERT_FALSE(keys.empty());
        const auto key = keys.front();
        int32_t original = 0;
        ASSERT_TRUE(gain->VgetCurrentValue(key, original)) << row.what;

        EXPECT_FALSE(row.has(3)) << row.what;
        ASSERT_TRUE(row.store(3)) << row.what;
        EXPECT_TRUE(row.has(3)) << row.what;
        ASSERT_TRUE(gain->VsetCurrentValue(key, original + 100));
        EXPECT_TRUE(row.recall(3)) << row.what;
        int32_t recalled = 0;
        ASSERT_TRUE(gain->VgetCurrentValue(key, recalled));
        EXPECT_EQ(recalled, original) << row.what;

        EXPECT_TRUE(row.copy(3, 4)) << row.what;
        EXPECT_TRUE(row.has(4)) << row.what;
        EXPECT_FALSE(row.copy(3, 70)) << row.what << ": 70 is the current values, no preset";
        EXPECT_TRUE(row.erase(3)) << row.what;
        EXPECT_FALSE(row.has(3)) << row.what;
        EXPECT_TRUE(row.has(4)) << row.what;
    }

    // The preset's values as the preset list shows them, under the device's name.
    juce::OwnedArray<VPresetDetailRow> details;
    juce::Array<VPresetDetailRow*> collected;
    processor->VcollectPresetValues(collected, 4);
    for (auto* detail : collected)
        details.add(detail);
    ASSERT_FALSE(details.isEmpty());
    int32_t gainRows = 0;
    for (const auto* detail : details)
    {
        EXPECT_EQ(detail->deviceName, "Stage Rack");
        gainRows += detail->moduleName == "Gain" ? 1 : 0;
    }
    EXPECT_GT(gainRows, 0);

    // Names of modules and parameters come from the schematic; recalling on the device needs a mapped one.
    auto* gain = vschematicOf(*processor)->VgetModules().back();
    EXPECT_EQ(processor->VgetDSPModuleName(gain->VgetCompID()), "Gain");
    EXPECT_EQ(processor->VgetDSPParameterName(gain->VgetCompID(), 0), gain->VgetParameterName(0));
    EXPECT_TRUE(processor->VgetDSPParameterName(60000, 0).isEmpty());
    EXPECT_FALSE(processor->VapplyPreset(true, 4));
    EXPECT_FALSE(tenoro->VapplyPreset(true, 4));
}

TEST_F(VProcessorDeviceTest, ThirdPartyNamesAndCountAreRebuiltFromTheModulesWhenTheDeviceIsRead)
{
    auto device = vmakeProcessor();
    ASSERT_NE(device, nullptr);
    auto* gain = vaddModule(*vschematicOf(*device), vgainModuleID, 2, "Gain");
    ASSERT_NE(gain, nullptr);
    std::vector<uint32_t> keys;
    gain->VgetParameterKeys(keys);
    ASSERT_GE(keys.size(), 2u);
    VUniqueName registry;
    uint8_t count = 0;
    ASSERT_TRUE(gain->VsetThirdPartyConfigName(keys[0], "Lobby level", registry, count));
    ASSERT_TRUE(gain->VsetThirdPartyConfigName(keys[1], "Lobby mute", registry, count));
    EXPECT_FALSE(device->VhasThirdPartyControl() && device->VgetThirdPartyConfigCount() == 2)
        << "not counted before a read";

    juce::MemoryOutputStream written;
    ASSERT_TRUE(device->VwriteXML(written, true, 0, 0));
    const auto element = vparseElement(written.toUTF8());
    auto reread = vmakeDevice<VCastorinDSPDevice>(vprocessorID);
    ASSERT_TRUE(reread->VloadXML(element.get()));
    EXPECT_TRUE(reread->VhasThirdPartyControl());
    EXPECT_EQ(reread->VgetThirdPartyConfigCount(), 2);
    EXPECT_FALSE(reread->VisThirdPartyConfigNameFree("Lobby level"));
    EXPECT_FALSE(reread->VisThirdPartyConfigNameFree("Lobby mute"));
    EXPECT_TRUE(reread->VisThirdPartyConfigNameFree("Foyer"));

    // Removing one releases its name and counts down; -1 on every module removes the rest.
    const auto gainCompID = gain->VgetCompID();
    EXPECT_TRUE(reread->VremoveThirdPartyControlConfig(static_cast<int32_t>(keys[0]), gainCompID));
    EXPECT_EQ(reread->VgetThirdPartyConfigCount(), 1);
    EXPECT_TRUE(reread->VisThirdPartyConfigNameFree("Lobby level"));
    EXPECT_TRUE(reread->VremoveThirdPartyControlConfig(-1, 0));
    EXPECT_EQ(reread->VgetThirdPartyConfigCount(), 0);
    EXPECT_FALSE(reread->VhasThirdPartyControl());
}

TEST_F(VProcessorDeviceTest, LabelsAreCopiedBetweenTheDevicePointsAndTheSchematicIOModules)
{
    for (const int32_t typeID : { vprocessorID, vlegacyProcessorID })
    {
        auto* object = VBaseObject::VcreateObject(typeID, nullptr, nullptr);
        std::unique_ptr<VBaseObject> owner(object);
        auto* block = dynamic_cast<VConnectivityComponent*>(object);
        auto* device = dynamic_cast<VBaseDevice*>(object);
        ASSERT_NE(block, nullptr);
        block->VreConstructIOPointsFromDefinition();
        ASSERT_NE(device->VcreateDefaultChild(), nullptr) << typeID;
        auto* schematic = VSchematicContainer::VfindFirstSchematic(*device);
        ASSERT_NE(schematic, nullptr);
        ASSERT_GT(block->VgetNumInIO(), 1);

        // Every device input and output of the analog and logic types labels the channel that stands for it: a
        // device input is an output point of the input module of its type, a device output an input point of the
        // output module; and a channel's label comes back onto the device point.
        const auto ioModule = [schematic](int32_t ioType, bool inputModule) -> VDSPIOModuleComponent* {
            for (auto* module : schematic->VgetModules())
                if (auto* io = dynamic_cast<VDSPIOModuleComponent*>(module))
                    if (io->VgetIOType() == ioType && io->VisInputModule() == inputModule)
                        return io;
            return nullptr;
        };
        int32_t checked = 0;
        for (const bool deviceInput : { true, false })
        {
            std::map<int32_t, int32_t> ordinals;
            const auto count = deviceInput ? block->VgetNumInIO() : block->VgetNumOutIO();
            for (int32_t index = 0; index < count; ++index)
            {
                auto* point = deviceInput ? block->VgetInputPoint(index) : block->VgetOutputPoint(index);
                const auto pointType = point->VgetPointType();
                if (pointType != 4 && pointType != 5)
                    continue;
                const auto ordinal = ordinals[pointType]++;
                auto* module = ioModule(pointType, deviceInput);
                ASSERT_NE(module, nullptr) << typeID << " type " << pointType;
                auto* channel = deviceInput ? module->VgetOutputPoint(ordinal) : module->VgetInputPoint(ordinal);
                if (channel == nullptr)
                    continue; // more device points than the module has channels
                const auto label = juce::String(deviceInput ? "In " : "Out ") + juce::String(index);
                EXPECT_TRUE(block->VnotifyLabelChange(false, point, label));
                EXPECT_EQ(channel->VgetLabel(), label) << typeID;

                EXPECT_TRUE(block->VapplyLabelChange(false, channel, 1, label + " back")) << typeID;
                EXPECT_EQ(point->VgetLabel(), label + " back") << typeID;
                ++checked;
            }
        }
        EXPECT_GE(checked, 4) << typeID;

        // By position (NU), and an input-output point of the device changes nothing.
        auto* firstChannel = ioModule(4, true)->VgetOutputPoint(0);
        EXPECT_TRUE(block->VapplyLabelChange(false, firstChannel, 0, "Lectern"));
        EXPECT_EQ(block->VgetInputPoint(0)->VgetLabel(), "Lectern");
        for (int32_t index = 0; index < block->VgetNumInIO(); ++index)
        {
            if (auto* both = block->VgetInputPoint(index); both->VgetDirection() == VIO::inOut)
            {
                EXPECT_FALSE(block->VapplyLabelChange(false, both, 0, "nothing")) << typeID;
            }
        }
    }
}

TEST_F(VProcessorDeviceTest, ASchematicFileIsSavedAndReadBackThroughTheSchematicClass)
{
    auto device = vmakeProcessor();
    ASSERT_NE(device, nullptr);
    ASSERT_NE(vaddModule(*vschematicOf(*device), vgainModuleID, 2, "Gain"), nullptr);
    const auto folder = configHome.getFolder().getChildFile("files");
    ASSERT_TRUE(folder.createDirectory());
    const auto first = folder.getChildFile("first.xml");
    const auto second = folder.getChildFile("second.xml");
    ASSERT_TRUE(device->VsaveSchematicToFile(first.getFullPathName()));

    auto other = vmakeProcessor();
    ASSERT_NE(other, nullptr);
    vschematicOf(*other)->VsetModel("stale");
    ASSERT_TRUE(other->VloadSchematicFromFile(first.getFullPathName()));
    EXPECT_EQ(other->VgetChildCount(), 1);
    EXPECT_EQ(vschematicOf(*other)->VgetModel(), other->VgetTenoroDeviceDefinition()->VgetHWPanelName());
    ASSERT_TRUE(other->VsaveSchematicToFile(second.getFullPathName()));
    EXPECT_EQ(first.loadFileAsString(), second.loadFileAsString());
    EXPECT_FALSE(other->VsaveSchematicToFile("relative.xml"));

    auto bare = vmakeDevice<VCastorinDSPDevice>(vprocessorID);
    EXPECT_FALSE(bare->VsaveSchematicToFile(folder.getChildFile("none.xml").getFullPathName()));
    EXPECT_FALSE(folder.getChildFile("none.xml").exists());
}
} // namespace

namespace
{
class VCountingConfigListener : public VProject3rdPartyConfigListener
{
public:
    void VprojectThirdPartyConfigChanged() override { ++calls; }
    int32_t calls = 0;
};

juce::StringArray vnamesOf(const juce::Array<VDSP3rdPartyControlEntry*>& entries)
{
    juce::StringArray names;
    for (const auto* entry : entries)
        names.add(entry->name);
    return names;
}
} // namespace

TEST_F(VProcessorDeviceTest, ThirdPartyConfigurationsAddedThroughTheProjectReachTheSchematicAndSurviveAReopen)
{
    auto project = vcreateObjectAs<VProjectContainer>(130001, nullptr);
    ASSERT_NE(project, nullptr);
    auto processor = vmakeProcessor(project.get());
    ASSERT_NE(processor, nullptr);
    auto* gain = vaddModule(*vschematicOf(*processor), vgainModuleID, 2, "Gain");
    ASSERT_NE(gain, nullptr);
    std::vector<uint32_t> keys;
    gain->VgetParameterKeys(keys);
    ASSERT_GE(keys.size(), 2u);
    auto* device = processor.get();
    ASSERT_TRUE(project->VaddChild(processor.release()));
    const auto deviceCompID = device->VgetCompID();
    const auto gainCompID = gain->VgetCompID();
    VCountingConfigListener listener;
    project->VaddProject3rdPartyConfigListener(&listener);

    // A module's request climbs the schematic and the device, which puts its own COMP_ID in for whatever the
    // module passed, to the project, which carries it out on that device and tells its listeners.
    EXPECT_TRUE(gain->VaddDeviceDSP3rdPartyConfig(keys[0], 0, gainCompID, "Lobby level"));
    EXPECT_EQ(listener.calls, 1);
    EXPECT_EQ(device->VgetThirdPartyConfigCount(), 1);
    EXPECT_EQ(gain->VgetDeviceDSP3rdPartyConfigCount(0), 1);
    EXPECT_FALSE(gain->VisDSP3rdPartyConfigNameFree(0, "Lobby level"));
    EXPECT_TRUE(gain->VisDSP3rdPartyConfigNameFree(0, "Lobby mute"));
    juce::String stored;
    ASSERT_TRUE(gain->VgetThirdPartyConfigName(keys[0], stored));
    EXPECT_EQ(stored, "Lobby level");

    // Refusals change nothing and tell nobody: a name the device uses on another parameter, a module that is
    // not in the schematic, a device COMP_ID that is no schematic device.
    struct Refusal
    {
        uint32_t key;
        uint16_t moduleCompID;
        uint16_t deviceCompID;
        const char* name;
    };
    for (const auto& refusal : { Refusal { keys[1], gainCompID, deviceCompID, "Lobby level" },
                                 Refusal { keys[1], 60000, deviceCompID, "Lobby mute" },
                                 Refusal { keys[1], gainCompID, 60000, "Lobby mute" } })
        EXPECT_FALSE(project->VaddDeviceDSP3rdPartyConfig(refusal.key, refusal.deviceCompID, refusal.moduleCompID,
                                                          refusal.name))
            << refusal.name << " " << refusal.moduleCompID << " " << refusal.deviceCompID;
    EXPECT_EQ(listener.calls, 1);
    EXPECT_EQ(device->VgetThirdPartyConfigCount(), 1);

    // Renaming the parameter's configuration keeps the count and frees the old name.
    EXPECT_TRUE(project->VaddDeviceDSP3rdPartyConfig(keys[0], deviceCompID, gainCompID, "Lobby gain"));
    EXPECT_TRUE(project->VaddDeviceDSP3rdPartyConfig(keys[1], deviceCompID, gainCompID, "Lobby mute"));
    EXPECT_EQ(device->VgetThirdPartyConfigCount(), 2);
    EXPECT_TRUE(device->VisThirdPartyConfigNameFree("Lobby level"));
    EXPECT_EQ(listener.calls, 3);

    juce::Array<VDSP3rdPartyControlEntry*> collected;
    project->VcollectThirdPartyControlConfigs(collected);
    ASSERT_EQ(collected.size(), 2);
    EXPECT_EQ(vnamesOf(collected), juce::StringArray({ "Lobby gain", "Lobby mute" }));
    for (int i = 0; i < collected.size(); ++i)
    {
        EXPECT_EQ(collected[i]->deviceCompID, deviceCompID);
        EXPECT_EQ(collected[i]->deviceName, "Stage Rack");
        EXPECT_EQ(collected[i]->moduleCompID, gainCompID);
        EXPECT_EQ(collected[i]->moduleName, "Gain");
        EXPECT_EQ(collected[i]->itemNumber, i + 1);
        EXPECT_EQ(collected[i]->VgetKey(), keys[static_cast<size_t>(i)]);
    }

    // Saved and reopened, the configurations are in the modules again, counted and registered.
    const auto folder = juce::File::createTempFile("thirdparty");
    ASSERT_TRUE(folder.createDirectory());
    const auto file = folder.getChildFile("project.pjxml");
    ASSERT_TRUE(project->VsaveProjectXML(file));
    project->VremoveProject3rdPartyConfigListener(&listener);
    auto reopened = vcreateObjectAs<VProjectContainer>(130001, nullptr);
    ASSERT_TRUE(reopened->VloadProjectXML(file));
    folder.deleteRecursively();
    auto* reread = dynamic_cast<VCastorinDSPDevice*>(reopened->VgetChildByCompID(deviceCompID));
    ASSERT_NE(reread, nullptr);
    EXPECT_EQ(reread->VgetThirdPartyConfigCount(), 2);
    EXPECT_FALSE(reopened->VisDSP3rdPartyConfigNameFree(deviceCompID, "Lobby gain"));
    EXPECT_FALSE(reopened->VisDSP3rdPartyConfigNameFree(deviceCompID, "Lobby mute"));
    juce::Array<VDSP3rdPartyControlEntry*> again;
    reopened->VcollectThirdPartyControlConfigs(again);
    EXPECT_EQ(vnamesOf(again), juce::StringArray({ "Lobby gain", "Lobby mute" }));
    EXPECT_FALSE(reopened->VaddDeviceDSP3rdPartyConfig(keys[1], deviceCompID, gainCompID, "Lobby gain"));
    EXPECT_TRUE(reopened->VremoveDeviceDSP3rdPartyConfig(-1, deviceCompID, 0));
    EXPECT_EQ(reread->VgetThirdPartyConfigCount(), 0);
    juce::Array<VDSP3rdPartyControlEntry*> none;
    reopened->VcollectThirdPartyControlConfigs(none);
    EXPECT_TRUE(none.isEmpty());
}

TEST_F(VProcessorDeviceTest, CollectingOverTwoSchematicsNumbersTheSecondAfterTheFirst)
{
    auto device = vmakeProcessor();
    ASSERT_NE(device, nullptr);
    auto second = vcreateObjectAs<VSchematicContainer>(130005, device.get());
    ASSERT_NE(second, nullptr);
    auto* secondSchematic = second.get();
    ASSERT_TRUE(device->VaddChild(second.release()));
    auto* first = vaddModule(*vschematicOf(*device), vgainModuleID, 1, "Gain A");
    auto* other = vaddModule(*secondSchematic, vgainModuleID, 1, "Gain B");
    ASSERT_TRUE(first != nullptr && other != nullptr);
    std::vector<uint32_t> keys;
    first->VgetParameterKeys(keys);
    ASSERT_FALSE(keys.empty());
    VUniqueName registry;
    uint8_t count = 0;
    ASSERT_TRUE(first->VsetThirdPartyConfigName(keys[0], "A", registry, count));
    ASSERT_TRUE(other->VsetThirdPartyConfigName(keys[0], "B", registry, count));

    juce::Array<VDSP3rdPartyControlEntry*> collected;
    device->VcollectThirdPartyControlConfigs(collected);
    ASSERT_EQ(collected.size(), 2);
    juce::StringArray numbered;
    for (const auto* entry : collected)
        numbered.add(entry->name + juce::String(entry->itemNumber));
    EXPECT_EQ(numbered, juce::StringArray({ "A1", "B2" }));
}

TEST_F(VProcessorDeviceTest, TheCompileFillsTheFourImagesForTheMappedDeviceAndAFailureDropsThemAll)
{
    VDebugLog::VScopedSink sink([](VDebugLogLevel, const juce::String&) {});
    VCastorinDSPPhysicalDevice processor;
    auto device = vcreateObjectAs<VCastorinDSPDevice>(vprocessorID, nullptr, static_cast<VDiscoveredDevice*>(&processor));
    ASSERT_NE(device, nullptr);
    device->VsetName("Stage Rack");
    device->VreConstructIOPointsFromDefinition();
    ASSERT_NE(device->VcreateDefaultChild(), nullptr);
    ASSERT_EQ(device->VgetPhysicalDevice(), &processor);
    EXPECT_EQ(device->VgetNetlistImage(), nullptr) << "none before a compile";

    int32_t status = 0;
    juce::String text;
    ASSERT_TRUE(device->VcompileDesignImages(status, text)) << text;
    EXPECT_EQ(status, 0);
    const VDSPCastorinNetlist::Ptr netlist = device->VgetNetlistImage();
    ASSERT_NE(netlist, nullptr);
    ASSERT_NE(device->VgetPresetImage(), nullptr);
    ASSERT_NE(device->VgetSchematicImage(), nullptr);
    ASSERT_NE(device->VgetThirdPartyConfigImage(), nullptr);
    const auto deviceID = device->VgetMappedDeviceID();
    EXPECT_EQ(netlist->VgetDeviceID(), deviceID);
    EXPECT_EQ(device->VgetPresetImage()->VgetDeviceID(), deviceID);
    EXPECT_EQ(device->VgetSchematicImage()->VgetDeviceID(), deviceID);
    EXPECT_EQ(device->VgetThirdPartyConfigImage()->VgetDeviceID(), deviceID);
    EXPECT_EQ(netlist->VgetHash().length(), 32);
    EXPECT_EQ(device->VgetSchematicImage()->VgetHash(), vcompile(*device, &processor)->schematic.VgetHash());

    // A compile that cannot run (no schematic) leaves no image; a holder of the old one keeps it alive.
    device->VremoveAllChildren();
    EXPECT_FALSE(device->VcompileDesignImages(status, text));
    EXPECT_EQ(status, 2);
    EXPECT_EQ(device->VgetNetlistImage(), nullptr);
    EXPECT_EQ(device->VgetPresetImage(), nullptr);
    EXPECT_EQ(device->VgetSchematicImage(), nullptr);
    EXPECT_EQ(device->VgetThirdPartyConfigImage(), nullptr);
    EXPECT_EQ(netlist->getReferenceCount(), 1);
    EXPECT_EQ(netlist->VgetHash().length(), 32);

    // Unmapped, the compile says so.
    auto unmapped = vmakeProcessor();
    ASSERT_NE(unmapped, nullptr);
    status = 0;
    text.clear();
    EXPECT_FALSE(unmapped->VcompileDesignImages(status, text));
    EXPECT_EQ(status, 2);
    EXPECT_TRUE(text.contains("NOT mapped")) << text;
    EXPECT_EQ(unmapped->VgetSchematicImage(), nullptr);
}
