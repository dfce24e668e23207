#include "dr_internal.h"

#include <algorithm>

// --- states and change reports -------------------------------------------------------------------------------

const char* dr_device_state_to_string (int state)
{
    switch (state)
    {
        case DR_DEVICE_STATE_ERROR: return "ERROR";
        case DR_DEVICE_STATE_RESOLVING: return "RESOLVING";
        case DR_DEVICE_STATE_RESOLVED: return "RESOLVED";
        case DR_DEVICE_STATE_QUERYING: return "QUERYING";
        case DR_DEVICE_STATE_ACTIVE: return "ACTIVE";
        default: return "UNKNOWN";
    }
}

void dr_device_report (dr_device* device, uint32_t changes)
{
    if (device->closed)
        return;
    device->pending_changes |= changes;
    if (device->in_callback || device->pending_changes == 0)
        return;
    const uint32_t delivered = device->pending_changes;
    device->pending_changes = 0;
    if (device->changed != nullptr)
        device->changed (device, delivered);
}

void dr_device_set_state (dr_device* device, dr_device_state state, aud_error_t error, const char* action)
{
    if (device->state == state)
        return;
    dr_log (device->devices, AUD_LOGLEVEL_DEBUG, "%s(%s): Setting state to %s (was %s)\n", "dr_device_set_state",
            dr_device_get_name (device), dr_device_state_to_string (state), dr_device_state_to_string (device->state));
    device->state = state;
    device->error = error;
    aud_strlcpy (device->action, action != nullptr ? action : "", sizeof (device->action));
    dr_device_report (device, DR_DEVICE_CHANGE_STATE);
}

bool dr_component_applies (const dr_device* device, int component)
{
    switch (component)
    {
        case DR_DEVICE_COMPONENT_TXCHANNELS:
        case DR_DEVICE_COMPONENT_TXLABELS:
        case DR_DEVICE_COMPONENT_TXFLOWS: return device->tx_count > 0;
        case DR_DEVICE_COMPONENT_RXCHANNELS:
        case DR_DEVICE_COMPONENT_RXFLOWS: return device->rx_count > 0;
        case DR_DEVICE_COMPONENT_PROPERTIES: return true;
        default: return false;
    }
}

void dr_device_set_component_stale_flag (dr_device* device, int component, uint32_t value)
{
    if (device->stale[component] == value)
        return;
    device->stale[component] = value;
    dr_device_report (device, DR_DEVICE_CHANGE_COMPONENT_STALE);
}

// --- status classes -------------------------------------------------------------------------------------------

bool dr_status_is_success (uint16_t status) { return (status & 0x0FFF) == 0x001 || (status & 0x8000) != 0; }
bool dr_status_more_follows (uint16_t status) { return (status & 0x0FFF) == 0x112 && (status & 0x8000) != 0; }

aud_error_t dr_status_to_error (uint16_t status)
{
    switch (status & 0x0FF0)
    {
        // A failure status of class 0 is still a failure: it must not complete a request as a success.
        case 0x000: return AUD_ERR_FAULT;
        case 0x010: return AUD_ERR_VERSION;
        case 0x020: return AUD_ERR_MSGSIZE;
        case 0x030: return AUD_ERR_NOTSUPPORTED;
        case 0x0F0: return AUD_ERR_INVALIDSTATE;
        case 0x100: return AUD_ERR_INVALIDDATA;
        case 0x110: return AUD_ERR_MSGSIZE;
        default: return AUD_ERR_FAULT;
    }
}

// --- opening and closing ------------------------------------------------------------------------------------

