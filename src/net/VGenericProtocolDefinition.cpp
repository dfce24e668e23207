#include "net/VGenericProtocolDefinition.h"

#include "core/log/VDebugLog.h"
#include "core/util/VAttributeIndex.h"
#include "core/util/VNumberText.h"
#include "identities/VDSPGenericParameterID.h"
#include "identities/VIdentityText.h"

#include <limits>

namespace
{
const juce::Identifier remotePortName { "REMOTE_PORT" };
const juce::Identifier localUDPPortName { "LOCAL_UDP_PORT" };
const juce::Identifier udpServerPortName { "UDP_SERVER_PORT" };
const juce::Identifier transportName { "TRANSPORT" };
const juce::Identifier needUDPServerName { "NEED_UDP_SERVER" };
const juce::Identifier tcpKeepName { "TCP_KEEP" };
const juce::Identifier frameTypeName { "FRAME_TYPE" };
const juce::Identifier startBytesName { "START_BYTES" };
const juce::Identifier stopBytesName { "STOP_BYTES" };
const juce::Identifier frameLengthName { "FRAME_LENGTH" };
const juce::Identifier lengthSizeName { "LENGTH_SIZE" };
const juce::Identifier lengthEndianName { "LENGTH_ENDIAN" };
const juce::Identifier lengthAdjustName { "LENGTH_ADJUST" };
const juce::Identifier checksumTypeName { "CHECKSUM_TYPE" };
const juce::Identifier checksumStartName { "CHECKSUM_START" };
const juce::Identifier maxLengthName { "MAX_LENGTH" };
const juce::Identifier replyTimeoutName { "REPLY_TIMEOUT" };

bool visBlank(juce::juce_wchar character) noexcept
{
    return character == ' ' || character == '\t' || character == '\r' || character == '\n';
}

/** Hexadecimal tokens separated by blanks, tabs, carriage returns or line feeds, one byte each (the token's hex
    digits accumulated, other characters skipped, the low 8 bits kept); empty tokens give nothing. */
juce::MemoryBlock vparseHexTokens(const juce::String& text)
{
    juce::MemoryBlock bytes;
    bool inToken = false;
    uint8_t value = 0;
    for (auto character = text.getCharPointer();; ++character)
    {
        const auto current = *character;
        if (current == 0 || visBlank(current))
        {
            if (inToken)
                bytes.append(&value, 1);
            inToken = false;
            value = 0;
            if (current == 0)
                break;
            continue;
        }
        inToken = true;
        const auto digit = vhexDigitValue(current);
        if (digit >= 0)
            value = static_cast<uint8_t>(value * 16 + digit);
    }
    return bytes;
}

juce::MemoryBlock vutf8Bytes(const juce::String& text)
{
    const auto utf8 = text.toUTF8();
    return juce::MemoryBlock(utf8.getAddress(), utf8.sizeInBytes() - 1);
}

VGenericParameterDeclaration vreadDeclaration(const juce::XmlElement& element)
{
    return { vparseDecimal(element.getStringAttribute("ID")), vparseDecimal(element.getStringAttribute("PARAM_ID_D_TYPE")),
             element.getStringAttribute("NAME"), element.getStringAttribute("DEFAULT") };
}
} // namespace

int32_t VGenericFraming::VgetChecksumSize() const noexcept
{
    switch (checksumType)
    {
        case sum8Checksum: case xor8Checksum: case negatedSum8Checksum: case sum96Checksum: return 1;
        case crc16ModbusChecksum: case crc16CCITTChecksum: case asciiHexSum8Checksum: return 2;
        default: return 0;
    }
}

int32_t VGenericFraming::VgetOverhead() const noexcept
{
    return static_cast<int32_t>(startBytes.getSize() + stopBytes.getSize())
           + (frameType == lengthFieldFrame ? lengthSize : 0) + VgetChecksumSize();
}

bool VGenericMessage::VhasValueField() const noexcept
{
    for (const auto& field : fields)
        if (field.kind == VGenericField::valueField)
            return true;
    return false;
}

