#include "dr_internal.h"

#include <algorithm>
#include <string>

namespace
{
    struct PropertyInfo
    {
        uint16_t id;
        int bit;
    };

    // The properties a device may offer, with their availability bits.
    constexpr PropertyInfo propertyTable[] = {
        { 0x8204, 0 }, { 0x8205, 1 }, { 0x0210, 2 }, { 0x0211, 3 }, { 0x8301, 4 }, { 0x8302, 5 }, { 0x8306, 6 },
        { 0x8304, 7 }, { 0x0310, 8 }, { 0x0311, 9 }, { 0x0303, 10 }, { 0x8021, 11 }, { 0x00F0, 12 }, { 0x0022, 13 },
        { 0x0201, 14 },
    };

    constexpr uint16_t propertyQuery[] = { 0x0201, 0x8204, 0x8205, 0x0210, 0x0211, 0x8301, 0x8302,
                                           0x8306, 0x0310, 0x0311, 0x0303, 0x8021, 0x00F0, 0x0022 };

    int availabilityBit (uint16_t id)
    {
        for (const PropertyInfo& info : propertyTable)
            if (info.id == id)
                return info.bit;
        return -1;
    }

    template <typename T>
    bool store (T& field, T value)
    {
        if (field == value)
            return false;
        field = value;
        return true;
    }
}

void dr_availability_handle_answer (dr_device* device, dr_request* request, const dr_message* message)
{
    if ((message->status() & 0x0FFF) != 0x001)
    {
        const aud_error_t error = dr_status_to_error (message->status());
        dr_device_set_state (device, DR_DEVICE_STATE_ERROR, error, "QueryCapabilities: Error handling PROP_AVAIL");
        dr_devices_complete_request (device->devices, request, error);
        return;
    }
    for (size_t i = 0;; ++i)
    {
        const uint8_t* record = dr_message_record (message, i, DR_PROPERTY_SIZE);
        if (record == nullptr)
            break;
        const int bit = availabilityBit (dr_read16 (record));
        if (bit < 0)
            continue;
        const uint16_t value = dr_read16 (record + 2);
        const uint32_t readable = (value & 1) ? device->properties.readable | (1u << bit) : device->properties.readable & ~(1u << bit);
        const uint32_t writable = (value & 2) ? device->properties.writable | (1u << bit) : device->properties.writable & ~(1u << bit);
        if (device->state != DR_DEVICE_STATE_QUERYING
            && (readable != device->properties.readable || writable != device->properties.writable))
        {
            dr_device_set_state (device, DR_DEVICE_STATE_ERROR, DANTE_ERR_CAPABILITIES_CHANGED,
                                 "QueryCapabilities: Error updating PROP_AVAIL");
            dr_devices_complete_request (device->devices, request, DANTE_ERR_CAPABILITIES_CHANGED);
            return;
        }
        device->properties.readable = readable;
        device->properties.writable = writable;
    }
    // the next query step: the names
    const uint16_t version = std::min (device->arcp_version, DR_ARCP_VERSION_MAX);
    if ((device->query_steps & 2) != 0)
    {
        device->query_steps &= ~2u;
        dr_packet_init (&request->packet, version, (device->capability & 0x0100) != 0 ? DR_OP_NAMES_EXTENDED : DR_OP_NAMES);
        const aud_error_t result = dr_devices_send (device->devices, device, request, &request->packet);
        if (result != AUD_SUCCESS)
        {
            dr_device_set_state (device, DR_DEVICE_STATE_ERROR, result, "QueryCapabilities: Error sending NAMES query");
            dr_devices_complete_request (device->devices, request, result);
        }
        return;
    }
    if (device->state == DR_DEVICE_STATE_QUERYING)
        dr_device_set_state (device, DR_DEVICE_STATE_ACTIVE, AUD_SUCCESS, nullptr);
    dr_devices_complete_request (device->devices, request, AUD_SUCCESS);
}

aud_error_t dr_properties_update (dr_device* device, dr_response_fn callback, dr_request_id* handle)
{
    if (device->stale[DR_DEVICE_COMPONENT_PROPERTIES] == 0)
        return AUD_SUCCESS;
    dr_request* request = nullptr;
    aud_error_t result = dr_request_begin (device, callback, DR_OP_PROPERTIES, &request);
    if (result != AUD_SUCCESS)
        return result;
    dr_packet_start_list (&request->packet);
    for (uint16_t id : propertyQuery)
        dr_packet_append_property_id (&request->packet, id);
    return dr_request_send (device, request, handle);
}

