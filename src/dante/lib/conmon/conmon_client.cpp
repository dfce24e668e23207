#include "conmon_client.h"

#include "conmon_channels.h"
#include "dante/lib/platform/aud_interface.h"
#include "dante/lib/platform/aud_log.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <new>

struct conmon_client_config
{
    char client_name[CONMON_NAME_SIZE] {};
    aud_sockaddr server;
    uint16_t version = CONMON_VERSION_DEFAULT;
    uint32_t channel_flags = CONMON_CLIENT_DEFAULT_CHANNELS;
    uint16_t metering_port = 0;
    uint32_t vendor_broadcast_group = 0; // network order; 0 = no vendor broadcast channel
    uint32_t channel_failure_tolerated = 0;
    uint32_t read_limits[CONMON_CHANNEL_COUNT] {};
};

namespace
{
    struct RequestRecord
    {
        uint32_t in_use = 0;
        uint16_t sequence = 0;
        uint16_t opcode = 0;
        conmon_client_response_fn callback = nullptr;
    };

    struct ChannelsDeleter
    {
        void operator()(conmon_channels* set) const { conmon_channels_delete(set); }
    };
}

struct conmon_client
{
    aud_env* environment = nullptr;
    conmon_client_config config;
    aud_socket_t socket = AUD_SOCKET_INVALID;
    conmon_client_state state = CONMON_CLIENT_NO_CONNECTION;
    uint16_t next_sequence = 0;
    uint16_t server_flags = 0;
    char server_name[CONMON_NAME_SIZE] {};
    char dns_domain[CONMON_DOMAIN_SIZE] {};
    uint8_t server_device_id[8] {};
    uint16_t server_process_id = 0;
    uint16_t network_count = 0;
    conmon_network networks[CONMON_MAX_NETWORKS];
    aud_interface interfaces[CONMON_MAX_NETWORKS];
    std::unique_ptr<conmon_channels, ChannelsDeleter> channels;
    const conmon_channel_event* named_event = nullptr;
    RequestRecord requests[CONMON_CLIENT_REQUESTS];
    unsigned next_request = 0;
    RequestRecord connection;
    bool global[CONMON_CHANNEL_COUNT] {};
    conmon_client_subscription subscriptions[CONMON_CLIENT_SUBSCRIPTIONS];
    void* context = nullptr;
    conmon_client_event_fn networks_changed = nullptr, name_changed = nullptr, domain_changed = nullptr;
    conmon_client_subscriptions_fn subscriptions_changed = nullptr;
    conmon_client_monitoring_fn handlers[CONMON_CHANNEL_COUNT][2] {};
    uint8_t send_buffer[CONMON_DATAGRAM_MAX] {};
    uint8_t receive_buffer[CONMON_DATAGRAM_MAX] {};
};

namespace
{
    aud_logger* loggerOf(const conmon_client* client)
    {
        return client->environment != nullptr ? client->environment->logger : nullptr;
    }

    void toState(conmon_client* client, conmon_client_state state, const char* caller, const char* reason)
    {
        aud_log(loggerOf(client), 3, "%s(%s): %s->%s (%s)\n", "conmon_client_to_state_inner", caller,
                conmon_client_state_name(client->state), conmon_client_state_name(state), reason);
        client->state = state;
    }

    uint16_t takeSequence(conmon_client* client)
    {
        if (client->next_sequence == 0)
            client->next_sequence = 1;
        return client->next_sequence++;
    }

    aud_error_t sendBuffer(conmon_client* client, size_t length)
    {
        size_t sent = length;
        return aud_socket_send(client->socket, client->send_buffer, &sent);
    }

    // Sends the request in the send buffer; a tracked request takes a record of the table.
    aud_error_t sendRequest(conmon_client* client, size_t length, conmon_client_response_fn callback,
                            conmon_client_request_id* request)
    {
        if (client->state == CONMON_CLIENT_NO_CONNECTION || client->socket == AUD_SOCKET_INVALID)
            return AUD_ERR_NOTCONN;
        const uint16_t opcode = conmon_get16le(client->send_buffer + 6);
        if (callback == nullptr && request == nullptr)
        {
            if (client->server_flags & 1)
                conmon_put16le(client->send_buffer + 8, uint16_t(conmon_get16le(client->send_buffer + 8) | 0xF000));
            conmon_put16le(client->send_buffer + 4, takeSequence(client));
            return sendBuffer(client, length);
        }
        RequestRecord* record = nullptr;
        for (unsigned tried = 0; tried < CONMON_CLIENT_REQUESTS; ++tried)
        {
            const unsigned index = (client->next_request + tried) % CONMON_CLIENT_REQUESTS;
            if (! client->requests[index].in_use)
            {
                record = &client->requests[index];
                client->next_request = (index + 1) % CONMON_CLIENT_REQUESTS;
                break;
            }
        }
        if (record == nullptr)
            return AUD_ERR_NOBUFS;
        const uint16_t sequence = takeSequence(client);
        conmon_put16le(client->send_buffer + 4, sequence);
        const aud_error_t result = sendBuffer(client, length);
        if (result != AUD_SUCCESS)
            return result;
        record->in_use = 1;
        record->sequence = sequence;
        record->opcode = opcode;
        record->callback = callback;
        if (request != nullptr)
            *request = record;
        return AUD_SUCCESS;
    }

