#include "net/VCastorinMessages.h"

#include "core/util/VConversions.h"
#include "identities/VCastorinDeviceID.h"

namespace VCastorinProtocol
{
VPayloadWriter& VPayloadWriter::u8(uint8_t value)
{
    block.append(&value, 1);
    return *this;
}

VPayloadWriter& VPayloadWriter::u16(uint16_t value)
{
    return u8(static_cast<uint8_t>(value >> 8)).u8(static_cast<uint8_t>(value));
}

VPayloadWriter& VPayloadWriter::u32(uint32_t value)
{
    return u16(static_cast<uint16_t>(value >> 16)).u16(static_cast<uint16_t>(value));
}

VPayloadWriter& VPayloadWriter::bytes(const void* data, size_t size)
{
    block.append(data, size);
    return *this;
}

bool VPayloadWriter::text(const juce::String& value, int32_t fieldSize)
{
    const auto byteCount = static_cast<int32_t>(value.getNumBytesAsUTF8());
    if (byteCount > fieldSize)
        return false;
    juce::HeapBlock<uint8_t> field(static_cast<size_t>(fieldSize), true);
    std::memcpy(field.get(), value.toRawUTF8(), static_cast<size_t>(byteCount));
    block.append(field.get(), static_cast<size_t>(fieldSize));
    return true;
}

const uint8_t* VPayloadReader::take(size_t size)
{
    if (failed || size > total - position)
    {
        failed = true;
        return nullptr;
    }
    const auto* start = bytesStart + position;
    position += size;
    return start;
}

uint8_t VPayloadReader::u8()
{
    const auto* bytes = take(1);
    return bytes != nullptr ? bytes[0] : 0;
}

uint16_t VPayloadReader::u16()
{
    const auto* bytes = take(2);
    return bytes != nullptr ? static_cast<uint16_t>((bytes[0] << 8) | bytes[1]) : 0;
}

uint32_t VPayloadReader::u32()
{
    const auto high = u16();
    const auto low = u16();
    return (static_cast<uint32_t>(high) << 16) | low;
}

juce::String VPayloadReader::text(int32_t fieldSize)
{
    const auto* bytes = take(static_cast<size_t>(fieldSize));
    return bytes != nullptr ? vbytesToString(bytes, fieldSize) : juce::String();
}

namespace
{
void vwriteInterface(VPayloadWriter& writer, const uint8_t* ip, const uint8_t* gateway, const uint8_t* mask, bool dhcp)
{
    writer.bytes(ip, 4).bytes(gateway, 4).bytes(mask, 4).u8(dhcp ? 1 : 0);
}
} // namespace

juce::MemoryBlock vencodeDeviceInfo(const VCastorinDeviceID& record)
{
    VPayloadWriter writer;
    writer.bytes(record.VgetMAC(), 6).u16(record.VgetBootID());
    // Over-long texts are cut here on purpose: this writes what a device reports, and only tests use it.
    auto fitted = [](const juce::String& text, int32_t size) {
        juce::String value = text;
        while (static_cast<int32_t>(value.getNumBytesAsUTF8()) > size)
            value = value.dropLastCharacters(1);
        return value;
    };
    writer.text(fitted(record.VgetName(), nameFieldSize), nameFieldSize);
    writer.text(fitted(record.VgetModelName(), nameFieldSize), nameFieldSize);
    writer.text(fitted(record.VgetVersion(), versionFieldSize), versionFieldSize);
    vwriteInterface(writer, record.VgetIP(), record.VgetGateway(), record.VgetSubnetMask(), record.VisDHCP());
    writer.text(fitted(record.VgetDevicePassword(), passwordFieldSize), passwordFieldSize);
    writer.u8(record.VgetAnalogBoard()[0]).u8(record.VgetAnalogBoard()[1]);
    writer.u8(record.VgetPanelBoard()[0]).u8(record.VgetPanelBoard()[1]);
    writer.u8(record.VgetExtraByte1()).u8(record.VgetExtraByte2()).u8(record.VgetLastRecalledPreset()).u8(record.VgetUninit());
    vwriteInterface(writer, record.VgetDanteIP1(), record.VgetDanteGateway1(), record.VgetDanteSubnet1(), record.VisDanteDHCP1());
    vwriteInterface(writer, record.VgetDanteIP2(), record.VgetDanteGateway2(), record.VgetDanteSubnet2(), record.VisDanteDHCP2());
    writer.u32(record.VgetNetlistSize()).u32(record.VgetSchematicSize()).u16(record.VgetStatusFlags());
    return writer.block;
}

bool vdecodeDeviceInfo(const juce::MemoryBlock& payload, VCastorinDeviceID& record)
{
    if (payload.getSize() != deviceInfoSize)
        return false;

    VPayloadReader reader(payload);
    const auto* mac = reader.take(6);
    record.VsetMAC(mac);
    record.VsetID(static_cast<int64_t>(vmacToPhysicalID(mac)));
    record.VsetBootID(reader.u16());
    record.VsetName(reader.text(nameFieldSize));
    record.VsetModelName(reader.text(nameFieldSize));
    record.VsetVersion(reader.text(versionFieldSize));
    record.VsetIP(reader.take(4));
    record.VsetGateway(reader.take(4));
    record.VsetSubnetMask(reader.take(4));
    record.VsetDHCP(reader.u8() != 0);
    record.VsetDevicePassword(reader.text(passwordFieldSize));
    const auto analogID = reader.u8();
    record.VsetAnalogBoard(analogID, reader.u8());
    const auto panelID = reader.u8();
    record.VsetPanelBoard(panelID, reader.u8());
    record.VsetExtraByte1(reader.u8());
    record.VsetExtraByte2(reader.u8());
    record.VsetLastRecalledPreset(reader.u8());
    record.VsetUninit(reader.u8());
    record.VsetDanteIP1(reader.take(4));
    record.VsetDanteGateway1(reader.take(4));
    record.VsetDanteSubnet1(reader.take(4));
    record.VsetDanteDHCP1(reader.u8() != 0);
    record.VsetDanteIP2(reader.take(4));
    record.VsetDanteGateway2(reader.take(4));
    record.VsetDanteSubnet2(reader.take(4));
    record.VsetDanteDHCP2(reader.u8() != 0);
    record.VsetNetlistSize(reader.u32());
    record.VsetSchematicSize(reader.u32());
    record.VsetStatusFlags(reader.u16());
    return reader.atEnd();
}

bool vdecodeParameterReport(const juce::MemoryBlock& payload, int64_t& deviceID, std::vector<VParameterValue>& values)
{
    VPayloadReader reader(payload);
    const auto* mac = reader.take(6);
    const size_t count = reader.u16();
    if (! reader.ok() || count == 0 || count > maxReportEntries || reader.remaining() != count * reportEntrySize)
        return false;

    deviceID = static_cast<int64_t>(vmacToPhysicalID(mac));
    values.clear();
    values.reserve(count);
    for (size_t index = 0; index < count; ++index)
    {
        VParameterValue entry;
        entry.moduleID = reader.u16();
        entry.key32 = reader.u32();
        entry.value = reader.u32();
        values.push_back(entry);
    }
    return reader.atEnd();
}

bool vdecodeDeviceMAC(const juce::MemoryBlock& payload, int64_t& deviceID)
{
    if (payload.getSize() < 6)
        return false;
    deviceID = static_cast<int64_t>(vmacToPhysicalID(static_cast<const uint8_t*>(payload.getData())));
    return true;
}
} // namespace VCastorinProtocol