static uint32_t value32 (const dr_message* message, const uint8_t* record, bool* resolved)
{
    *resolved = false;
    if (record == nullptr)
        return 0;
    const uint8_t* value = dgcp_offset_resolve_sized (message->data, message->length, dr_read16 (record + 2),
                                                      dr_message_variable_start (message, DR_PROPERTY_SIZE), 0, 2, 4, nullptr);
    if (value == nullptr)
        return 0;
    *resolved = true;
    return dr_read32 (value);
}

void dr_properties_handle_answer (dr_device* device, dr_request* request, const dr_message* message)
{
    const bool valid = (message->status() & 0x0FFF) == 0x001;
    auto find = [&] (uint16_t id) { return valid ? dr_message_find_property (message, id) : nullptr; };
    auto read16 = [&] (uint16_t id) -> uint16_t { const uint8_t* r = find (id); return r != nullptr ? dr_read16 (r + 2) : 0; };
    auto read32 = [&] (uint16_t id) -> uint32_t { bool ok; return value32 (message, find (id), &ok); };

    dr_properties& p = device->properties;
    bool changed = false;
    changed |= store (p.tx_h, read16 (0x0201));
    changed |= store (p.tx_a, read32 (0x8204));
    changed |= store (p.tx_latency_ns, read32 (0x8205));
    changed |= store (p.tx_fpp, read16 (0x0210));
    (void) read16 (0x0211);
    changed |= store (p.rx_written_latency, read32 (0x8301));
    changed |= store (p.rx_b, read32 (0x8302));
    changed |= store (p.rx_latency_ns, read32 (0x8306));
    changed |= store (p.rx_fpp_written, read16 (0x0310));
    changed |= store (p.rx_d, read16 (0x0311));
    changed |= store (p.rx_e, read16 (0x0303));
    uint8_t text[16] {};
    if (const uint8_t* record = find (0x8021))
        if (const uint8_t* at = dgcp_offset_resolve_sized (message->data, message->length, dr_read16 (record + 2),
                                                           dr_message_variable_start (message, DR_PROPERTY_SIZE), 0, 0, 16, nullptr))
            std::memcpy (text, at, 16);
    if (std::memcmp (text, p.device_text, 16) != 0)
    {
        std::memcpy (p.device_text, text, 16);
        changed = true;
    }
    changed |= store (p.device_f, read16 (0x00F0));
    changed |= store (p.device_g, read16 (0x0022));
    if (changed)
        dr_device_report (device, DR_DEVICE_CHANGE_PROPERTIES);

    if (device->arcp_version >= 0x2600)
    {
        dr_packet_init (&request->packet, std::min (device->arcp_version, DR_ARCP_VERSION_MAX), DR_OP_RX_LATENCY_PAIR);
        dr_request_resend (device, request);
        return;
    }
    dr_device_set_component_stale_flag (device, DR_DEVICE_COMPONENT_PROPERTIES, 0);
    dr_devices_complete_request (device->devices, request, AUD_SUCCESS);
}

void dr_rx_pair_handle_answer (dr_device* device, dr_request* request, const dr_message* message)
{
    const uint16_t status = message->status();
    if ((status & 0x0FFF) == 0x001)
    {
        const uint16_t first = message->length >= 16 ? dr_read16 (message->data + 14) : 0;
        const uint16_t second = message->length >= 18 ? dr_read16 (message->data + 16) : 0;
        bool changed = store (device->properties.rx_pair[0], first);
        changed |= store (device->properties.rx_pair[1], second);
        if (changed)
            dr_device_report (device, DR_DEVICE_CHANGE_PROPERTIES);
    }
    else if ((status & 0x0FF0) == 0x030)
    {
        device->properties.rx_pair[0] = device->properties.rx_pair[1] = 0;
    }
    else
    {
        dr_devices_complete_request (device->devices, request, dr_status_to_error (status));
        return;
    }
    dr_device_set_component_stale_flag (device, DR_DEVICE_COMPONENT_PROPERTIES, 0);
    dr_devices_complete_request (device->devices, request, AUD_SUCCESS);
}