    aud_error_t sendConnect(conmon_client* client, conmon_client_response_fn callback)
    {
        if (client->connection.in_use)
            return AUD_ERR_INVALIDSTATE;
        const size_t length = conmon_build_connect(client->send_buffer, client->config.version,
                                                   client->config.client_name, 0);
        const uint16_t sequence = takeSequence(client);
        conmon_put16le(client->send_buffer + 4, sequence);
        if (sendBuffer(client, length) == AUD_SUCCESS)
        {
            client->connection.in_use = 1;
            client->connection.sequence = sequence;
            client->connection.opcode = CONMON_OP_CONNECT;
        }
        // A lost Connect is left to its caller's time-out.
        client->connection.callback = callback;
        return AUD_SUCCESS;
    }

    void complete(conmon_client* client, RequestRecord* record, aud_error_t result)
    {
        const conmon_client_response_fn callback = record->callback;
        *record = RequestRecord();
        if (callback != nullptr)
            callback(client, record, result);
    }

    void clearSession(conmon_client* client)
    {
        for (RequestRecord& record : client->requests)
            record = RequestRecord();
        std::fill(std::begin(client->global), std::end(client->global), false);
        for (auto& row : client->handlers)
            row[0] = row[1] = nullptr;
        client->server_name[0] = '\0';
        client->dns_domain[0] = '\0';
        client->network_count = 0;
        for (conmon_client_subscription& record : client->subscriptions)
            record = conmon_client_subscription();
        std::memset(client->server_device_id, 0, 8);
        client->server_process_id = 0;
        conmon_channels_set_server_instance(client->channels.get(), client->server_device_id, 0);
    }

    void disconnectHelper(conmon_client* client, bool sendDisconnect, aud_error_t error, bool notify)
    {
        if (client->socket != AUD_SOCKET_INVALID)
        {
            client->network_count = 0;
            if (sendDisconnect)
            {
                const size_t length = conmon_build_bare(client->send_buffer, client->config.version,
                                                        CONMON_OP_DISCONNECT);
                if (client->server_flags & 1)
                    conmon_put16le(client->send_buffer + 8, 0xF000);
                conmon_put16le(client->send_buffer + 4, takeSequence(client));
                sendBuffer(client, length);
            }
            aud_socket_close(&client->socket);
            conmon_channels_close_transmit_sockets(client->channels.get());
        }
        clearSession(client);
        if (client->state != CONMON_CLIENT_NO_CONNECTION)
            toState(client, CONMON_CLIENT_NO_CONNECTION, "conmon_client_disconnect_helper",
                    "manual connection disconnected");
        RequestRecord connection = client->connection;
        client->connection = RequestRecord();
        if (notify && connection.callback != nullptr)
            connection.callback(client, &client->connection, error);
    }

    bool sameName(const char* a, const char* b) { return std::strncmp(a, b, CONMON_NAME_SIZE) == 0; }

    struct ChangedRecords
    {
        const conmon_client_subscription* records[CONMON_CLIENT_SUBSCRIPTIONS] {};
        unsigned count = 0;
    };

