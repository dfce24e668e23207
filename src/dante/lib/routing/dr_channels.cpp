#include "dr_internal.h"

#include <algorithm>

bool dr_name_is_valid (const char* name)
{
    if (name == nullptr)
        return false;
    const size_t length = std::strlen (name);
    return length >= 1 && length <= 32 && std::strpbrk (name, ".@=") == nullptr;
}

void dr_channels_create (dr_device* device)
{
    device->tx.clear();
    device->rx.clear();
    device->tx_pointers.clear();
    device->rx_pointers.clear();
    for (uint16_t id = 1; id <= device->tx_count; ++id)
    {
        auto channel = std::make_unique<dr_txchannel>();
        channel->device = device;
        channel->id = id;
        device->tx_pointers.push_back (channel.get());
        device->tx.push_back (std::move (channel));
    }
    for (uint16_t id = 1; id <= device->rx_count; ++id)
    {
        auto channel = std::make_unique<dr_rxchannel>();
        channel->device = device;
        channel->id = id;
        device->rx_pointers.push_back (channel.get());
        device->rx.push_back (std::move (channel));
    }
    device->labels.assign (device->label_count, dr_label_entry {});
    for (uint16_t i = 0; i < device->label_count; ++i)
        device->labels[i].id = static_cast<uint16_t> (i + 1);
}

// --- accessors ---------------------------------------------------------------------------------------------

uint16_t dr_txchannel_get_id (const dr_txchannel* channel) { return channel->id; }
const char* dr_txchannel_get_name (const dr_txchannel* channel) { return channel->name; }
uint16_t dr_txchannel_get_status (const dr_txchannel* channel) { return channel->status; }
bool dr_txchannel_is_refused (const dr_txchannel* channel) { return channel->refused; }
uint32_t dr_txchannel_get_sample_rate (const dr_txchannel* channel) { return channel->id != 0 ? channel->format.sample_rate : 0; }
int dr_txchannel_get_encodings (const dr_txchannel* channel, uint16_t* encodings, int capacity)
{
    return dr_format_encodings (&channel->format, encodings, capacity);
}

uint16_t dr_txchannel_get_labels (const dr_txchannel* channel, uint16_t capacity, dr_txlabel* labels)
{
    uint16_t count = 0;
    for (const dr_label_entry& entry : channel->device->labels)
        if (entry.channel == channel)
        {
            if (count < capacity)
                labels[count] = { const_cast<dr_txchannel*> (channel), entry.id, entry.name };
            ++count;
        }
    return count;
}

uint16_t dr_rxchannel_get_id (const dr_rxchannel* channel) { return channel->id; }
const char* dr_rxchannel_get_name (const dr_rxchannel* channel) { return channel->name; }
const char* dr_rxchannel_get_subscription (const dr_rxchannel* channel)
{
    return channel->subscription[0] != 0 ? channel->subscription : nullptr;
}
uint16_t dr_rxchannel_get_subscription_status (const dr_rxchannel* channel) { return channel->subscription_status; }
bool dr_rxchannel_is_refused (const dr_rxchannel* channel) { return channel->refused; }
uint32_t dr_rxchannel_get_sample_rate (const dr_rxchannel* channel) { return channel->id != 0 ? channel->format.sample_rate : 0; }
int dr_rxchannel_get_encodings (const dr_rxchannel* channel, uint16_t* encodings, int capacity)
{
    return dr_format_encodings (&channel->format, encodings, capacity);
}

// --- requests on one channel --------------------------------------------------------------------------------

static void markTxStale (dr_txchannel* channel)
{
    if (channel->stale != 0)
        return;
    channel->stale = 1;
    channel->device->stale[DR_DEVICE_COMPONENT_TXCHANNELS] = 1;
    dr_device_report (channel->device, DR_DEVICE_CHANGE_COMPONENT_STALE);
}

static void markRxStale (dr_rxchannel* channel)
{
    if (channel->stale != 0)
        return;
    channel->stale = 1;
    channel->device->stale[DR_DEVICE_COMPONENT_RXCHANNELS] = 1;
    dr_device_report (channel->device, DR_DEVICE_CHANGE_COMPONENT_STALE);
}