static aud_error_t openDevice (dr_devices* devices, const dr_device_open_config* config, dr_device** out)
{
    if (devices == nullptr || config == nullptr || out == nullptr || config->count > 2)
        return AUD_ERR_INVALIDPARAMETER;
    uint32_t count = config->count;
    uint32_t flags = config->flags;
    if (config->name == nullptr && ((flags & DR_DEVICE_OPEN_EXPLICIT_ADDRESSES) == 0 || count == 0))
        return AUD_ERR_INVALIDPARAMETER;
    if (config->name != nullptr && count == 0)
    {
        count = 1;
        flags = 0;
    }
    if (config->name != nullptr && std::strlen (config->name) >= sizeof (dr_device {}.open_name))
        return AUD_ERR_TRUNCATED;

    auto device = std::make_unique<dr_device>();
    device->devices = devices;
    device->addresses = dr_address_set_new (device.get(), static_cast<int> (count));
    if (config->name != nullptr)
        aud_strlcpy (device->open_name, config->name, sizeof (device->open_name));

    aud_error_t result = AUD_SUCCESS;
    if ((flags & DR_DEVICE_OPEN_EXPLICIT_ADDRESSES) != 0)
    {
        int stored = 0;
        for (uint32_t i = 0; i < count; ++i)
        {
            if (config->addresses[i].address == 0)
                continue;
            aud_sockaddr address;
            aud_sockaddr_set_ipv4 (&address, config->addresses[i].address,
                                   config->addresses[i].port != 0 ? config->addresses[i].port : DR_DEFAULT_PORT);
            dr_device_addresses_set_address (device->addresses.get(), static_cast<int> (i), &address);
            ++stored;
        }
        if (stored == 0)
            result = AUD_ERR_NOTFOUND;
        device->state = DR_DEVICE_STATE_RESOLVED;
    }
    else if ((flags & DR_DEVICE_OPEN_EXPLICIT_INTERFACES) != 0)
    {
        int started = 0;
        result = AUD_ERR_NOTFOUND;
        for (uint32_t i = 0; i < count; ++i)
            if (config->interface_indexes[i] != 0)
            {
                result = dr_device_addresses_resolve_address_at_index (device->addresses.get(), static_cast<int> (i),
                                                                       config->interface_indexes[i]);
                if (result == AUD_SUCCESS)
                    ++started;
            }
        if (started > 0)
            result = AUD_SUCCESS;
        device->state = DR_DEVICE_STATE_RESOLVING;
    }
    else
    {
        result = dr_device_addresses_resolve_address_at_index (device->addresses.get(), 0, 0);
        device->state = DR_DEVICE_STATE_RESOLVING;
    }
    if (result != AUD_SUCCESS)
    {
        dr_address_set_delete (device->addresses.get());
        return result;
    }
    devices->list.push_back (device.get());
    *out = device.release();
    return AUD_SUCCESS;
}

aud_error_t dr_device_open_with_config (dr_devices* devices, const dr_device_open_config* config, dr_device** out)
{
    dr_log (devices, AUD_LOGLEVEL_DEBUG, "%s: starting\n", "dr_device_open_with_config");
    const aud_error_t result = openDevice (devices, config, out);
    dr_log (devices, AUD_LOGLEVEL_DEBUG, "%s: finished\n", "dr_device_open_with_config");
    return result;
}

aud_error_t dr_device_open (dr_devices* devices, const char* name, dr_device** device)
{
    dr_device_open_config config;
    config.name = name;
    return dr_device_open_with_config (devices, &config, device);
}

void dr_device_close (dr_device* device)
{
    if (device == nullptr || device->closed)
        return;
    dr_devices* devices = device->devices;
    dr_log (devices, AUD_LOGLEVEL_DEBUG, "%s: starting, device '%s'\n", "dr_device_close", dr_device_get_name (device));
    for (dr_request& slot : devices->ring)
        if (slot.in_use != 0 && slot.context == device)
            dr_devices_cancel_request (devices, &slot);
    devices->list.erase (std::remove (devices->list.begin(), devices->list.end(), device), devices->list.end());
    dr_address_set_delete (device->addresses.get());
    device->closed = true;
    device->changed = nullptr;
    // A callback may close its device while the set is still inside that device's answer: the memory stays
    // until the processing pass ends.
    if (devices->processing)
        devices->closed_while_processing.push_back (device);
    else
        delete device;
    dr_log (devices, AUD_LOGLEVEL_DEBUG, "%s: finished\n", "dr_device_close");
}

void dr_device_set_changed_callback (dr_device* device, dr_device_changed_fn callback) { device->changed = callback; }
void dr_device_set_context (dr_device* device, void* context) { device->user_context = context; }
void* dr_device_get_context (const dr_device* device) { return device->user_context; }

const char* dr_device_get_name (const dr_device* device)
{
    if (device->friendly_name[0] != 0)
        return device->friendly_name;
    if (device->advertised_name[0] != 0)
        return device->advertised_name;
    return device->open_name;
}