    // Applies a targeted subscription list; collects the new or changed records.
    void applySubscriptionList(conmon_client* client, const uint8_t* datagram, size_t size, ChangedRecords& out)
    {
        bool targeted = false;
        const uint16_t count = conmon_subscription_list_count(datagram, size, &targeted);
        if (! targeted)
            return; // metering addresses: the console enables no metering
        const conmon_client_subscription** changed = out.records;
        unsigned& changedCount = out.count;
        for (uint16_t i = 0; i < count; ++i)
        {
            conmon_subscription_entry entry;
            if (! conmon_subscription_list_entry(datagram, size, i, &entry))
                break;
            conmon_client_subscription* record = nullptr;
            bool isChanged = false;
            for (conmon_client_subscription& candidate : client->subscriptions)
                if (candidate.flags != 0 && candidate.channel_type == entry.channel_type && candidate.key == 0
                    && sameName(candidate.device_name, entry.device_name))
                {
                    record = &candidate;
                    break;
                }
            if (record == nullptr)
            {
                for (conmon_client_subscription& candidate : client->subscriptions)
                    if (candidate.flags == 0)
                    {
                        record = &candidate;
                        break;
                    }
                if (record == nullptr)
                {
                    aud_log(loggerOf(client), 3, "%s: subscription table full, dropping %u entries\n",
                            "conmon_client_apply_subscriptions", unsigned(count - i));
                    break;
                }
                *record = conmon_client_subscription();
                record->flags = CONMON_SUBSCRIPTION_NEW;
                record->channel_type = entry.channel_type;
                std::memcpy(record->device_name, entry.device_name, CONMON_NAME_SIZE);
                record->status = entry.status;
                isChanged = true;
            }
            if (entry.flags & CONMON_ENTRY_INSTANCE_ID)
            {
                if (! (record->flags & CONMON_SUBSCRIPTION_INSTANCE_VALID)
                    || std::memcmp(record->device_id, entry.device_id, 8) != 0
                    || record->process_id != entry.process_id)
                {
                    record->flags |= CONMON_SUBSCRIPTION_INSTANCE_VALID;
                    std::memcpy(record->device_id, entry.device_id, 8);
                    record->process_id = entry.process_id;
                    isChanged = true;
                }
            }
            else if (record->flags & CONMON_SUBSCRIPTION_INSTANCE_VALID)
            {
                record->flags &= ~uint32_t(CONMON_SUBSCRIPTION_INSTANCE_VALID);
                std::memset(record->device_id, 0, 8);
                record->process_id = 0;
                isChanged = true;
            }
            const bool addresses = (entry.flags & CONMON_ENTRY_ADDRESSES) != 0;
            if (addresses != ((record->flags & CONMON_SUBSCRIPTION_ADDRESSES_VALID) != 0)
                || record->address_count != entry.address_count || record->address_mask != entry.address_mask
                || std::memcmp(record->addresses, entry.addresses, sizeof(entry.addresses)) != 0
                || std::memcmp(record->ports, entry.ports, sizeof(entry.ports)) != 0)
            {
                record->flags = addresses ? (record->flags | CONMON_SUBSCRIPTION_ADDRESSES_VALID)
                                          : (record->flags & ~uint32_t(CONMON_SUBSCRIPTION_ADDRESSES_VALID));
                record->address_count = entry.address_count;
                record->address_mask = entry.address_mask;
                std::memcpy(record->addresses, entry.addresses, sizeof(entry.addresses));
                std::memcpy(record->ports, entry.ports, sizeof(entry.ports));
                isChanged = true;
            }
            if (record->status != entry.status)
            {
                record->status = entry.status;
                isChanged = true;
            }
            if (record->flag_sets[0] != entry.flag_sets[0])
            {
                record->flag_sets[1] &= entry.flag_sets[0];
                record->flag_sets[0] = entry.flag_sets[0];
                isChanged = true;
            }
            if (record->flag_sets[1] != entry.flag_sets[1])
            {
                record->flag_sets[1] = entry.flag_sets[1];
                isChanged = true;
            }
            if (isChanged && changedCount < CONMON_CLIENT_SUBSCRIPTIONS)
                changed[changedCount++] = record;
        }
    }

    void reportSubscriptions(conmon_client* client, const ChangedRecords& changed)
    {
        if (changed.count > 0 && client->subscriptions_changed != nullptr)
            client->subscriptions_changed(client, changed.count, changed.records);
    }

    // The host's interface record of each network; a network whose interface is not found keeps an empty one.
    aud_error_t lookUpInterfaces(conmon_client* client)
    {
        aud_error_t outcome = AUD_SUCCESS;
        for (unsigned n = 0; n < CONMON_MAX_NETWORKS; ++n)
        {
            client->interfaces[n] = aud_interface();
            if (n >= client->network_count)
                continue;
            const aud_error_t result = aud_interface_get_by_index(&client->interfaces[n],
                                                                  client->networks[n].interface_index);
            if (result != AUD_SUCCESS)
            {
                client->interfaces[n] = aud_interface();
                if (outcome == AUD_SUCCESS)
                    outcome = result;
            }
        }
        return outcome;
    }

    void takeConnectReply(conmon_client* client, const uint8_t* datagram, size_t size)
    {
        conmon_connect_reply reply;
        conmon_read_connect_reply(datagram, size, &reply);
        client->server_flags = reply.server_flags;
        std::memcpy(client->server_name, reply.server_name, CONMON_NAME_SIZE);
        std::memcpy(client->dns_domain, reply.dns_domain, CONMON_DOMAIN_SIZE);
        std::memcpy(client->server_device_id, reply.device_id, 8);
        client->server_process_id = reply.process_id;
        client->network_count = reply.network_count;
        std::copy(std::begin(reply.networks), std::end(reply.networks), std::begin(client->networks));
        conmon_channels_set_server_instance(client->channels.get(), client->server_device_id,
                                            client->server_process_id);
        const aud_error_t found = lookUpInterfaces(client);
        if (found != AUD_SUCCESS)
        {
            aud_log(loggerOf(client), 3, "%s: Error initialising interfaces: %s", "conmon_client_process_message",
                    aud_error_get_name(found));
            return;
        }
        const aud_error_t opened = conmon_channels_initialise(client->channels.get());
        if (opened != AUD_SUCCESS)
            aud_log(loggerOf(client), 3, "%s: Error initialising channel sockets: %s", "conmon_client_process_message",
                    aud_error_get_name(opened));
        conmon_channels_update(client->channels.get());
    }

    // A conmon message that one of the client's own channels received from the network.
    void dispatchChannelMessage(void* context, uint16_t channelType, uint16_t origin, const conmon_message_head* head,
                                const conmon_body* body)
    {
        auto* client = static_cast<conmon_client*>(context);
        const conmon_client_monitoring_fn handler = client->handlers[channelType][origin];
        if (handler != nullptr)
            handler(client, channelType, origin, head, body);
    }

