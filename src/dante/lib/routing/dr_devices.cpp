#include "dr_internal.h"

#include "dante/lib/browse/db_dnssd.h"

#include <algorithm>
#include <cstdarg>

void dr_log (const dr_devices* devices, uint32_t level, const char* format, ...)
{
    aud_logger* logger = (devices != nullptr && devices->env != nullptr) ? devices->env->logger : nullptr;
    if (logger == nullptr || level > logger->max_level)
        return;
    char line[2048];
    va_list arguments;
    va_start (arguments, format);
    aud_vsnprintf (line, sizeof (line), format, arguments);
    va_end (arguments);
    aud_log (logger, level, "%s", line);
}

static dr_devices* createSet (aud_env* env)
{
    static const char* const function = "dr_devices_new";
    auto* created = new (std::nothrow) dr_devices();
    if (created == nullptr)
        return nullptr;
    created->env = env;
    aud_interface loopback;
    const aud_error_t found = aud_interface_get_loopback (&loopback);
    if (found == AUD_SUCCESS)
        dr_log (created, AUD_LOGLEVEL_DEBUG, "%s: Found localhost interface with index %d\n", function,
                static_cast<int> (loopback.index));
    else
        dr_log (created, AUD_LOGLEVEL_WARNING, "%s: Error getting localhost interface index: %d\n", function, found);
    // Routing devices find their addresses through the host's DNS-SD service unless told otherwise.
    created->resolver = dr_resolver_for_dnssd (&db_dnssd_system());
    created->has_resolver = true;
    return created;
}

static int socketNumber (const dr_transport& transport)
{
    return transport.socket != nullptr ? transport.socket (transport.context) : -1;
}

aud_error_t dr_devices_new (aud_env* env, dr_devices** devices)
{
    if (devices == nullptr)
        return AUD_ERR_INVALIDPARAMETER;
    dr_devices* created = createSet (env);
    if (created == nullptr)
        return AUD_ERR_NOMEMORY;
    dr_log (created, AUD_LOGLEVEL_DEBUG, "%s: creating INET socket\n", "dr_devices_new");
    const aud_error_t result = dr_transport_open_udp (&created->transport);
    if (result != AUD_SUCCESS)
    {
        delete created;
        return result;
    }
    dr_log (created, AUD_LOGLEVEL_DEBUG, "%s: opened arcp comms socket %d\n", "dr_devices_new",
            socketNumber (created->transport));
    *devices = created;
    return AUD_SUCCESS;
}

aud_error_t dr_devices_new_with_transport (aud_env* env, const dr_transport* transport, dr_devices** devices)
{
    if (transport == nullptr || devices == nullptr || transport->send == nullptr || transport->receive == nullptr)
        return AUD_ERR_INVALIDPARAMETER;
    dr_devices* created = createSet (env);
    if (created == nullptr)
        return AUD_ERR_NOMEMORY;
    created->transport = *transport;
    dr_log (created, AUD_LOGLEVEL_DEBUG, "%s: opened arcp comms socket %d\n", "dr_devices_new",
            socketNumber (created->transport));
    *devices = created;
    return AUD_SUCCESS;
}

aud_error_t dr_devices_delete (dr_devices* devices)
{
    if (devices == nullptr)
        return AUD_ERR_INVALIDPARAMETER;
    if (! devices->list.empty())
        return AUD_ERR_INVALIDSTATE;
    dr_log (devices, AUD_LOGLEVEL_DEBUG, "%s: closing arcp comms socket %d\n", "dr_devices_delete",
            socketNumber (devices->transport));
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
    {
        const int socket = devices->transport.socket (devices->transport.context);
        dr_log (devices, AUD_LOGLEVEL_DEBUG, "%s: adding 'devices' socket %d\n", "dr_devices_get_sockets", socket);
        aud_fdset_add (sockets, socket);
    }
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
    if (request == nullptr)
        dr_log (devices, AUD_LOGLEVEL_ERROR, "%s: Unknown request id %p", "dr_devices_cancel_request",
                static_cast<void*> (request));
    if (request == nullptr || ! isRingSlot (devices, request))
        return AUD_ERR_INVALIDPARAMETER;
    freeRequest (devices, request);
    return AUD_SUCCESS;
}

void dr_devices_complete_request (dr_devices* devices, dr_request* request, aud_error_t result)
{
    if (request == nullptr)
        dr_log (devices, AUD_LOGLEVEL_ERROR, "%s: Unknown request id %p", "dr_devices_complete_request",
                static_cast<void*> (request));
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
    static const char* const function = "dr_devices_process_message";
    dr_log (devices, AUD_LOGLEVEL_DEBUG, "%s: Got a message (%u bytes)", function, static_cast<unsigned> (received));
    dr_message message;
    // Shorter than a header, or claiming more than arrived: nothing in it can be trusted.
    if (! dr_message_from_datagram (devices->receive_buffer, received, &message))
        return;
    if (message.status() == 0)
    {
        dr_log (devices, AUD_LOGLEVEL_DEBUG, "%s: Unexpected request seqnum=0x%04x opcode=0x%04x", function,
                message.sequence(), message.opcode());
        return;
    }
    dr_request* match = nullptr;
    for (dr_request& slot : devices->ring)
        if (slot.in_use != 0 && slot.seqnum == message.sequence() && slot.context != nullptr)
        {
            match = &slot;
            break;
        }
    if (match == nullptr)
    {
        dr_log (devices, AUD_LOGLEVEL_DEBUG, "%s: Unhandled response seqnum=0x%04x opcode=0x%04x", function,
                message.sequence(), message.opcode());
        return;
    }
    dr_device_handle_response (match->context, match, &devices->source, &message);
    dr_log (devices, AUD_LOGLEVEL_DEBUG, "%s: finished", function);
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
        if (result != AUD_SUCCESS)
        {
            char text[AUD_ERROR_MESSAGE_SIZE];
            dr_log (devices, AUD_LOGLEVEL_ERROR, "%s: Error processing sockets: %s", "dr_devices_process",
                    aud_error_message (result, text));
        }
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
            if (read == AUD_ERR_INTERRUPTED)
            {
                result = read;
                break;
            }
            if (read != AUD_SUCCESS)
            {
                char text[AUD_ERROR_MESSAGE_SIZE];
                dr_log (devices, AUD_LOGLEVEL_ERROR, "%s: Error reading socket %d: %s", "dr_devices_process_dapi_socket",
                        socket, aud_error_message (read, text));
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