dr_device_state dr_device_get_state (const dr_device* device) { return device->state; }
aud_error_t dr_device_get_error (const dr_device* device) { return device->error; }
const char* dr_device_get_error_action (const dr_device* device) { return device->action[0] != 0 ? device->action : nullptr; }
uint16_t dr_device_get_arcp_version (const dr_device* device) { return device->arcp_version; }
uint32_t dr_device_get_flags (const dr_device* device) { return device->flags; }
uint16_t dr_device_num_txlabels (const dr_device* device) { return device->label_count; }
uint16_t dr_device_max_txflow_slots (const dr_device* device) { return device->tx_flow_slots; }
uint16_t dr_device_num_txflows (const dr_device* device) { return static_cast<uint16_t> (device->tx_flows.size()); }
uint16_t dr_device_num_rxflows (const dr_device* device) { return static_cast<uint16_t> (device->rx_flows.size()); }

bool dr_device_is_component_stale (const dr_device* device, int component)
{
    return component >= 0 && component < DR_DEVICE_COMPONENT_COUNT && device->stale[component] != 0;
}

aud_error_t dr_device_get_txchannels (dr_device* device, uint16_t* count, dr_txchannel*** channels)
{
    if (device->state != DR_DEVICE_STATE_ACTIVE)
        return AUD_ERR_INVALIDSTATE;
    *count = device->tx_count;
    *channels = device->tx_pointers.empty() ? nullptr : device->tx_pointers.data();
    return AUD_SUCCESS;
}

aud_error_t dr_device_get_rxchannels (dr_device* device, uint16_t* count, dr_rxchannel*** channels)
{
    if (device->state != DR_DEVICE_STATE_ACTIVE)
        return AUD_ERR_INVALIDSTATE;
    *count = device->rx_count;
    *channels = device->rx_pointers.empty() ? nullptr : device->rx_pointers.data();
    return AUD_SUCCESS;
}

// --- simple requests ----------------------------------------------------------------------------------------

aud_error_t dr_device_ping (dr_device* device, dr_response_fn callback, dr_request_id* handle)
{
    dr_log (device->devices, AUD_LOGLEVEL_DEBUG, "%s: pinging device '%s'\n", "dr_device_ping", dr_device_get_name (device));
    dr_request* request = nullptr;
    const aud_error_t result = dr_request_begin (device, callback, DR_OP_PING, &request);
    return result != AUD_SUCCESS ? result : dr_request_send (device, request, handle);
}

static void buildRename (dr_device* device, dr_packet* packet, const char* name)
{
    dr_packet_init (packet, std::min (device->arcp_version, DR_ARCP_VERSION_MAX), DR_OP_SET_NAME);
    // The name field holds 32 bytes with its NUL, so a 32-character name goes as its first 31, as names are
    // stored everywhere else.
    char field[DR_NAME_STORED + 1];
    aud_strlcpy (field, name, sizeof (field));
    dr_packet_append_block (packet, field, std::strlen (field) + 1, 0);
}

aud_error_t dr_device_set_name (dr_device* device, dr_response_fn callback, dr_request_id* handle, const char* name)
{
    if (name == nullptr)
        name = "";
    dr_log (device->devices, AUD_LOGLEVEL_DEBUG, "%s: renaming device '%s' to '%s'\n", "dr_device_set_name",
            dr_device_get_name (device), name);
    if (name[0] != 0 && ! dr_name_is_valid (name))
        return AUD_ERR_INVALIDPARAMETER;
    if (handle == nullptr)
    {
        dr_packet packet;
        buildRename (device, &packet, name);
        return dr_devices_send (device->devices, device, nullptr, &packet);
    }
    dr_request* request = nullptr;
    aud_error_t result = dr_request_begin (device, callback, DR_OP_SET_NAME, &request);
    if (result != AUD_SUCCESS)
        return result;
    buildRename (device, &request->packet, name);
    return dr_request_send (device, request, handle);
}

aud_error_t dr_device_close_rename (dr_device* device, const char* newName)
{
    const aud_error_t result = dr_device_set_name (device, nullptr, nullptr, newName);
    if (result != AUD_SUCCESS)
    {
        dr_device_set_state (device, DR_DEVICE_STATE_ERROR, result, "CloseRename: Error setting name");
        return result;
    }
    dr_device_close (device);
    return AUD_SUCCESS;
}