    aud_error_t createChannels(conmon_client* client)
    {
        client->channels.reset(conmon_channels_new(client->environment, client->interfaces, client->networks,
                                                   &client->network_count, client->config.channel_flags, 0));
        if (client->channels == nullptr)
            return AUD_ERR_NOMEMORY;
        const conmon_client_config& config = client->config;
        conmon_channels* set = client->channels.get();
        if (conmon_channel* metering = conmon_channels_get_channel(set, CONMON_CHANNEL_METERING))
        {
            const aud_error_t result = conmon_channel_initialise_remote_unicast(metering, config.metering_port);
            if (result != AUD_SUCCESS && config.channel_failure_tolerated == 0)
                return result;
        }
        if (conmon_channel* serial = conmon_channels_get_channel(set, CONMON_CHANNEL_SERIAL))
        {
            const aud_error_t result = conmon_channel_initialise_remote_multicast(serial, CONMON_CHANNEL_SERIAL_PORT,
                                                                                  CONMON_CHANNEL_SERIAL_GROUP);
            if (result != AUD_SUCCESS)
                return result;
        }
        conmon_channel* vendor = conmon_channels_get_channel(set, CONMON_CHANNEL_VENDOR_BROADCAST);
        if (vendor != nullptr && config.vendor_broadcast_group != 0)
        {
            const aud_error_t result = conmon_channel_initialise_remote_multicast(
                vendor, CONMON_CHANNEL_VENDOR_BROADCAST_PORT, config.vendor_broadcast_group);
            if (result != AUD_SUCCESS)
                return result;
        }
        for (uint16_t type = 0; type < CONMON_CHANNEL_COUNT; ++type)
            if (conmon_channel* channel = conmon_channels_get_channel(set, type))
            {
                conmon_channel_set_read_limit(channel, config.read_limits[type]);
                conmon_channel_set_message_callback(channel, dispatchChannelMessage, client);
            }
        return AUD_SUCCESS;
    }

    void dispatchChannelEvent(conmon_client* client, const uint8_t* datagram, size_t size)
    {
        conmon_channel_event event;
        if (! conmon_read_channel_event(datagram, size, &event) || event.channel_type >= CONMON_CHANNEL_COUNT
            || event.origin > 1)
            return;
        const conmon_client_monitoring_fn handler = client->handlers[event.channel_type][event.origin];
        if (handler == nullptr)
            return;
        conmon_message_head head;
        conmon_message_head_read(event.message, &head);
        const conmon_body body = conmon_message_body(event.message, event.message_length);
        client->named_event = event.device_name != nullptr ? &event : nullptr;
        handler(client, event.channel_type, event.origin, &head, &body);
        client->named_event = nullptr;
    }

    void handleEvent(conmon_client* client, const conmon_head& head, const uint8_t* datagram, size_t size)
    {
        switch (head.opcode)
        {
            case CONMON_OP_NETWORKS_CHANGED:
            {
                conmon_network networks[CONMON_MAX_NETWORKS];
                const uint16_t count = conmon_read_networks_changed(datagram, size, networks);
                if (count == client->network_count && std::equal(networks, networks + count, client->networks))
                    return;
                client->network_count = count;
                std::copy(networks, networks + count, client->networks);
                const aud_error_t found = lookUpInterfaces(client);
                if (found != AUD_SUCCESS)
                    aud_log(loggerOf(client), 3, "%s: Error initialising interfaces: %s",
                            "conmon_client_handle_event_message", aud_error_get_name(found));
                else
                    conmon_channels_update(client->channels.get());
                if (client->networks_changed != nullptr)
                    client->networks_changed(client);
                return;
            }
            case CONMON_OP_DEVICE_NAME_CHANGED:
            {
                char name[CONMON_NAME_SIZE] {};
                conmon_body { datagram, size }.text(10, CONMON_NAME_SIZE, name, sizeof(name));
                if (! sameName(name, client->server_name))
                {
                    std::memcpy(client->server_name, name, CONMON_NAME_SIZE);
                    if (client->name_changed != nullptr)
                        client->name_changed(client);
                }
                return;
            }
            case CONMON_OP_DNS_DOMAIN_NAME_CHANGED:
            {
                char domain[CONMON_DOMAIN_SIZE] {};
                conmon_body { datagram, size }.text(10, CONMON_DOMAIN_SIZE, domain, sizeof(domain));
                if (std::strncmp(domain, client->dns_domain, CONMON_DOMAIN_SIZE) != 0)
                {
                    std::memcpy(client->dns_domain, domain, CONMON_DOMAIN_SIZE);
                    if (client->domain_changed != nullptr)
                        client->domain_changed(client);
                }
                return;
            }
            case CONMON_OP_CHANNEL_MESSAGE:
            case CONMON_OP_NAMED_CHANNEL_MESSAGE: dispatchChannelEvent(client, datagram, size); return;
            case CONMON_OP_SUBSCRIPTIONS_CHANGED:
            {
                ChangedRecords changed;
                applySubscriptionList(client, datagram, size, changed);
                reportSubscriptions(client, changed);
                return;
            }
            default: return;
        }
    }

