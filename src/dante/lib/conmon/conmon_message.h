#pragma once

// Control-and-monitoring message layouts: the 10-byte little-endian head of the datagrams between the client
// and the host's monitoring service, the requests the client builds, the validation of what the service sends,
// the readers of its replies and events, and the big-endian device messages inside them (the 24-byte conmon
// head, the control bodies the console builds and the status bodies it reads). Plain functions without state;
// every reader stays within the length it is given, and a field that would lie beyond it reads as absent.

#include "dante/lib/platform/aud_platform.h"

#include <cstring>

constexpr size_t CONMON_HEAD_SIZE = 10;
constexpr size_t CONMON_DATAGRAM_MAX = 6940;
constexpr size_t CONMON_MESSAGE_HEAD_SIZE = 24;
constexpr size_t CONMON_BODY_MAX = 1448;
constexpr size_t CONMON_NAME_SIZE = 32;
constexpr size_t CONMON_DOMAIN_SIZE = 256;
constexpr uint16_t CONMON_VERSION_DEFAULT = 0x1500;
constexpr uint16_t CONMON_SERVER_PORT = 8900;
constexpr uint16_t CONMON_BODY_VERSION = 0x071A;
constexpr uint32_t CONMON_QUERY_ARGUMENT = 1000000;
constexpr size_t CONMON_MAX_NETWORKS = 2;
constexpr uint8_t CONMON_VENDOR_AUDINATE[8] = { 'A', 'u', 'd', 'i', 'n', 'a', 't', 'e' };

enum : uint16_t
{
    CONMON_OP_KEEPALIVE = 0x0000,
    CONMON_OP_CONNECT = 0x0100,
    CONMON_OP_DISCONNECT = 0x0101,
    CONMON_OP_SET_DEVICE_NAME = 0x0200,
    CONMON_OP_SET_REMOTE_CONTROL_ALLOWED = 0x0210,
    CONMON_OP_REGISTER = 0x0300,
    CONMON_OP_DEREGISTER = 0x0301,
    CONMON_OP_SUBSCRIBE = 0x0310,
    CONMON_OP_UNSUBSCRIBE = 0x0311,
    CONMON_OP_ENABLE_TX_METERING = 0x0320,
    CONMON_OP_DISABLE_TX_METERING = 0x0321,
    CONMON_OP_SEND_MESSAGE = 0x0400,
    CONMON_OP_NETWORKS_CHANGED = 0x0500,
    CONMON_OP_DEVICE_NAME_CHANGED = 0x0501,
    CONMON_OP_DNS_DOMAIN_NAME_CHANGED = 0x0502,
    CONMON_OP_CHANNEL_MESSAGE = 0x0510,
    CONMON_OP_NAMED_CHANNEL_MESSAGE = 0x0511,
    CONMON_OP_LEGACY_METERING_ADDRESSES = 0x0520,
    CONMON_OP_SUBSCRIPTIONS_CHANGED = 0x0521,
};

enum : uint16_t
{
    CONMON_STATUS_REQUEST = 0,
    CONMON_STATUS_RESPONSE = 1,
    CONMON_STATUS_EVENT = 2,
    CONMON_STATUS_INVALID_VERSION = 3,
    CONMON_STATUS_INVALID_SIZE = 4,
    CONMON_STATUS_INVALID_OPCODE = 5,
    CONMON_STATUS_INVALID_STATUS = 6,
    CONMON_STATUS_INVALID_DATA = 7,
    CONMON_STATUS_INTERNAL_ERROR = 8,
    CONMON_STATUS_NOT_SUPPORTED = 9,
    CONMON_STATUS_TIMEOUT = 10,
    CONMON_STATUS_INVALID_STATE = 11,
    CONMON_STATUS_NO_BUFFERS = 12,
    CONMON_STATUS_NO_REPLY_WANTED = 0xF000,
};

enum : uint16_t
{
    CONMON_CHANNEL_CONTROL = 0,
    CONMON_CHANNEL_METERING = 1,
    CONMON_CHANNEL_STATUS = 2,
    CONMON_CHANNEL_BROADCAST = 3,
    CONMON_CHANNEL_LOCAL = 4,
    CONMON_CHANNEL_SERIAL = 5,
    CONMON_CHANNEL_KEEPALIVE = 6,
    CONMON_CHANNEL_VENDOR_BROADCAST = 7,
    CONMON_CHANNEL_MONITORING = 8,
    CONMON_CHANNEL_COUNT = 9,
};

