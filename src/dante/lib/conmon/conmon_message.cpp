#include "conmon_message.h"

#include <algorithm>

namespace
{
    bool nameEnds(const uint8_t* datagram, size_t size, size_t offset)
    {
        if (offset >= size)
            return false;
        const size_t end = std::min(size, offset + CONMON_NAME_SIZE);
        return std::memchr(datagram + offset, 0, end - offset) != nullptr;
    }

    void copyText(char* out, size_t outSize, const uint8_t* from, size_t width)
    {
        if (outSize == 0)
            return;
        const uint8_t* nul = static_cast<const uint8_t*>(std::memchr(from, 0, width));
        size_t length = nul != nullptr ? size_t(nul - from) : width;
        length = std::min(length, outSize - 1);
        std::memcpy(out, from, length);
        out[length] = '\0';
    }

    void putName(uint8_t* at, const char* name, size_t width = CONMON_NAME_SIZE)
    {
        std::memset(at, 0, width);
        if (name != nullptr)
            std::memcpy(at, name, std::min(std::strlen(name), width - 1));
    }

    size_t listEntrySize(uint16_t version) { return version < 0x1100 ? 48 : 72; }
    size_t listStart(uint16_t version) { return version < 0x1100 ? 12 : 16; }

    bool listCovered(const uint8_t* datagram, size_t size, uint16_t version)
    {
        if (size < 12)
            return false;
        const uint16_t count = conmon_get16le(datagram + 10);
        return size >= listStart(version) + listEntrySize(version) * count;
    }

    void readNetwork(const uint8_t* record, size_t recordSize, conmon_network* network)
    {
        *network = conmon_network();
        if (recordSize == 88)
        {
            network->interface_index = conmon_get32le(record + 64);
            std::memcpy(network->mac, record + 68, 6);
            network->value16 = conmon_get16le(record + 74);
            std::memcpy(network->further, record + 76, 12);
        }
        else if (recordSize >= 36)
        {
            network->interface_index = conmon_get32le(record);
            network->value32 = conmon_get32le(record + 4);
            network->value16 = conmon_get16le(record + 8);
            std::memcpy(network->mac, record + 10, 6);
            std::memcpy(network->further, record + 16, 20);
        }
    }

    uint16_t readNetworks(const uint8_t* datagram, size_t size, uint16_t count, size_t recordSize, size_t offset,
                          conmon_network* networks)
    {
        uint16_t taken = 0;
        for (uint16_t i = 0; i < count && taken < CONMON_MAX_NETWORKS; ++i)
        {
            const size_t at = offset + recordSize * i;
            if (recordSize == 0 || at > size || recordSize > size - at)
                break;
            readNetwork(datagram + at, recordSize, &networks[taken]);
            ++taken;
        }
        return taken;
    }

    size_t startRequest(uint8_t* buffer, uint16_t version, uint16_t opcode, size_t length)
    {
        std::memset(buffer, 0, length);
        conmon_head head;
        head.version = version;
        head.length = uint16_t(length);
        head.opcode = opcode;
        conmon_head_write(buffer, head);
        return length;
    }

    void bodyHead(uint8_t* body, uint16_t type, uint32_t argument, size_t size)
    {
        std::memset(body, 0, size);
        conmon_put16be(body, CONMON_BODY_VERSION);
        conmon_put16be(body + 2, type);
        conmon_put32be(body + 4, argument);
    }
}

void conmon_head_read(const uint8_t* datagram, conmon_head* head)
{
    head->version = conmon_get16le(datagram);
    head->length = conmon_get16le(datagram + 2);
    head->sequence = conmon_get16le(datagram + 4);
    head->opcode = conmon_get16le(datagram + 6);
    head->status = conmon_get16le(datagram + 8);
}

void conmon_head_write(uint8_t* datagram, const conmon_head& head)
{
    conmon_put16le(datagram, head.version);
    conmon_put16le(datagram + 2, head.length);
    conmon_put16le(datagram + 4, head.sequence);
    conmon_put16le(datagram + 6, head.opcode);
    conmon_put16le(datagram + 8, head.status);
}

const char* conmon_status_name(uint16_t status)
{
    static const char* const names[] = { "Request",       "Response",     "Event",          "Invalid version",
                                         "Invalid size",  "Invalid opcode", "Invalid status", "Invalid data",
                                         "Internal error", "Not Supported", "Timeout",        "Invalid State",
                                         "No Buffers" };
    const uint16_t code = conmon_status_code(status);
    return code < sizeof(names) / sizeof(names[0]) ? names[code] : "Unknown";
}

