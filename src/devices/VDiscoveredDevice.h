#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <vector>

class VCastorinMiniPanelConfig;
class VCastorinPanelConfig;
class VCastorinPanelImageConfig;
class VDeviceID;
class VDSPCastorin3rdPartyControlConfig;
class VDSPCastorinNetlist;
class VDSPCastorinPreset;
class VDSPCastorinSchematic;
class VPhysicalDanteDeviceStatusListener;
class VPhysicalDeviceStatusListener;

/** What a project device asks of the discovered device it is mapped to: its identity and online state, its
    card icon and point counts, its Dante state and Dante requests, the checks and steps of the processor family
    (firmware state, login, password protection), the push and download steps of its kind, and the listener
    registration by which the device learns of changes and of the discovered device's end.

    The proxy layer, which finds the devices on the network, implements it (VDiscoveredDevice and its kinds); the
    project devices see nothing else of it. A kind's steps answer false (and the checks 0 or false) on a
    discovered device of another kind. Message thread only. */
class VDiscoveredDevice
{
public:
    /** The kinds the project devices tell apart. */
    enum class Kind
    {
        other,
        dante,
        castorin,           // the processor family without a kind of its own below
        castorinProcessor,
        castorinMini,
        castorinPC,
        castorinTouch,
        castorinSiteMaster,
        tenoroControl,      // of the processor family too
        tenoroProcessor
    };

    /** One parameter's value as the device last reported it: the module's COMP_ID, the parameter's key and the
        value. */
    struct VCurrentValue
    {
        uint16_t moduleCompID = 0;
        uint32_t parameterKey = 0;
        int32_t value = 0;
    };

    virtual ~VDiscoveredDevice() = default;

    virtual Kind VgetDiscoveredKind() const = 0;
    /** The kinds of the processor family: Castorin's and the current line's control panel. */
    bool VisProcessorFamily() const;

    // --- identity and state ------------------------------------------------------------------------------------
    virtual juce::String VgetDeviceName() const = 0;
    /** The identity record, or null. */
    virtual const VDeviceID* VgetDeviceIDRecord() const = 0;
    /** The six bytes of the MAC the device answers with (a Dante device: its first interface's, which its
        identity record does not hold), or null. */
    virtual const uint8_t* VgetDeviceMAC() const = 0;
    virtual bool VisOnline() const = 0;
    /** Ready again after a download (the ONLINE road waits for the devices it loaded). */
    virtual bool VisDeviceReady() const = 0;
    /** The last download to the device ended without its design in place (cleared when the next one starts). */
    virtual bool VhasDownloadFailed() const { return false; }
    virtual juce::String VgetDeviceIconName() const = 0;
    /** A Dante module is attached (for a Dante device: its own Dante proxy is there). */
    virtual bool VhasDanteProxy() const = 0;

    virtual int32_t VgetNumberOfInputs() const = 0;
    virtual int32_t VgetNumberOfOutputs() const = 0;
    virtual int32_t VgetNumberOfNetworkInputs() const = 0;
    virtual int32_t VgetNumberOfNetworkOutputs() const = 0;
    virtual int32_t VgetNumberOfLogicInputs() const = 0;
    virtual int32_t VgetNumberOfLogicOutputs() const = 0;
    virtual int32_t VgetAdditionalCount1() const = 0;
    virtual int32_t VgetAdditionalCount2() const = 0;
    virtual int32_t VgetAdditionalCount3() const = 0;
    virtual int32_t VgetAdditionalCount4() const = 0;
    virtual int32_t VgetAdditionalCount5() const = 0;
    virtual int32_t VgetAdditionalCount6() const = 0;

