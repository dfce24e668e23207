#pragma once

// ARCP message frame and records codec: the 10-byte big-endian header, the builders of request bodies (fixed
// records, lists, range lists, property records, strings and blocks at 16-bit offsets) and the bounded readers
// of answers. Nothing here reads beyond the length it is given or writes beyond a packet's capacity. Plain
// functions, no state of their own; used by the routing client on its one thread.

#include "dr_platform_seam.h"

#include <cstring>

constexpr size_t DR_MESSAGE_MAX = 1400;
constexpr size_t DR_HEADER_SIZE = 10;
constexpr uint16_t DR_ARCP_VERSION_MAX = 0x2713;

// Opcodes the client sends.
enum : uint16_t
{
    DR_OP_PING = 0x0000,
    DR_OP_CAPABILITIES = 0x1000,
    DR_OP_SET_NAME = 0x1001,
    DR_OP_NAMES = 0x1002,
    DR_OP_NAMES_EXTENDED = 0x1003,
    DR_OP_PROPERTIES = 0x1100,
    DR_OP_SET_PROPERTIES = 0x1101,
    DR_OP_PROPERTY_AVAILABILITY = 0x1102,
    DR_OP_TX_REFRESH = 0x1F11,
    DR_OP_TX_CHANNELS = 0x2000,
    DR_OP_TX_LABELS = 0x2010,
    DR_OP_TX_LABEL_CHANGE = 0x2011,
    DR_OP_TX_ENABLE = 0x2020,
    DR_OP_TX_DISABLE = 0x2021,
    DR_OP_TX_UNMUTE = 0x2030,
    DR_OP_TX_MUTE = 0x2031,
    DR_OP_TX_FLOWS = 0x2200,
    DR_OP_RX_CHANNELS = 0x3000,
    DR_OP_RX_RENAME = 0x3001,
    DR_OP_RX_SUBSCRIBE = 0x3010,
    DR_OP_RX_UNSUBSCRIBE = 0x3014,
    DR_OP_RX_UNMUTE = 0x3030,
    DR_OP_RX_MUTE = 0x3031,
    DR_OP_RX_FLOWS = 0x3200,
    DR_OP_RX_REFRESH = 0x3210,
    DR_OP_RX_LATENCY_PAIR = 0x3300,
};

// Record sizes of the message kinds.
enum : uint8_t
{
    DR_RANGE_SIZE = 4,
    DR_PROPERTY_ID_SIZE = 2,
    DR_PROPERTY_SIZE = 4,
    DR_NAME_RECORD_SIZE = 4,
    DR_LABEL_RECORD_SIZE = 6,
    DR_SUBSCRIPTION_RECORD_SIZE = 20,
    DR_TX_CHANNEL_RECORD_SIZE = 8,
    DR_RX_CHANNEL_RECORD_SIZE = 20,
    DR_OFFSET_RECORD_SIZE = 2,
    DR_LABEL_ANSWER_SIZE = 4,
};

inline uint16_t dr_read16 (const uint8_t* at) { return static_cast<uint16_t> ((at[0] << 8) | at[1]); }
inline uint32_t dr_read32 (const uint8_t* at)
{
    return (uint32_t (at[0]) << 24) | (uint32_t (at[1]) << 16) | (uint32_t (at[2]) << 8) | at[3];
}
inline void dr_write16 (uint8_t* at, uint16_t value)
{
    at[0] = static_cast<uint8_t> (value >> 8);
    at[1] = static_cast<uint8_t> (value);
}
inline void dr_write32 (uint8_t* at, uint32_t value)
{
    dr_write16 (at, static_cast<uint16_t> (value >> 16));
    dr_write16 (at + 2, static_cast<uint16_t> (value));
}

// --- building -----------------------------------------------------------------------------------------------

/** The part of a request slot that holds the message: a capacity (0 means 1400) and the message. */
struct dr_packet
{
    uint32_t capacity = 0;
    uint8_t message[DR_MESSAGE_MAX] {};
};