aud_error_t conmon_status_to_result(uint16_t status)
{
    switch (conmon_status_code(status))
    {
        case CONMON_STATUS_REQUEST:
        case CONMON_STATUS_RESPONSE:
        case CONMON_STATUS_EVENT: return AUD_SUCCESS;
        case CONMON_STATUS_INVALID_VERSION: return AUD_ERR_VERSION;
        case CONMON_STATUS_INVALID_SIZE:
        case CONMON_STATUS_INVALID_OPCODE:
        case CONMON_STATUS_INVALID_STATUS:
        case CONMON_STATUS_INVALID_DATA: return AUD_ERR_INVALIDDATA;
        case CONMON_STATUS_NOT_SUPPORTED: return AUD_ERR_NOTSUPPORTED;
        case CONMON_STATUS_TIMEOUT: return AUD_ERR_TIMEDOUT;
        case CONMON_STATUS_INVALID_STATE: return AUD_ERR_INVALIDSTATE;
        case CONMON_STATUS_NO_BUFFERS: return AUD_ERR_NOBUFS;
        default: return AUD_ERR_SYSTEM;
    }
}

const char* conmon_opcode_name(uint16_t opcode)
{
    switch (opcode)
    {
        case CONMON_OP_KEEPALIVE: return "NULL";
        case CONMON_OP_CONNECT: return "Connect";
        case CONMON_OP_DISCONNECT: return "Disconnect";
        case CONMON_OP_SET_DEVICE_NAME: return "Set Dante Device Name";
        case CONMON_OP_SET_REMOTE_CONTROL_ALLOWED: return "SET_REMOTE_CONTROL_ALLOWED";
        case CONMON_OP_REGISTER: return "Register";
        case CONMON_OP_DEREGISTER: return "Deregister";
        case CONMON_OP_SUBSCRIBE: return "Subscribe";
        case CONMON_OP_UNSUBSCRIBE: return "Unsubscribe";
        case CONMON_OP_ENABLE_TX_METERING: return "Enable Tx Metering";
        case CONMON_OP_DISABLE_TX_METERING: return "Disable Tx Metering";
        case CONMON_OP_SEND_MESSAGE: return "Send Message";
        case CONMON_OP_NETWORKS_CHANGED: return "Networks Changed";
        case CONMON_OP_DEVICE_NAME_CHANGED: return "Dante Device Name Changed";
        case CONMON_OP_DNS_DOMAIN_NAME_CHANGED: return "DNS_DOMAIN_NAME_CHANGED";
        case CONMON_OP_CHANNEL_MESSAGE: return "Channel Message";
        case CONMON_OP_NAMED_CHANNEL_MESSAGE: return "Named Channel Message";
        case CONMON_OP_LEGACY_METERING_ADDRESSES: return "Legacy Metering Addresses";
        case CONMON_OP_SUBSCRIPTIONS_CHANGED: return "Subscriptions Changed";
        default: return "Unknown";
    }
}