    aud_error_t processMessage(conmon_client* client, const uint8_t* datagram, size_t size)
    {
        const uint16_t validation = conmon_message_validate(datagram, size);
        if (validation != 0)
        {
            aud_log(loggerOf(client), 2, "%s: Error validating: %s!", "conmon_client_process_message",
                    conmon_status_name(validation));
            return AUD_ERR_INVALIDDATA;
        }
        conmon_head head;
        conmon_head_read(datagram, &head);
        const uint16_t status = conmon_status_code(head.status);
        if (status == CONMON_STATUS_EVENT)
        {
            handleEvent(client, head, datagram, size);
            return AUD_SUCCESS;
        }
        if (status == CONMON_STATUS_REQUEST)
            return AUD_SUCCESS; // the service sends no requests
        RequestRecord* record = nullptr;
        if (client->connection.in_use && client->connection.sequence == head.sequence)
            record = &client->connection;
        else
            for (RequestRecord& candidate : client->requests)
                if (candidate.in_use && candidate.sequence == head.sequence)
                {
                    record = &candidate;
                    break;
                }
        if (record == nullptr)
        {
            aud_log(loggerOf(client), 5, "%s: Unhandled response seqnum=0x%04x opcode=0x%04x",
                    "conmon_client_process_message", head.sequence, head.opcode);
            return AUD_SUCCESS;
        }
        if (head.opcode != record->opcode)
        {
            aud_log(loggerOf(client), 2, "%s: Response seqnum=0x%04x has opcode 0x%04x, expected 0x%04x",
                    "conmon_client_process_message", head.sequence, head.opcode, record->opcode);
            complete(client, record, AUD_ERR_INVALIDDATA);
            return AUD_SUCCESS;
        }
        const aud_error_t result = conmon_status_to_result(head.status);
        switch (head.opcode)
        {
            case CONMON_OP_KEEPALIVE:
                if (record == &client->connection)
                    *record = RequestRecord();
                else
                    complete(client, record, result);
                return AUD_SUCCESS;
            case CONMON_OP_CONNECT:
                if (record != &client->connection)
                {
                    aud_log(loggerOf(client), 4, "%s: connection handle mismatch, ignoring message!\n",
                            "conmon_client_process_message");
                    return AUD_SUCCESS;
                }
                if (status == CONMON_STATUS_INVALID_SIZE && client->config.version >= 0x1400 && head.version < 0x1400
                    && head.version >= 0x1000)
                {
                    // An older service: speak its version and connect again without the keepalive field.
                    client->config.version = head.version;
                    const conmon_client_response_fn callback = record->callback;
                    *record = RequestRecord();
                    sendConnect(client, callback);
                    return AUD_SUCCESS;
                }
                if (status == CONMON_STATUS_RESPONSE)
                {
                    takeConnectReply(client, datagram, size);
                    toState(client, CONMON_CLIENT_CONNECTED, "conmon_client_process_message",
                            "manual connection completed");
                }
                complete(client, record, result);
                return AUD_SUCCESS;
            case CONMON_OP_SET_DEVICE_NAME:
                if (status == CONMON_STATUS_RESPONSE)
                    conmon_body { datagram, size }.text(10, CONMON_NAME_SIZE, client->server_name,
                                                        sizeof(client->server_name));
                complete(client, record, result);
                return AUD_SUCCESS;
            case CONMON_OP_SUBSCRIBE:
                if (status != CONMON_STATUS_RESPONSE || size < 11)
                {
                    complete(client, record, result);
                    return AUD_SUCCESS;
                }
            {
                // The list first, so that the request's owner finds its record (or learns that the table was
                // full); the changes are reported after the request completed.
                ChangedRecords changed;
                applySubscriptionList(client, datagram, size, changed);
                complete(client, record, AUD_SUCCESS);
                reportSubscriptions(client, changed);
                return AUD_SUCCESS;
            }
            default:
                if (record != &client->connection)
                    complete(client, record, result);
                return AUD_SUCCESS;
        }
    }

    // The port devices send this client's metering to (0 when there is no metering channel).
    uint16_t meteringPort(const conmon_client* client)
    {
        return conmon_channel_get_unicast_port(
            conmon_channels_get_channel(client->channels.get(), CONMON_CHANNEL_METERING));
    }

    aud_error_t buildAndSend(conmon_client* client, size_t length, conmon_client_response_fn callback,
                             conmon_client_request_id* request, const char* function)
    {
        aud_log(loggerOf(client), 6, "%s: starting", function);
        if (length == 0)
            return AUD_ERR_INVALIDPARAMETER;
        const aud_error_t result = sendRequest(client, length, callback, request);
        if (result != AUD_SUCCESS)
            aud_log(loggerOf(client), 6, "%s: error sending message: %s", function, aud_error_get_name(result));
        else
            aud_log(loggerOf(client), 6, "%s: finished", function);
        return result;
    }
}

conmon_client_config* conmon_client_config_new(const char* clientName)
{
    auto* config = new (std::nothrow) conmon_client_config();
    if (config != nullptr && clientName != nullptr)
        aud_strlcpy(config->client_name, clientName, sizeof(config->client_name));
    return config;
}

void conmon_client_config_delete(conmon_client_config* config) { delete config; }