// Device message types the console builds or reads.
enum : uint16_t
{
    CONMON_MSG_INTERFACE_STATUS = 0x11,
    CONMON_MSG_INTERFACE_CONTROL = 0x13,
    CONMON_MSG_CLOCKING_STATUS = 0x20,
    CONMON_MSG_CLOCKING_CONTROL = 0x21,
    CONMON_MSG_IFSTATS_STATUS = 0x40,
    CONMON_MSG_IFSTATS_QUERY = 0x41,
    CONMON_MSG_VERSIONS_STATUS = 0x60,
    CONMON_MSG_VERSIONS_QUERY = 0x61,
    CONMON_MSG_IDENTIFY_STATUS = 0x62,
    CONMON_MSG_IDENTIFY_QUERY = 0x63,
    CONMON_MSG_SRATE_STATUS = 0x80,
    CONMON_MSG_SRATE_CONTROL = 0x81,
    CONMON_MSG_ENC_STATUS = 0x82,
    CONMON_MSG_ENC_CONTROL = 0x83,
    CONMON_MSG_SYS_RESET = 0x90,
    CONMON_MSG_MANF_VERSIONS_STATUS = 0xC0,
    CONMON_MSG_MANF_VERSIONS_QUERY = 0xC1,
    CONMON_MSG_ROUTING_READY = 0x100,
    CONMON_MSG_TX_CHANNEL_CHANGE = 0x101,
    CONMON_MSG_RX_CHANNEL_CHANGE = 0x102,
    CONMON_MSG_TX_LABEL_CHANGE = 0x103,
    CONMON_MSG_RX_FLOW_CHANGE = 0x105,
    CONMON_MSG_PROPERTY_CHANGE = 0x106,
};