uint16_t conmon_message_validate(const uint8_t* datagram, size_t size)
{
    if (size < CONMON_HEAD_SIZE)
        return CONMON_STATUS_INVALID_SIZE;
    conmon_head head;
    conmon_head_read(datagram, &head);
    if ((head.version & 0xF000) != 0x1000)
        return CONMON_STATUS_INVALID_VERSION;
    if (head.length != size)
        return CONMON_STATUS_INVALID_SIZE;
    const uint16_t status = conmon_status_code(head.status);
    if (status > CONMON_STATUS_EVENT)
        return 0;
    const bool request = status == CONMON_STATUS_REQUEST;
    const bool reply = status == CONMON_STATUS_RESPONSE;
    const bool event = status == CONMON_STATUS_EVENT;
    const uint16_t version = head.version;
    switch (head.opcode)
    {
        case CONMON_OP_KEEPALIVE:
        case CONMON_OP_DISCONNECT: return 0;
        case CONMON_OP_CONNECT:
            if (event)
                return CONMON_STATUS_INVALID_STATUS;
            if (request)
            {
                if (size <= 10)
                    return CONMON_STATUS_INVALID_SIZE;
                return nameEnds(datagram, size, 10) ? 0 : CONMON_STATUS_INVALID_DATA;
            }
            if (version < 0x1200)
            {
                if (size < 56)
                    return CONMON_STATUS_INVALID_SIZE;
                return size == 56 + 88 * size_t(conmon_get16le(datagram + 54)) ? 0 : CONMON_STATUS_INVALID_DATA;
            }
            if (size < 324)
                return CONMON_STATUS_INVALID_SIZE;
            return size == size_t(conmon_get16le(datagram + 314))
                                   + size_t(conmon_get16le(datagram + 310)) * conmon_get16le(datagram + 312)
                       ? 0
                       : CONMON_STATUS_INVALID_DATA;
        case CONMON_OP_SET_DEVICE_NAME: return size >= 42 ? 0 : CONMON_STATUS_INVALID_SIZE;
        case CONMON_OP_SET_REMOTE_CONTROL_ALLOWED: return size >= 12 ? 0 : CONMON_STATUS_INVALID_SIZE;
        case CONMON_OP_REGISTER:
        case CONMON_OP_DEREGISTER:
            if (event)
                return CONMON_STATUS_INVALID_STATUS;
            if (reply)
                return 0;
            if (size < (version >= 0x1100 ? 16u : 14u))
                return CONMON_STATUS_INVALID_SIZE;
            if (conmon_get16le(datagram + 10) >= CONMON_CHANNEL_COUNT || conmon_get16le(datagram + 12) > 1)
                return CONMON_STATUS_INVALID_DATA;
            return 0;
        case CONMON_OP_SUBSCRIBE:
        case CONMON_OP_UNSUBSCRIBE:
            if (event)
                return CONMON_STATUS_INVALID_STATUS;
            if (reply)
            {
                if (head.opcode == CONMON_OP_SUBSCRIBE && size >= 11 && ! listCovered(datagram, size, version))
                    return CONMON_STATUS_INVALID_SIZE;
                return 0;
            }
            {
                if (size < (version >= 0x1100 ? 16u : 14u))
                    return CONMON_STATUS_INVALID_SIZE;
                const uint16_t channel = conmon_get16le(datagram + 10);
                if (channel < 1 || channel >= CONMON_CHANNEL_COUNT)
                    return CONMON_STATUS_INVALID_DATA;
                return nameEnds(datagram, size, version >= 0x1100 ? 14 : 12) ? 0 : CONMON_STATUS_INVALID_DATA;
            }
        case CONMON_OP_ENABLE_TX_METERING:
        case CONMON_OP_DISABLE_TX_METERING: return 0;
        case CONMON_OP_SEND_MESSAGE:
            if (event)
                return CONMON_STATUS_INVALID_STATUS;
            if (reply)
                return 0;
            if (size < 36)
                return CONMON_STATUS_INVALID_SIZE;
            {
                const uint16_t form = conmon_get16le(datagram + 10);
                if (form != 0)
                {
                    if (form >= CONMON_CHANNEL_COUNT || size < 12 + size_t(conmon_get16be(datagram + 14)))
                        return CONMON_STATUS_INVALID_DATA;
                    return 0;
                }
                if (! nameEnds(datagram, size, 20) || size < 76 || size < 52 + size_t(conmon_get16be(datagram + 54)))
                    return CONMON_STATUS_INVALID_DATA;
                return 0;
            }
        case CONMON_OP_NETWORKS_CHANGED:
            if (! event)
                return CONMON_STATUS_INVALID_STATUS;
            if (version < 0x1200)
            {
                if (size < 12)
                    return CONMON_STATUS_INVALID_SIZE;
                return size == 12 + 88 * size_t(conmon_get16le(datagram + 10)) ? 0 : CONMON_STATUS_INVALID_DATA;
            }
            if (size < 16)
                return CONMON_STATUS_INVALID_SIZE;
            return size == 16 + 36 * size_t(conmon_get16le(datagram + 10)) ? 0 : CONMON_STATUS_INVALID_DATA;
        case CONMON_OP_DEVICE_NAME_CHANGED: return size >= 42 ? 0 : CONMON_STATUS_INVALID_SIZE;
        case CONMON_OP_DNS_DOMAIN_NAME_CHANGED: return size >= 266 ? 0 : CONMON_STATUS_INVALID_SIZE;
        case CONMON_OP_CHANNEL_MESSAGE:
            if (! event)
                return CONMON_STATUS_INVALID_STATUS;
            if (size < 40)
                return CONMON_STATUS_INVALID_SIZE;
            return size >= 16 + size_t(conmon_get16be(datagram + 18)) ? 0 : CONMON_STATUS_INVALID_DATA;
        case CONMON_OP_NAMED_CHANNEL_MESSAGE:
            if (! event)
                return CONMON_STATUS_INVALID_STATUS;
            if (size < 72)
                return CONMON_STATUS_INVALID_SIZE;
            return size >= 48 + size_t(conmon_get16be(datagram + 50)) ? 0 : CONMON_STATUS_INVALID_DATA;
        case CONMON_OP_LEGACY_METERING_ADDRESSES:
            if (! event)
                return CONMON_STATUS_INVALID_STATUS;
            if (size < 20)
                return CONMON_STATUS_INVALID_SIZE;
            return size == 20 + 8 * (2 * size_t(conmon_get16le(datagram + 14)) + conmon_get16le(datagram + 16))
                       ? 0
                       : CONMON_STATUS_INVALID_DATA;
        case CONMON_OP_SUBSCRIPTIONS_CHANGED:
            if (! event)
                return CONMON_STATUS_INVALID_STATUS;
            return listCovered(datagram, size, version) ? 0 : CONMON_STATUS_INVALID_SIZE;
        default: return CONMON_STATUS_INVALID_OPCODE;
    }
}

