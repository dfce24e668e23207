#pragma once

// The routing client of the Dante client library: a device set (`dr_devices`) that owns one UDP socket, a ring
// of 16 request slots and the open routing devices (`dr_device`), each with its transmit and receive channels,
// labels, flows and performance properties. Every operation is asynchronous: a request is sent and completes
// through its callback from `dr_devices_process`, or never (time-outs are the caller's). The client takes no
// lock: a device set and everything in it is used by one thread at a time.

#include "dr_platform_seam.h"

struct dr_devices;
struct dr_device;
struct dr_txchannel;
struct dr_rxchannel;
struct dr_request;
struct dr_address_slot;

using dr_request_id = dr_request*;
using dr_response_fn = void (*) (dr_device* device, dr_request_id request, aud_error_t result);
using dr_device_changed_fn = void (*) (dr_device* device, uint32_t changes);
using dr_devices_sockets_changed_fn = void (*) (dr_devices* devices);

constexpr int DR_REQUEST_SLOTS = 16;
constexpr uint16_t DR_DEFAULT_PORT = 4440;
constexpr size_t DR_NAME_STORED = 31;
/** Limits on what a capabilities answer may claim (real devices stay far below them). */
constexpr uint16_t DR_MAX_CHANNELS = 1024;
constexpr uint16_t DR_MAX_LABELS = 4096;

enum dr_device_state : int
{
    DR_DEVICE_STATE_ERROR = 0,
    DR_DEVICE_STATE_RESOLVING = 1,
    DR_DEVICE_STATE_RESOLVED = 2,
    DR_DEVICE_STATE_QUERYING = 3,
    DR_DEVICE_STATE_ACTIVE = 4,
};

enum : int
{
    DR_DEVICE_COMPONENT_TXCHANNELS = 0,
    DR_DEVICE_COMPONENT_RXCHANNELS = 1,
    DR_DEVICE_COMPONENT_TXLABELS = 2,
    DR_DEVICE_COMPONENT_TXFLOWS = 3,
    DR_DEVICE_COMPONENT_RXFLOWS = 4,
    DR_DEVICE_COMPONENT_PROPERTIES = 5,
    DR_DEVICE_COMPONENT_COUNT = 6,
};

enum : uint32_t
{
    DR_DEVICE_CHANGE_TXCHANNELS = 0x001,
    DR_DEVICE_CHANGE_RXCHANNELS = 0x002,
    DR_DEVICE_CHANGE_TXLABELS = 0x004,
    DR_DEVICE_CHANGE_TXFLOWS = 0x008,
    DR_DEVICE_CHANGE_RXFLOWS = 0x010,
    DR_DEVICE_CHANGE_PROPERTIES = 0x020,
    DR_DEVICE_CHANGE_NAMES = 0x040,
    DR_DEVICE_CHANGE_STATE = 0x080,
    DR_DEVICE_CHANGE_COMPONENT_STALE = 0x100,
    DR_DEVICE_CHANGE_FLAGS = 0x200,
    DR_DEVICE_CHANGE_ADDRESSES = 0x400,
};

// --- the socket the device set talks through -----------------------------------------------------------------

/** A datagram socket as the device set uses it: non-blocking, unbound (the system picks the port). receive gives
    AUD_ERR_TIMEDOUT when nothing is waiting. The UDP socket of dr_transport_open_udp is the console's; tests and
    the fuzz target pass their own. */
struct dr_transport
{
    void* context = nullptr;
    int (*socket) (void* context) = nullptr;
    aud_error_t (*send) (void* context, const aud_sockaddr* to, const uint8_t* data, size_t length) = nullptr;
    aud_error_t (*receive) (void* context, uint8_t* buffer, size_t capacity, size_t* received, aud_sockaddr* from) = nullptr;
    void (*close) (void* context) = nullptr;
};

aud_error_t dr_transport_open_udp (dr_transport* transport);

// --- address resolution ------------------------------------------------------------------------------------

/** The DNS-SD operations a routing device needs to find its ARCP address: resolve a service instance (SRV and
    TXT), query a host's A record, the socket that becomes readable when answers wait, delivering them, and
    ending an operation. Answers come back through dr_address_resolve_answer and dr_address_query_answer. A new
    device set resolves through the host's DNS-SD service (dr_resolver_for_dnssd); dr_devices_set_resolver
    gives it another (a test's fake). */