static aud_error_t sendRangeRequest (dr_device* device, dr_response_fn callback, dr_request_id* handle, uint16_t opcode,
                                     uint16_t first, uint16_t last)
{
    dr_request* request = nullptr;
    aud_error_t result = dr_request_begin (device, callback, opcode, &request);
    if (result != AUD_SUCCESS)
        return result;
    dr_packet_start_list (&request->packet);
    dr_packet_append_range (&request->packet, first, last);
    return dr_request_send (device, request, handle);
}

aud_error_t dr_rxchannel_set_name (dr_rxchannel* channel, dr_response_fn callback, dr_request_id* handle, const char* name)
{
    if (channel->id == 0)
        return AUD_ERR_INVALIDSTATE;
    if (name != nullptr && name[0] == 0)
        name = nullptr;
    if (name != nullptr && ! dr_name_is_valid (name))
        return AUD_ERR_INVALIDPARAMETER;
    dr_device* device = channel->device;
    if (name != nullptr)
        dr_log (device->devices, AUD_LOGLEVEL_DEBUG, "%s: renaming %d to %s\n", "dr_rxchannel_set_name", channel->id, name);
    else
        dr_log (device->devices, AUD_LOGLEVEL_DEBUG, "%s: renaming %d to default value\n", "dr_rxchannel_set_name",
                channel->id);
    dr_request* request = nullptr;
    aud_error_t result = dr_request_begin (device, callback, DR_OP_RX_RENAME, &request);
    if (result != AUD_SUCCESS)
        return result;
    dr_packet_start_fixed (&request->packet, 1, DR_NAME_RECORD_SIZE);
    dr_packet_add_name_record (&request->packet, channel->id, name);
    result = dr_request_send (device, request, handle);
    if (result == AUD_SUCCESS)
        markRxStale (channel);
    return result;
}

aud_error_t dr_rxchannel_subscribe (dr_rxchannel* channel, dr_response_fn callback, dr_request_id* handle,
                                    const char* deviceName, const char* channelName)
{
    if (channel->id == 0)
        return AUD_ERR_INVALIDSTATE;
    if (deviceName != nullptr && std::strcmp (deviceName, ".") == 0)
    {
        if (channel->self_subscription == 0)
            return AUD_ERR_NOTSUPPORTED;
    }
    else if (deviceName != nullptr && ! dr_name_is_valid (deviceName))
        return AUD_ERR_INVALIDPARAMETER;
    if (channelName != nullptr && ! dr_name_is_valid (channelName))
        return AUD_ERR_INVALIDPARAMETER;

    dr_device* device = channel->device;
    dr_request* request = nullptr;
    aud_error_t result = AUD_SUCCESS;
    if (channelName != nullptr)
    {
        dr_log (device->devices, AUD_LOGLEVEL_DEBUG, "%s: subscribing %d to %s@%s\n", "dr_rxchannel_subscribe",
                channel->id, channelName, deviceName != nullptr ? deviceName : "");
        result = dr_request_begin (device, callback, DR_OP_RX_SUBSCRIBE, &request);
        if (result != AUD_SUCCESS)
            return result;
        dr_packet_start_fixed (&request->packet, 1, DR_SUBSCRIPTION_RECORD_SIZE);
        if (deviceName != nullptr)
            dr_packet_add_subscription_record (&request->packet, channel->id, channelName, deviceName);
        result = dr_request_send (device, request, handle);
    }
    else
    {
        dr_log (device->devices, AUD_LOGLEVEL_DEBUG, "%s: unsubscribing %d\n", "dr_rxchannel_subscribe", channel->id);
        result = sendRangeRequest (device, callback, handle, DR_OP_RX_UNSUBSCRIBE, 0, channel->id);
    }
    if (result == AUD_SUCCESS)
    {
        markRxStale (channel);
        dr_device_mark_component_stale (device, DR_DEVICE_COMPONENT_RXFLOWS);
    }
    return result;
}

aud_error_t dr_rxchannel_set_muted (dr_rxchannel* channel, dr_response_fn callback, dr_request_id* handle, bool mute)
{
    if (channel->id == 0)
        return AUD_ERR_INVALIDSTATE;
    const aud_error_t result = sendRangeRequest (channel->device, callback, handle, mute ? DR_OP_RX_MUTE : DR_OP_RX_UNMUTE,
                                                 0, channel->id);
    if (result == AUD_SUCCESS)
        markRxStale (channel);
    return result;
}