size_t conmon_build_connect(uint8_t* buffer, uint16_t version, const char* clientName, uint16_t keepaliveSeconds)
{
    if (version >= 0x1400)
    {
        startRequest(buffer, version, CONMON_OP_CONNECT, 44);
        putName(buffer + 10, clientName);
        conmon_put16le(buffer + 42, keepaliveSeconds);
        return 44;
    }
    const size_t nameLength = std::min(std::strlen(clientName != nullptr ? clientName : ""), CONMON_NAME_SIZE - 1);
    const size_t length = 10 + nameLength + 1;
    startRequest(buffer, version, CONMON_OP_CONNECT, length);
    if (nameLength > 0)
        std::memcpy(buffer + 10, clientName, nameLength);
    return length;
}

size_t conmon_build_bare(uint8_t* buffer, uint16_t version, uint16_t opcode)
{
    return startRequest(buffer, version, opcode, CONMON_HEAD_SIZE);
}

size_t conmon_build_register(uint8_t* buffer, uint16_t version, bool registering, uint16_t channelType,
                             uint16_t origin, uint16_t port)
{
    const size_t length = version >= 0x1100 ? 16 : 14;
    startRequest(buffer, version, registering ? CONMON_OP_REGISTER : CONMON_OP_DEREGISTER, length);
    conmon_put16le(buffer + 10, channelType);
    conmon_put16le(buffer + 12, origin);
    if (version >= 0x1100)
        conmon_put16le(buffer + 14, port);
    return length;
}

size_t conmon_build_subscribe(uint8_t* buffer, uint16_t version, bool subscribing, uint16_t channelType,
                              const char* deviceName, uint16_t port)
{
    const size_t nameLength = std::min(std::strlen(deviceName != nullptr ? deviceName : ""), CONMON_NAME_SIZE - 1);
    const size_t nameAt = version >= 0x1100 ? 14 : 12;
    const size_t length = nameAt + nameLength + 1;
    startRequest(buffer, version, subscribing ? CONMON_OP_SUBSCRIBE : CONMON_OP_UNSUBSCRIBE, length);
    conmon_put16le(buffer + 10, channelType);
    if (version >= 0x1100)
        conmon_put16le(buffer + 12, port);
    if (nameLength > 0)
        std::memcpy(buffer + nameAt, deviceName, nameLength);
    return length;
}

size_t conmon_build_send_message(uint8_t* buffer, uint16_t version, const char* deviceName, uint16_t headWord0,
                                 const uint8_t vendorId[8], const uint8_t* body, size_t bodySize,
                                 const uint8_t timing[8])
{
    if (bodySize > CONMON_BODY_MAX || (bodySize > 0 && body == nullptr))
        return 0;
    const size_t length = 76 + bodySize;
    startRequest(buffer, version, CONMON_OP_SEND_MESSAGE, length);
    if (timing != nullptr)
        std::memcpy(buffer + 12, timing, 8);
    putName(buffer + 20, deviceName);
    conmon_message_head head;
    head.head_word0 = headWord0;
    head.length = uint16_t(CONMON_MESSAGE_HEAD_SIZE + bodySize);
    if (vendorId != nullptr)
        std::memcpy(head.vendor_id, vendorId, 8);
    conmon_message_head_write(buffer + 52, head);
    if (bodySize > 0)
        std::memcpy(buffer + 76, body, bodySize);
    return length;
}

