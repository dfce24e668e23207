#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

class VDeviceGenericParameterID;
class VDSP3rdPartyParameterID;
class VPresetDetailRow;

/** The maps a project builds over its devices, keyed by each device's COMP_ID: the 64-bit address of the live
    counterpart of every device (or of the DSP devices only), and every device's attribute list. */
using VDeviceIDMap = juce::HashMap<int32_t, int64_t>;
using VDeviceAttributeListMap = juce::HashMap<int32_t, VDeviceGenericParameterID*>;

/** What the project asks of each of its devices. The project devices belong to the subsystem above the
    document model, so the project cannot name their classes; every project device class implements this
    interface instead (VBaseDevice for the questions every device answers, the DSP devices for the preset and
    3rd-party operations), and the project finds it on a child by a run-time type test. A child without it is
    not a device (a system component, a drawing).

    Every operation has the answer of a device that takes no part in it: no DSP schematic, no presets, no
    mapping, a design that is always valid. Called on the message thread; the project holds plain pointers to
    its children and owns them through the container, never through this interface. */
class VProjectDeviceInterface
{
public:
    /** How the device takes part in the project's preset and 3rd-party operations. */
    enum class VDSPKind
    {
        none,           // no DSP presets
        dspBaseDevice,  // the DSP-device interface: the processor and console devices (VCastorinDSPDevice,
                        // VCasConsoleDevice); schematic operations when VisDSPDevice is true as well
        tenoroDSPDevice // the current line's DSP device (VTenoroDSPDevice): preset operations only
    };

    virtual ~VProjectDeviceInterface() = default;

    // --- every device ---------------------------------------------------------------------------------

    virtual VDSPKind VgetDSPKind() const { return VDSPKind::none; }

    /** The device holds a DSP schematic. */
    virtual bool VisDSPDevice() const { return false; }

    /** The device is addressed by its control IP address rather than by its mapped device id. */
    virtual bool VsupportControlMapping() const { return false; }

    /** MAPPED_DEVICE_ID: the 64-bit id of the discovered device it stands for; 0 when not mapped. */
    virtual int64_t VgetMappedDeviceID() const { return 0; }

    /** The 64-bit id derived from MAPPED_CONTROL_IP; 0 without one. */
    virtual int64_t VgetControlID() const { return 0; }

    /** The Dante device name of the physical device the project device is mapped to; empty when it is not
        mapped. A network audio point of the device names its transmitter by it. */
    virtual juce::String VgetMappedDanteDeviceName() const { return {}; }

    /** The device's attribute list (owned by the device); none for most devices. */
    virtual VDeviceGenericParameterID* VgetDeviceGenericParameterID() const { return nullptr; }

    /** Whether the device itself uses the address as its control IP; the device then writes its own message. */
    virtual bool VisDeviceConfigIPUsed(const juce::String& ipAddress, juce::String& message)
    {
        juce::ignoreUnused(ipAddress, message);
        return false;
    }

    /** Checks that the device's design can be built: false with a status of 1 (warnings) or 2 (errors) and its
        messages appended, true when there is nothing to say. */
    virtual bool VvalidateDesign(int32_t& status, juce::String& message)
    {
        juce::ignoreUnused(status, message);
        return true;
    }

    /** Re-targets the parameters of the controls on the device's panels to the project's devices through the
        three maps; false when a page failed. */
    virtual bool VupdateControlParameterTargets(const VDeviceIDMap& deviceIDs, const VDeviceIDMap& dspDeviceIDs,
                                                const VDeviceAttributeListMap& attributeLists)
    {
        juce::ignoreUnused(deviceIDs, dspDeviceIDs, attributeLists);
        return true;
    }

    // --- DSP devices (VgetDSPKind is not none) ----------------------------------------------------------

    /** Recalls the preset on the live device when onDevice is set, else in the design. */
    virtual bool VapplyPreset(bool onDevice, int32_t presetID)
    {
        juce::ignoreUnused(onDevice, presetID);
        return false;
    }
    virtual bool VhasPreset(uint16_t presetID)
    {
        juce::ignoreUnused(presetID);
        return false;
    }
    virtual bool VcopyPreset(int32_t fromPresetID, int32_t toPresetID)
    {
        juce::ignoreUnused(fromPresetID, toPresetID);
        return false;
    }
    virtual bool VdeletePreset(uint16_t presetID)
    {
        juce::ignoreUnused(presetID);
        return false;
    }

    // --- the DSP-device interface (VgetDSPKind is dspBaseDevice) ----------------------------------------

    /** NAME of a module of the schematic; empty when there is none. */
    virtual juce::String VgetDSPModuleName(uint16_t moduleCompID)
    {
        juce::ignoreUnused(moduleCompID);
        return {};
    }
    virtual juce::String VgetDSPParameterName(uint16_t moduleCompID, int32_t parameterID)
    {
        juce::ignoreUnused(moduleCompID, parameterID);
        return {};
    }
    virtual bool VisThirdPartyConfigNameFree(const juce::String& name)
    {
        juce::ignoreUnused(name);
        return false;
    }
    virtual uint8_t VgetThirdPartyConfigCount() { return 0; }
    virtual bool VaddThirdPartyControlConfig(VDSP3rdPartyParameterID* configuration, uint16_t moduleCompID,
                                             int32_t further)
    {
        juce::ignoreUnused(configuration, moduleCompID, further);
        return false;
    }
    virtual bool VremoveThirdPartyControlConfig(int32_t configurationKey, uint16_t moduleCompID)
    {
        juce::ignoreUnused(configurationKey, moduleCompID);
        return false;
    }

    /** Appends the 3rd-party control configurations of every module, in their sorted places. */
    virtual void VcollectThirdPartyControlConfigs(juce::Array<VDSP3rdPartyParameterID*>& configurations)
    {
        juce::ignoreUnused(configurations);
    }

    /** Appends the values that every module holds for the preset, in their sorted places. */
    virtual void VcollectPresetValues(juce::Array<VPresetDetailRow*>& rows, uint16_t presetID)
    {
        juce::ignoreUnused(rows, presetID);
    }
};