uint64_t dr_device_get_tx_latency_us (const dr_device* device)
{
    return device->state == DR_DEVICE_STATE_ACTIVE ? device->properties.tx_latency_ns / 1000 : 0;
}
uint64_t dr_device_get_tx_fpp (const dr_device* device)
{
    return device->state == DR_DEVICE_STATE_ACTIVE ? device->properties.tx_fpp : 0;
}
uint64_t dr_device_get_rx_latency_us (const dr_device* device)
{
    return device->state == DR_DEVICE_STATE_ACTIVE ? device->properties.rx_latency_ns / 1000 : 0;
}

// --- unicast performance ------------------------------------------------------------------------------------

static bool addValue32 (dr_packet* packet, uint16_t id, uint32_t value)
{
    uint8_t* record = dr_packet_next_fixed (packet, DR_PROPERTY_SIZE);
    if (record == nullptr)
        return false;
    uint8_t bytes[4];
    dr_write32 (bytes, value);
    const uint16_t offset = dr_packet_append_block (packet, bytes, 4, 2);
    dr_write16 (record, id);
    dr_write16 (record + 2, offset);
    return offset != 0;
}

static bool addValue16 (dr_packet* packet, uint16_t id, uint16_t value)
{
    uint8_t* record = dr_packet_next_fixed (packet, DR_PROPERTY_SIZE);
    if (record == nullptr)
        return false;
    dr_write16 (record, id);
    dr_write16 (record + 2, value);
    return true;
}

aud_error_t dr_device_set_unicast_performance_us (dr_device* device, uint32_t latencyUs, uint16_t framesPerPacket,
                                                  dr_response_fn callback, dr_request_id* handle)
{
    dr_log (device->devices, AUD_LOGLEVEL_DEBUG, "%s(%s): setting unicast performance properties to: latency=%uus fpp=%u\n",
            "dr_device_set_unicast_performance_us", dr_device_get_name (device), latencyUs,
            static_cast<unsigned> (framesPerPacket));
    if (device->arcp_version < 0x2601)
        return AUD_ERR_VERSION;
    const bool fppWritable = (device->properties.writable & (1u << 3)) != 0;
    const bool oldRouter = device->router_version[0] < 3;
    dr_request* request = nullptr;
    aud_error_t result = dr_request_begin (device, callback, DR_OP_SET_PROPERTIES, &request);
    if (result != AUD_SUCCESS)
        return result;
    request->code = 1;
    dr_packet* packet = &request->packet;
    // Room for all five records; those not sent leave their place zero, the count tells how many there are.
    dr_packet_start_fixed (packet, 5, DR_PROPERTY_SIZE);
    const uint32_t latencyNs = latencyUs * 1000u;
    addValue32 (packet, 0x8205, latencyNs);
    if (fppWritable)
        addValue16 (packet, 0x0211, framesPerPacket);
    addValue32 (packet, 0x8301, latencyNs);
    addValue16 (packet, 0x0310, framesPerPacket);
    if (oldRouter)
        addValue32 (packet, 0x8304, 1000);
    return dr_request_send (device, request, handle);
}