void conmon_read_connect_reply(const uint8_t* datagram, size_t size, conmon_connect_reply* reply)
{
    *reply = conmon_connect_reply();
    const uint16_t version = conmon_get16le(datagram);
    if (version < 0x1200)
    {
        if (size < 56)
            return;
        copyText(reply->server_name, sizeof(reply->server_name), datagram + 12, CONMON_NAME_SIZE);
        std::memcpy(reply->device_id, datagram + 44, 8);
        reply->process_id = conmon_get16le(datagram + 52);
        reply->network_count = readNetworks(datagram, size, conmon_get16le(datagram + 54), 88, 56, reply->networks);
        return;
    }
    if (size < 324)
        return;
    reply->server_flags = conmon_get16le(datagram + 10);
    copyText(reply->server_name, sizeof(reply->server_name), datagram + 12, CONMON_NAME_SIZE);
    copyText(reply->dns_domain, sizeof(reply->dns_domain), datagram + 44, CONMON_DOMAIN_SIZE);
    std::memcpy(reply->device_id, datagram + 300, 8);
    reply->process_id = conmon_get16le(datagram + 308);
    if (version >= 0x1400)
    {
        reply->values[0] = conmon_get32le(datagram + 316);
        reply->values[1] = conmon_get32le(datagram + 320);
    }
    reply->network_count = readNetworks(datagram, size, conmon_get16le(datagram + 310), conmon_get16le(datagram + 312),
                                        conmon_get16le(datagram + 314), reply->networks);
}

uint32_t conmon_network_address(const conmon_network* network)
{
    uint32_t address = 0;
    if (network != nullptr)
        std::memcpy(&address, network->further + 4, sizeof(address));
    return address;
}

uint16_t conmon_read_networks_changed(const uint8_t* datagram, size_t size,
                                      conmon_network networks[CONMON_MAX_NETWORKS])
{
    if (size < 12)
        return 0;
    const uint16_t version = conmon_get16le(datagram);
    if (version < 0x1200)
        return readNetworks(datagram, size, conmon_get16le(datagram + 10), 88, 12, networks);
    if (size < 16)
        return 0;
    return readNetworks(datagram, size, conmon_get16le(datagram + 10), conmon_get16le(datagram + 12),
                        conmon_get16le(datagram + 14), networks);
}

uint16_t conmon_subscription_list_count(const uint8_t* datagram, size_t size, bool* targeted)
{
    const uint16_t version = size >= 2 ? conmon_get16le(datagram) : 0;
    if (targeted != nullptr)
        *targeted = version < 0x1100 || (size >= 14 && conmon_get16le(datagram + 12) != 0);
    return size >= 12 ? conmon_get16le(datagram + 10) : 0;
}

bool conmon_subscription_list_entry(const uint8_t* datagram, size_t size, uint16_t index,
                                    conmon_subscription_entry* entry)
{
    *entry = conmon_subscription_entry();
    if (size < 12 || index >= conmon_get16le(datagram + 10))
        return false;
    const uint16_t version = conmon_get16le(datagram);
    const size_t entrySize = listEntrySize(version);
    const size_t at = listStart(version) + entrySize * index;
    if (at > size || entrySize > size - at)
        return false;
    const uint8_t* e = datagram + at;
    entry->flags = e[0];
    entry->channel_type = conmon_get16le(e + 2);
    copyText(entry->device_name, sizeof(entry->device_name), e + 4, CONMON_NAME_SIZE);
    entry->status = conmon_get16le(e + 46);
    if (entry->flags & CONMON_ENTRY_INSTANCE_ID)
    {
        std::memcpy(entry->device_id, e + 36, 8);
        entry->process_id = conmon_get16le(e + 44);
    }
    if (entrySize == 72)
    {
        entry->value = conmon_get16le(e + 48);
        if (version >= 0x1300)
        {
            entry->flag_sets[0] = e[50];
            entry->flag_sets[1] = e[51];
        }
        if (entry->flags & CONMON_ENTRY_ADDRESSES)
        {
            entry->address_count = std::min<uint16_t>(conmon_get16le(e + 52), 2);
            entry->address_mask = conmon_get16le(e + 54);
            for (int i = 0; i < 2; ++i)
            {
                std::memcpy(&entry->addresses[i], e + 56 + 8 * i, 4);
                entry->ports[i] = conmon_get16le(e + 60 + 8 * i);
            }
        }
    }
    return true;
}