aud_error_t dr_txchannel_set_enabled (dr_txchannel* channel, dr_response_fn callback, dr_request_id* handle, int enable)
{
    if (channel->id == 0)
        return AUD_ERR_INVALIDSTATE;
    const aud_error_t result = sendRangeRequest (channel->device, callback, handle,
                                                 enable > 0 ? DR_OP_TX_ENABLE : DR_OP_TX_DISABLE, 0, channel->id);
    if (result == AUD_SUCCESS)
        markTxStale (channel);
    return result;
}

aud_error_t dr_txchannel_set_muted (dr_txchannel* channel, dr_response_fn callback, dr_request_id* handle, bool mute)
{
    if (channel->id == 0)
        return AUD_ERR_INVALIDSTATE;
    const aud_error_t result = sendRangeRequest (channel->device, callback, handle, mute ? DR_OP_TX_MUTE : DR_OP_TX_UNMUTE,
                                                 0, channel->id);
    if (result == AUD_SUCCESS)
        markTxStale (channel);
    return result;
}

static aud_error_t checkLabelName (const dr_txchannel* channel, const char* name)
{
    if (! dr_name_is_valid (name))
        return AUD_ERR_INVALIDPARAMETER;
    for (const auto& other : channel->device->tx)
        if (aud_strcaseeq (other->name, name))
            return other.get() == channel ? DANTE_ERR_LABEL_IS_CANONICAL_NAME : DANTE_ERR_LABEL_IS_OTHER_CANONICAL_NAME;
    return AUD_SUCCESS;
}

static dr_label_entry* findLabel (dr_device* device, const char* name)
{
    for (dr_label_entry& entry : device->labels)
        if (entry.channel != nullptr && aud_strcaseeq (entry.name, name))
            return &entry;
    return nullptr;
}

static aud_error_t sendLabelChange (dr_txchannel* channel, dr_response_fn callback, dr_request_id* handle,
                                    uint16_t labelId, uint16_t channelId, const char* name)
{
    dr_device* device = channel->device;
    dr_request* request = nullptr;
    aud_error_t result = dr_request_begin (device, callback, DR_OP_TX_LABEL_CHANGE, &request);
    if (result != AUD_SUCCESS)
        return result;
    dr_packet_start_fixed (&request->packet, 1, DR_LABEL_RECORD_SIZE);
    dr_packet_add_label_record (&request->packet, labelId, channelId, name);
    return dr_request_send (device, request, handle);
}

aud_error_t dr_txchannel_add_label (dr_txchannel* channel, dr_response_fn callback, dr_request_id* handle,
                                    const char* name, uint32_t flags)
{
    if (handle != nullptr)
        *handle = nullptr;
    if (channel->id == 0)
        return AUD_ERR_INVALIDSTATE;
    aud_error_t result = checkLabelName (channel, name);
    if (result != AUD_SUCCESS)
        return result;
    uint16_t labelId = 0;
    if (dr_label_entry* entry = findLabel (channel->device, name))
    {
        if (entry->channel == channel)
            return AUD_SUCCESS;
        if ((flags & 1) == 0)
            return DANTE_ERR_LABEL_EXISTS_ON_OTHER_CHANNEL;
        labelId = entry->id;
    }
    return sendLabelChange (channel, callback, handle, labelId, channel->id, name);
}

aud_error_t dr_txchannel_remove_label (dr_txchannel* channel, dr_response_fn callback, dr_request_id* handle, const char* name)
{
    if (channel->id == 0)
        return AUD_ERR_INVALIDSTATE;
    aud_error_t result = checkLabelName (channel, name);
    if (result != AUD_SUCCESS)
        return result;
    dr_label_entry* entry = findLabel (channel->device, name);
    if (entry == nullptr)
        return DANTE_ERR_LABEL_DOES_NOT_EXIST;
    if (entry->channel != channel)
        return DANTE_ERR_LABEL_EXISTS_ON_OTHER_CHANNEL;
    return sendLabelChange (channel, callback, handle, entry->id, 0, nullptr);
}

