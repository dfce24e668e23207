#pragma once

#include "identities/VDSPParameterID.h"
#include "identities/VDeviceGenericParameterID.h"

#include <cstdint>

class VGenericValueLookup;

/** One parameter of a device the console drives through an XML-defined generic protocol (GENERIC_CONTROL).
    It carries the device's attribute list (the list it derives from, written as DEV_ATTR children) and its own
    key attribute list (KEY_ATTR children), the protocol and the messages that write and read it, and converts
    between the device's integer value, the control position and the displayed number and text.

    Keys: the MD5 digest of the key list's used bytes as 32 lower-case hex digits, hashed to 64 bits (h = 101 h
    + c) and to 32 bits (h = 31 h + c). Computing the 64-bit key also sets the device physical id: 0x0F000000
    in the high half, the IPv4 value of the address in the low half (0 for an address that does not parse).

    A value table of the protocol definition may map values; the identity only refers to it. Owned and used as
    every VDSPParameterID. */
class VDSPGenericParameterID : public VDSPParameterID, public VDeviceGenericParameterID
{
public:
    static constexpr const char* elementName = "GENERIC_CONTROL";
    static constexpr const char* keyAttrElementName = "KEY_ATTR";
    static constexpr int32_t notComputed32 = -1;
    static constexpr int64_t addressIDTag = 0x0F000000;

    VDSPGenericParameterID() = default;

    /** Reads the attributes and both lists; keys and device physical id stay. Always true. */
    bool VloadDSPParamXMLAttribute(const juce::XmlElement& element) override;
    bool VwriteXML(juce::OutputStream& stream) const override;
    bool VwriteXMLAttribute(juce::OutputStream& stream) const override;

    /** Another generic identity with the same 64-bit key (computed where it is not yet). */
    bool VisEqual(const VDSPParameterID& other) const override;
    /** Another generic identity with exactly the same address text. */
    bool VisSameDevice(const VDSPParameterID& other) const override;
    void VcopyFrom(const VDSPParameterID& other) override;

    int64_t VgetDevicePhysicalID() const override { return devicePhysicalID; }
    /** The address text becomes the dotted form of the id's low 32 bits; the id gets the tag in its high half. */
    void VsetDevicePhysicalID(int64_t id) override;
    uint16_t VgetDevicePermID() const override { return devicePermID; }
    void VsetDevicePermID(uint16_t id) override { devicePermID = id; }

    int64_t VgetKey64() const override;
    int64_t VcomputeKey64() override;
    uint32_t VgetKey32() const override;
    uint32_t VcomputeKey32() override;

    /** The device physical id of an address text. */
    static int64_t VmakeDevicePhysicalID(const juce::String& addressText);

    // --- value mapping -----------------------------------------------------------------------------
    int32_t VconvertControlToDSPValue(int32_t controlMax, int32_t controlMin, int32_t controlValue) const;
    int32_t VconvertDSPToControlValue(int32_t controlMax, int32_t controlMin, int32_t deviceValue) const;
    juce::String VgetControlTextForDSPValue(int32_t controlMax, int32_t controlMin, int32_t deviceValue) const;
    int32_t VconvertDisplayToDSPValue(double displayValue) const;
    double VconvertDSPToDisplayValue(int32_t value) const;
    juce::String VgetDSPValueText(int32_t value) const;

    // --- setters with a changed flag: false only when refused ---------------------------------------
    bool VsetDSPDecimal(int32_t decimals, bool& changed);
    bool VsetDSPMin(int32_t minimum, bool& changed);
    bool VsetDSPMax(int32_t maximum, bool& changed);
    bool VsetDSPUnit(const juce::String& unit, bool& changed);
    bool VsetProtocol(uint32_t protocolID, bool& changed);
    bool VsetWriteMsgID(uint32_t id, bool& changed);
    bool VsetWriteReplyID(uint32_t id, bool& changed);
    bool VsetReadMsgID(uint32_t id, bool& changed);
    bool VsetReadReplyID(uint32_t id, bool& changed);
    void VsetValueTable(const VGenericValueLookup* table) noexcept { valueTable = table; }

