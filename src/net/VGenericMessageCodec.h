#pragma once

#include "net/VGenericProtocolDefinition.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <functional>

class VDeviceGenericParameterID;
class VDSPGenericParameterID;

/** Turns the messages of a generic protocol definition into frames and frames back into parameter values, as
    docs/device-protocol.md ("Generic protocols") describes: the fields in wire order, then the framing (start
    bytes, length field, checksum, stop bytes). Reading checks a frame whole (its bounds, start and stop bytes,
    length and checksum) before any field is read, and reads every field within the frame's own bytes. Every
    refusal says why in its fault text; nothing is logged here. Stateless; any thread. */
class VGenericMessageCodec
{
public:
    /** Reads exactly the given number of bytes from a stream or fails (end of stream, time-out). */
    using ByteReader = std::function<bool(void* data, size_t size)>;

    /** The frame of a message for a parameter: key fields from the identity's key list, device fields from the
        device attributes (the identity's own list when it has entries, else the given one), the value (void for
        a message without a value field) and argument i from arguments[i]. False, with the fault, when a field
        cannot be coded (no value, a value outside its field as typed and signed, a word the table lacks) or the
        frame breaks its framing (longer than MAX_LENGTH, not its fixed length, its stop bytes inside it). */
    static bool VbuildFrame(const VGenericMessage& message, const VDSPGenericParameterID& identity,
                            const VDeviceGenericParameterID* deviceAttributes, const juce::Array<juce::var>& arguments,
                            const juce::var& value, juce::MemoryBlock& frame, juce::String& fault);

    /** Checks one whole frame against the framing (and the expected message's fixed length, when given) and
        gives where its payload lies; false with the fault for a short or over-long frame, wrong start or stop
        bytes (or its stop bytes before its end), a length field that disagrees or a wrong checksum. */
    static bool VcheckFrame(const VGenericFraming& framing, const VGenericMessage* expected, const uint8_t* data,
                            size_t size, size_t& payloadStart, size_t& payloadSize, juce::String& fault);

    /** Reads a payload as the given message: constants must match, device fields must equal the device's
        attributes (when it has them), key fields are stored in the identity's key list by their declared types,
        the value field gives value (hasValue tells whether there was one). False, with the fault, when the
        payload is not this message; the identity's key list may then be changed. */
    static bool VparsePayload(const VGenericMessage& message, const uint8_t* payload, size_t size,
                              const VDeviceGenericParameterID* deviceAttributes, VDSPGenericParameterID& identity,
                              int32_t& value, bool& hasValue, juce::String& fault);

    /** Reads a frame as the expected message, or, without one, as the first message of the definition that
        carries a value and matches (the identity is reset from the template before each try). The message
        read, or null with the fault (for a frame no message matches: an unknown message). */
    static const VGenericMessage* VparseFrame(const VGenericProtocolDefinition& protocol, const VGenericMessage* expected,
                                              const uint8_t* data, size_t size,
                                              const VDeviceGenericParameterID* deviceAttributes,
                                              const VDSPGenericParameterID& identityTemplate,
                                              VDSPGenericParameterID& identity, int32_t& value, bool& hasValue,
                                              juce::String& fault);

    /** Reads one frame from a stream by the framing: bytes before the start bytes are passed over, a stop-byte
        frame is read up to its stop bytes, a fixed-length frame to the expected message's length (or the
        protocol's), a length-field frame as long as its checked field says. Never more than MAX_LENGTH bytes;
        false with the fault when the frame would be longer or the stream fails. */
    static bool VreadStreamFrame(const VGenericFraming& framing, const VGenericMessage* expected, const ByteReader& read,
                                 juce::MemoryBlock& frame, juce::String& fault);

    /** The checksum of the bytes by type, as the frame carries it (1 or 2 bytes, in wire order). */
    static juce::MemoryBlock VcomputeChecksum(int32_t checksumType, const uint8_t* data, size_t size);

    /** The frame length a fixed-length message has: its own FRAME_LENGTH, else the protocol's. */
    static int32_t VgetFixedLength(const VGenericFraming& framing, const VGenericMessage* message) noexcept;
};
