#pragma once

// The Dante client library's platform layer: result codes, the environment, sockets over POSIX, IPv4 socket
// addresses, poll-based select sets, time values, bounded text helpers, the intrusive list and the
// sample-format record. Plain free functions; nothing here locks or starts a thread, every function runs on
// its caller's thread, and every fallible function returns an aud_error_t (0 is success).

#include <cstddef>
#include <cstdint>
#include <netinet/in.h>

using aud_error_t = uint32_t;
using aud_bool_t = int;
using aud_socket_t = int;
using aud_utf16_t = char16_t;

constexpr aud_socket_t AUD_SOCKET_INVALID = -1;

enum : aud_error_t
{
    AUD_SUCCESS = 0,
    AUD_ERR_DONE = 1,
    AUD_ERR_SYSTEM = 2,
    AUD_ERR_INVALIDPARAMETER = 3,
    AUD_ERR_INVALIDDATA = 4,
    AUD_ERR_INVALIDSTATE = 5,
    AUD_ERR_NOMEMORY = 6,
    AUD_ERR_INTERRUPTED = 7,
    AUD_ERR_TRUNCATED = 8,
    AUD_ERR_NOTSUPPORTED = 9,
    AUD_ERR_TIMEDOUT = 10,
    AUD_ERR_NOTFOUND = 11,
    AUD_ERR_DNSSDFAIL = 12,
    AUD_ERR_RANGE = 13,
    AUD_ERR_POLICY = 14,
    AUD_ERR_VERSION = 15,
    AUD_ERR_ACCES = 16,
    AUD_ERR_ADDRINUSE = 17,
    AUD_ERR_ADDRNOTAVAIL = 18,
    AUD_ERR_AFNOSUPPORT = 19,
    AUD_ERR_ALREADY = 20,
    AUD_ERR_BADF = 21,
    AUD_ERR_CONNABORTED = 22,
    AUD_ERR_CONNREFUSED = 23,
    AUD_ERR_CONNRESET = 24,
    AUD_ERR_DESTADDRREQ = 25,
    AUD_ERR_FAULT = 26,
    AUD_ERR_HOSTUNREACH = 27,
    AUD_ERR_INPROGRESS = 28,
    AUD_ERR_ISCONN = 29,
    AUD_ERR_MFILE = 30,
    AUD_ERR_MSGSIZE = 31,
    AUD_ERR_NETDOWN = 32,
    AUD_ERR_NETRESET = 33,
    AUD_ERR_NETUNREACH = 34,
    AUD_ERR_NOBUFS = 35,
    AUD_ERR_NODATA = 36,
    AUD_ERR_NODEV = 37,
    AUD_ERR_NOPROTOOPT = 38,
    AUD_ERR_NORECOVERY = 39,
    AUD_ERR_NOTCONN = 40,
    AUD_ERR_NOTINITIALISED = 41,
    AUD_ERR_NOTSOCK = 42,
    AUD_ERR_PROTONOSUPPORT = 43,
    AUD_ERR_PROTOTYPE = 44,
    AUD_ERR_SHUTDOWN = 45,
    AUD_ERR_SOCKTNOSUPPORT = 46,
    AUD_ERR_TRYAGAIN = 47,
    AUD_ERR_NOTRUNNING = 48,

    // codes of the Dante layers above the platform, with texts of their own
    DANTE_ERR_INVALID_HANDLE = 0x100,
    DANTE_ERR_NO_MORE_HANDLES = 0x101,
    DANTE_ERR_CAPABILITIES_CHANGED = 0x140,
    DANTE_ERR_LABEL_IS_CANONICAL_NAME = 0x150,
    DANTE_ERR_LABEL_IS_OTHER_CANONICAL_NAME = 0x151,
    DANTE_ERR_LABEL_EXISTS_ON_OTHER_CHANNEL = 0x152,
    DANTE_ERR_LABEL_DOES_NOT_EXIST = 0x153,
};

constexpr size_t AUD_ERROR_MESSAGE_SIZE = 513;

// --- result texts -----------------------------------------------------------------------------------------
const char* aud_error_get_name(aud_error_t result);
const char* aud_error_get_message(aud_error_t result);
const char* aud_error_message(aud_error_t result, char* buffer); // buffer of AUD_ERROR_MESSAGE_SIZE
const char* dante_error_message(aud_error_t result, char* buffer);
/** The result code of a POSIX errno value (0 gives success, an unmapped one AUD_ERR_SYSTEM). */
aud_error_t aud_error_from_system(int systemError);
/** The system's text for an errno value, in one static buffer of 1024 bytes; 0 gives the empty text. */
const char* aud_system_error_message(int systemError);