void dr_set_properties_handle_answer (dr_device* device, dr_request* request, const dr_message* message)
{
    const dr_message sent { request->packet.message, dr_packet_length (&request->packet) };
    aud_error_t error = AUD_SUCCESS;
    bool changed = false, txChange = false, rxChange = false, markStale = false;
    dr_properties& p = device->properties;
    for (size_t i = 0;; ++i)
    {
        const uint8_t* mine = dr_message_record (&sent, i, DR_PROPERTY_SIZE);
        if (mine == nullptr)
            break;
        const uint16_t id = dr_read16 (mine);
        bool refused = false;
        const uint8_t* match = nullptr;
        const dr_message* source = message;
        for (size_t j = 0;; ++j)
        {
            const uint8_t* answer = dr_message_record (message, j, DR_PROPERTY_SIZE);
            if (answer == nullptr)
                break;
            const uint16_t answerId = dr_read16 (answer);
            if (answerId == id)
            {
                match = answer;
                break;
            }
            if (answerId <= 2 && dr_read16 (answer + 2) == id)
            {
                refused = true;
                break;
            }
        }
        if (refused)
        {
            if (error == AUD_SUCCESS)
                error = AUD_ERR_INVALIDDATA;
            markStale = true;
            continue;
        }
        if (match == nullptr)
        {
            match = mine;
            source = &sent;
        }
        uint32_t value = 0;
        bool resolved = true;
        if ((id & 0x8000) != 0)
        {
            if (dr_read16 (match + 2) == 0)
            {
                if (error == AUD_SUCCESS)
                    error = AUD_ERR_INVALIDDATA;
                continue;
            }
            value = value32 (source, match, &resolved);
        }
        else
            value = dr_read16 (match + 2);
        if (! resolved || value == 0)
        {
            markStale = true;
            continue;
        }
        switch (id)
        {
            case 0x0211: txChange = true; changed |= store (p.tx_fpp_written, static_cast<uint16_t> (value)); break;
            case 0x8301:
                rxChange = txChange = true;
                changed |= store (p.rx_written_latency, value);
                changed |= store (p.tx_latency_ns, value);
                break;
            case 0x0310: rxChange = true; changed |= store (p.rx_fpp_written, static_cast<uint16_t> (value)); break;
            case 0x8304: rxChange = true; changed |= store (p.rx_c, value); break;
            default: break;
        }
    }
    if (markStale)
        dr_device_mark_component_stale (device, DR_DEVICE_COMPONENT_PROPERTIES);
    if (changed)
        dr_device_report (device, DR_DEVICE_CHANGE_PROPERTIES);
    if (error != AUD_SUCCESS)
    {
        dr_devices_complete_request (device->devices, request, error);
        return;
    }
    if (request->code != 0 && (txChange || rxChange))
    {
        request->code = 0;
        dr_packet_init (&request->packet, std::min (device->arcp_version, DR_ARCP_VERSION_MAX),
                        txChange ? DR_OP_TX_REFRESH : DR_OP_RX_REFRESH);
        dr_packet_start_list (&request->packet);
        dr_packet_append_range (&request->packet, 1, 0);
        dr_request_resend (device, request);
        return;
    }
    dr_devices_complete_request (device->devices, request, AUD_SUCCESS);
}

// --- flows --------------------------------------------------------------------------------------------------

aud_error_t dr_flows_update (dr_device* device, dr_response_fn callback, dr_request_id* handle, int component)
{
    const bool transmit = component == DR_DEVICE_COMPONENT_TXFLOWS;
    if ((transmit ? ! device->has_tx_flows : ! device->has_rx_flows) || device->stale[component] == 0)
    {
        dr_device_set_component_stale_flag (device, component, 0);
        return AUD_SUCCESS;
    }
    dr_request* request = nullptr;
    aud_error_t result = dr_request_begin (device, callback, transmit ? DR_OP_TX_FLOWS : DR_OP_RX_FLOWS, &request);
    if (result != AUD_SUCCESS)
        return result;
    dr_packet_start_list (&request->packet);
    dr_packet_append_range (&request->packet, 1, 0);
    result = dr_request_send (device, request, handle);
    if (result == AUD_SUCCESS)
    {
        if (transmit)
        {
            device->tx_flows.clear();
            device->max_tx_flow_seen = 0;
        }
        else
        {
            device->rx_flows.clear();
            device->max_rx_flow_seen = 0;
        }
    }
    return result;
}

static std::string flowText (const dr_message* message, const uint8_t* extension, size_t at, size_t lower)
{
    const char* text = dr_message_string (message, dr_read16 (extension + at), lower);
    std::string stored = text != nullptr ? text : "";
    return stored.substr (0, 32);
}