size_t dr_packet_capacity (const dr_packet* packet);
uint16_t dr_packet_length (const dr_packet* packet);
/** A bare header: version, length 10, sequence 0, the opcode, status 0. */
void dr_packet_init (dr_packet* packet, uint16_t version, uint16_t opcode);
bool dr_packet_start_fixed (dr_packet* packet, uint8_t count, uint8_t size);
uint8_t* dr_packet_next_fixed (dr_packet* packet, uint8_t size);
bool dr_packet_start_list (dr_packet* packet);
uint8_t* dr_packet_append_item (dr_packet* packet, size_t size);
/** Adds a channel id to a range list, merging it into the last range when it follows on; id 0 is ignored. */
bool dr_packet_add_range_id (dr_packet* packet, uint16_t id);
bool dr_packet_append_range (dr_packet* packet, uint16_t first, uint16_t last);
bool dr_packet_append_property_id (dr_packet* packet, uint16_t id);
bool dr_packet_append_property (dr_packet* packet, uint16_t id, uint16_t value);
/** Appends a block aligned to 2^alignShift; gives its offset, 0 when it does not fit (the padding stays). */
uint16_t dr_packet_append_block (dr_packet* packet, const void* block, size_t length, unsigned alignShift);
uint16_t dr_packet_append_string (dr_packet* packet, const char* text);
/** Appends a string unless a present record already points (at one of the given field offsets) to an equal
    one, compared without regard to case; gives the offset, 0 on failure. */
uint16_t dr_packet_add_shared_string (dr_packet* packet, uint8_t recordSize, const uint8_t* fieldOffsets,
                                      int fieldCount, const char* text);
/** One name record (id, string offset or 0); id 0 is refused. The packet must have been started with fixed
    records of size 4. */
bool dr_packet_add_name_record (dr_packet* packet, uint16_t id, const char* name);
/** One subscription record: both names or neither; one without the other is refused. */
bool dr_packet_add_subscription_record (dr_packet* packet, uint16_t rxId, const char* channel, const char* device);
/** One label record; the name is added only when the channel id is not 0. */
bool dr_packet_add_label_record (dr_packet* packet, uint16_t labelId, uint16_t channelId, const char* name);

// --- reading ------------------------------------------------------------------------------------------------

/** A received message, read within its header's length, which the receiver has checked against the bytes that
    arrived. */
struct dr_message
{
    const uint8_t* data = nullptr;
    size_t length = 0;

    uint16_t version() const { return dr_read16 (data); }
    uint16_t sequence() const { return dr_read16 (data + 4); }
    uint16_t opcode() const { return dr_read16 (data + 6); }
    uint16_t status() const { return dr_read16 (data + 8); }
    uint8_t recordCount() const { return length >= 12 ? data[11] : 0; }
};

/** Checks a datagram of `received` bytes: a full header and a length field between 10 and what arrived. */
bool dr_message_from_datagram (const uint8_t* data, size_t received, dr_message* message);
/** True when the record area (12 + count x size) lies within the message. */
bool dr_message_records_fit (const dr_message* message, size_t recordSize);
const uint8_t* dr_message_record (const dr_message* message, size_t index, size_t recordSize);
/** The lower bound for variable parts: past the record area. */
size_t dr_message_variable_start (const dr_message* message, size_t recordSize);

const uint8_t* dgcp_offset_resolve_sized (const uint8_t* message, size_t messageLength, uint16_t offset,
                                          size_t lowerBound, size_t upperBound, unsigned alignShift,
                                          size_t minimumSize, size_t* available);
/** The NUL-terminated string at an offset, or null when absent, out of bounds or unterminated. */
const char* dr_message_string (const dr_message* message, uint16_t offset, size_t lowerBound);
/** The first 4-byte property record with the id, or null. */
const uint8_t* dr_message_find_property (const dr_message* message, uint16_t id);
/** Decodes the encoding record at an offset (4-byte aligned, at least 8 bytes); false when it does not resolve. */
bool dr_message_format (const dr_message* message, uint16_t offset, size_t lowerBound, aud_format* format);

bool dr_format_equal (const aud_format* a, const aud_format* b);
/** The encoding list that callers read: 24 first when a first PCM depth is known, then the other encodings. */
int dr_format_encodings (const aud_format* format, uint16_t* encodings, int capacity);

/** A flow address record: family 2 gives an IPv4 address and port, anything else an empty address. */
void dr_flow_address_read (const uint8_t* record, aud_sockaddr* address);
bool dr_sockaddr_equal (const aud_sockaddr* a, const aud_sockaddr* b);

// --- the ids that a range list covers -------------------------------------------------------------------------

/** The ids a range (first, last) covers against max: sets [from, to]; false when it covers none. */
bool dr_range_ids (uint16_t first, uint16_t last, uint16_t max, uint16_t* from, uint16_t* to);

// --- bit sets (used by flows) ---------------------------------------------------------------------------------
struct dr_bitset
{
    uint16_t count = 0;
    uint16_t capacity = 0; // bits
    uint16_t bytes = 0;
    uint8_t* data = nullptr;
};

bool dr_bitset_set (dr_bitset* set, uint16_t bit); // 1-based
void dr_bitset_clear (dr_bitset* set);
bool dr_bitset_copy (dr_bitset* to, const dr_bitset* from);
bool dr_bitset_equal (const dr_bitset* a, const dr_bitset* b);
