#pragma once

// The routing client's own records behind the opaque handles of dr_routing.h, shared by its source files.

#include "dr_codec.h"
#include "dr_routing.h"

#include "dante/lib/platform/aud_log.h"

#include <memory>
#include <string>
#include <vector>

struct dr_request
{
    uint32_t in_use = 0;
    uint16_t seqnum = 0;
    dr_device* context = nullptr;
    dr_response_fn callback = nullptr;
    uint32_t code = 0;
    aud_error_t result = AUD_SUCCESS;
    dr_packet packet;
};

struct dr_devices
{
    aud_env* env = nullptr;
    dr_transport transport;
    dr_resolver resolver;
    bool has_resolver = false;
    dr_devices_sockets_changed_fn sockets_changed = nullptr;
    bool sockets_changed_deferred = false;
    dr_request ring[DR_REQUEST_SLOTS];
    int in_use = 0;
    int next_search = 0;
    uint16_t sequence = 0;
    uint32_t messages_sent = 0;
    std::vector<dr_device*> list;
    std::vector<dr_device*> closed_while_processing; // deleted when the processing pass ends
    bool processing = false;
    uint8_t receive_buffer[DR_MESSAGE_MAX] {};
    aud_sockaddr source;
};

enum : uint32_t
{
    DR_ADDRESS_STORED = 1,
    DR_ADDRESS_RESOLVING = 2,
    DR_ADDRESS_QUERYING = 4,
};

struct dr_address_set;
struct db_dnssd_ref;

struct dr_address_slot
{
    dr_address_set* set = nullptr;
    uint32_t flags = 0;
    uint32_t interface_index = 0;
    db_dnssd_ref* service = nullptr; // the running DNS-SD operation of a resolver over db_dnssd
    int socket = -1;
    std::string host_target;
    uint16_t pending_port = 0;
    aud_sockaddr address;
};

struct dr_address_set
{
    dr_device* device = nullptr;
    int count = 1;
    dr_address_slot slots[2];
    aud_error_t error = AUD_SUCCESS;
};

struct dr_txchannel
{
    dr_device* device = nullptr;
    uint16_t id = 0;
    uint16_t status = 0;
    char name[DR_NAME_STORED + 1] {};
    aud_format format;
    uint32_t stale = 1;
    bool refused = false;   // the device's last record of it was refused; the channel kept its earlier values
};

struct dr_rxchannel
{
    dr_device* device = nullptr;
    uint16_t id = 0;
    uint16_t self_subscription = 0;
    aud_format format;
    char name[DR_NAME_STORED + 1] {};
    uint16_t subscription_status = 0;
    char tx_channel[DR_NAME_STORED + 1] {};
    char tx_device[DR_NAME_STORED + 1] {};
    char subscription[64] {};
    uint8_t status = 0;
    uint16_t flow_id = 0;
    uint8_t interface_mask = 0;
    uint8_t interface_flags = 0;
    uint8_t interface_flag[2] {};
    uint32_t stale = 1;
    bool refused = false;   // the device's last record of it was refused; the channel kept its earlier values
};

struct dr_label_entry
{
    uint16_t id = 0;
    char name[DR_NAME_STORED + 1] {};
    uint32_t stale = 1;
    dr_txchannel* channel = nullptr;
};

struct dr_txflow
{
    uint16_t id = 0;
    uint16_t flags = 0;
    uint32_t value32 = 0;
    uint16_t value16 = 0;
    uint16_t slot_count = 0;
    std::string name, text1, text2;
    uint16_t ext16 = 0;
    uint32_t ext32 = 0;
    std::vector<dr_txchannel*> slots;
    std::vector<aud_sockaddr> addresses;
};

struct dr_rxflow
{
    uint16_t id = 0;
    uint16_t slot_count = 0;
    uint16_t address_count = 0;
    uint32_t value32 = 0;
    uint16_t value16 = 0;
    uint16_t flag0 = 0;
    uint16_t value1920 = 0;
    uint16_t ext16 = 0;
    uint16_t active_mask = 0;
    uint32_t ext32 = 0;
    std::vector<std::vector<uint8_t>> slot_bits; // one bitmap over the receive channels per slot
    std::vector<dr_bitset> slot_sets;
    std::vector<aud_sockaddr> addresses;
};

struct dr_properties
{
    uint32_t tx_a = 0, tx_latency_ns = 0;
    uint16_t tx_fpp = 0, tx_fpp_written = 0;
    uint32_t rx_written_latency = 0, rx_b = 0, rx_latency_ns = 0, rx_c = 0;
    uint16_t rx_fpp_written = 0, rx_d = 0, rx_e = 0;
    uint8_t device_text[16] {};
    uint16_t device_f = 0, device_g = 0, tx_h = 0;
    uint16_t rx_pair[2] {};
    uint32_t readable = 0, writable = 0;
};

struct dr_device
{
    dr_devices* devices = nullptr;
    void* user_context = nullptr;
    char open_name[40] {};
    char advertised_name[33] {};
    char second_name[33] {};
    char friendly_name[40] {};
    dr_device_state state = DR_DEVICE_STATE_RESOLVING;
    aud_error_t error = AUD_SUCCESS;
    char action[128] {};
    uint16_t arcp_version = DR_ARCP_VERSION_MAX;
    uint8_t router_version[3] {};
    uint32_t safe_mode = 0;
    std::unique_ptr<dr_address_set> addresses;
    dr_device_changed_fn changed = nullptr;
    bool in_callback = false;
    bool closed = false;
    uint32_t pending_changes = 0;
    uint32_t stale[DR_DEVICE_COMPONENT_COUNT] {};
    uint32_t flags = 0;