// --- the environment --------------------------------------------------------------------------------------
struct aud_logger;

enum : uint32_t
{
    AUD_ENV_FLAG_OWNS_LOGGER = 2,
    AUD_ENV_FLAG_OWNS_EVENT_LOOP = 4,
};

struct aud_env
{
    aud_logger* logger = nullptr;
    void* event_loop = nullptr; // never made in this system
    uint32_t references = 0;
    uint32_t flags = 0;
};

aud_error_t aud_env_setup(aud_env** environment);
void aud_env_release(aud_env* environment);

// --- socket addresses -------------------------------------------------------------------------------------
struct aud_sockaddr
{
    uint8_t length = 0; // 16 for IPv4, 0 when unset
    sockaddr_in in {};
};

void aud_sockaddr_set_ipv4(aud_sockaddr* address, uint32_t ipv4NetworkOrder, uint16_t portHostOrder);
aud_error_t aud_sockaddr_from_text(aud_sockaddr* address, int family, const char* dotted, uint16_t port);
uint16_t aud_sockaddr_get_port(const aud_sockaddr* address);
const char* aud_sockaddr_to_text(const aud_sockaddr* address, char* buffer, size_t size);
aud_error_t aud_inet_aton(const char* dotted, uint32_t* ipv4NetworkOrder);
const char* aud_inet_ntoa(uint32_t ipv4NetworkOrder, char* buffer, size_t size);

struct aud_address_entry
{
    uint32_t address = 0; // network order
    uint16_t port = 0;
};

struct aud_address_list
{
    uint16_t count = 0;
    const aud_address_entry* entries = nullptr;
};

const char* aud_address_list_to_text(const aud_address_list* list, char* buffer, size_t size);
aud_error_t aud_address_lookup(aud_sockaddr* address, int family, const char* host, const char* service);

// --- sockets ----------------------------------------------------------------------------------------------
struct aud_interface;

enum : uint32_t
{
    AUD_RECVINFO_SOURCE = 0x01,
    AUD_RECVINFO_DESTINATION = 0x02,
    AUD_RECVINFO_INTERFACE = 0x08,
};

struct aud_recvinfo
{
    uint32_t flags = 0;
    aud_sockaddr source;
    aud_sockaddr destination;
    uint8_t interface_index = 0;
};

aud_error_t aud_socket_open_udp(aud_socket_t* socketSlot, int family);
aud_error_t aud_socket_connect(aud_socket_t socket, const aud_sockaddr* address);
aud_error_t aud_socket_open_connected(aud_socket_t* socketSlot, const aud_sockaddr* address);
aud_error_t aud_socket_bind(aud_socket_t socket, const aud_sockaddr* address);
aud_error_t aud_socket_get_local_address(aud_socket_t socket, aud_sockaddr* address);
aud_error_t aud_socket_close(aud_socket_t* socketSlot);
aud_bool_t aud_socket_is_valid(aud_socket_t socket);
aud_error_t aud_socket_set_blocking(aud_socket_t socket, aud_bool_t blocking);
aud_error_t aud_socket_set_reuse_address(aud_socket_t socket, int on);
aud_error_t aud_socket_set_reuse_port(aud_socket_t socket, int on);
aud_error_t aud_socket_set_multicast_loopback(aud_socket_t socket, int on);
aud_error_t aud_socket_set_pktinfo(aud_socket_t socket, int on);
aud_error_t aud_socket_set_multicast_interface(aud_socket_t socket, const aud_interface* networkInterface);
aud_error_t aud_socket_join_multicast(aud_socket_t socket, uint32_t group, const aud_interface* networkInterface);
aud_error_t aud_socket_leave_multicast(aud_socket_t socket, uint32_t group, const aud_interface* networkInterface);
aud_error_t aud_socket_send(aud_socket_t socket, const void* data, size_t* length);
aud_error_t aud_socket_sendto(aud_socket_t socket, const void* data, size_t* length, const aud_sockaddr* address);
aud_error_t aud_socket_recv(aud_socket_t socket, void* buffer, size_t* length);
aud_error_t aud_socket_recvfrom(aud_socket_t socket, void* buffer, size_t* length, aud_sockaddr* source);
aud_error_t aud_socket_recvmsg(aud_socket_t socket, void* buffer, size_t* length, aud_recvinfo* info);