void conmon_client_config_set_server(conmon_client_config* config, const aud_sockaddr* address)
{
    if (config != nullptr && address != nullptr)
        config->server = *address;
}

void conmon_client_config_set_version(conmon_client_config* config, uint16_t version)
{
    if (config != nullptr)
        config->version = version;
}

void conmon_client_config_set_channels(conmon_client_config* config, uint32_t channelFlags, uint16_t meteringPort,
                                       uint32_t vendorBroadcastGroup, bool channelFailureTolerated)
{
    if (config == nullptr)
        return;
    config->channel_flags = channelFlags;
    config->metering_port = meteringPort;
    config->vendor_broadcast_group = vendorBroadcastGroup;
    config->channel_failure_tolerated = channelFailureTolerated ? 1 : 0;
}

void conmon_client_config_set_read_limit(conmon_client_config* config, uint16_t channelType, uint32_t limit)
{
    if (config != nullptr && channelType < CONMON_CHANNEL_COUNT)
        config->read_limits[channelType] = limit;
}

aud_error_t conmon_client_new_config(aud_env* environment, const conmon_client_config* config, conmon_client** client)
{
    if (environment == nullptr || config == nullptr || client == nullptr)
        return AUD_ERR_INVALIDPARAMETER;
    auto* made = new (std::nothrow) conmon_client();
    if (made == nullptr)
        return AUD_ERR_NOMEMORY;
    made->environment = environment;
    made->config = *config;
    const aud_error_t result = createChannels(made);
    if (result != AUD_SUCCESS)
    {
        delete made; // the channel set closes what it opened
        return result;
    }
    *client = made;
    return AUD_SUCCESS;
}

aud_error_t conmon_client_delete(conmon_client* client)
{
    if (client == nullptr)
        return AUD_ERR_INVALIDPARAMETER;
    disconnectHelper(client, true, AUD_SUCCESS, false);
    delete client;
    return AUD_SUCCESS;
}

aud_error_t conmon_client_connect(conmon_client* client, conmon_client_response_fn callback,
                                  conmon_client_request_id* request)
{
    if (client == nullptr)
        return AUD_ERR_INVALIDPARAMETER;
    if (client->state != CONMON_CLIENT_NO_CONNECTION)
    {
        aud_log(loggerOf(client), 3, "%s: Invalid state (Already connecting / connected)", "conmon_client_connect");
        return AUD_ERR_INVALIDSTATE;
    }
    if (client->socket != AUD_SOCKET_INVALID)
    {
        aud_log(loggerOf(client), 3, "%s: Already connected", "conmon_client_connect");
        return AUD_ERR_ISCONN;
    }
    if (client->config.server.length == 0)
    {
        const aud_error_t result = aud_address_lookup(&client->config.server, AF_INET, "127.0.0.1", "8900");
        if (result != AUD_SUCCESS)
        {
            aud_log(loggerOf(client), 2, "%s: Unknown address %s port %s", "conmon_client_connect", "127.0.0.1",
                    "8900");
            return result;
        }
    }
    if (aud_sockaddr_get_port(&client->config.server) == 0)
        client->config.server.in.sin_port = htons(CONMON_SERVER_PORT);
    aud_error_t result = aud_socket_open_connected(&client->socket, &client->config.server);
    if (result != AUD_SUCCESS)
    {
        aud_log(loggerOf(client), 2, "%s: Error initialising socket", "conmon_client_connect");
        return result;
    }
    aud_log(loggerOf(client), 6, "%s: opened conmon client socket %d\n", "conmon_client_connect", client->socket);
    // Non-blocking: the owner waits on the socket itself, and a process call must never block.
    aud_socket_set_blocking(client->socket, 0);
    aud_log(loggerOf(client), 4, "%s: No event loop in env, assuming application is managing sockets",
            "conmon_client_connect");
    toState(client, CONMON_CLIENT_CONNECTING, "conmon_client_connect", "Connecting");
    result = sendConnect(client, callback);
    if (result != AUD_SUCCESS)
    {
        aud_socket_close(&client->socket);
        toState(client, CONMON_CLIENT_NO_CONNECTION, "conmon_client_connect", "manual connection disconnected");
        return result;
    }
    if (request != nullptr)
        *request = &client->connection;
    return AUD_SUCCESS;
}

aud_error_t conmon_client_disconnect(conmon_client* client)
{
    if (client == nullptr)
        return AUD_ERR_INVALIDPARAMETER;
    aud_log(loggerOf(client), 5, "%s: disconnecting", "conmon_client_disconnect");
    disconnectHelper(client, true, AUD_SUCCESS, false);
    return AUD_SUCCESS;
}