    // --- listeners: appended once (null and duplicates ignored), the first equal entry removed ------------------
    virtual void VaddPhysicalDeviceStatusListener(VPhysicalDeviceStatusListener* listener) = 0;
    virtual void VremovePhysicalDeviceStatusListener(VPhysicalDeviceStatusListener* listener) = 0;
    virtual void VaddPhysicalDanteDeviceStatusListener(VPhysicalDanteDeviceStatusListener* listener) = 0;
    virtual void VremovePhysicalDanteDeviceStatusListener(VPhysicalDanteDeviceStatusListener* listener) = 0;
    /** The second Dante list, the configuration list: it receives only VdanteDeviceStatusChanged, the notice
        that the Dante network reported new clocking, latency, rate or encoding settings. */
    virtual void VaddPhysicalDanteConfigListener(VPhysicalDanteDeviceStatusListener* listener) = 0;
    virtual void VremovePhysicalDanteConfigListener(VPhysicalDanteDeviceStatusListener* listener) = 0;

    // --- the Dante state; defaults without a Dante side ---------------------------------------------------------
    // Interface numbers 0 and 1. Pointers and references stay valid until the next call of the same getter.
    virtual juce::String VgetDanteDeviceName() const = 0;
    virtual juce::String VgetDanteVendorName() const = 0;
    virtual juce::String VgetDanteProductType() const = 0;
    virtual juce::String VgetDanteProductVersion() const = 0;
    virtual juce::String VgetDanteModelName() const = 0;
    virtual juce::String VgetDanteSoftwareVersion() const = 0;
    virtual juce::String VgetDanteFirmwareVersion() const = 0;
    virtual int64_t VgetDanteSamplingRate() const = 0;
    virtual const juce::Array<int64_t>& VgetDanteAvailableSamplingRates() const = 0;
    virtual int64_t VgetDanteEncoding() const = 0;
    virtual const juce::Array<int64_t>& VgetDanteAvailableEncodings() const = 0;
    virtual int64_t VgetDanteTransmitLatency() const = 0;
    virtual int64_t VgetDanteTransmitFramesPerPacket() const = 0;
    virtual int64_t VgetDanteReceiveLatency() const = 0;
    virtual uint32_t VgetDanteCapabilityMask() const = 0;
    virtual int32_t VgetDanteDeviceClockState(int32_t interfaceNumber) const = 0;
    virtual int32_t VgetDanteClockServoState() const = 0;
    virtual juce::String VgetDanteDeviceClockStateName(int32_t interfaceNumber) const = 0;
    virtual juce::String VgetDanteClockServoStateName() const = 0;
    virtual bool VisDanteClockPreferredMaster() const = 0;
    virtual uint16_t VgetDanteClockingValueC() const = 0;
    virtual int32_t VgetDanteNumberOfInterfaces() const = 0;
    virtual bool VgetDanteInterfaceOnline(int32_t interfaceNumber) const = 0;
    virtual const uint8_t* VgetDanteDeviceIp(int32_t interfaceNumber) const = 0;
    virtual const uint8_t* VgetDanteDeviceSubnetMask(int32_t interfaceNumber) const = 0;
    virtual const uint8_t* VgetDanteDeviceGateway(int32_t interfaceNumber) const = 0;
    virtual bool VgetDanteDeviceDHCP(int32_t interfaceNumber) const = 0;
    virtual const uint8_t* VgetDanteDeviceMac(int32_t interfaceNumber) const = 0;
    virtual int32_t VgetDanteInterfaceSpeed(int32_t interfaceNumber) const = 0;
    virtual int32_t VgetDanteInterfaceTxUtil(int32_t interfaceNumber) const = 0;
    virtual int32_t VgetDanteInterfaceTxError(int32_t interfaceNumber) const = 0;
    virtual int32_t VgetDanteInterfaceRxUtil(int32_t interfaceNumber) const = 0;
    virtual int32_t VgetDanteInterfaceRxError(int32_t interfaceNumber) const = 0;
    virtual int32_t VgetDanteNumberOfReceiveChannels() const = 0;
    virtual int32_t VgetDanteNumberOfTransmitChannels() const = 0;
    virtual const juce::StringArray* VgetDanteTransmitChannelNames() const = 0;
    virtual const juce::StringArray* VgetDanteTransmitChannelLabels() const = 0;
    virtual const juce::Array<bool>* VgetDanteTransmitChannelMuteStates() const = 0;
    virtual const juce::StringArray* VgetDanteReceiveChannelNames() const = 0;
    virtual const juce::StringArray* VgetDanteReceiveConnectionNames() const = 0;
    virtual juce::String VgetDanteTransmitChannelName(int32_t channel) const = 0;
    virtual juce::String VgetDanteTransmitChannelLabel(int32_t channel) const = 0;
    virtual bool VgetDanteTransmitChannelMuteState(int32_t channel) const = 0;
    virtual juce::String VgetDanteReceiveChannelName(int32_t channel) const = 0;
    virtual juce::String VgetDanteReceiveConnectionName(int32_t channel) const = 0;

