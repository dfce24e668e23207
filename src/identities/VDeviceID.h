#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <cstdint>

/** The network identity of one physical device as the console knows it: the 64-bit device id, name, model
    name and firmware version, MAC and IPv4 settings, and, at run time only, the six status flags the device
    reports and the progress of an operation running on it. The kinds of record derive from it and write an
    element of their own (this kind writes DEVICE).

    A plain value owned by its holder (a device proxy, the known-devices reader, the device-information
    parser, the settings for the console's own identity); records are duplicated with VcopyFrom, never copied
    field by field. No lock: the owner serialises its use. */
class VDeviceID
{
public:
    static constexpr const char* elementName = "DEVICE";
    static constexpr int32_t statusFlagCount = 6;

    /** ID 0, empty texts, zero addresses (with an empty IP text), DHCP on, no status flag, no progress. */
    VDeviceID() = default;
    virtual ~VDeviceID() = default;

    /** Loads the record from its element through the kind's VloadXMLAttribute; its answer. */
    virtual bool VloadXML(const juce::XmlElement& element);

    /** Reads the attributes of the kind; a missing or malformed attribute takes its "missing" value. Always
        true. The IP text follows the IP bytes read. */
    virtual bool VloadXMLAttribute(const juce::XmlElement& element);

    /** Writes the whole element of the kind: "\n<", the name, the attributes, ">\n</", the name, ">". False at
        the first refused write; nothing is written after it. */
    virtual bool VwriteXML(juce::OutputStream& stream) const;

    /** Writes the attributes of the kind only, one write per attribute; false at the first refused one. */
    virtual bool VwriteXMLAttribute(juce::OutputStream& stream) const;

    /** The base comparison: ID, the three texts, MAC, IP, gateway, subnet mask and DHCP. Neither the IP text
        nor the status flags nor the progress take part, and the kind of the other record is not looked at. */
    virtual bool VisEqual(const VDeviceID& other) const;

    /** Copies the base fields (the IP text included) from a record of any kind; the status flags and the
        progress stay. keepLocalPassword concerns only the processor-family kind. */
    virtual void VcopyFrom(const VDeviceID& other, bool keepLocalPassword);

    const juce::String& VgetVersion() const noexcept { return version; }

    int64_t VgetID() const noexcept { return id; }
    void VsetID(int64_t newID) noexcept { id = newID; }
    const juce::String& VgetName() const noexcept { return name; }
    void VsetName(const juce::String& newName) { name = newName; }
    const juce::String& VgetModelName() const noexcept { return modelName; }
    void VsetModelName(const juce::String& newModelName) { modelName = newModelName; }
    void VsetVersion(const juce::String& newVersion) { version = newVersion; }

    /** The six MAC bytes, first byte first; the setter copies six bytes (null changes nothing). */
    const uint8_t* VgetMAC() const noexcept { return mac.data(); }
    void VsetMAC(const uint8_t* macBytes) noexcept;

    /** The four IP bytes, first dotted number first; the setter also sets the IP text to their dotted form. */
    const uint8_t* VgetIP() const noexcept { return ip.data(); }
    void VsetIP(const uint8_t* addressBytes);
    const juce::String& VgetIPText() const noexcept { return ipText; }

    const uint8_t* VgetGateway() const noexcept { return gateway.data(); }
    void VsetGateway(const uint8_t* addressBytes) noexcept;
    const uint8_t* VgetSubnetMask() const noexcept { return subnetMask.data(); }
    void VsetSubnetMask(const uint8_t* addressBytes) noexcept;

    bool VisDHCP() const noexcept { return dhcp; }
    void VsetDHCP(bool isDHCP) noexcept { dhcp = isDHCP; }

    /** Bit n set when status flag n is set (n = 0 to 5); the setter keeps bits 0 to 5 only. */
    uint16_t VgetStatusFlags() const noexcept;
    void VsetStatusFlags(uint16_t mask) noexcept;

    void VsetProgress(const juce::String& text, double value);
    void VclearProgress();
    bool VisInProgress() const noexcept { return inProgress; }
    const juce::String& VgetProgressText() const noexcept { return progressText; }
    double VgetProgressValue() const noexcept { return progressValue; }

protected:
    /** "\n<" name, the kind's attributes (through the virtual VwriteXMLAttribute), ">\n</" name ">". */
    bool vwriteElement(juce::OutputStream& stream, const char* kindElementName) const;

private:
    int64_t id = 0;
    juce::String name;
    juce::String modelName;
    juce::String version;
    juce::String ipText;
    std::array<uint8_t, 6> mac {};
    std::array<uint8_t, 4> ip {};
    std::array<uint8_t, 4> gateway {};
    std::array<uint8_t, 4> subnetMask {};
    bool dhcp = true;
    std::array<bool, statusFlagCount> statusFlags {};
    bool inProgress = false;
    juce::String progressText;
    double progressValue = 0.0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VDeviceID)
};