size_t conmon_build_subscription_list(uint8_t* buffer, size_t capacity, uint16_t version, uint16_t opcode,
                                      uint16_t status, uint16_t sequence, const conmon_subscription_entry* entries,
                                      uint16_t count)
{
    const size_t length = 16 + 72 * size_t(count);
    if (version < 0x1100 || length > capacity || length > 0xFFFF)
        return 0;
    std::memset(buffer, 0, length);
    conmon_head head;
    head.version = version;
    head.length = uint16_t(length);
    head.sequence = sequence;
    head.opcode = opcode;
    head.status = status;
    conmon_head_write(buffer, head);
    conmon_put16le(buffer + 10, count);
    conmon_put16le(buffer + 12, 1);
    for (uint16_t i = 0; i < count; ++i)
    {
        uint8_t* e = buffer + 16 + 72 * size_t(i);
        const conmon_subscription_entry& entry = entries[i];
        e[0] = entry.flags;
        conmon_put16le(e + 2, entry.channel_type);
        putName(e + 4, entry.device_name);
        std::memcpy(e + 36, entry.device_id, 8);
        conmon_put16le(e + 44, entry.process_id);
        conmon_put16le(e + 46, entry.status);
        conmon_put16le(e + 48, entry.value);
        e[50] = entry.flag_sets[0];
        e[51] = entry.flag_sets[1];
        conmon_put16le(e + 52, entry.address_count);
        conmon_put16le(e + 54, entry.address_mask);
        for (int a = 0; a < 2; ++a)
        {
            std::memcpy(e + 56 + 8 * a, &entry.addresses[a], 4);
            conmon_put16le(e + 60 + 8 * a, entry.ports[a]);
        }
    }
    return length;
}

bool conmon_read_channel_event(const uint8_t* datagram, size_t size, conmon_channel_event* event)
{
    *event = conmon_channel_event();
    if (size < 14)
        return false;
    const uint16_t opcode = conmon_get16le(datagram + 6);
    size_t at = 0;
    if (opcode == CONMON_OP_CHANNEL_MESSAGE)
        at = 16;
    else if (opcode == CONMON_OP_NAMED_CHANNEL_MESSAGE)
    {
        at = 48;
        if (! nameEnds(datagram, size, 16))
            return false;
        event->device_name = reinterpret_cast<const char*>(datagram + 16);
    }
    else
        return false;
    if (size < at + CONMON_MESSAGE_HEAD_SIZE)
        return false;
    const size_t length = conmon_get16be(datagram + at + 2);
    if (length < CONMON_MESSAGE_HEAD_SIZE || length > size - at)
        return false;
    event->channel_type = conmon_get16le(datagram + 10);
    event->origin = conmon_get16le(datagram + 12);
    event->message = datagram + at;
    event->message_length = length;
    return true;
}

void conmon_message_head_read(const uint8_t* message, conmon_message_head* head)
{
    head->head_word0 = conmon_get16be(message);
    head->length = conmon_get16be(message + 2);
    head->sequence = conmon_get16be(message + 4);
    head->process_id = conmon_get16be(message + 6);
    std::memcpy(head->device_id, message + 8, 8);
    std::memcpy(head->vendor_id, message + 16, 8);
}

void conmon_message_head_write(uint8_t* message, const conmon_message_head& head)
{
    conmon_put16be(message, head.head_word0);
    conmon_put16be(message + 2, head.length);
    conmon_put16be(message + 4, head.sequence);
    conmon_put16be(message + 6, head.process_id);
    std::memcpy(message + 8, head.device_id, 8);
    std::memcpy(message + 16, head.vendor_id, 8);
}

void conmon_body::text(size_t offset, size_t width, char* out, size_t outSize) const
{
    if (outSize == 0)
        return;
    out[0] = '\0';
    if (offset >= length)
        return;
    copyText(out, outSize, data + offset, std::min(width, length - offset));
}

conmon_body conmon_message_body(const uint8_t* message, size_t available)
{
    conmon_body body;
    if (available < CONMON_MESSAGE_HEAD_SIZE)
        return body;
    const size_t length = std::min<size_t>(conmon_get16be(message + 2), available);
    if (length < CONMON_MESSAGE_HEAD_SIZE)
        return body;
    body.data = message + CONMON_MESSAGE_HEAD_SIZE;
    body.length = length - CONMON_MESSAGE_HEAD_SIZE;
    return body;
}

