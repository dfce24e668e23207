#pragma once

#include "core/definitions/VObjectDefinition.h"
#include "net/VGenericValueTable.h"

#include <cstdint>
#include <memory>
#include <vector>

class VDeviceGenericParameterID;
class VDSPGenericParameterID;
class VGenericProtocolDefinition;

/** The transport part of a generic protocol definition, handed to the generic service with every message:
    its first value is TRANSPORT (0 TCP, 1 UDP). */
struct VGenericTransport
{
    int32_t transport = 0;
    int32_t remotePort = 0;
    int32_t localUDPPort = 0;
    int32_t udpServerPort = 0;
    bool needUDPServer = false;
    bool tcpKeep = false;
};

/** How the messages of a protocol travel as frames: docs/device-protocol.md, "Generic protocols". */
struct VGenericFraming
{
    enum FrameType : int32_t
    {
        datagramFrame = 0,      // one UDP datagram is one frame
        stopBytesFrame = 1,     // a frame ends with STOP_BYTES
        fixedLengthFrame = 2,   // a frame has FRAME_LENGTH bytes (or its message's own FRAME_LENGTH)
        lengthFieldFrame = 3    // a length field after the start bytes counts the payload
    };

    enum ChecksumType : int32_t
    {
        noChecksum = 0,
        sum8Checksum = 1,          // byte sum modulo 256
        xor8Checksum = 2,          // all bytes XORed
        negatedSum8Checksum = 3,   // the byte that makes the byte sum 0 modulo 256
        crc16ModbusChecksum = 4,   // CRC-16/MODBUS, low byte first
        crc16CCITTChecksum = 5,    // CRC-16/CCITT-FALSE, high byte first
        asciiHexSum8Checksum = 6,  // the byte sum modulo 256 as two upper-case hex digits
        sum96Checksum = 7          // byte sum modulo 96 plus 0x20 (one printable character)
    };

    static constexpr int32_t defaultMaxLength = 256;
    static constexpr int32_t largestMaxLength = 4096;
    static constexpr int32_t defaultReplyTimeoutMs = 1000;
    static constexpr int32_t largestReplyTimeoutMs = 10000;

    int32_t frameType = datagramFrame;
    juce::MemoryBlock startBytes;
    juce::MemoryBlock stopBytes;
    int32_t frameLength = 0;
    int32_t lengthSize = 0;   // 1 or 2 bytes, big-endian unless littleEndianLength
    bool littleEndianLength = false;
    int32_t lengthAdjust = 0;
    int32_t checksumType = noChecksum;
    int32_t checksumStart = 0;   // offset of the first checksummed byte from the frame's start
    int32_t maxLength = defaultMaxLength;
    int32_t replyTimeoutMs = defaultReplyTimeoutMs;

    /** The bytes the checksum takes: 0, 1 or 2. */
    int32_t VgetChecksumSize() const noexcept;
    /** The bytes of a frame around its payload: start, length field, checksum and stop bytes. */
    int32_t VgetOverhead() const noexcept;
};

/** One field of a message (MSG_FIELD): a constant, a key or device attribute, the parameter's value or an
    argument's value, coded in one of the field formats. */
struct VGenericField
{
    enum Kind : int32_t { constantField, keyField, deviceField, valueField, argumentField };
    enum Format : int32_t { binaryFormat, decimalFormat, hexFormat, rawFormat, tableFormat };

    Kind kind = constantField;
    Format format = binaryFormat;
    juce::MemoryBlock constant;
    int32_t index = 0;
    int32_t size = 0;          // bytes (binary), characters (decimal, hex), bytes (raw); 0 = as long as needed
    bool littleEndian = false;
    bool isSigned = false;
    int32_t decimals = 0;      // decimal format: the value is printed divided by 10^decimals
    const VGenericStringToIntTable* table = nullptr;
};

/** One key attribute an argument of a write message sets in its copy of the identity (MSG_ARG / ARG_KEY). */
struct VGenericArgumentOverride
{
    int32_t dataType = 0;
    int32_t keyIndex = 0;
    juce::MemoryBlock valueBytes;
};

/** One MSG of a generic protocol definition: its id and name, the value table of the parameters it carries,
    its fields in wire order and the arguments (other parameters of the device whose values it carries too). */
class VGenericMessage
{
public:
    int32_t VgetID() const noexcept { return id; }
    const juce::String& VgetName() const noexcept { return name; }
    int32_t VgetLookupTableID() const noexcept { return lookupTable; }
    /** The message the device answers this one with (0 none): documentation for the installer and the
        simulator; the console takes the reply message from the parameter identity. */
    int32_t VgetReplyMessageID() const noexcept { return replyMessageID; }
    /** The frame length of this message with the fixed-length framing; 0 takes the protocol's. */
    int32_t VgetFrameLength() const noexcept { return frameLength; }
    const std::vector<VGenericField>& VgetFields() const noexcept { return fields; }
    const std::vector<std::vector<VGenericArgumentOverride>>& VgetArguments() const noexcept { return arguments; }
    int32_t VgetArgumentCount() const noexcept { return static_cast<int32_t>(arguments.size()); }
    bool VhasValueField() const noexcept;
    const VGenericProtocolDefinition& VgetProtocol() const noexcept { return *protocol; }

private:
    friend class VGenericProtocolDefinition;

    int32_t id = 0;
    juce::String name;
    int32_t lookupTable = 0;
    int32_t replyMessageID = 0;
    int32_t frameLength = 0;
    std::vector<VGenericField> fields;
    std::vector<std::vector<VGenericArgumentOverride>> arguments;
    const VGenericProtocolDefinition* protocol = nullptr;
};