    int32_t VgetDSPDecimal() const noexcept { return dspDecimal; }
    int32_t VgetDSPMin() const noexcept { return dspMin; }
    int32_t VgetDSPMax() const noexcept { return dspMax; }
    const juce::String& VgetDSPUnit() const noexcept { return dspUnit; }
    uint32_t VgetProtocol() const noexcept { return protocol; }
    uint32_t VgetWriteMsgID() const noexcept { return writeMsgID; }
    uint32_t VgetWriteReplyID() const noexcept { return writeReplyID; }
    uint32_t VgetReadMsgID() const noexcept { return readMsgID; }
    uint32_t VgetReadReplyID() const noexcept { return readReplyID; }
    const VGenericValueLookup* VgetValueTable() const noexcept { return valueTable; }

    const juce::String& VgetIP() const noexcept { return ip; }
    void VsetIP(const juce::String& addressText) { ip = addressText; }
    bool VisPeriodicRead() const noexcept { return periodicRead; }
    void VsetPeriodicRead(bool periodic) noexcept { periodicRead = periodic; }

    /** The text of the keys that the protocol service logs when it cannot find a parameter:
        "Parameter Key:" and the 64-bit key, " Parameter Other Value:" and the 32-bit key. */
    juce::String VgetKeyDiagnostic() const;

    // --- the key attribute list: the operations of VDeviceGenericParameterID with Key for Dev ----------
    VDeviceGenericParameterID& VgetKeyAttributes() noexcept { return keyAttributes; }
    const VDeviceGenericParameterID& VgetKeyAttributes() const noexcept { return keyAttributes; }
    /** Empties the key list and the device list together. */
    void VclearAttributes();

    int32_t VaddKeyAttrBytes(const void* bytes, uint32_t size) { return keyAttributes.VaddDevAttrBytes(bytes, size); }
    int32_t VaddKeyAttrUInt8(uint8_t value) { return keyAttributes.VaddDevAttrUInt8(value); }
    int32_t VaddKeyAttrUInt16(uint16_t value) { return keyAttributes.VaddDevAttrUInt16(value); }
    int32_t VaddKeyAttrUInt32(uint32_t value) { return keyAttributes.VaddDevAttrUInt32(value); }
    int32_t VaddKeyAttrUInt64(uint64_t value) { return keyAttributes.VaddDevAttrUInt64(value); }
    int32_t VaddKeyAttrInt8(int8_t value) { return keyAttributes.VaddDevAttrInt8(value); }
    int32_t VaddKeyAttrInt16(int16_t value) { return keyAttributes.VaddDevAttrInt16(value); }
    int32_t VaddKeyAttrInt32(int32_t value) { return keyAttributes.VaddDevAttrInt32(value); }
    int32_t VaddKeyAttrInt64(int64_t value) { return keyAttributes.VaddDevAttrInt64(value); }
    int32_t VaddKeyAttrDouble(double value) { return keyAttributes.VaddDevAttrDouble(value); }
    int32_t VaddKeyAttrBool(bool value) { return keyAttributes.VaddDevAttrBool(value); }
    int32_t VaddKeyAttrString(const juce::String& value) { return keyAttributes.VaddDevAttrString(value); }

    bool VgetKeyAttrBytes(uint32_t i, const uint8_t*& bytes, uint32_t& size) const { return keyAttributes.VgetDevAttrBytes(i, bytes, size); }
    bool VgetKeyAttrUInt8(uint32_t i, uint8_t& value) const { return keyAttributes.VgetDevAttrUInt8(i, value); }
    bool VgetKeyAttrUInt16(uint32_t i, uint16_t& value) const { return keyAttributes.VgetDevAttrUInt16(i, value); }
    bool VgetKeyAttrUInt32(uint32_t i, uint32_t& value) const { return keyAttributes.VgetDevAttrUInt32(i, value); }
    bool VgetKeyAttrUInt64(uint32_t i, uint64_t& value) const { return keyAttributes.VgetDevAttrUInt64(i, value); }
    bool VgetKeyAttrInt8(uint32_t i, int8_t& value) const { return keyAttributes.VgetDevAttrInt8(i, value); }
    bool VgetKeyAttrInt16(uint32_t i, int16_t& value) const { return keyAttributes.VgetDevAttrInt16(i, value); }
    bool VgetKeyAttrInt32(uint32_t i, int32_t& value) const { return keyAttributes.VgetDevAttrInt32(i, value); }
    bool VgetKeyAttrInt64(uint32_t i, int64_t& value) const { return keyAttributes.VgetDevAttrInt64(i, value); }
    bool VgetKeyAttrDouble(uint32_t i, double& value) const { return keyAttributes.VgetDevAttrDouble(i, value); }
    bool VgetKeyAttrBool(uint32_t i, bool& value) const { return keyAttributes.VgetDevAttrBool(i, value); }
    bool VgetKeyAttrString(uint32_t i, juce::String& value) const { return keyAttributes.VgetDevAttrString(i, value); }

