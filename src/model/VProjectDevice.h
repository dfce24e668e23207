#pragma once

#include "model/VDeviceMaps.h"

#include <juce_core/juce_core.h>

#include <cstdint>

class VDiscoveredDevice;

/** The physical devices a download was handed to; the ONLINE panel watches them until they report ready. The
    project only passes the list on and never looks at its entries. */
using VLoadedDeviceList = juce::Array<VDiscoveredDevice*>;

/** What the project asks of each of its devices: its kind, its addresses and attribute list for the maps over
    all devices, the ONLINE checks of its mapping and line, and the steps of the ONLINE road. Every project
    device implements it through its base (VBaseDevice); the project finds its devices among its children by
    casting each child to this interface. Message thread only.

    The ONLINE steps share one convention: code 0 nothing, 1 warning, 2 error, never lowered from 2; the message
    collects the lines for the user, each ending with a line break. */
class VProjectDevice
{
public:
    virtual ~VProjectDevice() = default;

    // --- kind and addresses ---------------------------------------------------------------------------------

    /** The device holds a DSP schematic. */
    virtual bool VisDSPDevice() const = 0;

    /** True: the device is addressed by its control IP, not by its mapped device id. */
    virtual bool VsupportControlMapping() const = 0;

    /** The device is mapped to a discovered device for the ONLINE road. */
    virtual bool VsupportConfigMapping() const = 0;

    virtual int64_t VgetControlID() const = 0;
    virtual int64_t VgetMappedDeviceID() const = 0;
    virtual VDeviceGenericParameterID* VgetDeviceGenericParameterID() const = 0;

    /** Whether the device uses the address as its control IP; it then writes the message. */
    virtual bool VisConfigIPUsed(const juce::String& ipAddress, juce::String& message) = 0;

    // --- the ONLINE checks ------------------------------------------------------------------------------------

    /** A discovered device stands behind the device, and its NAME. */
    virtual bool VhasPhysicalDevice() const = 0;
    virtual juce::String VgetMappedDeviceName() const = 0;

    virtual bool VisMapped() const = 0;
    virtual bool VisMappedDeviceOnline() const = 0;

    /** The checks of the device's line: its firmware is supported, and a device password finds the console
        logged in. A device of no line passes both. */
    virtual bool VisDeviceFirmwareSupported() const = 0;
    virtual bool VisDeviceLoginSatisfied() const = 0;

    /** The mapped device has a Dante side, and its sampling rate (0 without a mapped device). */
    virtual bool VhasDanteInterface() const = 0;
    virtual int64_t VgetDanteSamplingRate() const = 0;

    // --- the ONLINE road and the save ---------------------------------------------------------------------------

    /** Panel devices re-target their controls' parameter identities to the project's devices. */
    virtual void VupdateControlParameterTargets(const VDeviceIDMap& deviceIDs, const VDeviceIDMap& dspDeviceIDs,
                                                const VDeviceAttributeListMap& attributeLists) = 0;

    /** Builds what the device will download and compares it with what the mapped device holds: a line for the
        device goes to the load list (it will be loaded) or, for a DSP device holding the design already, to the
        same-design list. The design state becomes 2 when a DSP design differs, 1 (when still 0) when it is
        the same. False ends the project's push pass. */
    virtual bool VgenericPushProjectToPhysicalDevice(const VDeviceIDMap& deviceIDs, const VDeviceIDMap& dspDeviceIDs,
                                                     const VDeviceAttributeListMap& attributeLists,
                                                     int32_t& designState, juce::String& loadList,
                                                     juce::String& sameDesignList, int32_t& code,
                                                     juce::String& message) = 0;

    /** Whether the design can be built; false with code 1 (warnings) or 2 (errors) and the lines appended. */
    virtual bool VvalidateDesign(int32_t& code, juce::String& message) = 0;
    virtual bool VmuteDanteTransmitChannels(int32_t& code, juce::String& message) = 0;

    /** Hands what the push built to the mapped device; the physical devices that received a download are
        appended to the list. */
    virtual bool VdownloadToPhysicalDevice(VLoadedDeviceList& loadedDevices, bool reload, int32_t& code,
                                           juce::String& message) = 0;
    virtual bool VunmuteDanteTransmitChannels(int32_t& code, juce::String& message) = 0;
    virtual bool VreGenerateCurrentValueLists(int32_t& code, juce::String& message) = 0;
};
