#pragma once

#include "identities/VDSPModuleKey.h"
#include "identities/VDSPParameterID.h"
#include "identities/VDSPParameterKey.h"

/** One parameter of a DSP module in a processor of the console's own families (DSP_CONTROL): a module key
    (device, project device, module) and a parameter key (module type, channel, aux, parameter).

    32-bit key: the four parameter-key bytes, module type most significant. 64-bit key: module id times 2^32
    plus the 32-bit key taken as a signed number, so a module type of 0x80 or more lowers the upper half by
    one; the device service computes its lookup key for values arriving from a device the same way. Used and
    owned as every VDSPParameterID. */
class VDSPCastorinParameterID : public VDSPParameterID
{
public:
    static constexpr const char* elementName = "DSP_CONTROL";

    VDSPCastorinParameterID() = default;

    /** The module key, then the parameter key, from the same element; the caches stay. Always true. */
    bool VloadDSPParamXMLAttribute(const juce::XmlElement& element) override;
    bool VwriteXML(juce::OutputStream& stream) const override;
    bool VwriteXMLAttribute(juce::OutputStream& stream) const override;

    bool VisModuleTypeOne() const override { return parameterKey.moduleType == 1; }
    bool VisEqual(const VDSPParameterID& other) const override;
    bool VisSameModule(const VDSPParameterID& other) const override;
    bool VisSameDevice(const VDSPParameterID& other) const override;
    bool VisSameModuleID(const VDSPParameterID& other) const override;
    bool VisSameModuleParameter(const VDSPParameterID& other) const override;
    bool VisSameChannel(const VDSPParameterID& other) const override;
    bool VisSameAux(const VDSPParameterID& other) const override;
    bool VisSameParam(const VDSPParameterID& other) const override;

    /** From a processor identity: the module key and the four numbers; the target's caches stay. */
    void VcopyFrom(const VDSPParameterID& other) override;

    int64_t VgetDevicePhysicalID() const override { return moduleKey.devicePhysicalID; }
    uint16_t VgetDevicePermID() const override { return moduleKey.devicePermID; }
    uint16_t VgetModuleID() const override { return moduleKey.moduleID; }
    const juce::String& VgetModuleName() const override { return moduleKey.moduleName; }
    uint8_t VgetModuleType() const override { return parameterKey.moduleType; }
    uint8_t VgetChannel() const override { return parameterKey.channel; }
    uint8_t VgetAux() const override { return parameterKey.aux; }
    uint8_t VgetParam() const override { return parameterKey.param; }

    void VsetDevicePhysicalID(int64_t id) override { moduleKey.devicePhysicalID = id; }
    void VsetDevicePermID(uint16_t id) override { moduleKey.devicePermID = id; }
    void VsetModuleID(uint16_t id) override { moduleKey.moduleID = id; }
    void VsetModuleNameFromBytes(const uint8_t* bytes) override { moduleKey.VsetModuleNameFromBytes(bytes); }
    void VsetModuleName(const juce::String& name) override { moduleKey.moduleName = name; }
    void VsetModuleType(uint8_t value) override { parameterKey.moduleType = value; }
    void VsetChannel(uint8_t value) override { parameterKey.channel = value; }
    void VsetAux(uint8_t value) override { parameterKey.aux = value; }
    void VsetParam(uint8_t value) override { parameterKey.param = value; }

    int64_t VgetKey64() const override;
    int64_t VcomputeKey64() override;
    uint32_t VgetKey32() const override { return parameterKey.VgetKey32(); }
    uint32_t VcomputeKey32() override { return parameterKey.VcomputeKey32(); }

    /** The 64-bit key of a module id and a 32-bit parameter key, as the device service also files values. */
    static int64_t VmakeKey64(uint16_t moduleID, uint32_t key32) noexcept;

    const VDSPModuleKey& VgetModuleKey() const noexcept { return moduleKey; }
    const VDSPParameterKey& VgetParameterKey() const noexcept { return parameterKey; }

private:
    const VDSPCastorinParameterID* vasSameKind(const VDSPParameterID& other) const;

    VDSPModuleKey moduleKey;
    VDSPParameterKey parameterKey;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VDSPCastorinParameterID)
};