// --- channel and label updates ------------------------------------------------------------------------------

template <typename Channel>
static Channel* firstStale (std::vector<std::unique_ptr<Channel>>& channels)
{
    for (auto& channel : channels)
        if (channel->stale != 0)
            return channel.get();
    return nullptr;
}

aud_error_t dr_channels_update (dr_device* device, dr_response_fn callback, dr_request_id* handle, int component)
{
    const bool transmit = component == DR_DEVICE_COMPONENT_TXCHANNELS;
    const uint16_t firstId = transmit ? (firstStale (device->tx) ? firstStale (device->tx)->id : 0)
                                      : (firstStale (device->rx) ? firstStale (device->rx)->id : 0);
    if (firstId == 0)
    {
        dr_device_set_component_stale_flag (device, component, 0);
        return AUD_SUCCESS;
    }
    return sendRangeRequest (device, callback, handle, transmit ? DR_OP_TX_CHANNELS : DR_OP_RX_CHANNELS, firstId, 0);
}

static bool storeText (char* field, size_t size, const char* value)
{
    char stored[64] {};
    if (value != nullptr)
        aud_strlcpy (stored, value, size);
    if (std::strcmp (field, stored) == 0)
        return false;
    std::memcpy (field, stored, size);
    return true;
}

// A record whose names break the name rule is refused as a whole before anything of it is stored: the channel
// keeps what it had, and its record counts as read so that paging goes on past it.
static aud_error_t updateTx (dr_txchannel* channel, const dr_message* message, const uint8_t* record, size_t lower, bool* changed)
{
    channel->stale = 0;
    const uint16_t flags = dr_read16 (record + 2);
    const uint16_t status = static_cast<uint16_t> (((flags & 0x0002) ? 1 : 0) | ((flags & 0x0004) ? 2 : 0) | ((flags & 0x0008) ? 4 : 0));
    const char* name = dr_message_string (message, dr_read16 (record + 6), lower);
    channel->refused = ! dr_name_is_valid (name);
    if (channel->refused)
        return AUD_ERR_INVALIDPARAMETER;
    if (status != channel->status)
    {
        channel->status = status;
        *changed = true;
    }
    *changed |= storeText (channel->name, sizeof (channel->name), name);
    aud_format format;
    if (! dr_message_format (message, dr_read16 (record + 4), lower, &format))
        format = {};
    if (! dr_format_equal (&format, &channel->format))
    {
        channel->format = format;
        *changed = true;
    }
    return AUD_SUCCESS;
}

static aud_error_t updateRx (dr_rxchannel* channel, const dr_message* message, const uint8_t* record, size_t lower, bool* changed)
{
    channel->stale = 0;
    const uint16_t flags = dr_read16 (record + 2);
    const uint16_t self = (flags & 0x0008) ? 1 : 0;
    const char* name = dr_message_string (message, dr_read16 (record + 10), lower);
    const char* txChannel = dr_message_string (message, dr_read16 (record + 6), lower);
    const char* txDevice = dr_message_string (message, dr_read16 (record + 8), lower);
    const bool subscribed = txChannel != nullptr && txDevice != nullptr;
    const bool selfDevice = subscribed && std::strcmp (txDevice, ".") == 0;
    channel->refused = (name != nullptr && ! dr_name_is_valid (name))
                       || (subscribed && (! dr_name_is_valid (txChannel) || (selfDevice ? self == 0 : ! dr_name_is_valid (txDevice))));
    if (channel->refused)
        return AUD_ERR_INVALIDPARAMETER;
    *changed |= storeText (channel->name, sizeof (channel->name), name);
    const uint16_t subscription = static_cast<uint16_t> (((flags & 0x0020) ? 2 : 0) + ((flags & 0x0010) ? 1 : 0));
    if (subscription != channel->subscription_status)
    {
        channel->subscription_status = subscription;
        *changed = true;
    }
    aud_format format;
    if (! dr_message_format (message, dr_read16 (record + 4), lower, &format))
        format = {};
    if (! dr_format_equal (&format, &channel->format))
    {
        channel->format = format;
        *changed = true;
    }
    if (self != channel->self_subscription)
    {
        channel->self_subscription = self;
        *changed = true;
    }
    // Only the two interfaces the channel has room for; higher mask bits are stored but not walked.
    const uint8_t mask = record[12], interfaceFlags = record[13];
    for (int i = 0; i < 2 && (mask & (1 << i)) != 0; ++i)
        channel->interface_flag[i] = (interfaceFlags >> i) & 1;
    channel->interface_mask = mask;
    channel->interface_flags = interfaceFlags;
    channel->flow_id = 0;

    if (! subscribed)
    {
        *changed |= storeText (channel->tx_channel, sizeof (channel->tx_channel), nullptr);
        *changed |= storeText (channel->tx_device, sizeof (channel->tx_device), nullptr);
        *changed |= storeText (channel->subscription, sizeof (channel->subscription), nullptr);
    }
    else
    {
        *changed |= storeText (channel->tx_channel, sizeof (channel->tx_channel), txChannel);
        *changed |= storeText (channel->tx_device, sizeof (channel->tx_device), txDevice);
        char text[64];
        std::snprintf (text, sizeof (text), "%s@%s", channel->tx_channel, channel->tx_device);
        *changed |= storeText (channel->subscription, sizeof (channel->subscription), text);
    }
    const uint8_t status = static_cast<uint8_t> (dr_read16 (record + 14));
    if (status != channel->status)
    {
        channel->status = status;
        *changed = true;
    }
    return AUD_SUCCESS;
}