// --- select sets ------------------------------------------------------------------------------------------
// A set of up to 1024 sockets waited on with poll(), so that no socket number, however high, indexes a
// fixed-size bit array.
constexpr uint32_t AUD_FD_SETSIZE = 1024;

struct aud_fdset
{
    uint32_t counter = 0; // +1 per socket added, -1 per socket removed
    uint32_t count = 0;
    aud_socket_t sockets[AUD_FD_SETSIZE] {};
};

void aud_fdset_zero(aud_fdset* set);
void aud_fdset_add(aud_fdset* set, aud_socket_t socket);
void aud_fdset_remove(aud_fdset* set, aud_socket_t socket);
aud_bool_t aud_fdset_is_set(const aud_fdset* set, aud_socket_t socket);
void aud_fdset_copy(aud_fdset* destination, const aud_fdset* source);
/** Waits up to timeoutMs (negative: for ever) until a socket of the set is readable; the set then holds only
    the readable sockets (as select leaves it). readyCount gets their number; AUD_ERR_INTERRUPTED on a signal. */
aud_error_t aud_select(aud_fdset* readSet, int timeoutMs, int* readyCount);

// --- time -------------------------------------------------------------------------------------------------
struct aud_time
{
    int32_t seconds = 0;
    int32_t microseconds = 0;
};

/** The wall clock, since 1970-01-01 00:00 UTC. */
aud_error_t aud_time_now(aud_time* time);
/** A monotonic clock for deadlines and spacing, unaffected by changes of the wall clock. */
aud_error_t aud_time_monotonic(aud_time* time);
void aud_time_normalise(aud_time* time);
void aud_time_add(aud_time* time, const aud_time* delta);
/** true when a lies before b. */
aud_bool_t aud_time_is_before(const aud_time* a, const aud_time* b);
constexpr size_t AUD_TIME_TEXT_SIZE = 26;
const char* aud_time_to_text(const aud_time* time, char* buffer); // buffer of AUD_TIME_TEXT_SIZE

// --- text helpers -----------------------------------------------------------------------------------------
size_t aud_strlcpy(char* destination, const char* source, size_t size);
size_t aud_strlcat(char* destination, const char* source, size_t size);
size_t aud_wcslcpy(aud_utf16_t* destination, const aud_utf16_t* source, size_t size);
int aud_strcasecmp(const char* a, const char* b);
aud_bool_t aud_strcaseeq(const char* a, const char* b);

// --- intrusive list ---------------------------------------------------------------------------------------
struct aud_list;

struct aud_list_node
{
    void* owner = nullptr;
    aud_list* list = nullptr;
    aud_list_node* next = nullptr;
    aud_list_node* prev = nullptr;
};

struct aud_list
{
    uint32_t count = 0;
    aud_list_node* head = nullptr;
    aud_list_node* tail = nullptr;
};

void aud_list_push_front(aud_list* list, aud_list_node* node);
void aud_list_push_back(aud_list* list, aud_list_node* node);
void aud_list_insert_after(aud_list_node* existing, aud_list_node* node);
void aud_list_remove(aud_list_node* node);

// --- sample format ----------------------------------------------------------------------------------------
constexpr uint16_t AUD_FORMAT_MAX_ENCODINGS = 8;

struct aud_format
{
    uint32_t sample_rate = 0;
    uint16_t native_encoding = 0;
    uint16_t list_count = 0;
    uint16_t list_capacity = 0;
    uint16_t pcm_depth = 0;
    uint16_t pcm_width_mask = 0;
    uint16_t encodings[AUD_FORMAT_MAX_ENCODINGS] {};
};

aud_error_t aud_format_add_encoding(aud_format* format, uint16_t encoding);
/** Reads a big-endian sample-format block of blockLength bytes; INVALIDDATA when the block is shorter than
    its own counts say. */
aud_error_t aud_format_decode(const uint8_t* block, size_t blockLength, aud_format* format);

// --- names of the control-and-monitoring channel types ----------------------------------------------------
const char* conmon_channel_type_to_string(uint32_t type);
