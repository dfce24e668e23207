#pragma once

#include "devices/VBaseDevice.h"
#include "model/VConnectivityComponent.h"
#include "model/VDSPBaseDevice.h"
#include "model/VProjectContainer.h"
#include "model/VSystemComponent.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <memory>
#include <set>

// A small project device and a fixture for the tests of the project container and the project file.

/** A project device reduced to what the project asks: a block of the system view with system audio points (so
    cables reach it), the device base with the container of its documents (DOCUMENT elements), and scripted
    answers to the project's questions. It records each question it is asked, with its NAME, into the log that
    the fixture shares. */
class VTestProjectDevice : public VConnectivityComponent,
                           public VBaseDevice
{
public:
    VTestProjectDevice(const char* elementTag, bool holdsSchematic);
    ~VTestProjectDevice() override;

    void VobjectInitialize() override;
    bool VwriteXML(juce::OutputStream& stream, bool full, int32_t a, int32_t b) const override;
    uint16_t VgetOwnerDeviceCompID() const override { return VgetCompID(); }

    /** Appends system audio points: inputs and outputs, numbered from 0. */
    void VaddAudioPoints(int32_t inputs, int32_t outputs);

    /** The mapping as a project file gives it: the mapped device id and the control IP (with its control id). */
    void VsetAddresses(int64_t mappedID, const juce::String& controlIP) { VreadMappingAttributes(mappedID, controlIP); }

    // The device base, answered from the fields below.
    bool VisDSPDevice() const override { return holdsSchematic; }
    bool VsupportControlMapping() const override { return controlMapped; }
    bool VisConfigIPUsed(const juce::String& ipAddress, juce::String& message) override;
    bool VvalidateDesign(int32_t& status, juce::String& message) override;
    void VupdateControlParameterTargets(const VDeviceIDMap& deviceIDs, const VDeviceIDMap& dspDeviceIDs,
                                        const VDeviceAttributeListMap& attributeLists) override;

    // Scripted answers.
    bool controlMapped = false;
    juce::String usedControlIP;
    bool presetCallsSucceed = true;
    std::set<uint16_t> heldPresets;
    int32_t designStatus = 0; // 0: the design is valid; 1 or 2: it is not, with designMessage
    juce::String designMessage;
    juce::StringArray configNames;
    bool writeFails = false; // the device's element cannot be written

    /** The device maps the last re-targeting was given, as "COMP_ID=address" texts. */
    juce::StringArray retargetedWith;

    /** Where the devices record the questions they are asked; set by the fixture. */
    static juce::StringArray* log;

    /** Reads the device as the real ones do; the presets it holds come from HELD_PRESETS ("0 5"). A DSP device
        then asks the project to add the presets it lacks, as it does after reading its schematic. */
    bool VloadXML(const juce::XmlElement* element) override;

    /** The block's attributes, then HELD_PRESETS when the device holds any. */
    bool VwriteXMLAttribute(juce::OutputStream& stream, int32_t a, int32_t b) const override;

protected:
    void vrecord(const juce::String& call) const;

private:
    const char* tag;
    bool holdsSchematic;
};

/** The test device with the DSP-device interface, as the processor and console devices have it: the presets it
    holds and the 3rd-party configuration names it keeps are scripted, and every call is recorded. */
class VTestDSPProjectDevice : public VTestProjectDevice,
                              public VDSPBaseDevice
{
public:
    using VTestProjectDevice::VTestProjectDevice;

    bool VloadXML(const juce::XmlElement* element) override;

    bool VsaveSchematicToFile(const juce::String&) override { return false; }
    bool VloadSchematicFromFile(const juce::String&) override { return false; }
    juce::String VgetDSPModuleName(uint16_t moduleCompID) override;
    juce::String VgetDSPParameterName(uint16_t moduleCompID, int32_t parameterID) override;
    bool VapplyPreset(bool onDevice, int32_t presetID) override;
    bool VhasPreset(uint16_t presetID) override { return heldPresets.count(presetID) != 0; }
    bool VhasThirdPartyControl() override { return ! configNames.isEmpty(); }
    bool VsetCurrentValueToPreset(int32_t) override { return presetCallsSucceed; }
    bool VcopyPreset(int32_t fromPresetID, int32_t toPresetID) override;
    bool VdeletePreset(uint16_t presetID) override;
    bool VisThirdPartyConfigNameFree(const juce::String& configName) override;
    void VcountThirdPartyConfigs(uint8_t& counter) override { counter = static_cast<uint8_t>(counter + configNames.size()); }
    void VrebuildThirdPartyConfigNames() override {}
    void VcollectThirdPartyControlConfigs(juce::Array<VDSP3rdPartyControlEntry*>&) override {}
    void VcollectPresetValues(juce::Array<VPresetDetailRow*>&, uint16_t) override {}
    uint8_t VgetThirdPartyConfigCount() override { return static_cast<uint8_t>(configNames.size()); }
    bool VaddThirdPartyControlConfig(uint32_t configurationKey, uint16_t moduleCompID,
                                     const juce::String& configName) override;
    bool VremoveThirdPartyControlConfig(int32_t configurationKey, uint16_t moduleCompID) override;
};

/** The document model with its own classes and the real definition libraries, the test device classes for the
    processor (700000, schematic) and console (200000, DSP-device interface without a schematic) type ids and
    for Dante (701002, addressed by control IP), the real current-line DSP device for 701001, which the project
    knows by its class, and VTestDocument for 130003 as the documents inside devices. Puts everything back
    afterwards. */
class VProjectTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    /** A new project through the factory (with its registries). */
    static std::unique_ptr<VProjectContainer> vmakeProject();

    /** A device of the type id, named and placed, added to the project; null (and a failed test) when the type
        id builds no Device. */
    template <typename Device = VTestProjectDevice>
    static Device* vaddDevice(VProjectContainer& project, int32_t typeID, const juce::String& name, int32_t x = 100,
                              int32_t y = 100)
    {
        auto* object = VBaseObject::VcreateObject(typeID, &project, nullptr);
        auto* device = dynamic_cast<Device*>(object);
        EXPECT_NE(device, nullptr) << typeID;
        if (device == nullptr)
        {
            delete object;
            return nullptr;
        }
        device->VsetName(name);
        device->VsetBounds(x, y, 120, 60);
        EXPECT_TRUE(project.VaddChild(device));
        return device;
    }

    /** A system component of the type id with its points built, named and placed, added to the project. */
    static VSystemComponent* vaddSystemComponent(VProjectContainer& project, int32_t typeID, const juce::String& name,
                                                 int32_t x = 100, int32_t y = 100);

    /** A cable from output point `output` of one block to input point `input` of another. */
    static VLink* vconnect(VConnectivityComponent& from, int32_t output, VConnectivityComponent& to, int32_t input);

    /** The devices' log of the questions they were asked. */
    juce::StringArray deviceLog;
};

inline constexpr int32_t vtestProcessorID = 700000;
inline constexpr int32_t vtestConsoleID = 200000;
inline constexpr int32_t vtestTenoroDSPID = 701001;
inline constexpr int32_t vtestDanteID = 701002;
inline constexpr int32_t vtestDeviceDocumentID = 130003;

// System components of the real library: a speaker (one input), an amplifier (inputs and outputs) and a CD
// player (two outputs).
inline constexpr int32_t vspeakerID = 70001;
inline constexpr int32_t vamplifierID = 70002;
inline constexpr int32_t vcdPlayerID = 70003;