struct dr_resolver
{
    void* context = nullptr;
    aud_error_t (*resolve) (void* context, dr_address_slot* slot, const char* name, const char* type, const char* domain) = nullptr;
    aud_error_t (*query) (void* context, dr_address_slot* slot, const char* hostTarget) = nullptr;
    int (*socket) (void* context, dr_address_slot* slot) = nullptr;
    aud_error_t (*process) (void* context, dr_address_slot* slot) = nullptr;
    void (*end) (void* context, dr_address_slot* slot) = nullptr;
    uint32_t loopback_index = 1;
    uint32_t loopback_address = 0x0100007F; // network order
};

class db_dnssd;

/** The resolver over a DNS-SD client (the browse side's interface; the host's service by default): a resolve of
    the instance on all interfaces, then a query of the host target's A record, each answered through the
    client's socket. The loopback interface is the host's (the platform layer's interface list). */
dr_resolver dr_resolver_for_dnssd (db_dnssd* dnssd);

void dr_address_resolve_answer (dr_address_slot* slot, uint32_t interfaceIndex, int32_t errorCode, const char* fullName,
                                const char* hostTarget, uint16_t portNetworkOrder, const uint8_t* txt, uint16_t txtLength);
void dr_address_query_answer (dr_address_slot* slot, uint32_t interfaceIndex, int32_t errorCode, uint16_t dataLength,
                              const void* data);
/** The TXT record's ARCP version ("2.7.19" gives 0x2713); false when missing or not three numbers. */
bool dr_parse_arcp_version (const uint8_t* value, size_t length, uint16_t* version);
/** The TXT record's router version; false when missing, unparsable or with major 0. */
bool dr_parse_router_version (const uint8_t* value, size_t length, uint8_t version[3]);

// --- the device set ----------------------------------------------------------------------------------------

/** A device set on the library environment (its logger takes the client's log lines; a null environment logs
    nowhere) with the console's ARCP socket (dr_transport_open_udp). */
aud_error_t dr_devices_new (aud_env* env, dr_devices** devices);
/** The same over a socket of the caller's (tests and the fuzz target); the set closes it when deleted. */
aud_error_t dr_devices_new_with_transport (aud_env* env, const dr_transport* transport, dr_devices** devices);
aud_error_t dr_devices_delete (dr_devices* devices);
/** Replaces the set's resolver (copied); null leaves it none, so that every resolve fails with DNSSDFAIL. */
void dr_devices_set_resolver (dr_devices* devices, const dr_resolver* resolver);
void dr_devices_set_sockets_changed_callback (dr_devices* devices, dr_devices_sockets_changed_fn callback);
/** Adds the ARCP socket and the DNS-SD sockets of every open device to a select set. */
aud_error_t dr_devices_get_sockets (dr_devices* devices, aud_fdset* sockets);
/** Processes the sockets of a select set that aud_select has left with the readable ones only; a null set reads
    the ARCP socket and processes no DNS-SD socket. Each DNS-SD socket processed is removed from the set. */
aud_error_t dr_devices_process (dr_devices* devices, aud_fdset* ready);
int dr_devices_requests_in_use (const dr_devices* devices);
uint32_t dr_devices_messages_sent (const dr_devices* devices);
/** Frees a request slot without calling its callback (a request whose answer will not come). */
aud_error_t dr_devices_cancel_request (dr_devices* devices, dr_request_id request);

// --- routing devices ---------------------------------------------------------------------------------------

struct dr_device_open_address
{
    uint32_t address = 0; // network order
    uint16_t port = 0;    // host order; 0 means 4440
};

enum : uint32_t
{
    DR_DEVICE_OPEN_EXPLICIT_ADDRESSES = 1,
    DR_DEVICE_OPEN_EXPLICIT_INTERFACES = 2,
};

struct dr_device_open_config
{
    const char* name = nullptr;
    uint32_t count = 0;
    uint32_t flags = 0;
    uint32_t interface_indexes[2] {};
    dr_device_open_address addresses[2] {};
};

aud_error_t dr_device_open_with_config (dr_devices* devices, const dr_device_open_config* config, dr_device** device);
aud_error_t dr_device_open (dr_devices* devices, const char* name, dr_device** device);
void dr_device_close (dr_device* device);
aud_error_t dr_device_close_rename (dr_device* device, const char* newName);
void dr_device_set_changed_callback (dr_device* device, dr_device_changed_fn callback);
void dr_device_set_context (dr_device* device, void* context);
void* dr_device_get_context (const dr_device* device);

