#include "dr_codec.h"

#include <algorithm>

size_t dr_packet_capacity (const dr_packet* packet)
{
    return packet->capacity == 0 || packet->capacity > DR_MESSAGE_MAX ? DR_MESSAGE_MAX : packet->capacity;
}

uint16_t dr_packet_length (const dr_packet* packet) { return dr_read16 (packet->message + 2); }

static void setLength (dr_packet* packet, size_t length) { dr_write16 (packet->message + 2, static_cast<uint16_t> (length)); }

void dr_packet_init (dr_packet* packet, uint16_t version, uint16_t opcode)
{
    std::memset (packet->message, 0, DR_HEADER_SIZE);
    dr_write16 (packet->message, version);
    setLength (packet, DR_HEADER_SIZE);
    dr_write16 (packet->message + 6, opcode);
}

bool dr_packet_start_fixed (dr_packet* packet, uint8_t count, uint8_t size)
{
    const size_t length = 12 + size_t (count) * size;
    if (length > dr_packet_capacity (packet))
        return false;
    std::memset (packet->message + DR_HEADER_SIZE, 0, length - DR_HEADER_SIZE);
    packet->message[10] = count;
    packet->message[11] = 0;
    setLength (packet, length);
    return true;
}

uint8_t* dr_packet_next_fixed (dr_packet* packet, uint8_t size)
{
    const uint8_t present = packet->message[11];
    if (present >= packet->message[10])
        return nullptr;
    uint8_t* record = packet->message + 12 + size_t (present) * size;
    std::memset (record, 0, size);
    packet->message[11] = static_cast<uint8_t> (present + 1);
    return record;
}

bool dr_packet_start_list (dr_packet* packet)
{
    if (12 > dr_packet_capacity (packet))
        return false;
    packet->message[10] = 0;
    packet->message[11] = 0;
    setLength (packet, 12);
    return true;
}

uint8_t* dr_packet_append_item (dr_packet* packet, size_t size)
{
    const size_t length = dr_packet_length (packet);
    if (length + size > dr_packet_capacity (packet) || packet->message[11] == 0xFF)
        return nullptr;
    uint8_t* item = packet->message + length;
    std::memset (item, 0, size);
    setLength (packet, length + size);
    ++packet->message[11];
    return item;
}

bool dr_packet_append_range (dr_packet* packet, uint16_t first, uint16_t last)
{
    if (first == 0 && last == 0)
        return true;
    uint8_t* range = dr_packet_append_item (packet, DR_RANGE_SIZE);
    if (range == nullptr)
        return false;
    dr_write16 (range, first);
    dr_write16 (range + 2, last);
    return true;
}

bool dr_packet_add_range_id (dr_packet* packet, uint16_t id)
{
    if (id == 0)
        return true;
    const uint8_t count = packet->message[11];
    if (count > 0)
    {
        uint8_t* last = packet->message + 12 + size_t (count - 1) * DR_RANGE_SIZE;
        const uint16_t lastFirst = dr_read16 (last);
        const uint16_t lastId = dr_read16 (last + 2);
        if (lastId != 0 && lastId + 1 == id)
        {
            dr_write16 (last, lastFirst != 0 ? lastFirst : lastId);
            dr_write16 (last + 2, id);
            return true;
        }
    }
    return dr_packet_append_range (packet, 0, id);
}

bool dr_packet_append_property_id (dr_packet* packet, uint16_t id)
{
    uint8_t* item = dr_packet_append_item (packet, DR_PROPERTY_ID_SIZE);
    if (item == nullptr)
        return false;
    dr_write16 (item, id);
    return true;
}

bool dr_packet_append_property (dr_packet* packet, uint16_t id, uint16_t value)
{
    uint8_t* item = dr_packet_append_item (packet, DR_PROPERTY_SIZE);
    if (item == nullptr)
        return false;
    dr_write16 (item, id);
    dr_write16 (item + 2, value);
    return true;
}

uint16_t dr_packet_append_block (dr_packet* packet, const void* block, size_t length, unsigned alignShift)
{
    const size_t alignment = size_t (1) << alignShift;
    const size_t current = dr_packet_length (packet);
    const size_t aligned = (current + alignment - 1) & ~(alignment - 1);
    const size_t capacity = dr_packet_capacity (packet);
    if (aligned > capacity)
        return 0;
    std::memset (packet->message + current, 0, aligned - current);
    setLength (packet, aligned);
    if (aligned + length > capacity)
        return 0;
    std::memcpy (packet->message + aligned, block, length);
    setLength (packet, aligned + length);
    return static_cast<uint16_t> (aligned);
}