static aud_error_t addTxFlow (dr_device* device, const dr_message* message, const uint8_t* record, size_t room, size_t lower)
{
    const uint16_t id = dr_read16 (record), addressCount = dr_read16 (record + 12), slotCount = dr_read16 (record + 14);
    if (16 + 2 * size_t (addressCount) + 2 * size_t (slotCount) > room)
        return AUD_ERR_INVALIDDATA;
    // The slot array has room for the device's slots per flow; a record with more is refused, not overrun.
    if (slotCount > device->tx_flow_slots)
    {
        dr_device_set_state (device, DR_DEVICE_STATE_ERROR, DANTE_ERR_CAPABILITIES_CHANGED, "AddTxFlow: NumSlots > MaxSlots");
        return DANTE_ERR_CAPABILITIES_CHANGED;
    }
    auto found = std::find_if (device->tx_flows.begin(), device->tx_flows.end(), [id] (const dr_txflow& f) { return f.id == id; });
    dr_txflow& flow = found != device->tx_flows.end() ? *found : device->tx_flows.emplace_back();
    flow.id = id;
    flow.flags = dr_read16 (record + 2);
    flow.value32 = dr_read32 (record + 4);
    flow.value16 = dr_read16 (record + 10);
    flow.slot_count = slotCount;
    flow.name = std::to_string (id);
    flow.text1.clear();
    flow.text2.clear();
    flow.ext16 = 0;
    flow.ext32 = 0;
    const size_t extensionAt = 16 + 2 * size_t (addressCount) + 2 * size_t (slotCount);
    if (device->arcp_version >= 0x2600 && message->version() >= 0x2601 && extensionAt + 2 <= room)
    {
        size_t extensionRoom = 0;
        const uint8_t* extension = dgcp_offset_resolve_sized (message->data, message->length, dr_read16 (record + extensionAt),
                                                              lower, 0, 2, 2, &extensionRoom);
        if (extension != nullptr)
        {
            const size_t words = std::min<size_t> (extension[0], extensionRoom / 2);
            if (words > 2)
                flow.text1 = flowText (message, extension, 4, lower);
            if (words > 3)
                flow.text2 = flowText (message, extension, 6, lower);
            if (words >= 5)
                flow.ext16 = dr_read16 (extension + 8);
            if (words > 5)
            {
                std::string name = flowText (message, extension, 10, lower);
                if (! name.empty())
                    flow.name = name;
            }
            if (words >= 8)
                flow.ext32 = dr_read32 (extension + 12);
        }
    }
    flow.slots.assign (slotCount, nullptr);
    for (uint16_t s = 0; s < slotCount; ++s)
    {
        const uint16_t channelId = dr_read16 (record + 16 + 2 * addressCount + 2 * s);
        if (channelId >= 1 && channelId <= device->tx_count)
            flow.slots[s] = device->tx[channelId - 1].get();
    }
    flow.addresses.clear();
    for (uint16_t a = 0; a < addressCount; ++a)
        if (const uint8_t* address = dgcp_offset_resolve_sized (message->data, message->length, dr_read16 (record + 16 + 2 * a),
                                                                lower, 0, 2, 8, nullptr))
        {
            aud_sockaddr stored;
            dr_flow_address_read (address, &stored);
            if (stored.length != 0)
                flow.addresses.push_back (stored);
        }
    return AUD_SUCCESS;
}

static aud_error_t addRxFlow (dr_device* device, const dr_message* message, const uint8_t* record, size_t room, size_t lower)
{
    const uint16_t id = dr_read16 (record), addressCount = dr_read16 (record + 12), slotCount = dr_read16 (record + 14);
    const uint16_t bitmapSize = dr_read16 (record + 16);
    if (slotCount > device->rx_flow_slots)
    {
        dr_device_set_state (device, DR_DEVICE_STATE_ERROR, DANTE_ERR_CAPABILITIES_CHANGED, "AddRxFlow: NumSlots > MaxSlots");
        return DANTE_ERR_CAPABILITIES_CHANGED;
    }
    if (addressCount > device->addresses_per_flow)
    {
        dr_device_set_state (device, DR_DEVICE_STATE_ERROR, DANTE_ERR_CAPABILITIES_CHANGED, "AddRxFlow: NumInterfaces > MaxInterfaces");
        return DANTE_ERR_CAPABILITIES_CHANGED;
    }
    if (18 + 2 * size_t (addressCount) + 2 * size_t (slotCount) > room)
        return AUD_ERR_INVALIDDATA;
    auto found = std::find_if (device->rx_flows.begin(), device->rx_flows.end(), [id] (const dr_rxflow& f) { return f.id == id; });
    dr_rxflow& flow = found != device->rx_flows.end() ? *found : device->rx_flows.emplace_back();
    flow = dr_rxflow {};
    flow.id = id;
    flow.slot_count = slotCount;
    flow.address_count = addressCount;
    const uint16_t flags = dr_read16 (record + 2);
    flow.value32 = dr_read32 (record + 4);
    flow.value16 = dr_read16 (record + 10);
    flow.flag0 = (flags & 0x0002) ? 1 : 0;
    flow.value1920 = device->arcp_version < 0x2600 ? 0 : ((flags & 0x0001) ? 0 : 1920);
    const size_t extensionAt = 18 + 2 * size_t (addressCount) + 2 * size_t (slotCount);
    if (device->arcp_version >= 0x2600 && extensionAt + 2 <= room)
        if (const uint8_t* extension = dgcp_offset_resolve_sized (message->data, message->length, dr_read16 (record + extensionAt),
                                                                  lower, 0, 2, 12, nullptr))
        {
            flow.ext16 = dr_read16 (extension);
            flow.active_mask = dr_read16 (extension + 2);
            flow.ext32 = dr_read32 (extension + 8);
        }
    const size_t channelBytes = (size_t (device->rx_count) + 7) / 8;
    flow.slot_bits.assign (slotCount, std::vector<uint8_t> (channelBytes, 0));
    for (uint16_t s = 0; s < slotCount; ++s)
    {
        const uint8_t* bitmap = dgcp_offset_resolve_sized (message->data, message->length,
                                                           dr_read16 (record + 18 + 2 * addressCount + 2 * s), lower, 0, 1,
                                                           std::max<uint16_t> (bitmapSize, 1), nullptr);
        if (bitmap == nullptr)
            continue;
        for (uint32_t channel = 1; channel <= device->rx_count && (channel - 1) / 8 < bitmapSize; ++channel)
        {
            const uint32_t word = (channel - 1) / 16, bit = (channel - 1) % 16;
            if (2 * word + 1 >= bitmapSize)
                break;
            if ((dr_read16 (bitmap + 2 * word) >> bit) & 1)
                flow.slot_bits[s][(channel - 1) / 8] |= static_cast<uint8_t> (1u << ((channel - 1) % 8));
        }
    }
    for (uint16_t a = 0; a < addressCount; ++a)
    {
        aud_sockaddr stored;
        if (const uint8_t* address = dgcp_offset_resolve_sized (message->data, message->length, dr_read16 (record + 18 + 2 * a),
                                                                lower, 0, 2, 8, nullptr))
            dr_flow_address_read (address, &stored);
        flow.addresses.push_back (stored);
    }
    return AUD_SUCCESS;
}