    // --- Dante requests; nothing without a Dante side -----------------------------------------------------------
    virtual void VsendDeviceSoftReset() = 0;
    virtual void VsendDeviceIdentify() = 0;
    virtual void VconfigDeviceClockingPerferredMaster(bool flag) = 0;
    virtual void VconfigDeviceSamplingRate(int64_t sampleRate) = 0;
    virtual void VconfigDeviceEncodingFormat(int64_t encoding) = 0;
    virtual void VconfigDeviceUnicastPerformance(int64_t latency, int64_t framesPerPacket) = 0;
    virtual void VconfigConnectDeviceReceiveChannel(int32_t channel, const juce::String& transmitDevice,
                                                    const juce::String& transmitChannel) = 0;
    virtual void VconfigClearDeviceReceiveChannel(int32_t channel) = 0;
    virtual void VconfigSetDeviceReceiveChannelName(int32_t channel, const juce::String& name) = 0;
    virtual void VconfigSetDeviceTransmitChannelLabel(int32_t channel, const juce::String& label) = 0;
    virtual void VconfigSetDeviceTransmitChannelMute(int32_t channel, bool mute) = 0;
    virtual void VconfigSetDeviceName(const juce::String& newName) = 0;

    // --- the processor family's checks: 0 and false for any other kind -----------------------------------------
    /** 0: not supported. */
    virtual int32_t VgetFirmwareState() const { return 0; }
    virtual bool VisLoggedIn() const { return false; }
    virtual bool VisPasswordProtected() const { return false; }

    // --- the steps of a kind: false (nothing done, nothing held) for any other kind --------------------------
    /** A processor of either line recalls the preset. */
    virtual bool VrecallDevicePreset(uint16_t presetID);
    /** A processor takes its design (replacing the one it runs when replace is set); the images stay shared
        with it while it sends them. */
    virtual bool VloadDeviceNetlistPresetSchematic(
        const juce::ReferenceCountedObjectPtr<VDSPCastorinNetlist>& netlist,
        const juce::ReferenceCountedObjectPtr<VDSPCastorinPreset>& preset,
        const juce::ReferenceCountedObjectPtr<VDSPCastorinSchematic>& schematic,
        const juce::ReferenceCountedObjectPtr<VDSPCastorin3rdPartyControlConfig>& thirdPartyConfig,
        const juce::String& downloadName, bool replace);
    /** The hashes of the design a processor runs; empty for any other kind. */
    virtual juce::String VgetNetlistHash() const { return {}; }
    virtual juce::String VgetSchematicHash() const { return {}; }
    /** The parameter values a processor last reported; false before its first read of the design it runs. */
    virtual bool VgetDeviceCurrentValues(std::vector<VCurrentValue>& values) const;
    /** A mini panel takes its configuration and panel schematic. */
    virtual bool VloadDeviceMiniPanelConfig(
        const juce::ReferenceCountedObjectPtr<VCastorinMiniPanelConfig>& configuration,
        const juce::ReferenceCountedObjectPtr<VDSPCastorinSchematic>& schematic, const juce::String& downloadName);
    /** A touch or PC panel takes its panel configuration with its page images, a control panel without them
        (images null). */
    virtual bool VloadDevicePanelConfig(const juce::ReferenceCountedObjectPtr<VCastorinPanelConfig>& configuration,
                                        const juce::ReferenceCountedObjectPtr<VCastorinPanelImageConfig>& images,
                                        const juce::String& downloadName);
};