// --- byte order -------------------------------------------------------------------------------------------
inline uint16_t conmon_get16le(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
inline uint32_t conmon_get32le(const uint8_t* p)
{
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
inline void conmon_put16le(uint8_t* p, uint16_t v) { p[0] = uint8_t(v); p[1] = uint8_t(v >> 8); }
inline void conmon_put32le(uint8_t* p, uint32_t v) { for (int i = 0; i < 4; ++i) p[i] = uint8_t(v >> (8 * i)); }
inline uint16_t conmon_get16be(const uint8_t* p) { return uint16_t((p[0] << 8) | p[1]); }
inline uint32_t conmon_get32be(const uint8_t* p)
{
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}
inline void conmon_put16be(uint8_t* p, uint16_t v) { p[0] = uint8_t(v >> 8); p[1] = uint8_t(v); }
inline void conmon_put32be(uint8_t* p, uint32_t v) { for (int i = 0; i < 4; ++i) p[i] = uint8_t(v >> (24 - 8 * i)); }

// --- the client-server head -------------------------------------------------------------------------------
struct conmon_head
{
    uint16_t version = 0;
    uint16_t length = 0;
    uint16_t sequence = 0;
    uint16_t opcode = 0;
    uint16_t status = 0;
};

void conmon_head_read(const uint8_t* datagram, conmon_head* head); // at least CONMON_HEAD_SIZE bytes
void conmon_head_write(uint8_t* datagram, const conmon_head& head);
inline uint16_t conmon_status_code(uint16_t status) { return uint16_t(status & 0x0FFF); }

const char* conmon_status_name(uint16_t status);
aud_error_t conmon_status_to_result(uint16_t status);
const char* conmon_opcode_name(uint16_t opcode);

// 0 when the datagram is valid, else the status code that names the fault.
uint16_t conmon_message_validate(const uint8_t* datagram, size_t size);

// --- requests the client builds (into a buffer of CONMON_DATAGRAM_MAX bytes; they return the length, 0 when
// an argument is refused). The sequence number is left 0 until the request is sent.
size_t conmon_build_connect(uint8_t* buffer, uint16_t version, const char* clientName, uint16_t keepaliveSeconds);
size_t conmon_build_bare(uint8_t* buffer, uint16_t version, uint16_t opcode);
size_t conmon_build_register(uint8_t* buffer, uint16_t version, bool registering, uint16_t channelType,
                             uint16_t origin, uint16_t port);
size_t conmon_build_subscribe(uint8_t* buffer, uint16_t version, bool subscribing, uint16_t channelType,
                              const char* deviceName, uint16_t port);
// A body above CONMON_BODY_MAX gives 0 (the caller reports AUD_ERR_INVALIDPARAMETER).
size_t conmon_build_send_message(uint8_t* buffer, uint16_t version, const char* deviceName, uint16_t headWord0,
                                 const uint8_t vendorId[8], const uint8_t* body, size_t bodySize,
                                 const uint8_t timing[8]);

// --- replies and events -----------------------------------------------------------------------------------
struct conmon_network
{
    uint32_t interface_index = 0;
    uint32_t value32 = 0;
    uint16_t value16 = 0;
    uint8_t mac[6] {};
    uint8_t further[20] {};
    bool operator== (const conmon_network& other) const { return std::memcmp(this, &other, sizeof(*this)) == 0; }
};

// The network's IPv4 address (network order): the second word of the further address fields, in both record
// sizes; 0 when the record was too short to be read.
uint32_t conmon_network_address(const conmon_network* network);

struct conmon_connect_reply
{
    uint16_t server_flags = 0;
    char server_name[CONMON_NAME_SIZE] {};
    char dns_domain[CONMON_DOMAIN_SIZE] {};
    uint8_t device_id[8] {};
    uint16_t process_id = 0;
    uint32_t values[2] {};
    uint16_t network_count = 0;
    conmon_network networks[CONMON_MAX_NETWORKS];
};

// Reads a validated "Connect" reply of status 1.
void conmon_read_connect_reply(const uint8_t* datagram, size_t size, conmon_connect_reply* reply);
// Reads the network list of a validated "Networks Changed" event; returns the count taken (at most 2).
uint16_t conmon_read_networks_changed(const uint8_t* datagram, size_t size,
                                      conmon_network networks[CONMON_MAX_NETWORKS]);

struct conmon_subscription_entry
{
    uint8_t flags = 0;
    uint16_t channel_type = 0;
    char device_name[CONMON_NAME_SIZE] {};
    uint8_t device_id[8] {};
    uint16_t process_id = 0;
    uint16_t status = 0;
    uint16_t value = 0;
    uint8_t flag_sets[2] {};
    uint16_t address_count = 0;
    uint16_t address_mask = 0;
    uint32_t addresses[2] {}; // network order
    uint16_t ports[2] {};
};

enum : uint8_t
{
    CONMON_ENTRY_INSTANCE_ID = 0x01,
    CONMON_ENTRY_ADDRESSES = 0x02,
};

// The subscription list of a "Subscribe" reply or a "Subscriptions Changed" event: entry count, whether it is
// targeted, and entry i (false when beyond the datagram).
uint16_t conmon_subscription_list_count(const uint8_t* datagram, size_t size, bool* targeted);
bool conmon_subscription_list_entry(const uint8_t* datagram, size_t size, uint16_t index,
                                    conmon_subscription_entry* entry);
// Writes a subscription list of version 0x1100 or later; returns the length, 0 when it does not fit.
size_t conmon_build_subscription_list(uint8_t* buffer, size_t capacity, uint16_t version, uint16_t opcode,
                                      uint16_t status, uint16_t sequence, const conmon_subscription_entry* entries,
                                      uint16_t count);

// The conmon message inside a "Channel Message" or "Named Channel Message" event: false when there is none.
struct conmon_channel_event
{
    uint16_t channel_type = 0;
    uint16_t origin = 0;
    const char* device_name = nullptr; // named form only; NUL within 32 bytes (validated)
    const uint8_t* message = nullptr;  // conmon head, then the body
    size_t message_length = 0;         // the conmon head's length
};
bool conmon_read_channel_event(const uint8_t* datagram, size_t size, conmon_channel_event* event);

// --- the conmon message (device messages, big-endian) ----------------------------------------------------
struct conmon_message_head
{
    uint16_t head_word0 = 0;
    uint16_t length = 0;
    uint16_t sequence = 0;
    uint16_t process_id = 0;
    uint8_t device_id[8] {};
    uint8_t vendor_id[8] {};
};
void conmon_message_head_read(const uint8_t* message, conmon_message_head* head);
void conmon_message_head_write(uint8_t* message, const conmon_message_head& head);

// A bounded view of a status or control body.
struct conmon_body
{
    const uint8_t* data = nullptr;
    size_t length = 0;

    bool has(size_t offset, size_t width) const { return offset <= length && width <= length - offset; }
    uint8_t u8(size_t offset) const { return has(offset, 1) ? data[offset] : 0; }
    uint16_t u16(size_t offset) const { return has(offset, 2) ? conmon_get16be(data + offset) : 0; }
    uint32_t u32(size_t offset) const { return has(offset, 4) ? conmon_get32be(data + offset) : 0; }
    uint64_t u64(size_t offset) const { return has(offset, 8) ? (uint64_t(u32(offset)) << 32) | u32(offset + 4) : 0; }
    // Text of a field of at most `width` bytes: ends at its NUL or the field's end; empty when absent.
    void text(size_t offset, size_t width, char* out, size_t outSize) const;
    uint16_t version() const { return u16(0); }
    uint16_t type() const { return u16(2); }
};

// The body of a conmon message, bounded by its head's length and the bytes given.
conmon_body conmon_message_body(const uint8_t* message, size_t available);

// --- control bodies (into a buffer of CONMON_BODY_MAX bytes; each returns its size) -----------------------
size_t conmon_body_query(uint8_t* body, uint16_t type);
size_t conmon_body_sample_rate(uint8_t* body, uint32_t rate);      // 0 = query
size_t conmon_body_encoding(uint8_t* body, uint16_t encoding);     // 0 = query
size_t conmon_body_clocking(uint8_t* body, int preferredMaster, int slaveOnly); // -1 = leave unset
size_t conmon_body_ifstats(uint8_t* body, bool clearErrors);
size_t conmon_body_sys_reset(uint8_t* body, uint16_t mode);
struct conmon_interface_setting
{
    uint16_t interface_index = 0;
    bool static_address = false;
    uint32_t addresses[4] {}; // network order, as the caller passes them
};
size_t conmon_body_interface(uint8_t* body, const conmon_interface_setting* settings, uint8_t count);

// --- status bodies ----------------------------------------------------------------------------------------
struct conmon_interface_record
{
    uint32_t link_speed = 0;
    uint16_t flags = 0;
    uint8_t mac[6] {};
    uint32_t address = 0, netmask = 0, dns_server = 0, gateway = 0; // network order
};
uint16_t conmon_interface_status_count(const conmon_body& body);
bool conmon_interface_status_record(const conmon_body& body, uint16_t index, conmon_interface_record* record);
size_t conmon_build_interface_status(uint8_t* body, const conmon_interface_record* records, uint16_t count);

struct conmon_clocking_status
{
    uint16_t servo_state = 0;
    bool preferred_master = false;
    uint32_t value = 0;
    uint16_t extension16 = 0;
    uint32_t extension32 = 0;
    uint16_t port_count = 0;
};
void conmon_read_clocking_status(const conmon_body& body, conmon_clocking_status* status);
uint16_t conmon_clocking_port_state(const conmon_body& body, uint16_t port);

struct conmon_ifstats
{
    uint32_t tx_utilisation = 0, rx_utilisation = 0, tx_errors = 0, rx_errors = 0;
    uint16_t flags = 0;
};
uint16_t conmon_ifstats_count(const conmon_body& body);
bool conmon_ifstats_block(const conmon_body& body, uint16_t interfaceIndex, conmon_ifstats* stats);

struct conmon_versions_status
{
    uint32_t software = 0, firmware = 0, capabilities = 0, software_fourth = 0, firmware_fourth = 0;
    char model[CONMON_NAME_SIZE] {};
};
void conmon_read_versions_status(const conmon_body& body, conmon_versions_status* status);

// SRATE_STATUS and ENC_STATUS: the current value and the list (count 0 when there is none).
uint32_t conmon_value_list_current(const conmon_body& body);
uint16_t conmon_value_list_count(const conmon_body& body);
uint32_t conmon_value_list_value(const conmon_body& body, uint16_t index);

struct conmon_manf_versions_status
{
    uint64_t manufacturer_id = 0, model_id = 0;
    char manufacturer[128] {};
    char model[128] {};
    uint32_t product_version = 0;
};
void conmon_read_manf_versions_status(const conmon_body& body, conmon_manf_versions_status* status);