uint16_t dr_packet_append_string (dr_packet* packet, const char* text)
{
    return dr_packet_append_block (packet, text, std::strlen (text) + 1, 0);
}

uint16_t dr_packet_add_shared_string (dr_packet* packet, uint8_t recordSize, const uint8_t* fieldOffsets,
                                      int fieldCount, const char* text)
{
    dr_message built { packet->message, dr_packet_length (packet) };
    const size_t lower = 12 + size_t (packet->message[10]) * recordSize;
    for (uint8_t i = 0; i < packet->message[11]; ++i)
    {
        const uint8_t* record = packet->message + 12 + size_t (i) * recordSize;
        for (int field = 0; field < fieldCount; ++field)
        {
            const uint16_t offset = dr_read16 (record + fieldOffsets[field]);
            const char* existing = dr_message_string (&built, offset, lower);
            if (existing != nullptr && aud_strcaseeq (existing, text))
                return offset;
        }
    }
    return dr_packet_append_string (packet, text);
}

bool dr_packet_add_name_record (dr_packet* packet, uint16_t id, const char* name)
{
    if (id == 0)
        return false;
    uint16_t offset = 0;
    if (name != nullptr && (offset = dr_packet_append_string (packet, name)) == 0)
        return false;
    uint8_t* record = dr_packet_next_fixed (packet, DR_NAME_RECORD_SIZE);
    if (record == nullptr)
        return false;
    dr_write16 (record, id);
    dr_write16 (record + 2, offset);
    return true;
}

bool dr_packet_add_subscription_record (dr_packet* packet, uint16_t rxId, const char* channel, const char* device)
{
    if ((channel == nullptr) != (device == nullptr))
        return false;
    static const uint8_t fields[] = { 2, 4 };
    uint16_t channelOffset = 0, deviceOffset = 0;
    if (channel != nullptr)
    {
        channelOffset = dr_packet_add_shared_string (packet, DR_SUBSCRIPTION_RECORD_SIZE, fields, 2, channel);
        deviceOffset = dr_packet_add_shared_string (packet, DR_SUBSCRIPTION_RECORD_SIZE, fields, 2, device);
        if (channelOffset == 0 || deviceOffset == 0)
            return false;
    }
    uint8_t* record = dr_packet_next_fixed (packet, DR_SUBSCRIPTION_RECORD_SIZE);
    if (record == nullptr)
        return false;
    dr_write16 (record, rxId);
    dr_write16 (record + 2, channelOffset);
    dr_write16 (record + 4, deviceOffset);
    return true;
}

bool dr_packet_add_label_record (dr_packet* packet, uint16_t labelId, uint16_t channelId, const char* name)
{
    static const uint8_t fields[] = { 4 };
    uint16_t offset = 0;
    if (channelId != 0 && name != nullptr
        && (offset = dr_packet_add_shared_string (packet, DR_LABEL_RECORD_SIZE, fields, 1, name)) == 0)
        return false;
    uint8_t* record = dr_packet_next_fixed (packet, DR_LABEL_RECORD_SIZE);
    if (record == nullptr)
        return false;
    dr_write16 (record, labelId);
    dr_write16 (record + 2, channelId);
    dr_write16 (record + 4, offset);
    return true;
}

// --- reading ------------------------------------------------------------------------------------------------

bool dr_message_from_datagram (const uint8_t* data, size_t received, dr_message* message)
{
    if (data == nullptr || received < DR_HEADER_SIZE || received > DR_MESSAGE_MAX)
        return false;
    const size_t length = dr_read16 (data + 2);
    if (length < DR_HEADER_SIZE || length > received)
        return false;
    message->data = data;
    message->length = length;
    return true;
}

bool dr_message_records_fit (const dr_message* message, size_t recordSize)
{
    if (message->length < 12)
        return true; // a bare message carries no records
    return 12 + size_t (message->recordCount()) * recordSize <= message->length;
}

const uint8_t* dr_message_record (const dr_message* message, size_t index, size_t recordSize)
{
    if (index >= message->recordCount())
        return nullptr;
    const size_t start = 12 + index * recordSize;
    if (start + recordSize > message->length)
        return nullptr;
    return message->data + start;
}

size_t dr_message_variable_start (const dr_message* message, size_t recordSize)
{
    return 12 + size_t (message->recordCount()) * recordSize;
}