const char* dr_device_get_name (const dr_device* device);
dr_device_state dr_device_get_state (const dr_device* device);
aud_error_t dr_device_get_error (const dr_device* device);
/** The action text of the last state change, or null when empty. */
const char* dr_device_get_error_action (const dr_device* device);
const char* dr_device_state_to_string (int state);
uint16_t dr_device_get_arcp_version (const dr_device* device);
uint32_t dr_device_get_flags (const dr_device* device);
bool dr_device_is_component_stale (const dr_device* device, int component);
aud_error_t dr_device_get_txchannels (dr_device* device, uint16_t* count, dr_txchannel*** channels);
aud_error_t dr_device_get_rxchannels (dr_device* device, uint16_t* count, dr_rxchannel*** channels);
uint16_t dr_device_num_txlabels (const dr_device* device);
uint16_t dr_device_max_txflow_slots (const dr_device* device);
uint16_t dr_device_num_txflows (const dr_device* device);
uint16_t dr_device_num_rxflows (const dr_device* device);

aud_error_t dr_device_ping (dr_device* device, dr_response_fn callback, dr_request_id* request);
aud_error_t dr_device_query_capabilities (dr_device* device, dr_response_fn callback, dr_request_id* request);
aud_error_t dr_device_set_name (dr_device* device, dr_response_fn callback, dr_request_id* request, const char* name);
aud_error_t dr_device_mark_component_stale (dr_device* device, int component);
aud_error_t dr_device_update_component (dr_device* device, dr_response_fn callback, dr_request_id* request, int component);
aud_error_t dr_device_set_unicast_performance_us (dr_device* device, uint32_t latencyUs, uint16_t framesPerPacket,
                                                  dr_response_fn callback, dr_request_id* request);
uint64_t dr_device_get_tx_latency_us (const dr_device* device);
uint64_t dr_device_get_tx_fpp (const dr_device* device);
uint64_t dr_device_get_rx_latency_us (const dr_device* device);

// --- channels and labels ------------------------------------------------------------------------------------

/** The name rule of channel, label and device names: 1-32 characters, none of '.', '@', '='. */
bool dr_name_is_valid (const char* name);

uint16_t dr_txchannel_get_id (const dr_txchannel* channel);
const char* dr_txchannel_get_name (const dr_txchannel* channel);
uint16_t dr_txchannel_get_status (const dr_txchannel* channel);
uint32_t dr_txchannel_get_sample_rate (const dr_txchannel* channel);
int dr_txchannel_get_encodings (const dr_txchannel* channel, uint16_t* encodings, int capacity);
/** True when the device's last record of the channel was refused (a name outside the name rule): the channel
    kept its earlier values, the other channels of the answer were taken, and the update completed with
    AUD_ERR_INVALIDPARAMETER once every page was read. */
bool dr_txchannel_is_refused (const dr_txchannel* channel);
struct dr_txlabel
{
    dr_txchannel* channel = nullptr;
    uint16_t id = 0;
    const char* name = nullptr;
};
/** Fills up to *capacity labels of the channel in id order; gives the number it has. */
uint16_t dr_txchannel_get_labels (const dr_txchannel* channel, uint16_t capacity, dr_txlabel* labels);
aud_error_t dr_txchannel_set_enabled (dr_txchannel* channel, dr_response_fn callback, dr_request_id* request, int enable);
aud_error_t dr_txchannel_set_muted (dr_txchannel* channel, dr_response_fn callback, dr_request_id* request, bool mute);
aud_error_t dr_txchannel_add_label (dr_txchannel* channel, dr_response_fn callback, dr_request_id* request,
                                    const char* name, uint32_t flags);
aud_error_t dr_txchannel_remove_label (dr_txchannel* channel, dr_response_fn callback, dr_request_id* request,
                                       const char* name);

uint16_t dr_rxchannel_get_id (const dr_rxchannel* channel);
const char* dr_rxchannel_get_name (const dr_rxchannel* channel);
/** "channel@device", or null when not subscribed. */
const char* dr_rxchannel_get_subscription (const dr_rxchannel* channel);
uint16_t dr_rxchannel_get_subscription_status (const dr_rxchannel* channel);
uint32_t dr_rxchannel_get_sample_rate (const dr_rxchannel* channel);
int dr_rxchannel_get_encodings (const dr_rxchannel* channel, uint16_t* encodings, int capacity);
/** As dr_txchannel_is_refused. */
bool dr_rxchannel_is_refused (const dr_rxchannel* channel);
aud_error_t dr_rxchannel_set_name (dr_rxchannel* channel, dr_response_fn callback, dr_request_id* request, const char* name);
aud_error_t dr_rxchannel_subscribe (dr_rxchannel* channel, dr_response_fn callback, dr_request_id* request,
                                    const char* deviceName, const char* channelName);
aud_error_t dr_rxchannel_set_muted (dr_rxchannel* channel, dr_response_fn callback, dr_request_id* request, bool mute);
