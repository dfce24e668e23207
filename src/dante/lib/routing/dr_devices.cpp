#include "dr_internal.h"

#include "dante/lib/browse/db_dnssd.h"

#include <algorithm>

aud_error_t dr_devices_new (const dr_transport* transport, dr_devices** devices)
{
    if (transport == nullptr || devices == nullptr || transport->send == nullptr || transport->receive == nullptr)
        return AUD_ERR_INVALIDPARAMETER;
    auto* created = new (std::nothrow) dr_devices();
    if (created == nullptr)
        return AUD_ERR_NOMEMORY;
    created->transport = *transport;
    // Routing devices find their addresses through the host's DNS-SD service unless told otherwise.
    created->resolver = dr_resolver_for_dnssd (&db_dnssd_system());
    created->has_resolver = true;
    *devices = created;
    return AUD_SUCCESS;
}

aud_error_t dr_devices_delete (dr_devices* devices)
{
    if (devices == nullptr)
        return AUD_ERR_INVALIDPARAMETER;
    if (! devices->list.empty())
        return AUD_ERR_INVALIDSTATE;
    if (devices->transport.close != nullptr)
        devices->transport.close (devices->transport.context);
    delete devices;
    return AUD_SUCCESS;
}

void dr_devices_set_resolver (dr_devices* devices, const dr_resolver* resolver)
{
    devices->has_resolver = resolver != nullptr;
    if (resolver != nullptr)
        devices->resolver = *resolver;
}

void dr_devices_set_sockets_changed_callback (dr_devices* devices, dr_devices_sockets_changed_fn callback)
{
    devices->sockets_changed = callback;
}

void dr_devices_note_sockets_changed (dr_devices* devices)
{
    if (devices->processing)
        devices->sockets_changed_deferred = true;
    else if (devices->sockets_changed != nullptr)
        devices->sockets_changed (devices);
}

aud_error_t dr_devices_get_sockets (dr_devices* devices, aud_fdset* sockets)
{
    if (devices->transport.socket != nullptr)
        aud_fdset_add (sockets, devices->transport.socket (devices->transport.context));
    for (dr_device* device : devices->list)
        dr_device_addresses_get_sockets (device->addresses.get(), sockets);
    return AUD_SUCCESS;
}

int dr_devices_requests_in_use (const dr_devices* devices) { return devices->in_use; }
uint32_t dr_devices_messages_sent (const dr_devices* devices) { return devices->messages_sent; }

aud_error_t dr_devices_alloc_request (dr_devices* devices, dr_device* device, dr_response_fn callback, dr_request** request)
{
    if (devices->in_use >= DR_REQUEST_SLOTS)
        return AUD_ERR_NOBUFS;
    for (int step = 0; step < DR_REQUEST_SLOTS; ++step)
    {
        const int index = (devices->next_search + step) % DR_REQUEST_SLOTS;
        dr_request& slot = devices->ring[index];
        if (slot.in_use != 0)
            continue;
        slot.in_use = 1;
        slot.context = device;
        slot.callback = callback;
        slot.result = AUD_SUCCESS;
        slot.code = 0;
        slot.packet.capacity = 0;
        devices->next_search = (index + 1) % DR_REQUEST_SLOTS;
        ++devices->in_use;
        *request = &slot;
        return AUD_SUCCESS;
    }
    return AUD_ERR_NOBUFS;
}

static bool isRingSlot (const dr_devices* devices, const dr_request* request)
{
    return request >= devices->ring && request < devices->ring + DR_REQUEST_SLOTS && request->in_use != 0;
}

static void freeRequest (dr_devices* devices, dr_request* request)
{
    request->in_use = 0;
    request->code = 0;
    request->context = nullptr;
    --devices->in_use;
}

aud_error_t dr_devices_cancel_request (dr_devices* devices, dr_request_id request)
{
    if (request == nullptr || ! isRingSlot (devices, request))
        return AUD_ERR_INVALIDPARAMETER;
    freeRequest (devices, request);
    return AUD_SUCCESS;
}

void dr_devices_complete_request (dr_devices* devices, dr_request* request, aud_error_t result)
{
    if (! isRingSlot (devices, request))
        return;
    const aud_error_t stored = request->result;
    dr_device* context = request->context;
    const dr_response_fn callback = request->callback;
    freeRequest (devices, request);
    if (callback != nullptr)
        callback (context, request, stored != AUD_SUCCESS ? stored : result);
}