aud_error_t conmon_client_process(conmon_client* client)
{
    if (client == nullptr)
        return AUD_ERR_INVALIDPARAMETER;
    if (client->socket != AUD_SOCKET_INVALID)
    {
        size_t length = sizeof(client->receive_buffer);
        const aud_error_t result = aud_socket_recv(client->socket, client->receive_buffer, &length);
        if (result == AUD_SUCCESS)
            processMessage(client, client->receive_buffer, length);
        else if (result == AUD_ERR_INTERRUPTED)
            return AUD_SUCCESS;
        else if ((result == AUD_ERR_CONNREFUSED || result == AUD_ERR_CONNRESET)
                 && client->state == CONMON_CLIENT_CONNECTING)
        {
            aud_log(loggerOf(client), 2,
                    "%s: Got a CONNREFUSED while waiting for a connect response, aborting connect\n",
                    "conmon_client_process_sockets");
            disconnectHelper(client, false, result, true);
            return AUD_SUCCESS;
        }
        else if (result != AUD_ERR_TIMEDOUT && result != AUD_ERR_TRYAGAIN)
        {
            aud_log(loggerOf(client), 2, "%s: Error reading socket %d: %s", "conmon_client_process_sockets",
                    client->socket, aud_error_get_name(result));
            return result;
        }
    }
    // The channel sockets open with the client and are read whether or not the service is connected.
    const aud_error_t processed = conmon_channels_process(client->channels.get());
    if (processed != AUD_SUCCESS)
    {
        aud_log(loggerOf(client), 2, "%s: Error processing channels: %s", "conmon_client_process_sockets",
                aud_error_get_name(processed));
        return processed;
    }
    return AUD_SUCCESS;
}

conmon_channels* conmon_client_get_channels(conmon_client* client)
{
    return client != nullptr ? client->channels.get() : nullptr;
}

aud_socket_t conmon_client_get_socket(const conmon_client* client)
{
    return client != nullptr ? client->socket : AUD_SOCKET_INVALID;
}

conmon_client_state conmon_client_get_state(const conmon_client* client)
{
    return client != nullptr ? client->state : CONMON_CLIENT_NO_CONNECTION;
}

uint16_t conmon_client_get_version(const conmon_client* client)
{
    return client != nullptr ? client->config.version : 0;
}

const char* conmon_client_get_server_name(const conmon_client* client)
{
    return client != nullptr && client->state == CONMON_CLIENT_CONNECTED ? client->server_name : nullptr;
}

const char* conmon_client_device_name_for_instance(const conmon_client* client, const uint8_t deviceId[8],
                                                   uint16_t processId)
{
    if (client == nullptr || deviceId == nullptr)
        return nullptr;
    if (std::memcmp(deviceId, client->server_device_id, 8) == 0 && processId == client->server_process_id
        && client->state == CONMON_CLIENT_CONNECTED)
        return client->server_name;
    for (const conmon_client_subscription& record : client->subscriptions)
        if ((record.flags & CONMON_SUBSCRIPTION_INSTANCE_VALID) && std::memcmp(record.device_id, deviceId, 8) == 0)
            return record.device_name;
    if (client->named_event != nullptr)
    {
        conmon_message_head head;
        conmon_message_head_read(client->named_event->message, &head);
        if (std::memcmp(head.device_id, deviceId, 8) == 0 && head.process_id == processId)
            return client->named_event->device_name;
    }
    return nullptr;
}

const char* conmon_client_state_name(uint32_t state)
{
    switch (state)
    {
        case CONMON_CLIENT_NO_CONNECTION: return "NO_CONNECTION";
        case CONMON_CLIENT_CONNECTING: return "CONNECTING";
        case CONMON_CLIENT_CONNECTED: return "CONNECTED";
        case CONMON_CLIENT_RECONNECT_PENDING: return "RECONNECT_PENDING";
        default: return "???";
    }
}

aud_error_t conmon_client_register_monitoring_messages(conmon_client* client, conmon_client_response_fn callback,
                                                       conmon_client_request_id* request, uint16_t channelType,
                                                       uint16_t origin, conmon_client_monitoring_fn handler)
{
    if (client == nullptr || channelType >= CONMON_CHANNEL_COUNT || origin > 1)
        return AUD_ERR_INVALIDPARAMETER;
    if (! (client->config.channel_flags & (1u << channelType)))
    {
        aud_log(loggerOf(client), 2, "%s: not initialised", "conmon_client_register_monitoring_messages");
        return AUD_ERR_NOTINITIALISED;
    }
    client->handlers[channelType][origin] = handler;
    if (channelType == CONMON_CHANNEL_SERIAL || channelType == CONMON_CHANNEL_VENDOR_BROADCAST)
    {
        if (request != nullptr)
            *request = nullptr;
        return AUD_SUCCESS;
    }
    const uint16_t port = channelType == CONMON_CHANNEL_METERING && handler != nullptr ? meteringPort(client) : 0;
    const size_t length = conmon_build_register(client->send_buffer, client->config.version, handler != nullptr,
                                                channelType, origin, port);
    return buildAndSend(client, length, callback, request, "conmon_client_register_monitoring_messages");
}

aud_error_t conmon_client_subscribe(conmon_client* client, conmon_client_response_fn callback,
                                    conmon_client_request_id* request, uint16_t channelType, const char* deviceName)
{
    if (client == nullptr || deviceName == nullptr || channelType >= CONMON_CHANNEL_COUNT)
        return AUD_ERR_INVALIDPARAMETER;
    if (! (client->config.channel_flags & (1u << channelType)))
        return AUD_ERR_NOTINITIALISED;
    const uint16_t port = channelType == CONMON_CHANNEL_METERING ? meteringPort(client) : 0;
    const size_t length = conmon_build_subscribe(client->send_buffer, client->config.version, true, channelType,
                                                 deviceName, port);
    return buildAndSend(client, length, callback, request, "conmon_client_subscribe");
}