// --- capabilities and names ---------------------------------------------------------------------------------

aud_error_t dr_device_query_capabilities (dr_device* device, dr_response_fn callback, dr_request_id* handle)
{
    if (device->state < DR_DEVICE_STATE_RESOLVED)
        return AUD_ERR_INVALIDSTATE;
    dr_request* request = nullptr;
    aud_error_t result = dr_request_begin (device, callback, DR_OP_CAPABILITIES, &request);
    if (result != AUD_SUCCESS)
        return result;
    result = dr_request_send (device, request, handle);
    if (result != AUD_SUCCESS)
        return result;
    device->query_steps = 3;
    if (device->state == DR_DEVICE_STATE_RESOLVED)
        dr_device_set_state (device, DR_DEVICE_STATE_QUERYING, AUD_SUCCESS, nullptr);
    return AUD_SUCCESS;
}

static void failQuery (dr_device* device, dr_request* request, aud_error_t error, const char* action)
{
    dr_device_set_state (device, DR_DEVICE_STATE_ERROR, error, action);
    dr_devices_complete_request (device->devices, request, error);
}

static void nextQueryStep (dr_device* device, dr_request* request)
{
    const uint16_t version = std::min (device->arcp_version, DR_ARCP_VERSION_MAX);
    if ((device->query_steps & 1) != 0)
    {
        device->query_steps &= ~1u;
        request->code = 0;
        dr_packet_init (&request->packet, version, DR_OP_PROPERTY_AVAILABILITY);
        const aud_error_t result = dr_devices_send (device->devices, device, request, &request->packet);
        if (result != AUD_SUCCESS)
            failQuery (device, request, result, "QueryCapabilities: Error sending PROP_AVAIL query");
        return;
    }
    if ((device->query_steps & 2) != 0)
    {
        device->query_steps &= ~2u;
        dr_packet_init (&request->packet, version, (device->capability & 0x0100) != 0 ? DR_OP_NAMES_EXTENDED : DR_OP_NAMES);
        const aud_error_t result = dr_devices_send (device->devices, device, request, &request->packet);
        if (result != AUD_SUCCESS)
            failQuery (device, request, result, "QueryCapabilities: Error sending NAMES query");
        return;
    }
    if (device->state == DR_DEVICE_STATE_QUERYING)
        dr_device_set_state (device, DR_DEVICE_STATE_ACTIVE, AUD_SUCCESS, nullptr);
    dr_devices_complete_request (device->devices, request, AUD_SUCCESS);
}