const uint8_t* dgcp_offset_resolve_sized (const uint8_t* message, size_t messageLength, uint16_t offset,
                                          size_t lowerBound, size_t upperBound, unsigned alignShift,
                                          size_t minimumSize, size_t* available)
{
    if (offset == 0)
        return nullptr;
    const size_t lower = std::max<size_t> (lowerBound, DR_HEADER_SIZE);
    size_t end = messageLength;
    if (upperBound != 0)
    {
        if (upperBound <= lower)
            return nullptr;
        end = std::min (upperBound, messageLength);
    }
    if (offset < lower || offset >= end)
        return nullptr;
    if (end - offset < minimumSize)
        return nullptr;
    if ((offset & ((1u << alignShift) - 1)) != 0)
        return nullptr;
    if (available != nullptr)
        *available = end - offset;
    return message + offset;
}

const char* dr_message_string (const dr_message* message, uint16_t offset, size_t lowerBound)
{
    size_t room = 0;
    const uint8_t* text = dgcp_offset_resolve_sized (message->data, message->length, offset, lowerBound, 0, 0, 1, &room);
    if (text == nullptr || std::memchr (text, 0, room) == nullptr)
        return nullptr;
    return reinterpret_cast<const char*> (text);
}

const uint8_t* dr_message_find_property (const dr_message* message, uint16_t id)
{
    for (size_t i = 0;; ++i)
    {
        const uint8_t* record = dr_message_record (message, i, DR_PROPERTY_SIZE);
        if (record == nullptr)
            return nullptr;
        if (dr_read16 (record) == id)
            return record;
    }
}

bool dr_message_format (const dr_message* message, uint16_t offset, size_t lowerBound, aud_format* format)
{
    size_t room = 0;
    const uint8_t* block = dgcp_offset_resolve_sized (message->data, message->length, offset, lowerBound, 0, 2, 8, &room);
    if (block == nullptr)
        return false;
    return aud_format_decode (block, room, format) == AUD_SUCCESS;
}

bool dr_format_equal (const aud_format* a, const aud_format* b)
{
    if (a->sample_rate != b->sample_rate || a->native_encoding != b->native_encoding || a->pcm_depth != b->pcm_depth
        || a->pcm_width_mask != b->pcm_width_mask || a->list_count != b->list_count)
        return false;
    return std::equal (a->encodings, a->encodings + a->list_count, b->encodings);
}

int dr_format_encodings (const aud_format* format, uint16_t* encodings, int capacity)
{
    int count = 0;
    if (format->pcm_depth != 0 && count < capacity)
        encodings[count++] = 24;
    for (uint16_t i = 0; i < format->list_count && count < capacity; ++i)
        encodings[count++] = format->encodings[i];
    return count;
}

void dr_flow_address_read (const uint8_t* record, aud_sockaddr* address)
{
    *address = {};
    if (record[1] == 2)
    {
        uint32_t ipv4;
        std::memcpy (&ipv4, record + 4, 4);
        aud_sockaddr_set_ipv4 (address, ipv4, dr_read16 (record + 2));
    }
}

bool dr_sockaddr_equal (const aud_sockaddr* a, const aud_sockaddr* b)
{
    return a->length == b->length && std::memcmp (&a->in, &b->in, sizeof (a->in)) == 0;
}

bool dr_range_ids (uint16_t first, uint16_t last, uint16_t max, uint16_t* from, uint16_t* to)
{
    if (first == 0)
    {
        if (last == 0 || last > max)
            return false;
        *from = *to = last;
        return true;
    }
    *from = first;
    *to = (last == 0 || last > max) ? max : last;
    return *from <= *to;
}

bool dr_bitset_set (dr_bitset* set, uint16_t bit)
{
    if (bit == 0 || bit > set->capacity)
        return false;
    const uint16_t index = static_cast<uint16_t> (bit - 1);
    const uint8_t mask = static_cast<uint8_t> (1u << (index % 8));
    if ((set->data[index / 8] & mask) != 0)
        return false;
    set->data[index / 8] |= mask;
    ++set->count;
    return true;
}

void dr_bitset_clear (dr_bitset* set)
{
    if (set->data != nullptr)
        std::memset (set->data, 0, set->bytes);
    set->count = 0;
}

bool dr_bitset_copy (dr_bitset* to, const dr_bitset* from)
{
    if (to->bytes != from->bytes)
        return false;
    std::memcpy (to->data, from->data, from->bytes);
    to->count = from->count;
    return true;
}

bool dr_bitset_equal (const dr_bitset* a, const dr_bitset* b)
{
    return a->count == b->count && a->bytes == b->bytes && std::memcmp (a->data, b->data, a->bytes) == 0;
}