aud_error_t conmon_client_unsubscribe(conmon_client* client, conmon_client_response_fn callback,
                                      conmon_client_request_id* request, uint16_t channelType, const char* deviceName)
{
    if (client == nullptr || deviceName == nullptr || channelType >= CONMON_CHANNEL_COUNT)
        return AUD_ERR_INVALIDPARAMETER;
    if (! (client->config.channel_flags & (1u << channelType)))
        return AUD_ERR_NOTINITIALISED;
    const size_t length = conmon_build_subscribe(client->send_buffer, client->config.version, false, channelType,
                                                 deviceName, 0);
    const aud_error_t result = buildAndSend(client, length, callback, request, "conmon_client_unsubscribe");
    if (result == AUD_SUCCESS)
        for (conmon_client_subscription& record : client->subscriptions)
            if (record.flags != 0 && record.channel_type == channelType && sameName(record.device_name, deviceName))
                record = conmon_client_subscription();
    return result;
}

aud_error_t conmon_client_subscribe_global(conmon_client* client, conmon_client_response_fn callback,
                                           conmon_client_request_id* request, uint16_t channelType)
{
    if (client == nullptr || channelType >= CONMON_CHANNEL_COUNT)
        return AUD_ERR_INVALIDPARAMETER;
    const size_t length = conmon_build_subscribe(client->send_buffer, client->config.version, true, channelType, "", 0);
    const aud_error_t result = buildAndSend(client, length, callback, request, "conmon_client_subscribe_global");
    if (result == AUD_SUCCESS)
        client->global[channelType] = true;
    return result;
}

aud_error_t conmon_client_send_control_message(conmon_client* client, conmon_client_response_fn callback,
                                               conmon_client_request_id* request, const char* deviceName,
                                               uint16_t headWord0, const uint8_t vendorId[8], const uint8_t* body,
                                               size_t bodySize, const uint8_t timing[8])
{
    if (client == nullptr || deviceName == nullptr || vendorId == nullptr || bodySize > CONMON_BODY_MAX)
        return AUD_ERR_INVALIDPARAMETER;
    if (std::memcmp(vendorId, CONMON_VENDOR_AUDINATE, 8) == 0 && bodySize < 8)
    {
        aud_log(loggerOf(client), 2, "%s: message (body) size too small %u\n", "conmon_client_send_control_message",
                unsigned(bodySize));
        return AUD_ERR_MSGSIZE;
    }
    const size_t length = conmon_build_send_message(client->send_buffer, client->config.version, deviceName,
                                                    headWord0, vendorId, body, bodySize, timing);
    return buildAndSend(client, length, callback, request, "conmon_client_send_control_message");
}

void conmon_client_set_context(conmon_client* client, void* context)
{
    if (client != nullptr)
        client->context = context;
}

void* conmon_client_get_context(const conmon_client* client) { return client != nullptr ? client->context : nullptr; }

void conmon_client_set_subscriptions_changed_callback(conmon_client* client, conmon_client_subscriptions_fn callback)
{
    if (client != nullptr)
        client->subscriptions_changed = callback;
}

void conmon_client_set_networks_changed_callback(conmon_client* client, conmon_client_event_fn callback)
{
    if (client != nullptr)
        client->networks_changed = callback;
}

void conmon_client_set_name_changed_callback(conmon_client* client, conmon_client_event_fn callback)
{
    if (client != nullptr)
        client->name_changed = callback;
}

void conmon_client_set_dns_domain_changed_callback(conmon_client* client, conmon_client_event_fn callback)
{
    if (client != nullptr)
        client->domain_changed = callback;
}

const conmon_client_subscription* conmon_client_find_subscription(const conmon_client* client, uint16_t channelType,
                                                                  const char* deviceName)
{
    if (client == nullptr || deviceName == nullptr)
        return nullptr;
    for (const conmon_client_subscription& record : client->subscriptions)
        if (record.flags != 0 && record.channel_type == channelType && sameName(record.device_name, deviceName))
            return &record;
    return nullptr;
}

unsigned conmon_client_requests_in_use(const conmon_client* client)
{
    if (client == nullptr)
        return 0;
    unsigned count = 0;
    for (const RequestRecord& record : client->requests)
        count += record.in_use != 0;
    return count;
}

aud_error_t conmon_client_cancel_request(conmon_client* client, conmon_client_request_id request)
{
    if (client == nullptr || request == nullptr)
        return AUD_ERR_INVALIDPARAMETER;
    for (RequestRecord& record : client->requests)
        if (&record == request && record.in_use)
        {
            record = RequestRecord();
            return AUD_SUCCESS;
        }
    if (request == &client->connection && client->connection.in_use)
    {
        client->connection = RequestRecord();
        return AUD_SUCCESS;
    }
    return AUD_ERR_NOTFOUND;
}