void dr_channels_handle_answer (dr_device* device, dr_request* request, const dr_message* message)
{
    const bool transmit = message->opcode() == DR_OP_TX_CHANNELS;
    const size_t recordSize = transmit ? DR_TX_CHANNEL_RECORD_SIZE : DR_RX_CHANNEL_RECORD_SIZE;
    const uint16_t count = transmit ? device->tx_count : device->rx_count;
    const size_t lower = dr_message_variable_start (message, recordSize);
    bool changed = false;
    aud_error_t result = AUD_SUCCESS;
    for (size_t i = 0; i < message->recordCount() && result == AUD_SUCCESS; ++i)
    {
        const uint8_t* record = dr_message_record (message, i, recordSize);
        if (record == nullptr)
        {
            result = AUD_ERR_INVALIDDATA;
            break;
        }
        const uint16_t id = dr_read16 (record);
        if (id == 0)
            continue; // ids start at 1: a record without one names no channel
        if (id > count)
        {
            dr_device_set_state (device, DR_DEVICE_STATE_ERROR, DANTE_ERR_CAPABILITIES_CHANGED,
                                 transmit ? "TxChannelQuery: invalid ID" : "RxChannelQuery: invalid ID");
            result = DANTE_ERR_CAPABILITIES_CHANGED;
            break;
        }
        const aud_error_t recordResult = transmit ? updateTx (device->tx[id - 1].get(), message, record, lower, &changed)
                                                  : updateRx (device->rx[id - 1].get(), message, record, lower, &changed);
        // One bad record costs only its own channel: the rest of the page and the pages after it are read.
        if (recordResult == AUD_ERR_INVALIDPARAMETER)
            dr_log (device->devices, AUD_LOGLEVEL_ERROR, "%s: %s channel %u of '%s' names a channel or device outside the name rule; record ignored\n",
                    "dr_channels_handle_answer", transmit ? "transmit" : "receive", unsigned (id), dr_device_get_name (device));
        else
            result = recordResult;
    }
    if (changed)
        dr_device_report (device, transmit ? DR_DEVICE_CHANGE_TXCHANNELS : DR_DEVICE_CHANGE_RXCHANNELS);
    if (result != AUD_SUCCESS)
    {
        dr_devices_complete_request (device->devices, request, result);
        return;
    }
    const uint16_t nextId = transmit ? (firstStale (device->tx) ? firstStale (device->tx)->id : 0)
                                     : (firstStale (device->rx) ? firstStale (device->rx)->id : 0);
    if (dr_status_more_follows (message->status()) && nextId != 0)
    {
        dr_packet_start_list (&request->packet);
        dr_packet_append_range (&request->packet, nextId, 0);
        dr_request_resend (device, request);
        return;
    }
    dr_device_set_component_stale_flag (device, transmit ? DR_DEVICE_COMPONENT_TXCHANNELS : DR_DEVICE_COMPONENT_RXCHANNELS, 0);
    const bool anyRefused = transmit ? std::any_of (device->tx.begin(), device->tx.end(), [] (const auto& c) { return c->refused; })
                                     : std::any_of (device->rx.begin(), device->rx.end(), [] (const auto& c) { return c->refused; });
    dr_devices_complete_request (device->devices, request, anyRefused ? AUD_ERR_INVALIDPARAMETER : AUD_SUCCESS);
}