int32_t VGenericProtocolDefinition::vloadDefinition(const juce::XmlElement& element, const VAttributeIndex& attributes)
{
    const auto result = VObjectDefinition::vloadDefinition(element, attributes);
    if (result == 0)
        return 0;

    transportPart.remotePort = attributes.VgetInteger(remotePortName);
    transportPart.localUDPPort = attributes.VgetInteger(localUDPPortName);
    transportPart.udpServerPort = attributes.VgetInteger(udpServerPortName);
    transportPart.transport = attributes.VgetInteger(transportName);
    transportPart.needUDPServer = attributes.VisTrue(needUDPServerName);
    transportPart.tcpKeep = attributes.VisTrue(tcpKeepName);
    vreadFraming(attributes);

    // Tables and parameters first: the message fields refer to them.
    for (const auto* child : element.getChildIterator())
    {
        const auto tag = child->getTagName();
        if (tag == "KEY_PARAM_ID" && keyParameters.size() < maxChildren)
            keyParameters.push_back(vreadDeclaration(*child));
        else if (tag == "DEVICE_PARAM_ID" && deviceParameters.size() < maxChildren)
            deviceParameters.push_back(vreadDeclaration(*child));
        else if (tag == "VALUE_TABLE" && valueTables.size() < maxChildren)
        {
            valueTables.push_back(std::make_unique<VGenericValueTable>());
            valueTables.back()->VloadXML(*child);
        }
        else if (tag == "STRING_TO_INT_TABLE" && stringTables.size() < maxChildren)
        {
            stringTables.push_back(std::make_unique<VGenericStringToIntTable>());
            stringTables.back()->VloadXML(*child);
        }
    }
    for (const auto* declarations : { &keyParameters, &deviceParameters })
        for (const auto& parameter : *declarations)
        {
            VDeviceGenericParameterID typed;
            if (! VappendTypedDefault(typed, parameter.type, parameter.defaultText))
            {
                // Every parameter of the protocol would start from another value than the one written.
                VDEBUG_LOG(error, "VGenericProtocolDefinition::vloadDefinition: DEFAULT " + parameter.defaultText
                                      + " of parameter " + juce::String(parameter.id) + " does not fit type "
                                      + juce::String(parameter.type) + ", protocol " + juce::String(VgetID())
                                      + " refused");
                return 0;
            }
        }
    for (const auto* child : element.getChildWithTagNameIterator("MSG"))
        if (messages.size() < maxChildren)
            if (auto message = vreadMessage(*child))
                messages.push_back(std::move(message));
    vcheckFraming();
    return result;
}

void VGenericProtocolDefinition::vreadFraming(const VAttributeIndex& attributes)
{
    framing.frameType = attributes.VgetInteger(frameTypeName);
    framing.startBytes = vparseHexTokens(attributes.VgetText(startBytesName));
    framing.stopBytes = vparseHexTokens(attributes.VgetText(stopBytesName));
    framing.frameLength = attributes.VgetInteger(frameLengthName);
    framing.lengthSize = attributes.VgetInteger(lengthSizeName);
    framing.littleEndianLength = attributes.VgetText(lengthEndianName) == "LITTLE";
    framing.lengthAdjust = attributes.VgetInteger(lengthAdjustName);
    framing.checksumType = attributes.VgetInteger(checksumTypeName);
    framing.checksumStart = attributes.VgetInteger(checksumStartName);
    framing.maxLength = juce::jlimit(1, VGenericFraming::largestMaxLength,
                                     attributes.VgetInteger(maxLengthName, VGenericFraming::defaultMaxLength));
    framing.replyTimeoutMs = juce::jlimit(1, VGenericFraming::largestReplyTimeoutMs,
                                          attributes.VgetInteger(replyTimeoutName, VGenericFraming::defaultReplyTimeoutMs));
}