/** A KEY_PARAM_ID or DEVICE_PARAM_ID declaration: id, value type code (PARAM_ID_D_TYPE), name, default text. */
struct VGenericParameterDeclaration
{
    int32_t id = 0;
    int32_t type = 0;
    juce::String name;
    juce::String defaultText;
};

/** The definition of one XML-described 3rd-party protocol, one per DEFINITION of the generic protocol library
    (library 15), which creates it through the creator that vregisterNetClasses installs: the transport, the
    framing and checksum, the key and device parameters, the value tables, the string-to-int tables and the
    messages (docs/device-protocol.md, "Generic protocols"). A definition whose framing cannot work, or a
    message with a field it cannot code, is reported when it is read; such a message is left out.

    Owned by the library; read-only after loading, so any thread may read it. */
class VGenericProtocolDefinition : public VObjectDefinition
{
public:
    /** Values of TRANSPORT. */
    enum Transport : int32_t
    {
        tcpTransport = 0,
        udpTransport = 1
    };

    /** The most messages, tables, parameters and fields a definition takes; more are left out. */
    static constexpr size_t maxChildren = 256;

    VGenericProtocolDefinition() = default;

    int32_t VgetRemotePort() const noexcept { return transportPart.remotePort; }
    int32_t VgetLocalUDPPort() const noexcept { return transportPart.localUDPPort; }
    int32_t VgetUDPServerPort() const noexcept { return transportPart.udpServerPort; }
    int32_t VgetTransport() const noexcept { return transportPart.transport; }
    bool VisNeedUDPServer() const noexcept { return transportPart.needUDPServer; }
    bool VisTCPKeep() const noexcept { return transportPart.tcpKeep; }
    int32_t VgetFrameType() const noexcept { return framing.frameType; }

    const VGenericTransport& VgetTransportDescriptor() const noexcept { return transportPart; }
    const VGenericFraming& VgetFraming() const noexcept { return framing; }

    const std::vector<std::unique_ptr<VGenericMessage>>& VgetMessages() const noexcept { return messages; }
    /** The message with this id; null when the definition has none. */
    const VGenericMessage* VgetMessage(int32_t messageID) const noexcept;
    /** Empties both arrays, then appends the ID and the NAME of every message in the definition's order. */
    void VgetMessageList(juce::Array<int32_t>& ids, juce::StringArray& names) const;

    const std::vector<VGenericParameterDeclaration>& VgetKeyParameters() const noexcept { return keyParameters; }
    const std::vector<VGenericParameterDeclaration>& VgetDeviceParameters() const noexcept { return deviceParameters; }
    int32_t VgetDeviceAttributeCount() const noexcept { return static_cast<int32_t>(deviceParameters.size()); }

    /** The VALUE_TABLE with this TABLE_ID; null when none. */
    const VGenericValueTable* VgetValueTable(int32_t tableID) const noexcept;
    /** The STRING_TO_INT_TABLE with this TABLE_ID; null when none. */
    const VGenericStringToIntTable* VgetStringToIntTable(int32_t tableID) const noexcept;
    /** The value table of the first of the write, read, write-reply and read-reply messages (in that order) whose
        id is not 0, which the definition has and whose LOOKUP_TABLE names one of its value tables; null when
        none does. */
    const VGenericValueTable* VgetMessageValueTable(int32_t writeMessageID, int32_t writeReplyID, int32_t readMessageID,
                                                    int32_t readReplyID) const noexcept;

    /** Empties the identity's key list and appends one entry per key parameter with its DEFAULT. */
    void VinitKeyAttributes(VDSPGenericParameterID& identity) const;
    /** Appends one entry per device parameter with its DEFAULT to the list. */
    void VfillDeviceAttributes(VDeviceGenericParameterID& attributes) const;

    /** Appends one typed entry read from a DEFAULT text by type (1 hex tokens, 2 to 9 decimal, 10 a number, 11
        true for exactly 1, 12 the text); another type appends nothing. False, appending nothing, for a number
        its integer type cannot hold (2 to 4 and 6 to 8 by their widths and signs, 5 above 2^63 - 1 or negative):
        nothing is cut to fit. */
    static bool VappendTypedDefault(VDeviceGenericParameterID& list, int32_t type, const juce::String& text);

protected:
    /** Runs the base reader and, when it accepted the element, reads the protocol's own attributes and
        children; the base reader's result, the definition's ID (0 when the element was not read). */
    int32_t vloadDefinition(const juce::XmlElement& element, const VAttributeIndex& attributes) override;

private:
    void vreadFraming(const VAttributeIndex& attributes);
    void vcheckFraming();
    std::unique_ptr<VGenericMessage> vreadMessage(const juce::XmlElement& element) const;
    bool vreadField(const juce::XmlElement& element, VGenericField& field, const juce::String& where) const;

    VGenericTransport transportPart;
    VGenericFraming framing;
    std::vector<VGenericParameterDeclaration> keyParameters;
    std::vector<VGenericParameterDeclaration> deviceParameters;
    std::vector<std::unique_ptr<VGenericValueTable>> valueTables;
    std::vector<std::unique_ptr<VGenericStringToIntTable>> stringTables;
    std::vector<std::unique_ptr<VGenericMessage>> messages;

    JUCE_DECLARE_NON_COPYABLE(VGenericProtocolDefinition)
};