static void capabilitiesAnswer (dr_device* device, dr_request* request, const dr_message* message, bool bare)
{
    const char* action = "Querying capabilities";
    if (bare)
    {
        device->flags |= 2;
        device->query_steps = 0;
        nextQueryStep (device, request);
        return;
    }
    const uint8_t* m = message->data;
    const uint16_t messageVersion = message->version();
    const bool extended = messageVersion >= 0x2600 && device->arcp_version >= 0x2600;
    const size_t needed = messageVersion >= 0x2711 ? 40 : messageVersion >= 0x2703 ? 36 : extended ? 32 : 22;
    if (message->length < needed)
    {
        failQuery (device, request, AUD_ERR_INVALIDDATA, action);
        return;
    }
    uint16_t capability = dr_read16 (m + 10), txCount = dr_read16 (m + 12), rxCount = dr_read16 (m + 14);
    uint16_t txSlots = dr_read16 (m + 18), rxSlots = dr_read16 (m + 20);
    uint16_t maxTxFlow = 0, maxRxFlow = 0, labelCount = 0, perFlow = 1;
    if (extended)
    {
        maxTxFlow = dr_read16 (m + 22);
        maxRxFlow = dr_read16 (m + 24);
        labelCount = dr_read16 (m + 26);
        perFlow = dr_read16 (m + 30);
    }
    // What a device claims sizes every table the client makes for it; counts far beyond any real device are
    // refused rather than allocated.
    if (txCount > DR_MAX_CHANNELS || rxCount > DR_MAX_CHANNELS || labelCount > DR_MAX_LABELS)
    {
        failQuery (device, request, AUD_ERR_INVALIDDATA, action);
        return;
    }
    uint32_t newFlags = device->flags & ~7u;
    if (messageVersion >= 0x2703)
    {
        const uint32_t features = dr_read32 (m + 32);
        if ((features & 0x10000) != 0)
            newFlags |= 2;
        if ((features & 0x20000) != 0)
            newFlags |= 1;
        if ((features & 0x2) != 0)
            newFlags |= 4;
    }
    else if (txCount == 0 && rxCount == 0)
        newFlags |= 2;

    if (device->state == DR_DEVICE_STATE_QUERYING)
    {
        device->capability = capability;
        device->tx_count = txCount;
        device->rx_count = rxCount;
        device->tx_flow_slots = txSlots;
        device->rx_flow_slots = rxSlots;
        device->max_tx_flow_id = maxTxFlow;
        device->max_rx_flow_id = maxRxFlow;
        device->label_count = labelCount;
        device->addresses_per_flow = perFlow;
        if (messageVersion >= 0x2711 && ! device->optional_read)
        {
            device->optional_a = dr_read16 (m + 36);
            device->optional_b = dr_read16 (m + 38) & 0x1F;
            device->optional_read = true;
        }
        device->flags = newFlags;
        if ((newFlags & 1) == 0)
            aud_strlcpy (device->advertised_name, device->friendly_name, sizeof (device->advertised_name));
        dr_channels_create (device);
        device->has_tx_flows = txCount > 0;
        device->has_rx_flows = rxCount > 0;
    }
    else if (device->state == DR_DEVICE_STATE_ACTIVE)
    {
        if (capability != device->capability || perFlow != device->addresses_per_flow || txCount != device->tx_count
            || rxCount != device->rx_count || labelCount != device->label_count || maxTxFlow != device->max_tx_flow_id
            || maxRxFlow != device->max_rx_flow_id || txSlots != device->tx_flow_slots || rxSlots != device->rx_flow_slots)
        {
            failQuery (device, request, DANTE_ERR_CAPABILITIES_CHANGED, action);
            return;
        }
        if (device->flags != newFlags)
        {
            device->flags = newFlags;
            dr_device_report (device, DR_DEVICE_CHANGE_FLAGS);
        }
    }
    else
    {
        failQuery (device, request, AUD_ERR_INVALIDSTATE, action);
        return;
    }
    for (int component = 0; component < DR_DEVICE_COMPONENT_COUNT; ++component)
        dr_device_mark_component_stale (device, component);
    nextQueryStep (device, request);
}

static bool storeName (char* field, size_t size, const char* name)
{
    char checked[40] {};
    if (name != nullptr && name[0] != 0 && std::strpbrk (name, ".=@") == nullptr)
        aud_strlcpy (checked, name, size);
    if (std::strcmp (field, checked) == 0)
        return false;
    aud_strlcpy (field, checked, size);
    return true;
}