void VGenericProtocolDefinition::vcheckFraming()
{
    juce::String fault;
    if (framing.frameType < VGenericFraming::datagramFrame || framing.frameType > VGenericFraming::lengthFieldFrame)
        fault = "unknown frame type " + juce::String(framing.frameType);
    else if (framing.frameType == VGenericFraming::datagramFrame && transportPart.transport == tcpTransport)
        fault = "datagram framing over TCP";
    else if (framing.frameType == VGenericFraming::stopBytesFrame && framing.stopBytes.isEmpty())
        fault = "stop-byte framing without stop bytes";
    else if (framing.frameType == VGenericFraming::lengthFieldFrame && framing.lengthSize != 1 && framing.lengthSize != 2)
        fault = "length field of " + juce::String(framing.lengthSize) + " bytes";
    else if (framing.checksumType < VGenericFraming::noChecksum || framing.checksumType > VGenericFraming::sum96Checksum)
        fault = "unknown checksum type " + juce::String(framing.checksumType);
    else if (framing.checksumStart < 0 || framing.checksumStart > framing.maxLength)
        fault = "checksum start " + juce::String(framing.checksumStart);
    if (fault.isNotEmpty())
        VDEBUG_LOG(error, "VGenericProtocolDefinition::vloadDefinition: " + fault + " in protocol " + juce::String(VgetID()));
}

std::unique_ptr<VGenericMessage> VGenericProtocolDefinition::vreadMessage(const juce::XmlElement& element) const
{
    auto message = std::make_unique<VGenericMessage>();
    message->id = vparseDecimal(element.getStringAttribute("ID"));
    message->name = element.getStringAttribute("NAME");
    message->lookupTable = vparseDecimal(element.getStringAttribute("LOOKUP_TABLE"));
    message->replyMessageID = vparseDecimal(element.getStringAttribute("REPLY_MSG_ID"));
    message->frameLength = vparseDecimal(element.getStringAttribute("FRAME_LENGTH"));
    message->protocol = this;
    const auto where = " in message " + juce::String(message->id) + " of protocol " + juce::String(VgetID());

    for (const auto* argument : element.getChildWithTagNameIterator("MSG_ARG"))
    {
        if (message->arguments.size() >= maxChildren)
            break;
        std::vector<VGenericArgumentOverride> overrides;
        for (const auto* key : argument->getChildWithTagNameIterator("ARG_KEY"))
        {
            VGenericArgumentOverride entry;
            entry.dataType = vparseDecimal(key->getStringAttribute("PARAM_ID_D_TYPE"));
            entry.keyIndex = vparseDecimal(key->getStringAttribute("INDEX"));
            VDeviceGenericParameterID value;
            VappendTypedDefault(value, entry.dataType, key->getStringAttribute("VALUE"));
            if (value.VgetEntryCount() != 1 || entry.keyIndex < 0 || entry.keyIndex >= static_cast<int32_t>(keyParameters.size()))
            {
                VDEBUG_LOG(error, "VGenericProtocolDefinition::vreadMessage: Bad argument key " + juce::String(entry.keyIndex) + where);
                return nullptr;
            }
            entry.valueBytes.append(value.VgetEntryStart(0), value.VgetEntrySize(0));
            overrides.push_back(std::move(entry));
        }
        message->arguments.push_back(std::move(overrides));
    }

    for (const auto* child : element.getChildWithTagNameIterator("MSG_FIELD"))
    {
        VGenericField field;
        if (message->fields.size() >= maxChildren || ! vreadField(*child, field, where))
            return nullptr;
        if (field.kind == VGenericField::argumentField && field.index >= message->VgetArgumentCount())
        {
            VDEBUG_LOG(error, "VGenericProtocolDefinition::vreadMessage: No argument " + juce::String(field.index) + where);
            return nullptr;
        }
        message->fields.push_back(std::move(field));
    }
    // A message without fields is an empty payload in its framing (a bare keep-alive line, say).
    if (message->id <= 0)
    {
        VDEBUG_LOG(error, "VGenericProtocolDefinition::vreadMessage: Message without an id" + where);
        return nullptr;
    }
    return message;
}

