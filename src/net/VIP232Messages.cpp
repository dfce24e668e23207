#include "net/VIP232Messages.h"

#include "core/util/VConversions.h"
#include "net/VCastorinMessages.h"
#include "net/VIP232DeviceID.h"

namespace VIP232Protocol
{
namespace
{
using VCastorinProtocol::VPayloadReader;
using VCastorinProtocol::VPayloadWriter;

void vwriteSettings(VPayloadWriter& writer, const VIP232DeviceID& record)
{
    writer.bytes(record.VgetIP(), 4).bytes(record.VgetSubnetMask(), 4).bytes(record.VgetGateway(), 4);
    writer.u8(record.VisDHCP() ? 1 : 0).u16(record.VgetDevicePort()).u8(record.VgetIP232Mode());
    writer.u32(static_cast<uint32_t>(record.VgetBaudRate())).u8(record.VgetIP232Param());
    writer.bytes(record.VgetTargetIP(), 4).u16(record.VgetTargetPort());
}
} // namespace

uint8_t vcomputeChecksum(const uint8_t* data, size_t size) noexcept
{
    uint8_t sum = 0;
    for (size_t index = 0; index < size; ++index)
        sum = static_cast<uint8_t>(sum + data[index]);
    return static_cast<uint8_t>(0x100 - sum);
}

juce::MemoryBlock vencodeDatagram(uint8_t command, const juce::MemoryBlock& payload)
{
    if (payload.getSize() > maxPayloadSize)
        return {};
    VPayloadWriter writer;
    writer.u8(headerByte0).u8(headerByte1).u8(command).u8(static_cast<uint8_t>(payload.getSize()));
    writer.bytes(payload.getData(), payload.getSize());
    writer.u8(vcomputeChecksum(static_cast<const uint8_t*>(writer.block.getData()), writer.block.getSize()));
    return writer.block;
}

bool vdecodeDatagram(const uint8_t* data, size_t size, uint8_t& command, juce::MemoryBlock& payload)
{
    if (data == nullptr || size < headerSize + checksumSize || data[0] != headerByte0 || data[1] != headerByte1)
        return false;
    const size_t length = data[3];
    if (length > maxPayloadSize || size != headerSize + length + checksumSize)
        return false;
    if (vcomputeChecksum(data, size - checksumSize) != data[size - 1])
        return false;
    command = data[2];
    payload.replaceAll(data + headerSize, length);
    return true;
}

juce::MemoryBlock vencodeDiscoveryRequest(const uint8_t* consoleMAC, const uint8_t* consoleAddress)
{
    VPayloadWriter writer;
    writer.bytes(consoleMAC, 6).bytes(consoleAddress, 4);
    return writer.block;
}

juce::MemoryBlock vencodeSettingsRequest(const VIP232DeviceID& record)
{
    VPayloadWriter writer;
    writer.bytes(record.VgetMAC(), 6);
    vwriteSettings(writer, record);
    return writer.block;
}

juce::MemoryBlock vencodeAnswer(const VIP232DeviceID& record)
{
    VPayloadWriter writer;
    writer.bytes(record.VgetMAC(), 6).u16(record.VgetIP232ID()).u8(record.VgetIP232IDType());
    if (! writer.text(record.VgetName(), nameFieldSize) || ! writer.text(record.VgetModelName(), modelFieldSize)
        || ! writer.text(record.VgetIP232Version(), versionFieldSize))
        return {};
    vwriteSettings(writer, record);
    return writer.block;
}

bool vdecodeAnswer(const uint8_t* payload, size_t size, VIP232DeviceID& record)
{
    if (payload == nullptr || size != answerSize)
        return false;
    VPayloadReader reader(payload, size);
    const auto* mac = reader.take(6);
    const auto bridgeID = reader.u16();
    const auto idType = reader.u8();
    const auto name = reader.text(nameFieldSize);
    const auto model = reader.text(modelFieldSize);
    const auto version = reader.text(versionFieldSize);
    const auto* address = reader.take(4);
    const auto* mask = reader.take(4);
    const auto* gateway = reader.take(4);
    const auto dhcp = reader.u8();
    const auto devicePort = reader.u16();
    const auto mode = reader.u8();
    const auto baudRate = reader.u32();
    const auto lineParameters = reader.u8();
    const auto* target = reader.take(4);
    const auto targetPort = reader.u16();
    if (! reader.atEnd())
        return false;

    record.VsetMAC(mac);
    record.VsetID(static_cast<int64_t>(vmacToPhysicalID(mac)));
    record.VsetIP232ID(bridgeID);
    record.VsetIP232IDType(idType);
    record.VsetName(name);
    record.VsetModelName(model);
    record.VsetIP232Version(version);
    // The bridge's firmware version is also the record's VERSION, which the views show for every device.
    record.VsetVersion(version);
    record.VsetIP(address);
    record.VsetSubnetMask(mask);
    record.VsetGateway(gateway);
    record.VsetDHCP(dhcp != 0);
    record.VsetDevicePort(devicePort);
    record.VsetIP232Mode(mode);
    record.VsetBaudRate(static_cast<int32_t>(baudRate));
    record.VsetIP232Param(lineParameters);
    record.VsetTargetIP(target);
    record.VsetTargetPort(targetPort);
    return true;
}

bool vdecodeSettingsAnswer(const uint8_t* payload, size_t size, uint8_t& status, VIP232DeviceID& record)
{
    if (payload == nullptr || size != settingsAnswerSize || ! vdecodeAnswer(payload + 1, size - 1, record))
        return false;
    status = payload[0];
    return true;
}
} // namespace VIP232Protocol