    uint16_t capability = 0;
    uint16_t tx_count = 0, rx_count = 0, label_count = 0;
    uint16_t tx_flow_slots = 0, rx_flow_slots = 0;
    uint16_t max_tx_flow_id = 0, max_rx_flow_id = 0;
    uint16_t addresses_per_flow = 1;
    uint32_t features = 0;
    uint16_t optional_a = 0, optional_b = 0;
    bool optional_read = false;

    std::vector<std::unique_ptr<dr_txchannel>> tx;
    std::vector<std::unique_ptr<dr_rxchannel>> rx;
    std::vector<dr_txchannel*> tx_pointers;
    std::vector<dr_rxchannel*> rx_pointers;
    std::vector<dr_label_entry> labels;
    bool has_tx_flows = false, has_rx_flows = false;
    std::vector<dr_txflow> tx_flows;
    std::vector<dr_rxflow> rx_flows;
    uint16_t max_tx_flow_seen = 0, max_rx_flow_seen = 0;
    dr_properties properties;
    uint32_t query_steps = 0;
};

// --- shared steps ------------------------------------------------------------------------------------------
/** Writes one of the client's log lines through the environment logger (nothing without an environment). */
void dr_log (const dr_devices* devices, uint32_t level, const char* format, ...) __attribute__ ((format (printf, 3, 4)));
aud_error_t dr_devices_alloc_request (dr_devices* devices, dr_device* device, dr_response_fn callback, dr_request** request);
aud_error_t dr_devices_send (dr_devices* devices, dr_device* device, dr_request* request, dr_packet* packet);
void dr_devices_complete_request (dr_devices* devices, dr_request* request, aud_error_t result);
void dr_devices_note_sockets_changed (dr_devices* devices);
/** Allocates a request with a fresh packet for the opcode; the caller fills the body and calls dr_request_send. */
aud_error_t dr_request_begin (dr_device* device, dr_response_fn callback, uint16_t opcode, dr_request** request);
/** Sends the request's packet; on failure frees it. On success writes the handle when asked. */
aud_error_t dr_request_send (dr_device* device, dr_request* request, dr_request_id* handle);
/** Sends the request's packet again (the next page or step of one request); a failure completes it. */
aud_error_t dr_request_resend (dr_device* device, dr_request* request);

void dr_device_report (dr_device* device, uint32_t changes);
void dr_device_set_state (dr_device* device, dr_device_state state, aud_error_t error, const char* action);
void dr_device_handle_response (dr_device* device, dr_request* request, const aud_sockaddr* source, const dr_message* message);
aud_error_t dr_status_to_error (uint16_t status);
bool dr_status_is_success (uint16_t status);
bool dr_status_more_follows (uint16_t status);
void dr_device_set_component_stale_flag (dr_device* device, int component, uint32_t value);
bool dr_component_applies (const dr_device* device, int component);

// channels and labels (dr_channels.cpp)
void dr_channels_create (dr_device* device);
aud_error_t dr_channels_update (dr_device* device, dr_response_fn callback, dr_request_id* request, int component);
aud_error_t dr_labels_update (dr_device* device, dr_response_fn callback, dr_request_id* request);
void dr_channels_handle_answer (dr_device* device, dr_request* request, const dr_message* message);
void dr_labels_handle_answer (dr_device* device, dr_request* request, const dr_message* message);
void dr_label_change_handle_answer (dr_device* device, dr_request* request, const dr_message* message);
void dr_enable_handle_answer (dr_device* device, dr_request* request, const dr_message* message);

// flows and properties (dr_properties.cpp)
void dr_availability_handle_answer (dr_device* device, dr_request* request, const dr_message* message);
aud_error_t dr_properties_update (dr_device* device, dr_response_fn callback, dr_request_id* request);
void dr_properties_handle_answer (dr_device* device, dr_request* request, const dr_message* message);
void dr_rx_pair_handle_answer (dr_device* device, dr_request* request, const dr_message* message);
void dr_set_properties_handle_answer (dr_device* device, dr_request* request, const dr_message* message);
aud_error_t dr_flows_update (dr_device* device, dr_response_fn callback, dr_request_id* request, int component);
void dr_flows_handle_answer (dr_device* device, dr_request* request, const dr_message* message);
size_t dr_record_size_for_answer (uint16_t opcode);

// address sets (dr_addresses.cpp)
std::unique_ptr<dr_address_set> dr_address_set_new (dr_device* device, int count);
void dr_address_set_delete (dr_address_set* set);
aud_error_t dr_device_addresses_resolve_address_at_index (dr_address_set* set, int slot, uint32_t interfaceIndex);
void dr_device_addresses_set_address (dr_address_set* set, int slot, const aud_sockaddr* address);
aud_error_t dr_device_addresses_process_sockets (dr_address_set* set, aud_fdset* ready, bool* resolved);
void dr_device_addresses_get_sockets (dr_address_set* set, aud_fdset* sockets);
int dr_device_addresses_num_resolved (const dr_address_set* set);
const aud_sockaddr* dr_device_addresses_get (const dr_address_set* set, int slot);