bool VGenericProtocolDefinition::vreadField(const juce::XmlElement& element, VGenericField& field,
                                            const juce::String& where) const
{
    const auto kind = element.getStringAttribute("FIELD_TYPE");
    const auto format = element.getStringAttribute("FORMAT", "BINARY");
    field.index = vparseDecimal(element.getStringAttribute("INDEX"));
    field.size = vparseDecimal(element.getStringAttribute("SIZE"));
    field.littleEndian = element.getStringAttribute("ENDIAN") == "LITTLE";
    field.isSigned = element.getStringAttribute("SIGNED") == "TRUE";
    field.decimals = vparseDecimal(element.getStringAttribute("DECIMALS"));

    auto refuse = [&](const juce::String& why) {
        VDEBUG_LOG(error, "VGenericProtocolDefinition::vreadField: " + why + where);
        return false;
    };

    if (kind == "CONST")
    {
        field.kind = VGenericField::constantField;
        field.constant = element.hasAttribute("HEX") ? vparseHexTokens(element.getStringAttribute("HEX"))
                                                      : vutf8Bytes(element.getStringAttribute("TEXT"));
        return field.constant.isEmpty() ? refuse("Empty constant") : true;
    }
    if (kind == "KEY")
        field.kind = VGenericField::keyField;
    else if (kind == "DEVICE")
        field.kind = VGenericField::deviceField;
    else if (kind == "VALUE")
        field.kind = VGenericField::valueField;
    else if (kind == "ARG")
        field.kind = VGenericField::argumentField;
    else
        return refuse("Unknown field type " + kind);

    if (field.kind == VGenericField::keyField && (field.index < 0 || field.index >= static_cast<int32_t>(keyParameters.size())))
        return refuse("No key parameter " + juce::String(field.index));
    if (field.kind == VGenericField::deviceField
        && (field.index < 0 || field.index >= static_cast<int32_t>(deviceParameters.size())))
        return refuse("No device parameter " + juce::String(field.index));
    if (field.kind == VGenericField::argumentField && field.index < 0)
        return refuse("No argument " + juce::String(field.index));

    if (field.size < 0 || field.size > framing.maxLength)
        return refuse("Field size " + juce::String(field.size));
    if (format == "BINARY")
    {
        field.format = VGenericField::binaryFormat;
        if (field.size != 1 && field.size != 2 && field.size != 4 && field.size != 8)
            return refuse("Binary field of " + juce::String(field.size) + " bytes");
    }
    else if (format == "DECIMAL")
    {
        field.format = VGenericField::decimalFormat;
        if (field.decimals < 0 || field.decimals > 6)
            return refuse("Decimals " + juce::String(field.decimals));
    }
    else if (format == "HEX")
        field.format = VGenericField::hexFormat;
    else if (format == "RAW")
        field.format = VGenericField::rawFormat;
    else if (format == "TABLE")
    {
        field.format = VGenericField::tableFormat;
        field.table = VgetStringToIntTable(vparseDecimal(element.getStringAttribute("TABLE")));
        if (field.table == nullptr)
            return refuse("No string-to-int table " + element.getStringAttribute("TABLE"));
    }
    else
        return refuse("Unknown format " + format);
    return true;
}

const VGenericMessage* VGenericProtocolDefinition::VgetMessage(int32_t messageID) const noexcept
{
    for (const auto& message : messages)
        if (message->VgetID() == messageID)
            return message.get();
    return nullptr;
}

void VGenericProtocolDefinition::VgetMessageList(juce::Array<int32_t>& ids, juce::StringArray& names) const
{
    ids.clear();
    names.clear();
    for (const auto& message : messages)
    {
        ids.add(message->VgetID());
        names.add(message->VgetName());
    }
}

const VGenericValueTable* VGenericProtocolDefinition::VgetValueTable(int32_t tableID) const noexcept
{
    for (const auto& table : valueTables)
        if (table->VgetTableID() == tableID)
            return table.get();
    return nullptr;
}

const VGenericStringToIntTable* VGenericProtocolDefinition::VgetStringToIntTable(int32_t tableID) const noexcept
{
    for (const auto& table : stringTables)
        if (table->VgetTableID() == tableID)
            return table.get();
    return nullptr;
}

