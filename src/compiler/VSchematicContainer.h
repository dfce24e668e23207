#pragma once

#include "core/definitions/VDSPModuleDefinition.h"
#include "model/VDocumentContainer.h"

#include <array>
#include <cstdint>
#include <vector>

class VDSPCastorin3rdPartyControlConfig;
class VDSPCastorinNetlist;
class VDSPCastorinPreset;
class VDSPIOModuleComponent;
class VDSPModuleComponent;
class VPresetDetailRow;
class VUniqueName;
struct VDSP3rdPartyControlEntry;

/** The DSP schematic of a processor (type 130005, element SCHEMATIC): its modules and wires, the device model's
    I/O channel counts and processing budget, the presets of all modules, and the compiler into the download
    images (docs/compiler.md): pre-compile (levels, execution sequence, I/O buffers, feedback loops refused),
    the budget check (messages 64 to 66), model support (122, 123) and the netlist, preset and 3rd-party images.

    Created by the object factory and owned by its device; message thread only. */
class VSchematicContainer : public VDocumentContainer
{
public:
    /** One module of a compile plan: its level, the buffer words of its input and output points. */
    struct PlannedModule
    {
        VDSPModuleComponent* module = nullptr;
        int32_t level = 0;
        std::vector<uint16_t> inputs;
        std::vector<uint16_t> outputs;
    };

    /** What a pre-compile found: the modules in execution sequence and the figures of the netlist header. */
    struct CompilePlan
    {
        std::vector<PlannedModule> modules;
        int32_t levelCount = 0;
        int32_t audioBuffersUsed = 0;
        int32_t logicBuffersUsed = 0;
    };

    /** The three modules every processor's schematic holds (each may be missing) and its main input module. */
    struct SystemModules
    {
        juce::String model;
        VDSPIOModuleComponent* audioInput = nullptr;
        VDSPModuleComponent* cpu = nullptr;
        VDSPModuleComponent* hardware = nullptr;
        VDSPModuleComponent* system = nullptr;
    };

    VSchematicContainer();
    ~VSchematicContainer() override;

    /** The document's attributes, then MODEL, the six channel counts and the budget (absent: 0; 48 kHz unless
        SAMPLE_RATE_48K is "FALSE"). */
    bool VloadXMLAttribute(const juce::XmlElement* element) override;
    bool VwriteXMLAttribute(juce::OutputStream& stream, int32_t a, int32_t b) const override;

    /** The modules as the container reads them, after noting which ids of the document the model cannot keep
        as written: a module's COMP_ID or a wire's SRCID or DSTID outside 0 to 65535 (the model keeps their low
        16 bits) and a COMP_ID that two modules hold (the model gives the later one a new id, but wires naming it
        still reach the first). Such a document is read, but not compiled: its wires would not be the ones it
        shows. */
    bool VloadContainerXML(const juce::XmlElement* element) override;

    /** "\n<SCHEMATIC", the document, "\n</SCHEMATIC>". */
    bool VwriteXML(juce::OutputStream& stream, bool full, int32_t a, int32_t b) const override;

    /** Bit 1 (schematic). */
    bool VisContainerKind(int32_t mask) const override { return (mask & 2) != 0; }

    /** The SCHEMATIC element of an embedded resource (its file name, "CastorinSchematic.xml"). */
    bool VloadContainerXMLFromResource(const juce::String& resourceName) override;

    /** The SCHEMATIC element of a schematic document in memory; false when it does not parse. */
    bool VloadContainerXMLFromDataBuffer(const juce::MemoryBlock& data) override;
    bool VloadContainerXMLFromDataBuffer(const void* data, size_t size);

    /** The schematic file (XML_TYPE 1) through the safe save (temporary "temp_Schematic.xml"); the flag goes to
        the element writer. */
    bool VsaveSchematicXML(const juce::String& path, bool full = true) const;

    /** Reads a schematic file into this (empty) schematic. */
    bool VloadSchematicXML(const juce::String& path);

    // Device model, channel counts and budget.
    void VsetModel(const juce::String& model) { modelText = model; }
    const juce::String& VgetModel() const noexcept { return modelText; }

    /** Stores the counts of one I/O type (2 network, 4 analog, 5 logic) and gives them to its I/O modules. */
    void VsetIOModuleChannelCount(int32_t ioType, int32_t inputs, int32_t outputs);
    void VgetIOModuleChannelCount(int32_t ioType, int32_t& inputs, int32_t& outputs) const;

    /** The label of the ordinal-th point with that PT and IO among the I/O modules; false when there is none. */
    bool VsetIOModulePointLabel(int32_t pointType, int32_t direction, int32_t ordinal, const juce::String& label);

    void VsetResourceLimits(int32_t maxMIPS, int32_t maxDM, int32_t maxPM, int32_t maxEM, bool sampleRate48K,
                            int32_t maxIO, int32_t maxNetworkIO);

