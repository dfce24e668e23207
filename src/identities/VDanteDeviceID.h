#pragma once

#include "identities/VDeviceID.h"

#include <array>
#include <cstdint>

/** The identity record of a device on the Dante network: VDeviceID plus what the Dante network reports about
    it (manufacturer and model ids, vendor, product and model names and versions, sample rates and encodings,
    capabilities and clock role, channel counts) and the settings of its two Dante interfaces. Written as
    DEVICE_DANTE into the known-devices file.

    The record stores exactly two interfaces; the interface count says how many are in use and never exceeds
    two (a larger count read from a file is limited to two), so no loop goes past the storage. Owned by a Dante
    device proxy or by the known-devices loader; no lock. */
class VDanteDeviceID : public VDeviceID
{
public:
    static constexpr const char* elementName = "DEVICE_DANTE";
    static constexpr int32_t interfaceCapacity = 2;

    VDanteDeviceID() = default;

    bool VloadXMLAttribute(const juce::XmlElement& element) override;
    bool VwriteXML(juce::OutputStream& stream) const override;
    bool VwriteXMLAttribute(juce::OutputStream& stream) const override;
    bool VisEqual(const VDeviceID& other) const override;
    void VcopyFrom(const VDeviceID& other, bool keepLocalPassword) override;

    int64_t VgetDanteManufacturerID() const noexcept { return manufacturerID; }
    void VsetDanteManufacturerID(int64_t value) noexcept { manufacturerID = value; }
    int64_t VgetDanteModelID() const noexcept { return modelID; }
    void VsetDanteModelID(int64_t value) noexcept { modelID = value; }
    const juce::String& VgetDanteVendorName() const noexcept { return vendorName; }
    void VsetDanteVendorName(const juce::String& text) { vendorName = text; }
    const juce::String& VgetDanteProductType() const noexcept { return productType; }
    void VsetDanteProductType(const juce::String& text) { productType = text; }
    const juce::String& VgetDanteProductVersion() const noexcept { return productVersion; }
    void VsetDanteProductVersion(const juce::String& text) { productVersion = text; }
    const juce::String& VgetDanteModelName() const noexcept { return danteModelName; }
    void VsetDanteModelName(const juce::String& text) { danteModelName = text; }
    const juce::String& VgetDanteSWVersion() const noexcept { return softwareVersion; }
    void VsetDanteSWVersion(const juce::String& text) { softwareVersion = text; }
    const juce::String& VgetDanteFWVersion() const noexcept { return firmwareVersion; }
    void VsetDanteFWVersion(const juce::String& text) { firmwareVersion = text; }

    int64_t VgetDanteSamplingRate() const noexcept { return samplingRate; }
    void VsetDanteSamplingRate(int64_t value) noexcept { samplingRate = value; }
    const juce::Array<int64_t>& VgetDanteAvailableSamplingRates() const noexcept { return availableSamplingRates; }
    void VsetDanteAvailableSamplingRates(const juce::Array<int64_t>& rates) { availableSamplingRates = rates; }
    int64_t VgetDanteEncoding() const noexcept { return encoding; }
    void VsetDanteEncoding(int64_t value) noexcept { encoding = value; }
    const juce::Array<int64_t>& VgetDanteAvailableEncodings() const noexcept { return availableEncodings; }
    void VsetDanteAvailableEncodings(const juce::Array<int64_t>& encodings) { availableEncodings = encodings; }
    uint32_t VgetDanteCapabilityMask() const noexcept { return capabilityMask; }
    void VsetDanteCapabilityMask(uint32_t mask) noexcept { capabilityMask = mask; }
    bool VgetDanteClockPreferredMaster() const noexcept { return preferredClockMaster; }
    void VsetDanteClockPreferredMaster(bool flag) noexcept { preferredClockMaster = flag; }

    int32_t VgetDanteNumIn() const noexcept { return receiveChannelCount; }
    void VsetDanteNumIn(int32_t count) noexcept { receiveChannelCount = count; }
    int32_t VgetDanteNumOut() const noexcept { return transmitChannelCount; }
    void VsetDanteNumOut(int32_t count) noexcept { transmitChannelCount = count; }
    int32_t VgetDanteNumInterface() const noexcept { return interfaceCount; }
    /** Stores the interface count, limited to 0..2. */
    void VsetDanteNumInterface(int32_t count) noexcept;

    /** Per-interface fields of interface 0 or 1 (the storage, not the count, decides). Another number forms
        the diagnostic "VDanteDeviceID->V...: Invalid interface Number n": a getter answers null (or false), a
        setter changes nothing. */
    const uint8_t* VgetDanteDeviceMac(int32_t interfaceNumber) const;
    const uint8_t* VgetDanteDeviceIP(int32_t interfaceNumber) const;
    const uint8_t* VgetDanteDeviceSubnetMask(int32_t interfaceNumber) const;
    const uint8_t* VgetDanteDeviceGateway(int32_t interfaceNumber) const;
    const uint8_t* VgetDanteDeviceDNS(int32_t interfaceNumber) const;
    bool VgetDanteDeviceDHCP(int32_t interfaceNumber) const;
    void VsetDanteDeviceMac(int32_t interfaceNumber, const uint8_t* macBytes);
    void VsetDanteDeviceIP(int32_t interfaceNumber, const uint8_t* addressBytes);
    void VsetDanteDeviceSubnetMask(int32_t interfaceNumber, const uint8_t* addressBytes);
    void VsetDanteDeviceGateway(int32_t interfaceNumber, const uint8_t* addressBytes);
    void VsetDanteDeviceDNS(int32_t interfaceNumber, const uint8_t* addressBytes);
    void VsetDanteDeviceDHCP(int32_t interfaceNumber, bool isDHCP);

private:
    struct VInterface
    {
        std::array<uint8_t, 6> mac {};
        std::array<uint8_t, 4> ip {};
        std::array<uint8_t, 4> subnetMask {};
        std::array<uint8_t, 4> gateway {};
        std::array<uint8_t, 4> dns {};
        bool dhcp = false;

        bool operator==(const VInterface&) const = default;
    };

    /** The interface, or null (with the diagnostic of the operation) for a number other than 0 or 1. */
    const VInterface* vfindInterface(int32_t interfaceNumber, const char* operationName) const;
    VInterface* vfindInterface(int32_t interfaceNumber, const char* operationName);
    /** The number of interfaces in use: the count, within 0..2. */
    int32_t vinterfacesInUse() const noexcept;

    int64_t manufacturerID = 0;
    int64_t modelID = 0;
    juce::String vendorName;
    juce::String productType;
    juce::String productVersion;
    juce::String danteModelName;
    juce::String softwareVersion;
    juce::String firmwareVersion;
    int64_t samplingRate = 0;
    juce::Array<int64_t> availableSamplingRates;
    int64_t encoding = 0;
    juce::Array<int64_t> availableEncodings;
    uint32_t capabilityMask = 0;
    bool preferredClockMaster = false;
    bool clockSlaveOnly = false;
    int32_t receiveChannelCount = 0;
    int32_t transmitChannelCount = 0;
    int32_t interfaceCount = 0;
    std::array<VInterface, interfaceCapacity> interfaces {};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VDanteDeviceID)
};