size_t conmon_body_query(uint8_t* body, uint16_t type)
{
    bodyHead(body, type, CONMON_QUERY_ARGUMENT, 8);
    return 8;
}

size_t conmon_body_sample_rate(uint8_t* body, uint32_t rate)
{
    bodyHead(body, CONMON_MSG_SRATE_CONTROL, 0, 16);
    if (rate != 0)
    {
        conmon_put32be(body + 8, 1);
        conmon_put32be(body + 12, rate);
    }
    return 16;
}

size_t conmon_body_encoding(uint8_t* body, uint16_t encoding)
{
    bodyHead(body, CONMON_MSG_ENC_CONTROL, 0, 16);
    if (encoding != 0)
    {
        conmon_put32be(body + 8, 1);
        conmon_put32be(body + 12, encoding);
    }
    return 16;
}

size_t conmon_body_clocking(uint8_t* body, int preferredMaster, int slaveOnly)
{
    bodyHead(body, CONMON_MSG_CLOCKING_CONTROL, 0, 36);
    if (preferredMaster >= 0)
    {
        conmon_put16be(body + 8, 2);
        body[12] = preferredMaster != 0 ? 1 : 0;
    }
    if (slaveOnly >= 0)
    {
        conmon_put16be(body + 32, 4);
        conmon_put16be(body + 34, slaveOnly != 0 ? 4 : 0);
    }
    return 36;
}

size_t conmon_body_ifstats(uint8_t* body, bool clearErrors)
{
    const size_t size = clearErrors ? 36 : 20;
    bodyHead(body, CONMON_MSG_IFSTATS_QUERY, 0, size);
    if (clearErrors)
    {
        body[12] = 1;
        body[16] = 1;
    }
    return size;
}

size_t conmon_body_sys_reset(uint8_t* body, uint16_t mode)
{
    bodyHead(body, CONMON_MSG_SYS_RESET, CONMON_QUERY_ARGUMENT, 12);
    conmon_put16be(body + 8, 1);
    conmon_put16be(body + 10, mode);
    return 12;
}

size_t conmon_body_interface(uint8_t* body, const conmon_interface_setting* settings, uint8_t count)
{
    const size_t size = 16 + 28 * size_t(count);
    if (size > CONMON_BODY_MAX)
        return 0;
    bodyHead(body, CONMON_MSG_INTERFACE_CONTROL, 0, size);
    body[8] = count;
    body[9] = 28;
    body[10] = (count > 0 && settings[0].static_address) ? 0x0F : 0;
    body[11] = 16;
    for (uint8_t i = 0; i < count; ++i)
    {
        uint8_t* record = body + 16 + 28 * size_t(i);
        conmon_put16be(record, settings[i].interface_index);
        conmon_put16be(record + 2, settings[i].static_address ? 2 : 0);
        for (int a = 0; a < 4; ++a)
            std::memcpy(record + 4 + 4 * a, &settings[i].addresses[a], 4);
        conmon_put16be(record + 20, 2);
    }
    return size;
}

uint16_t conmon_interface_status_count(const conmon_body& body) { return body.u16(8); }

bool conmon_interface_status_record(const conmon_body& body, uint16_t index, conmon_interface_record* record)
{
    *record = conmon_interface_record();
    const size_t at = 12 + 28 * size_t(index);
    if (index >= conmon_interface_status_count(body) || ! body.has(at, 28))
        return false;
    record->link_speed = body.u32(at);
    record->flags = body.u16(at + 4);
    std::memcpy(record->mac, body.data + at + 6, 6);
    std::memcpy(&record->address, body.data + at + 12, 4);
    std::memcpy(&record->netmask, body.data + at + 16, 4);
    std::memcpy(&record->dns_server, body.data + at + 20, 4);
    std::memcpy(&record->gateway, body.data + at + 24, 4);
    return true;
}

