#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <cstdint>

/** One message of the processor-family device protocol as it travels: CPU code, sequence and payload, in an
    ordinary frame (header A5 5A, 16-bit length) or an extended frame for files (header A5 5B, 32-bit length),
    closed by a CRC-16/CCITT-FALSE over every byte before it. docs/device-protocol.md gives the layout.

    A plain value; the codec functions hold no state and may be called from any thread. Decoding checks the
    header, the length bound and the checksum before it copies a byte of payload, and sizes nothing from a
    length it has not checked against the bound. */
struct VCastorinFrame
{
    static constexpr uint8_t headerByte = 0xA5;
    static constexpr uint8_t ordinaryMarker = 0x5A;
    static constexpr uint8_t extendedMarker = 0x5B;
    static constexpr size_t ordinaryHeaderSize = 8;
    static constexpr size_t extendedHeaderSize = 10;
    static constexpr size_t checksumSize = 2;
    static constexpr size_t maxOrdinaryPayload = 4200;
    static constexpr size_t maxExtendedPayload = 64u * 1024u * 1024u;

    /** What a decode found. */
    enum class Result
    {
        complete,      // a whole frame, checked
        needMore,      // the bytes so far are a valid beginning; more are needed
        badHeader,
        badLength,     // above the bound, or a datagram whose size does not match its length field
        badChecksum
    };

    uint16_t cpuCode = 0;
    uint16_t sequence = 0;
    bool extended = false;
    juce::MemoryBlock payload;

    /** The frame's bytes. An ordinary frame with a payload above 4200 bytes, or an extended one above 64 MiB,
        gives an empty block. */
    juce::MemoryBlock VencodeFrame() const;

    /** Decodes one datagram, which must hold exactly one frame. */
    static Result VdecodeDatagram(const void* data, size_t size, VCastorinFrame& frame);

    /** Looks at the start of a byte stream: complete with the frame's total size in frameSize when the header
        and the length field are valid (the bytes need not all be there yet); needMore when fewer bytes than a
        header are there; otherwise the fault. */
    static Result VpeekFrameSize(const void* data, size_t size, size_t& frameSize);

    /** Decodes the frame at the start of a byte stream; complete and the bytes it used in usedSize, needMore,
        or the fault (the stream is then unusable). */
    static Result VdecodeStream(const void* data, size_t size, VCastorinFrame& frame, size_t& usedSize);

    /** CRC-16/CCITT-FALSE: polynomial 0x1021, initial value 0xFFFF. */
    static uint16_t VcomputeChecksum(const void* data, size_t size) noexcept;

    /** The bytes as two lower-case hex digits each followed by a blank. */
    static juce::String VbytesToHexText(const void* data, size_t size);
};