const VGenericValueTable* VGenericProtocolDefinition::VgetMessageValueTable(int32_t writeMessageID, int32_t writeReplyID,
                                                                            int32_t readMessageID,
                                                                            int32_t readReplyID) const noexcept
{
    // The order is write, read, write reply, read reply: not the order of the arguments.
    for (const auto messageID : { writeMessageID, readMessageID, writeReplyID, readReplyID })
    {
        if (messageID == 0)
            continue;
        if (const auto* message = VgetMessage(messageID))
            if (const auto* table = VgetValueTable(message->VgetLookupTableID()))
                return table;
    }
    return nullptr;
}

void VGenericProtocolDefinition::VinitKeyAttributes(VDSPGenericParameterID& identity) const
{
    identity.VgetKeyAttributes().VclearDevAttr();
    for (const auto& parameter : keyParameters)
        VappendTypedDefault(identity.VgetKeyAttributes(), parameter.type, parameter.defaultText);
}

void VGenericProtocolDefinition::VfillDeviceAttributes(VDeviceGenericParameterID& attributes) const
{
    for (const auto& parameter : deviceParameters)
        VappendTypedDefault(attributes, parameter.type, parameter.defaultText);
}

bool VGenericProtocolDefinition::VappendTypedDefault(VDeviceGenericParameterID& list, int32_t type, const juce::String& text)
{
    using List = VDeviceGenericParameterID;
    // A number the type cannot hold is refused, never cut to fit: 300 in a byte would name parameter 44.
    const auto within = [&text](int64_t lowest, int64_t highest) {
        const auto number = vparseDecimal64(text);
        return number >= lowest && number <= highest;
    };
    switch (type)
    {
        case List::typeUInt8: if (! within(0, std::numeric_limits<uint8_t>::max())) return false; break;
        case List::typeUInt16: if (! within(0, std::numeric_limits<uint16_t>::max())) return false; break;
        case List::typeUInt32: if (! within(0, std::numeric_limits<uint32_t>::max())) return false; break;
        case List::typeUInt64: if (! within(0, std::numeric_limits<int64_t>::max())) return false; break;
        case List::typeInt8: if (! within(std::numeric_limits<int8_t>::min(), std::numeric_limits<int8_t>::max())) return false; break;
        case List::typeInt16: if (! within(std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max())) return false; break;
        case List::typeInt32: if (! within(std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max())) return false; break;
        default: break;
    }
    switch (type)
    {
        case List::typeBytes:
        {
            if (text.isEmpty())
            {
                const uint8_t zero = 0;
                list.VaddDevAttrBytes(&zero, 1);
                return true;
            }
            const auto bytes = vparseHexTokens(text);
            list.VaddDevAttrBytes(bytes.getData(), static_cast<uint32_t>(bytes.getSize()));
            return true;
        }
        case List::typeUInt8: list.VaddDevAttrUInt8(static_cast<uint8_t>(vparseDecimal(text))); return true;
        case List::typeUInt16: list.VaddDevAttrUInt16(static_cast<uint16_t>(vparseDecimal(text))); return true;
        case List::typeUInt32: list.VaddDevAttrUInt32(static_cast<uint32_t>(vparseDecimal(text))); return true;
        case List::typeUInt64: list.VaddDevAttrUInt64(static_cast<uint64_t>(vparseDecimal64(text))); return true;
        case List::typeInt8: list.VaddDevAttrInt8(static_cast<int8_t>(vparseDecimal(text))); return true;
        case List::typeInt16: list.VaddDevAttrInt16(static_cast<int16_t>(vparseDecimal(text))); return true;
        case List::typeInt32: list.VaddDevAttrInt32(vparseDecimal(text)); return true;
        case List::typeInt64: list.VaddDevAttrInt64(vparseDecimal64(text)); return true;
        case List::typeDouble: list.VaddDevAttrDouble(vparseDouble(text)); return true;
        case List::typeBool: list.VaddDevAttrBool(vparseDecimal(text) == 1); return true;
        case List::typeString: list.VaddDevAttrString(text); return true;
        default: return true;
    }
}