    bool VsetKeyAttrBytes(uint32_t i, const void* bytes, uint32_t size) { return keyAttributes.VsetDevAttrBytes(i, bytes, size); }
    bool VsetKeyAttrUInt8(uint32_t i, uint8_t value) { return keyAttributes.VsetDevAttrUInt8(i, value); }
    bool VsetKeyAttrUInt16(uint32_t i, uint16_t value) { return keyAttributes.VsetDevAttrUInt16(i, value); }
    bool VsetKeyAttrUInt32(uint32_t i, uint32_t value) { return keyAttributes.VsetDevAttrUInt32(i, value); }
    bool VsetKeyAttrUInt64(uint32_t i, uint64_t value) { return keyAttributes.VsetDevAttrUInt64(i, value); }
    bool VsetKeyAttrInt8(uint32_t i, int8_t value) { return keyAttributes.VsetDevAttrInt8(i, value); }
    bool VsetKeyAttrInt16(uint32_t i, int16_t value) { return keyAttributes.VsetDevAttrInt16(i, value); }
    bool VsetKeyAttrInt32(uint32_t i, int32_t value) { return keyAttributes.VsetDevAttrInt32(i, value); }
    bool VsetKeyAttrInt64(uint32_t i, int64_t value) { return keyAttributes.VsetDevAttrInt64(i, value); }
    bool VsetKeyAttrDouble(uint32_t i, double value) { return keyAttributes.VsetDevAttrDouble(i, value); }
    bool VsetKeyAttrBool(uint32_t i, bool value) { return keyAttributes.VsetDevAttrBool(i, value); }
    bool VsetKeyAttrString(uint32_t i, const juce::String& value) { return keyAttributes.VsetDevAttrString(i, value); }
    /** Replaces one key entry by type code and raw bytes (the reply parser's setter). */
    bool VsetKeyAttr(int32_t type, uint32_t i, const void* bytes, uint32_t size) { return keyAttributes.VsetDevAttrOfType(type, i, bytes, size); }

    bool VresizeKeyAttr(uint32_t i, uint32_t oldSize, uint32_t newSize) { return keyAttributes.VresizeDevAttr(i, oldSize, newSize); }
    bool VgrowKeyAttrBuffer(uint32_t requiredCapacity) { return keyAttributes.VgrowDevAttrBuffer(requiredCapacity); }

private:
    juce::String ip;
    bool periodicRead = true;
    uint16_t devicePermID = 0;
    VDeviceGenericParameterID keyAttributes;
    uint32_t protocol = 0;
    uint32_t writeMsgID = 0;
    uint32_t writeReplyID = 0;
    uint32_t readMsgID = 0;
    uint32_t readReplyID = 0;
    mutable int32_t key32 = notComputed32;
    mutable int64_t devicePhysicalID = 0;
    const VGenericValueLookup* valueTable = nullptr;
    int32_t dspMax = 1;
    int32_t dspMin = 0;
    int32_t dspDecimal = 0;
    juce::String dspUnit;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VDSPGenericParameterID)
};

/** floor(x + 0.5) as a signed 32-bit value: halves go up (2.5 gives 3, -2.5 gives -2); values beyond the 32-bit
    range give its nearest end and not-a-number gives 0. */
int32_t vroundToInt(double x) noexcept;

/** The value's signed decimal text ("-12", "0", "2147483647"), whatever the process locale. */
juce::String vintToText(int32_t value);