static void namesAnswer (dr_device* device, dr_request* request, const dr_message* message)
{
    device->query_steps &= ~2u;
    const uint16_t status = message->status();
    if ((status & 0x0FFF) != 0x001)
    {
        if ((status & 0x0FF0) == 0x030 && request->code == 0)
        {
            aud_strlcpy (device->advertised_name, device->friendly_name, sizeof (device->advertised_name));
            nextQueryStep (device, request);
        }
        else
            dr_devices_complete_request (device->devices, request, dr_status_to_error (status & 0x7FF0));
        return;
    }
    if (message->opcode() == DR_OP_NAMES)
    {
        const char* name = dr_message_string (message, 10, 10);
        if (storeName (device->advertised_name, sizeof (device->advertised_name), name))
        {
            dr_device_report (device, DR_DEVICE_CHANGE_NAMES);
            const bool differ = ! aud_strcaseeq (device->advertised_name, device->friendly_name);
            const uint32_t flags = differ ? (device->flags | 1) : (device->flags & ~1u);
            if (flags != device->flags)
            {
                device->flags = flags;
                dr_device_report (device, DR_DEVICE_CHANGE_FLAGS);
            }
        }
    }
    else if (message->length >= 16)
    {
        const uint8_t* m = message->data;
        size_t room = 0;
        const uint8_t* names = dgcp_offset_resolve_sized (m, message->length, dr_read16 (m + 12), 20, 0, 0, 8, &room);
        const uint8_t* version = dgcp_offset_resolve_sized (m, message->length, dr_read16 (m + 14), 20, 0, 0, 12, &room);
        if (names != nullptr)
        {
            const char* advertised = dr_message_string (message, dr_read16 (names + 2), 20);
            const char* second = dr_message_string (message, dr_read16 (names + 4), 20);
            const char* friendly = dr_message_string (message, dr_read16 (names + 6), 20);
            bool changed = storeName (device->advertised_name, sizeof (device->advertised_name), advertised);
            changed |= storeName (device->second_name, sizeof (device->second_name), second != nullptr ? second : advertised);
            if (friendly == nullptr)
                friendly = advertised;
            const uint32_t before = device->flags;
            if (friendly != nullptr && ! aud_strcaseeq (friendly, device->advertised_name))
            {
                changed |= storeName (device->friendly_name, sizeof (device->friendly_name), friendly);
                device->flags |= 1;
            }
            else
            {
                changed |= storeName (device->friendly_name, sizeof (device->friendly_name), nullptr);
                device->flags &= ~1u;
            }
            if (changed)
                dr_device_report (device, DR_DEVICE_CHANGE_NAMES);
            if (before != device->flags)
                dr_device_report (device, DR_DEVICE_CHANGE_FLAGS);
        }
        if (version != nullptr)
        {
            device->router_version[0] = version[4];
            device->router_version[1] = version[5];
            device->router_version[2] = version[6];
            device->arcp_version = dr_read16 (version + 8);
        }
    }
    nextQueryStep (device, request);
}

// --- components ---------------------------------------------------------------------------------------------

aud_error_t dr_device_mark_component_stale (dr_device* device, int component)
{
    if (component < 0 || component >= DR_DEVICE_COMPONENT_COUNT)
        return AUD_ERR_INVALIDPARAMETER;
    if (device->stale[component] == 1 || ! dr_component_applies (device, component))
        return AUD_SUCCESS;
    device->stale[component] = 1;
    if (component == DR_DEVICE_COMPONENT_TXCHANNELS)
        for (auto& channel : device->tx)
            channel->stale = 1;
    else if (component == DR_DEVICE_COMPONENT_RXCHANNELS)
        for (auto& channel : device->rx)
            channel->stale = 1;
    else if (component == DR_DEVICE_COMPONENT_TXLABELS)
        for (auto& label : device->labels)
            label.stale = 1;
    dr_device_report (device, DR_DEVICE_CHANGE_COMPONENT_STALE);
    return AUD_SUCCESS;
}

aud_error_t dr_device_update_component (dr_device* device, dr_response_fn callback, dr_request_id* request, int component)
{
    if (request != nullptr)
        *request = nullptr;
    if (device->state != DR_DEVICE_STATE_ACTIVE)
        return AUD_ERR_INVALIDSTATE;
    switch (component)
    {
        case DR_DEVICE_COMPONENT_TXCHANNELS:
        case DR_DEVICE_COMPONENT_RXCHANNELS: return dr_channels_update (device, callback, request, component);
        case DR_DEVICE_COMPONENT_TXLABELS: return dr_labels_update (device, callback, request);
        case DR_DEVICE_COMPONENT_TXFLOWS:
        case DR_DEVICE_COMPONENT_RXFLOWS: return dr_flows_update (device, callback, request, component);
        case DR_DEVICE_COMPONENT_PROPERTIES: return dr_properties_update (device, callback, request);
        default: return AUD_ERR_INVALIDPARAMETER;
    }
}

// --- answers ------------------------------------------------------------------------------------------------

size_t dr_record_size_for_answer (uint16_t opcode)
{
    switch (opcode)
    {
        case DR_OP_PROPERTIES:
        case DR_OP_SET_PROPERTIES:
        case DR_OP_PROPERTY_AVAILABILITY: return DR_PROPERTY_SIZE;
        case DR_OP_TX_CHANNELS: return DR_TX_CHANNEL_RECORD_SIZE;
        case DR_OP_RX_CHANNELS: return DR_RX_CHANNEL_RECORD_SIZE;
        case DR_OP_TX_LABELS: return DR_LABEL_RECORD_SIZE;
        case DR_OP_TX_LABEL_CHANGE: return DR_LABEL_ANSWER_SIZE;
        case DR_OP_TX_FLOWS:
        case DR_OP_RX_FLOWS: return DR_OFFSET_RECORD_SIZE;
        default: return 0;
    }
}

