#include "net/VCastorinFrame.h"

namespace
{
uint16_t vreadU16(const uint8_t* bytes) noexcept
{
    return static_cast<uint16_t>((bytes[0] << 8) | bytes[1]);
}

uint32_t vreadU32(const uint8_t* bytes) noexcept
{
    return (static_cast<uint32_t>(bytes[0]) << 24) | (static_cast<uint32_t>(bytes[1]) << 16)
         | (static_cast<uint32_t>(bytes[2]) << 8) | bytes[3];
}

void vappendU16(juce::MemoryBlock& block, uint16_t value)
{
    const uint8_t bytes[2] = { static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value) };
    block.append(bytes, sizeof(bytes));
}

void vappendU32(juce::MemoryBlock& block, uint32_t value)
{
    const uint8_t bytes[4] = { static_cast<uint8_t>(value >> 24), static_cast<uint8_t>(value >> 16),
                               static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value) };
    block.append(bytes, sizeof(bytes));
}
} // namespace

uint16_t VCastorinFrame::VcomputeChecksum(const void* data, size_t size) noexcept
{
    const auto* bytes = static_cast<const uint8_t*>(data);
    uint16_t crc = 0xFFFF;
    for (size_t index = 0; index < size; ++index)
    {
        crc = static_cast<uint16_t>(crc ^ (bytes[index] << 8));
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000) != 0 ? static_cast<uint16_t>((crc << 1) ^ 0x1021) : static_cast<uint16_t>(crc << 1);
    }
    return crc;
}

juce::MemoryBlock VCastorinFrame::VencodeFrame() const
{
    const auto payloadSize = payload.getSize();
    if (payloadSize > (extended ? maxExtendedPayload : maxOrdinaryPayload))
        return {};

    juce::MemoryBlock block;
    const uint8_t header[2] = { headerByte, extended ? extendedMarker : ordinaryMarker };
    block.append(header, sizeof(header));
    if (extended)
        vappendU32(block, static_cast<uint32_t>(payloadSize));
    else
        vappendU16(block, static_cast<uint16_t>(payloadSize));
    vappendU16(block, cpuCode);
    vappendU16(block, sequence);
    block.append(payload.getData(), payloadSize);
    vappendU16(block, VcomputeChecksum(block.getData(), block.getSize()));
    return block;
}

VCastorinFrame::Result VCastorinFrame::VpeekFrameSize(const void* data, size_t size, size_t& frameSize)
{
    const auto* bytes = static_cast<const uint8_t*>(data);
    if (size >= 1 && bytes[0] != headerByte)
        return Result::badHeader;
    if (size >= 2 && bytes[1] != ordinaryMarker && bytes[1] != extendedMarker)
        return Result::badHeader;
    if (size < 2)
        return Result::needMore;

    if (bytes[1] == ordinaryMarker)
    {
        if (size < ordinaryHeaderSize)
            return Result::needMore;
        const size_t length = vreadU16(bytes + 2);
        if (length > maxOrdinaryPayload)
            return Result::badLength;
        frameSize = ordinaryHeaderSize + length + checksumSize;
        return Result::complete;
    }

    if (size < extendedHeaderSize)
        return Result::needMore;
    const size_t length = vreadU32(bytes + 2);
    if (length > maxExtendedPayload)
        return Result::badLength;
    frameSize = extendedHeaderSize + length + checksumSize;
    return Result::complete;
}

VCastorinFrame::Result VCastorinFrame::VdecodeStream(const void* data, size_t size, VCastorinFrame& frame,
                                                     size_t& usedSize)
{
    size_t frameSize = 0;
    const auto peeked = VpeekFrameSize(data, size, frameSize);
    if (peeked != Result::complete)
        return peeked;
    if (size < frameSize)
        return Result::needMore;

    const auto* bytes = static_cast<const uint8_t*>(data);
    const auto checked = frameSize - checksumSize;
    if (VcomputeChecksum(bytes, checked) != vreadU16(bytes + checked))
        return Result::badChecksum;

    frame.extended = bytes[1] == extendedMarker;
    const auto headerSize = frame.extended ? extendedHeaderSize : ordinaryHeaderSize;
    frame.cpuCode = vreadU16(bytes + headerSize - 4);
    frame.sequence = vreadU16(bytes + headerSize - 2);
    frame.payload.replaceAll(bytes + headerSize, checked - headerSize);
    usedSize = frameSize;
    return Result::complete;
}

VCastorinFrame::Result VCastorinFrame::VdecodeDatagram(const void* data, size_t size, VCastorinFrame& frame)
{
    size_t frameSize = 0;
    const auto peeked = VpeekFrameSize(data, size, frameSize);
    if (peeked == Result::needMore)
        return Result::badLength;
    if (peeked != Result::complete)
        return peeked;
    if (frameSize != size)
        return Result::badLength;

    size_t usedSize = 0;
    return VdecodeStream(data, size, frame, usedSize);
}

juce::String VCastorinFrame::VbytesToHexText(const void* data, size_t size)
{
    static constexpr char digits[] = "0123456789abcdef";
    const auto* bytes = static_cast<const uint8_t*>(data);
    juce::String text;
    text.preallocateBytes(size * 3 + 1);
    for (size_t index = 0; index < size; ++index)
    {
        const char pair[4] = { digits[bytes[index] >> 4], digits[bytes[index] & 0x0F], ' ', 0 };
        text += pair;
    }
    return text;
}