    /** Adds up what the modules cost (docs/compiler.md); true when it fits the budget. The flag tells the
        container listeners; the integer is not used. */
    bool VcalculateResourceUsage(bool notify, int32_t unused);
    const VDSPModuleCost& VgetResourceUsage() const noexcept { return usage; }
    const VDSPModuleCost& VgetResourceLimits() const noexcept { return limits; }

    SystemModules VgetSystemModules() const;

    /** True when the schematic holds at least that many modules of the DEF_ID. */
    bool VhasReachedModuleLimit(int32_t definitionID, uint32_t maximum) const;

    /** The modules in child order. */
    std::vector<VDSPModuleComponent*> VgetModules() const;
    VDSPModuleComponent* VgetModuleByCompID(uint16_t compID) const;

    // Model support and compile.

    /** Appends one line per module type the device's model does not support (122, the type, 123, the model) and
        marks those modules invalid; false when there is any. */
    bool VvalidateDSPModules(const VBaseObject* device, juce::String& errorText);

    /** Plans the compile (docs/compiler.md); on failure the status becomes 2 and a text is appended. */
    bool vpreCompileSchematic(const VBaseObject* device, CompilePlan& plan, int32_t unused, int32_t& errorStatus,
                              juce::String& errorText);

    /** The netlist, preset and 3rd-party images of the schematic; on failure the status becomes 2 and a text is
        appended, and the images are not to be used. */
    bool VcompileSchematic(const VBaseObject* device, VDSPCastorinNetlist& netlist, VDSPCastorinPreset& presets,
                           VDSPCastorin3rdPartyControlConfig& thirdParty, int32_t& errorStatus, juce::String& errorText);

    // Presets of the whole schematic.
    bool VrecallPreset(int32_t presetID);
    bool VhasPreset(int32_t presetID) const;
    bool VsetCurrentValueToPreset(int32_t presetID);
    bool VcopyPreset(int32_t fromID, int32_t toID);
    bool VdeletePreset(int32_t presetID);

    /** One row per value the preset holds, module by module (the rows are the caller's). */
    void VcollectPresetValues(juce::Array<VPresetDetailRow*>& rows, uint16_t presetID, const juce::String& deviceName) const;

    /** One value into one preset of the module with that COMP_ID; false without the module. */
    bool VsetPresetValue(int32_t presetID, uint16_t moduleCompID, uint32_t parameterKey, int32_t value);

    /** Every module's current values completed from its definition; the device id names the device whose values
        the proxy layer gives. */
    bool VreGenerateCurrentValueList(int64_t deviceID);

    // 3rd-party control elements.
    bool VhasDSP3rdPartyConfig() const;
    void VgetDSP3rdPartyConfigCount(uint8_t& count) const;
    bool VregisterDSP3rdPartyConfigNames(VUniqueName& registry) const;
    void VcollectDSP3rdPartyConfigs(juce::Array<VDSP3rdPartyControlEntry*>& list, int32_t& itemCounter,
                                    uint16_t deviceCompID, const juce::String& deviceName) const;
    bool VaddDSP3rdPartyConfig(uint32_t key, const juce::String& name, uint16_t moduleCompID, VUniqueName& registry,
                               uint8_t& count);
    bool VremoveDSP3rdPartyConfig(int64_t key, uint16_t moduleCompID, VUniqueName& registry, uint8_t& count);

    /** The first child of the device that is a schematic; none when it has none. */
    static VSchematicContainer* VfindFirstSchematic(const VBaseContainer& device);

    /** Validates and compiles the device's first schematic: without one, message 69, the device name and a line
        break are appended and the status becomes 2; unsupported modules give 125, the name, the lines and 126. */
    static bool VcompileDeviceSchematic(const VBaseContainer& device, const juce::String& deviceName,
                                        VDSPCastorinNetlist& netlist, VDSPCastorinPreset& presets,
                                        VDSPCastorin3rdPartyControlConfig& thirdParty, int32_t& errorStatus,
                                        juce::String& errorText);

    /** The line of message 122/123 for one module type. */
    static juce::String VformatUnsupportedModuleLine(const juce::String& moduleType, const juce::String& model);

private:
    juce::String vgetDeviceModelName(const VBaseObject* device) const;
    bool vcheckModuleCounts(const std::vector<VDSPModuleComponent*>& modules, int32_t& errorStatus,
                            juce::String& errorText) const;
    bool vfail(int32_t& errorStatus, juce::String& errorText, const juce::String& text) const;

    juce::String modelText; // MODEL
    std::array<int32_t, 6> ioCounts {}; // NUM_IN, NUM_OUT, NUM_NET_IN, NUM_NET_OUT, NUM_LOG_IN, NUM_LOG_OUT
    VDSPModuleCost limits;
    bool sampleRate48K = true;
    int32_t maxIO = 0;
    int32_t maxNetworkIO = 0;
    VDSPModuleCost usage;
    int32_t compileStamp = 0;
    juce::StringArray documentIDFaults; // of the document last read; the compile refuses while there are any

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VSchematicContainer)
};