static bool sourceMatches (const dr_device* device, const aud_sockaddr* source)
{
    for (int i = 0; i < device->addresses->count; ++i)
    {
        const aud_sockaddr* known = dr_device_addresses_get (device->addresses.get(), i);
        // Address and port both: a datagram from another socket of the same host is not the device's answer.
        if (known != nullptr && known->in.sin_port == source->in.sin_port
            && known->in.sin_addr.s_addr == source->in.sin_addr.s_addr)
            return true;
    }
    return false;
}

static void runHandler (dr_device* device, dr_request* request, const dr_message* message, uint16_t opcode)
{
    switch (opcode)
    {
        case DR_OP_CAPABILITIES: capabilitiesAnswer (device, request, message, false); break;
        case DR_OP_NAMES:
        case DR_OP_NAMES_EXTENDED: namesAnswer (device, request, message); break;
        case DR_OP_PROPERTY_AVAILABILITY: dr_availability_handle_answer (device, request, message); break;
        case DR_OP_PROPERTIES: dr_properties_handle_answer (device, request, message); break;
        case DR_OP_RX_LATENCY_PAIR: dr_rx_pair_handle_answer (device, request, message); break;
        case DR_OP_SET_PROPERTIES: dr_set_properties_handle_answer (device, request, message); break;
        case DR_OP_TX_REFRESH:
            for (int component = 0; component < DR_DEVICE_COMPONENT_COUNT; ++component)
                dr_device_mark_component_stale (device, component);
            dr_devices_complete_request (device->devices, request, AUD_SUCCESS);
            break;
        case DR_OP_TX_CHANNELS:
        case DR_OP_RX_CHANNELS: dr_channels_handle_answer (device, request, message); break;
        case DR_OP_TX_LABELS: dr_labels_handle_answer (device, request, message); break;
        case DR_OP_TX_LABEL_CHANGE: dr_label_change_handle_answer (device, request, message); break;
        case DR_OP_TX_ENABLE:
        case DR_OP_TX_DISABLE: dr_enable_handle_answer (device, request, message); break;
        case DR_OP_TX_FLOWS:
        case DR_OP_RX_FLOWS: dr_flows_handle_answer (device, request, message); break;
        default: dr_devices_complete_request (device->devices, request, AUD_SUCCESS); break;
    }
}

void dr_device_handle_response (dr_device* device, dr_request* request, const aud_sockaddr* source, const dr_message* message)
{
    const uint16_t opcode = dr_read16 (request->packet.message + 6);
    // Stray datagrams are dropped and the request keeps waiting: one from another address or port, one that
    // answers another opcode, and one whose record area runs past its length.
    if (! sourceMatches (device, source))
    {
        dr_log (device->devices, AUD_LOGLEVEL_ERROR, "%s: Message source port does not match any known addresses!\n",
                "dr_device_handle_response");
        return;
    }
    if (message->opcode() != opcode
        || ! dr_message_records_fit (message, dr_record_size_for_answer (opcode)))
        return;

    device->in_callback = true;
    const uint16_t status = message->status();
    if (opcode == DR_OP_CAPABILITIES && (status == 0x000F || status == 0x0601) && message->length == DR_HEADER_SIZE)
        capabilitiesAnswer (device, request, message, true);
    else if (dr_status_is_success (status))
        runHandler (device, request, message, opcode);
    else if ((status & 0x0F00) == 0 && (status & 0x0FF0) != 0x030)
        dr_devices_complete_request (device->devices, request, dr_status_to_error (status));
    else if (opcode == DR_OP_NAMES || opcode == DR_OP_PROPERTIES || opcode == DR_OP_RX_LATENCY_PAIR)
        runHandler (device, request, message, opcode);
    else
        dr_devices_complete_request (device->devices, request, dr_status_to_error (status));
    device->in_callback = false;
    dr_device_report (device, 0);
}