aud_error_t dr_devices_send (dr_devices* devices, dr_device* device, dr_request* request, dr_packet* packet)
{
    const uint16_t sequence = devices->sequence++;
    dr_write16 (packet->message + 4, sequence);
    if (request != nullptr)
        request->seqnum = sequence;
    dr_address_set* addresses = device->addresses.get();
    if (addresses == nullptr || addresses->count < 1)
        return AUD_ERR_INVALIDSTATE;
    aud_error_t firstError = AUD_ERR_INVALIDSTATE;
    bool sent = false, tried = false;
    for (int i = 0; i < addresses->count; ++i)
    {
        const aud_sockaddr* to = dr_device_addresses_get (addresses, i);
        if (to == nullptr)
            continue;
        const aud_error_t result = devices->transport.send (devices->transport.context, to, packet->message,
                                                            dr_packet_length (packet));
        if (result == AUD_SUCCESS)
            sent = true;
        else if (! tried)
            firstError = result;
        tried = true;
    }
    if (sent)
    {
        ++devices->messages_sent;
        return AUD_SUCCESS;
    }
    return firstError;
}

aud_error_t dr_request_begin (dr_device* device, dr_response_fn callback, uint16_t opcode, dr_request** request)
{
    const aud_error_t result = dr_devices_alloc_request (device->devices, device, callback, request);
    if (result != AUD_SUCCESS)
        return result;
    dr_packet_init (&(*request)->packet, std::min (device->arcp_version, DR_ARCP_VERSION_MAX), opcode);
    return AUD_SUCCESS;
}

aud_error_t dr_request_send (dr_device* device, dr_request* request, dr_request_id* handle)
{
    const aud_error_t result = dr_devices_send (device->devices, device, request, &request->packet);
    if (result != AUD_SUCCESS)
    {
        dr_devices_cancel_request (device->devices, request);
        return result;
    }
    if (handle != nullptr)
        *handle = request;
    return AUD_SUCCESS;
}

aud_error_t dr_request_resend (dr_device* device, dr_request* request)
{
    const aud_error_t result = dr_devices_send (device->devices, device, request, &request->packet);
    if (result != AUD_SUCCESS)
        dr_devices_complete_request (device->devices, request, result);
    return result;
}

static void processMessage (dr_devices* devices, size_t received)
{
    dr_message message;
    // Shorter than a header, or claiming more than arrived: nothing in it can be trusted.
    if (! dr_message_from_datagram (devices->receive_buffer, received, &message))
        return;
    if (message.status() == 0)
        return; // a request from elsewhere
    dr_request* match = nullptr;
    for (dr_request& slot : devices->ring)
        if (slot.in_use != 0 && slot.seqnum == message.sequence() && slot.context != nullptr)
        {
            match = &slot;
            break;
        }
    if (match == nullptr)
        return;
    dr_device_handle_response (match->context, match, &devices->source, &message);
}

aud_error_t dr_devices_process (dr_devices* devices, aud_fdset* ready)
{
    if (devices->transport.socket == nullptr)
        return AUD_ERR_NOTCONN;
    devices->processing = true;
    // A device may close itself from a callback, so walk a copy.
    const std::vector<dr_device*> open = devices->list;
    for (dr_device* device : open)
    {
        if (device->closed)
            continue;
        bool resolved = false;
        device->in_callback = true;
        const aud_error_t result = dr_device_addresses_process_sockets (device->addresses.get(), ready, &resolved);
        device->in_callback = false;
        if (resolved)
        {
            device->pending_changes |= DR_DEVICE_CHANGE_ADDRESSES;
            if (device->state == DR_DEVICE_STATE_RESOLVING)
                dr_device_set_state (device, DR_DEVICE_STATE_RESOLVED, AUD_SUCCESS, nullptr);
        }
        (void) result;
        if (device->pending_changes != 0)
            dr_device_report (device, 0);
    }

    aud_error_t result = AUD_SUCCESS;
    const int socket = devices->transport.socket (devices->transport.context);
    if (ready == nullptr || aud_fdset_is_set (ready, socket))
    {
        for (;;)
        {
            size_t received = 0;
            const aud_error_t read = devices->transport.receive (devices->transport.context, devices->receive_buffer,
                                                                 sizeof (devices->receive_buffer), &received,
                                                                 &devices->source);
            if (read == AUD_ERR_TIMEDOUT)
                break;
            if (read != AUD_SUCCESS)
            {
                result = read;
                break;
            }
            processMessage (devices, received);
        }
    }
    devices->processing = false;
    for (dr_device* closed : devices->closed_while_processing)
        delete closed;
    devices->closed_while_processing.clear();
    if (devices->sockets_changed_deferred)
    {
        devices->sockets_changed_deferred = false;
        if (devices->sockets_changed != nullptr)
            devices->sockets_changed (devices);
    }
    return result;
}
