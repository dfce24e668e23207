#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

class VDSP3rdPartyParameterID;

/** Cuts one reply of a 3rd-party device out of the bytes a TCP connection delivers, by the reply layout of the
    identity (docs/device-protocol.md, "3rd-party devices"):
    - with a start byte, bytes before it are stale (an answer to an earlier request) and are dropped;
    - end-byte layout (an end type, and a text value or none): the reply ends at the first end byte that lies
      past the checksum field;
    - fixed-length layout (no end type, or a binary value, which may hold the end byte's value): the reply is
      exactly as long as the expected reply.
    A reply is never longer than the expected reply (a reply without a reply text, only at the limit the
    caller gives): one that reaches that length without its end is over-long. The room for the reply comes
    from the identity's expected length, never from what arrives. Used on one thread at a time. */
class V3rdPartyReplyReader
{
public:
    /** The longest reply any identity can expect: a command text of 1024 bytes plus its framing. */
    static constexpr size_t maxReplySize = 2048;
    /** Stale bytes dropped before a start byte: at most this many, then the reply counts as over-long. */
    static constexpr size_t maxDroppedBytes = 4096;

    enum class State
    {
        collecting,
        complete,
        overLong,
        noLayout   // neither a reply text nor an end byte: nothing tells where a reply ends
    };

    /** Replies passed over before one is taken (an end-byte layout skips replies that do not check). */
    static constexpr int maxPassedOver = 8;

    /** The reader of a read command's reply, by the identity's reply layout. */
    explicit V3rdPartyReplyReader(const VDSP3rdPartyParameterID& identity);

    /** The reader of what a device answers to a write command (the test screen's write): everything up to the
        first end byte, at most limit bytes; without an end type nothing is awaited. */
    static V3rdPartyReplyReader VforWriteAnswer(const VDSP3rdPartyParameterID& identity, size_t limit);

    /** Takes bytes as they arrive; the count used. Bytes after a complete or over-long reply are not used. */
    size_t VaddBytes(const uint8_t* data, size_t size);

    /** Empties the reply, to collect the next one by the same layout. */
    void Vrestart();

    State VgetState() const noexcept { return state; }
    bool VisComplete() const noexcept { return state == State::complete; }
    bool VisFixedLength() const noexcept { return ! endFramed; }
    size_t VgetLimit() const noexcept { return limit; }
    /** The reply so far (the whole reply once complete). */
    const uint8_t* VgetReply() const noexcept { return static_cast<const uint8_t*>(reply.getData()); }
    size_t VgetReplySize() const noexcept { return received; }
    juce::MemoryBlock VgetReplyBlock() const { return juce::MemoryBlock(reply.getData(), received); }

private:
    V3rdPartyReplyReader() = default;
    void vreserve();

    juce::MemoryBlock reply;
    size_t received = 0;
    size_t dropped = 0;
    size_t limit = 0;
    size_t endAllowedFrom = 1;   // 1-based position from which an end byte ends the reply
    bool endFramed = false;
    bool hasStartByte = false;
    uint8_t startByte = 0;
    uint8_t endByte = 0;
    State state = State::collecting;
};
