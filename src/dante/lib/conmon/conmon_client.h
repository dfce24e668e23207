#pragma once

// The client of the host's control-and-monitoring service (UDP 127.0.0.1:8900): connects, registers for
// monitoring channels, subscribes devices, sends control messages to devices by name, and hands the service's
// replies and events to callbacks. Outstanding requests sit in a table of 10 records matched by sequence
// number; subscriptions in a table of 96 records. The client has no lock: all its functions and callbacks run
// on the one thread that processes it (its owner serialises callers of other threads). The console connects
// manually. The client owns a channel set (conmon_channels.h): per-network transmit sockets, opened with the
// connection, and receive sockets for the channel types its configuration enables among metering, serial and
// vendor broadcast; the console's configuration enables none of those three.

#include "conmon_message.h"

struct conmon_client;
struct conmon_client_config;
struct conmon_channels;
struct aud_env;

using conmon_client_request_id = const void*;

enum conmon_client_state : uint32_t
{
    CONMON_CLIENT_NO_CONNECTION = 0,
    CONMON_CLIENT_CONNECTING = 1,
    CONMON_CLIENT_CONNECTED = 2,
    CONMON_CLIENT_RECONNECT_PENDING = 3,
};

constexpr size_t CONMON_CLIENT_REQUESTS = 10;
constexpr size_t CONMON_CLIENT_SUBSCRIPTIONS = 96;
constexpr uint32_t CONMON_CLIENT_DEFAULT_CHANNELS = 0x15D;

enum : uint32_t
{
    CONMON_SUBSCRIPTION_IN_USE = 0x07,
    CONMON_SUBSCRIPTION_INSTANCE_VALID = 0x08,
    CONMON_SUBSCRIPTION_ADDRESSES_VALID = 0x10,
    CONMON_SUBSCRIPTION_NEW = 0x27,
};

struct conmon_client_subscription
{
    uint32_t flags = 0; // 0 = free
    uint16_t channel_type = 0;
    char device_name[CONMON_NAME_SIZE] {};
    uint16_t key = 0;
    uint8_t device_id[8] {};
    uint16_t process_id = 0;
    uint16_t address_count = 0;
    uint16_t address_mask = 0;
    uint32_t addresses[2] {};
    uint16_t ports[2] {};
    uint16_t status = 0;
    uint8_t flag_sets[2] {};
};

using conmon_client_response_fn = void (*)(conmon_client* client, conmon_client_request_id request, aud_error_t result);
using conmon_client_monitoring_fn = void (*)(conmon_client* client, uint16_t channelType, uint16_t origin,
                                              const conmon_message_head* head, const conmon_body* body);
using conmon_client_event_fn = void (*)(conmon_client* client);
using conmon_client_subscriptions_fn = void (*)(conmon_client* client, unsigned count,
                                                 const conmon_client_subscription* const* records);

conmon_client_config* conmon_client_config_new(const char* clientName);
void conmon_client_config_delete(conmon_client_config* config);
// The service's address (127.0.0.1:8900 unless set) and the protocol version the client starts with.
void conmon_client_config_set_server(conmon_client_config* config, const aud_sockaddr* address);
void conmon_client_config_set_version(conmon_client_config* config, uint16_t version);
// The channel types the client may use (bit n = type n; 0x15D unless set), the local port of the metering
// channel (0 = any), the vendor broadcast group (network order; 0 = none), and whether a metering channel that
// cannot be opened still lets the client be made.
void conmon_client_config_set_channels(conmon_client_config* config, uint32_t channelFlags, uint16_t meteringPort,
                                       uint32_t vendorBroadcastGroup, bool channelFailureTolerated);
// Datagrams a channel reads per processing call (0 = 32).
void conmon_client_config_set_read_limit(conmon_client_config* config, uint16_t channelType, uint32_t limit);

aud_error_t conmon_client_new_config(aud_env* environment, const conmon_client_config* config, conmon_client** client);
aud_error_t conmon_client_delete(conmon_client* client);

aud_error_t conmon_client_connect(conmon_client* client, conmon_client_response_fn callback,
                                  conmon_client_request_id* request);
aud_error_t conmon_client_disconnect(conmon_client* client);
// Reads one datagram from the service, then what the channel sockets hold.
aud_error_t conmon_client_process(conmon_client* client);
conmon_channels* conmon_client_get_channels(conmon_client* client);
aud_socket_t conmon_client_get_socket(const conmon_client* client);
conmon_client_state conmon_client_get_state(const conmon_client* client);
uint16_t conmon_client_get_version(const conmon_client* client);
const char* conmon_client_get_server_name(const conmon_client* client);
const char* conmon_client_device_name_for_instance(const conmon_client* client, const uint8_t deviceId[8],
                                                   uint16_t processId);
const char* conmon_client_state_name(uint32_t state);

aud_error_t conmon_client_register_monitoring_messages(conmon_client* client, conmon_client_response_fn callback,
                                                       conmon_client_request_id* request, uint16_t channelType,
                                                       uint16_t origin, conmon_client_monitoring_fn handler);
aud_error_t conmon_client_subscribe(conmon_client* client, conmon_client_response_fn callback,
                                    conmon_client_request_id* request, uint16_t channelType, const char* deviceName);
aud_error_t conmon_client_unsubscribe(conmon_client* client, conmon_client_response_fn callback,
                                      conmon_client_request_id* request, uint16_t channelType, const char* deviceName);
aud_error_t conmon_client_subscribe_global(conmon_client* client, conmon_client_response_fn callback,
                                           conmon_client_request_id* request, uint16_t channelType);
aud_error_t conmon_client_send_control_message(conmon_client* client, conmon_client_response_fn callback,
                                               conmon_client_request_id* request, const char* deviceName,
                                               uint16_t headWord0, const uint8_t vendorId[8], const uint8_t* body,
                                               size_t bodySize, const uint8_t timing[8]);

void conmon_client_set_context(conmon_client* client, void* context);
void* conmon_client_get_context(const conmon_client* client);
void conmon_client_set_subscriptions_changed_callback(conmon_client* client, conmon_client_subscriptions_fn callback);
void conmon_client_set_networks_changed_callback(conmon_client* client, conmon_client_event_fn callback);
void conmon_client_set_name_changed_callback(conmon_client* client, conmon_client_event_fn callback);
void conmon_client_set_dns_domain_changed_callback(conmon_client* client, conmon_client_event_fn callback);

// The subscription record of (channel type, device name), or null.
const conmon_client_subscription* conmon_client_find_subscription(const conmon_client* client, uint16_t channelType,
                                                                  const char* deviceName);
unsigned conmon_client_requests_in_use(const conmon_client* client);
// Frees the record of a request whose answer its owner no longer waits for (its own time-out ran out), without
// calling its callback; a late answer is then logged as unhandled. AUD_ERR_NOTFOUND when it is not in use.
aud_error_t conmon_client_cancel_request(conmon_client* client, conmon_client_request_id request);