static bool buildLabelQuery (dr_device* device, dr_packet* packet, uint16_t fromId)
{
    dr_packet_start_list (packet);
    bool any = false;
    for (dr_label_entry& entry : device->labels)
        if (entry.id >= fromId && entry.stale != 0)
        {
            if (! dr_packet_add_range_id (packet, entry.id))
                break;
            any = true;
        }
    return any;
}

aud_error_t dr_labels_update (dr_device* device, dr_response_fn callback, dr_request_id* handle)
{
    if (device->stale[DR_DEVICE_COMPONENT_TXLABELS] == 0 || device->tx_count == 0 || device->label_count == 0)
    {
        dr_device_set_component_stale_flag (device, DR_DEVICE_COMPONENT_TXLABELS, 0);
        return AUD_SUCCESS;
    }
    dr_request* request = nullptr;
    aud_error_t result = dr_request_begin (device, callback, DR_OP_TX_LABELS, &request);
    if (result != AUD_SUCCESS)
        return result;
    if (! buildLabelQuery (device, &request->packet, 1))
    {
        dr_devices_cancel_request (device->devices, request);
        dr_device_set_component_stale_flag (device, DR_DEVICE_COMPONENT_TXLABELS, 0);
        return AUD_SUCCESS;
    }
    return dr_request_send (device, request, handle);
}

void dr_labels_handle_answer (dr_device* device, dr_request* request, const dr_message* message)
{
    const size_t lower = dr_message_variable_start (message, DR_LABEL_RECORD_SIZE);
    const dr_message sent { request->packet.message, dr_packet_length (&request->packet) };
    size_t next = 0;
    bool changed = false;
    uint16_t currentId = 0;
    const uint8_t* first = dr_message_record (message, 0, DR_LABEL_RECORD_SIZE);
    if (first != nullptr && dr_read16 (first) > device->label_count)
    {
        dr_device_set_state (device, DR_DEVICE_STATE_ERROR, DANTE_ERR_CAPABILITIES_CHANGED, "TxLabelQuery: invalid ID in response");
        dr_devices_complete_request (device->devices, request, DANTE_ERR_CAPABILITIES_CHANGED);
        return;
    }
    bool ranOut = false;
    for (size_t r = 0; r < sent.recordCount() && ! ranOut; ++r)
    {
        const uint8_t* range = dr_message_record (&sent, r, DR_RANGE_SIZE);
        uint16_t from = 0, to = 0;
        if (range == nullptr || ! dr_range_ids (dr_read16 (range), dr_read16 (range + 2), device->label_count, &from, &to))
            continue;
        for (uint32_t id = from; id <= to; ++id)
        {
            currentId = static_cast<uint16_t> (id);
            const uint8_t* record = dr_message_record (message, next, DR_LABEL_RECORD_SIZE);
            if (record == nullptr && dr_status_more_follows (message->status()))
            {
                ranOut = true;
                break;
            }
            dr_label_entry& entry = device->labels[id - 1];
            if (record != nullptr && dr_read16 (record) == id)
            {
                ++next;
                const uint16_t channelId = dr_read16 (record + 2);
                dr_txchannel* owner = channelId >= 1 && channelId <= device->tx_count ? device->tx[channelId - 1].get() : nullptr;
                const char* name = dr_message_string (message, dr_read16 (record + 4), lower);
                if (owner != entry.channel)
                {
                    entry.channel = owner;
                    changed = true;
                }
                changed |= storeText (entry.name, sizeof (entry.name), owner != nullptr ? name : nullptr);
            }
            else if (entry.channel != nullptr)
            {
                entry.channel = nullptr;
                entry.name[0] = 0;
                changed = true;
            }
            entry.stale = 0;
        }
    }
    if (ranOut)
    {
        if (changed)
            dr_device_report (device, DR_DEVICE_CHANGE_TXLABELS);
        if (buildLabelQuery (device, &request->packet, currentId))
        {
            dr_request_resend (device, request);
            return;
        }
    }
    dr_device_set_component_stale_flag (device, DR_DEVICE_COMPONENT_TXLABELS, 0);
    dr_device_report (device, DR_DEVICE_CHANGE_TXLABELS);
    dr_devices_complete_request (device->devices, request, AUD_SUCCESS);
}