size_t conmon_build_interface_status(uint8_t* body, const conmon_interface_record* records, uint16_t count)
{
    const size_t size = 12 + 28 * size_t(count);
    if (size > CONMON_BODY_MAX)
        return 0;
    std::memset(body, 0, size);
    conmon_put16be(body, 0x0100);
    conmon_put16be(body + 2, CONMON_MSG_INTERFACE_STATUS);
    conmon_put16be(body + 8, count);
    for (uint16_t i = 0; i < count; ++i)
    {
        uint8_t* at = body + 12 + 28 * size_t(i);
        conmon_put32be(at, records[i].link_speed);
        conmon_put16be(at + 4, records[i].flags);
        std::memcpy(at + 6, records[i].mac, 6);
        std::memcpy(at + 12, &records[i].address, 4);
        std::memcpy(at + 16, &records[i].netmask, 4);
        std::memcpy(at + 20, &records[i].dns_server, 4);
        std::memcpy(at + 24, &records[i].gateway, 4);
    }
    return size;
}

void conmon_read_clocking_status(const conmon_body& body, conmon_clocking_status* status)
{
    *status = conmon_clocking_status();
    status->servo_state = body.u16(10);
    status->preferred_master = body.u8(14) != 0;
    status->value = body.u32(16);
    const uint16_t version = body.version();
    status->port_count = version == 0x0100 ? body.u16(20) : body.u16(44);
    if (version >= 0x0400)
    {
        const uint16_t extension = body.u16(46);
        if (extension != 0 && body.has(extension, 8))
        {
            status->extension16 = body.u16(extension);
            status->extension32 = body.u32(extension + 4);
        }
    }
}

uint16_t conmon_clocking_port_state(const conmon_body& body, uint16_t port)
{
    const size_t first = body.version() == 0x0100 ? 24 : 48;
    return body.u16(first + 4 * size_t(port));
}

uint16_t conmon_ifstats_count(const conmon_body& body) { return body.u16(8); }

bool conmon_ifstats_block(const conmon_body& body, uint16_t interfaceIndex, conmon_ifstats* stats)
{
    *stats = conmon_ifstats();
    if (interfaceIndex >= conmon_ifstats_count(body))
        return false;
    size_t at = 0;
    if (body.version() <= 0x0200)
        at = 12 + 24 * size_t(interfaceIndex);
    else
    {
        const size_t entryOffset = 10 + 2 * size_t(interfaceIndex);
        if (! body.has(entryOffset, 2))
            return false;
        const uint16_t entry = body.u16(entryOffset);
        if (entry == 0 || ! body.has(entry, 4) || body.u16(entry) == 0)
            return false;
        at = body.u16(entry + 2);
        if (at == 0)
            return false;
    }
    if (! body.has(at, 20))
        return false;
    stats->tx_utilisation = body.u32(at);
    stats->rx_utilisation = body.u32(at + 4);
    stats->tx_errors = body.u32(at + 8);
    stats->rx_errors = body.u32(at + 12);
    stats->flags = body.u16(at + 18);
    return true;
}

void conmon_read_versions_status(const conmon_body& body, conmon_versions_status* status)
{
    *status = conmon_versions_status();
    const uint16_t version = body.version();
    status->software = body.u32(8);
    status->firmware = body.u32(12);
    if (version >= 0x0200)
        status->capabilities = body.u32(28);
    if (version >= 0x0701)
    {
        status->software_fourth = body.u32(40);
        status->firmware_fourth = body.u32(44);
    }
    if (version >= 0x070C && body.u8(64) != 0)
        body.text(64, CONMON_NAME_SIZE, status->model, sizeof(status->model));
}

uint32_t conmon_value_list_current(const conmon_body& body) { return body.u32(12); }

uint16_t conmon_value_list_count(const conmon_body& body)
{
    const uint16_t offset = body.u16(8);
    const uint16_t count = body.u16(10);
    if (count == 0 || offset == 0 || offset % 4 != 0 || ! body.has(offset, 4 * size_t(count)))
        return 0;
    return count;
}

uint32_t conmon_value_list_value(const conmon_body& body, uint16_t index)
{
    if (index >= conmon_value_list_count(body))
        return 0;
    return body.u32(body.u16(8) + 4 * size_t(index));
}

void conmon_read_manf_versions_status(const conmon_body& body, conmon_manf_versions_status* status)
{
    *status = conmon_manf_versions_status();
    const uint16_t version = body.version();
    status->manufacturer_id = body.u64(8);
    status->model_id = body.u64(16);
    if (version >= 0x0701)
    {
        body.text(52, 128, status->manufacturer, sizeof(status->manufacturer));
        body.text(180, 128, status->model, sizeof(status->model));
    }
    if (version >= 0x0704)
        status->product_version = body.u32(308);
}