void dr_flows_handle_answer (dr_device* device, dr_request* request, const dr_message* message)
{
    const bool transmit = message->opcode() == DR_OP_TX_FLOWS;
    const size_t lower = dr_message_variable_start (message, DR_OFFSET_RECORD_SIZE);
    aud_error_t result = AUD_SUCCESS;
    uint16_t& highest = transmit ? device->max_tx_flow_seen : device->max_rx_flow_seen;
    for (size_t i = 0; result == AUD_SUCCESS; ++i)
    {
        const uint8_t* entry = dr_message_record (message, i, DR_OFFSET_RECORD_SIZE);
        if (entry == nullptr)
            break;
        size_t room = 0;
        const uint8_t* record = dgcp_offset_resolve_sized (message->data, message->length, dr_read16 (entry), lower, 0, 2,
                                                           transmit ? 16 : 20, &room);
        if (record == nullptr)
        {
            result = AUD_ERR_INVALIDDATA;
            break;
        }
        const uint16_t id = dr_read16 (record);
        if (id > (transmit ? device->max_tx_flow_id : device->max_rx_flow_id))
        {
            dr_device_set_state (device, DR_DEVICE_STATE_ERROR, DANTE_ERR_CAPABILITIES_CHANGED,
                                 transmit ? "TxFlowQuery: Invalid ID" : "RxFlowQuery: Invalid ID");
            result = DANTE_ERR_CAPABILITIES_CHANGED;
            break;
        }
        highest = std::max (highest, id);
        result = transmit ? addTxFlow (device, message, record, room, lower) : addRxFlow (device, message, record, room, lower);
    }
    const uint32_t change = transmit ? DR_DEVICE_CHANGE_TXFLOWS : DR_DEVICE_CHANGE_RXFLOWS;
    if (result != AUD_SUCCESS)
    {
        dr_device_report (device, change);
        dr_devices_complete_request (device->devices, request, result);
        return;
    }
    if (dr_status_more_follows (message->status()) && highest < 0xFFFF)
    {
        dr_packet_start_list (&request->packet);
        dr_packet_append_range (&request->packet, static_cast<uint16_t> (highest + 1), 0);
        dr_request_resend (device, request);
        return;
    }
    dr_device_set_component_stale_flag (device, transmit ? DR_DEVICE_COMPONENT_TXFLOWS : DR_DEVICE_COMPONENT_RXFLOWS, 0);
    dr_device_report (device, change);
    dr_devices_complete_request (device->devices, request, AUD_SUCCESS);
}