void dr_label_change_handle_answer (dr_device* device, dr_request* request, const dr_message* message)
{
    const dr_message sent { request->packet.message, dr_packet_length (&request->packet) };
    const uint8_t* mine = dr_message_record (&sent, 0, DR_LABEL_RECORD_SIZE);
    if (mine == nullptr)
    {
        dr_devices_complete_request (device->devices, request, AUD_ERR_INVALIDDATA);
        return;
    }
    const uint16_t labelId = dr_read16 (mine), channelId = dr_read16 (mine + 2);
    const char* name = dr_message_string (&sent, dr_read16 (mine + 4), dr_message_variable_start (&sent, DR_LABEL_RECORD_SIZE));
    aud_error_t result = AUD_SUCCESS;
    bool changed = false;
    if (name == nullptr)
    {
        if (channelId == 0 && labelId != 0)
        {
            if (labelId > device->label_count)
                result = AUD_ERR_RANGE;
            else if (device->labels[labelId - 1].channel == nullptr)
                result = AUD_ERR_NOTFOUND;
            else
            {
                device->labels[labelId - 1].channel = nullptr;
                device->labels[labelId - 1].name[0] = 0;
                changed = true;
            }
        }
        else
            result = AUD_ERR_INVALIDDATA;
    }
    else
    {
        const uint8_t* answer = dr_message_record (message, 0, DR_LABEL_ANSWER_SIZE);
        const uint16_t a = answer != nullptr ? dr_read16 (answer) : 0, b = answer != nullptr ? dr_read16 (answer + 2) : 0;
        if (message->recordCount() != 1 || b == 0 || (a != 0 && a != b) || (labelId != 0 && labelId != b))
        {
            result = AUD_ERR_INVALIDDATA;
            changed = true;
        }
        else
        {
            for (dr_label_entry& entry : device->labels)
                if (entry.id != labelId && entry.channel != nullptr && aud_strcaseeq (entry.name, name))
                {
                    entry.channel = nullptr;
                    entry.name[0] = 0;
                    changed = true;
                }
            if (b <= device->label_count && channelId >= 1 && channelId <= device->tx_count)
            {
                dr_label_entry& entry = device->labels[b - 1];
                dr_txchannel* owner = device->tx[channelId - 1].get();
                if (entry.channel != owner || ! aud_strcaseeq (entry.name, name))
                {
                    entry.channel = owner;
                    aud_strlcpy (entry.name, name, sizeof (entry.name));
                    entry.stale = 1;
                    changed = true;
                }
            }
        }
    }
    if (changed)
        dr_device_report (device, DR_DEVICE_CHANGE_TXLABELS);
    dr_devices_complete_request (device->devices, request, result);
}

void dr_enable_handle_answer (dr_device* device, dr_request* request, const dr_message*)
{
    const dr_message sent { request->packet.message, dr_packet_length (&request->packet) };
    const bool enable = dr_read16 (sent.data + 6) == DR_OP_TX_ENABLE;
    for (size_t r = 0; r < sent.recordCount(); ++r)
    {
        const uint8_t* range = dr_message_record (&sent, r, DR_RANGE_SIZE);
        uint16_t from = 0, to = 0;
        if (range == nullptr || ! dr_range_ids (dr_read16 (range), dr_read16 (range + 2), device->tx_count, &from, &to))
            continue;
        for (uint32_t id = from; id <= to; ++id)
        {
            dr_txchannel* channel = device->tx[id - 1].get();
            channel->status = static_cast<uint16_t> (enable ? (channel->status | 2) : (channel->status & ~2));
        }
    }
    dr_device_report (device, DR_DEVICE_CHANGE_TXCHANNELS);
    dr_devices_complete_request (device->devices, request, AUD_SUCCESS);
}
