// Feeds outside bytes to the routing client as device answers: a routing device is brought into a known state,
// one request is issued (chosen by the first byte), and the rest of the input arrives as datagrams (each with a
// 16-bit length before it) whose sequence number and opcode are set to the request's, so that every answer
// handler and the records codec read them. The codec's readers and the TXT-record parsing get the same bytes.

#include "dante/lib/browse/db_dnssd.h"
#include "dante/lib/routing/dr_internal.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{
    struct FakeSocket
    {
        std::vector<uint8_t> next;
        bool waiting = false;
        aud_sockaddr from;
        uint16_t lastSequence = 0, lastOpcode = 0;
    };

    FakeSocket fake;

    int socketOf (void*) { return 3; }
    aud_error_t sendTo (void*, const aud_sockaddr*, const uint8_t* data, size_t length)
    {
        if (length >= 10)
        {
            fake.lastSequence = dr_read16 (data + 4);
            fake.lastOpcode = dr_read16 (data + 6);
        }
        return AUD_SUCCESS;
    }
    aud_error_t receiveFrom (void*, uint8_t* buffer, size_t capacity, size_t* received, aud_sockaddr* from)
    {
        if (! fake.waiting)
            return AUD_ERR_TIMEDOUT;
        fake.waiting = false;
        *received = std::min (capacity, fake.next.size());
        if (*received > 0)
            std::memcpy (buffer, fake.next.data(), *received);
        *from = fake.from;
        return AUD_SUCCESS;
    }

    void done (dr_device*, dr_request_id, aud_error_t) {}
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    // The codec's readers on the whole input.
    dr_message message;
    if (dr_message_from_datagram (data, size, &message))
    {
        for (uint16_t offset = 0; offset < 64 && offset < message.length; offset += 3)
        {
            dr_message_string (&message, offset, 12);
            aud_format format;
            dr_message_format (&message, offset, 12, &format);
        }
        dr_message_find_property (&message, 0x8205);
    }
    uint8_t valueLength = 0;
    const auto txtLength = static_cast<uint16_t> (std::min<size_t> (size, 0xFFFF));
    if (const void* value = db_txt_get_value_ptr (txtLength, data, "arcp_vers", &valueLength))
    {
        uint16_t version;
        dr_parse_arcp_version (static_cast<const uint8_t*> (value), valueLength, &version);
    }

    dr_transport transport;
    transport.socket = socketOf;
    transport.send = sendTo;
    transport.receive = receiveFrom;
    dr_devices* devices = nullptr;
    dr_devices_new_with_transport (nullptr, &transport, &devices);
    dr_device_open_config config;
    config.name = "fuzz";
    config.count = 1;
    config.flags = DR_DEVICE_OPEN_EXPLICIT_ADDRESSES;
    config.addresses[0].address = htonl (0x7F000002);
    dr_device* device = nullptr;
    dr_device_open_with_config (devices, &config, &device);
    aud_sockaddr_set_ipv4 (&fake.from, htonl (0x7F000002), DR_DEFAULT_PORT);

    const uint8_t scenario = data[0];
    if (scenario % 16 != 0)
    {
        // An active device with a few channels, labels and flows, as after a capabilities answer.
        device->tx_count = device->rx_count = 8;
        device->label_count = 8;
        device->tx_flow_slots = device->rx_flow_slots = 4;
        device->max_tx_flow_id = device->max_rx_flow_id = 8;
        device->addresses_per_flow = 2;
        device->arcp_version = (scenario & 0x80) ? 0x2713 : 0x2500;
        dr_channels_create (device);
        device->has_tx_flows = device->has_rx_flows = true;
        device->state = DR_DEVICE_STATE_ACTIVE;
        for (int component = 0; component < DR_DEVICE_COMPONENT_COUNT; ++component)
            dr_device_mark_component_stale (device, component);
    }
    dr_request_id request = nullptr;
    switch (scenario % 16)
    {
        case 0: dr_device_query_capabilities (device, done, &request); break;
        case 1: case 2: case 3: case 4: case 5: case 6:
            dr_device_update_component (device, done, &request, scenario % 16 - 1);
            break;
        case 7: dr_txchannel_add_label (device->tx_pointers[1], done, &request, "Lead", 1); break;
        case 8: dr_device_set_unicast_performance_us (device, 1000, 16, done, &request); break;
        case 9: dr_txchannel_set_enabled (device->tx_pointers[4], done, &request, 1); break;
        case 10: dr_device_ping (device, done, &request); break;
        case 11: dr_rxchannel_subscribe (device->rx_pointers[0], done, &request, "Mixer", "Out1"); break;
        default: dr_device_query_capabilities (device, done, &request); break;
    }

    for (size_t at = 1; at + 2 <= size;)
    {
        const size_t length = std::min<size_t> (dr_read16 (data + at), size - at - 2);
        fake.next.assign (data + at + 2, data + at + 2 + length);
        at += 2 + length;
        if (fake.next.size() >= 8)
        {
            dr_write16 (fake.next.data() + 4, fake.lastSequence);
            dr_write16 (fake.next.data() + 6, fake.lastOpcode);
        }
        fake.waiting = true;
        dr_devices_process (devices, nullptr);
    }
    // A record that breaks the name rule is refused on its own: no channel ever holds such a name.
    auto heldName = [] (const char* name) { return name[0] == 0 || dr_name_is_valid (name); };
    for (const auto& channel : device->tx)
        if (! heldName (channel->name))
            std::abort();
    for (const auto& channel : device->rx)
        if (! heldName (channel->name) || ! heldName (channel->tx_channel)
            || ! (heldName (channel->tx_device) || std::strcmp (channel->tx_device, ".") == 0))
            std::abort();
    dr_device_close (device);
    dr_devices_delete (devices);
    return 0;
}
