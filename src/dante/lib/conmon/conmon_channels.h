#pragma once

// The monitoring client's own sockets: one transmit socket per network and, for the channel types whose
// messages devices send straight to the console (metering, serial, vendor broadcast), a channel object with
// its own receive sockets. A channel reads conmon messages from the network, drops what arrives twice (once
// per network), and hands each new message to its callback. The set is owned by the client, observes the
// client's network list and interface records, and runs only on the thread that processes the client.

#include "conmon_message.h"

struct aud_env;
struct aud_interface;
struct conmon_channels;
struct conmon_channel;

constexpr uint16_t CONMON_CHANNEL_MODE_UNICAST = 3;   // a socket on a port of this host's addresses
constexpr uint16_t CONMON_CHANNEL_MODE_MULTICAST = 4; // a group joined on every network
constexpr size_t CONMON_CHANNEL_DATAGRAM_MAX = 1472;
constexpr uint32_t CONMON_CHANNEL_READ_LIMIT_DEFAULT = 32;
constexpr size_t CONMON_CHANNEL_DUPLICATE_ENTRIES = 32;
constexpr int32_t CONMON_CHANNEL_DUPLICATE_WINDOW_SECONDS = 2;
constexpr uint32_t CONMON_CHANNEL_SERIAL_GROUP = 0xE80000E0; // 224.0.0.232 in network order
constexpr uint16_t CONMON_CHANNEL_SERIAL_PORT = 8705;
constexpr uint16_t CONMON_CHANNEL_VENDOR_BROADCAST_PORT = 8707;

// A new message of a channel: origin 0 when it comes from the service's own instance, else 1; the head and
// the body (bounded by the head's length) are read from the datagram.
using conmon_channel_message_fn = void (*)(void* context, uint16_t channelType, uint16_t origin,
                                           const conmon_message_head* head, const conmon_body* body);
// The clock of the duplicate window (a monotonic clock unless a test sets another).
using conmon_channels_clock_fn = void (*)(void* context, aud_time* now);

// Creates the set and one (not yet opened) channel per type of the flags among metering, serial and vendor
// broadcast. The network count, records and interface records stay the caller's (2 of each). Null on failure.
conmon_channels* conmon_channels_new(aud_env* environment, const aud_interface* interfaces,
                                     const conmon_network* networks, const uint16_t* networkCount,
                                     uint32_t channelFlags, int multicastLoopback);
void conmon_channels_delete(conmon_channels* set);
// Opens the transmit sockets, then selects their interfaces.
aud_error_t conmon_channels_initialise(conmon_channels* set);
// Follows the network list: the transmit sockets' interfaces, then every channel's addresses and memberships.
aud_error_t conmon_channels_update(conmon_channels* set);
// Selects the outgoing interface of each open transmit socket whose network has an address and a link.
aud_error_t conmon_channels_update_sockets(conmon_channels* set);
void conmon_channels_close_transmit_sockets(conmon_channels* set);
aud_socket_t conmon_channels_get_transmit_socket(const conmon_channels* set, unsigned network);
// Reads every channel's sockets, each up to its read limit; the first error ends the call.
aud_error_t conmon_channels_process(conmon_channels* set);
// The service's instance; all zero clears it.
void conmon_channels_set_server_instance(conmon_channels* set, const uint8_t deviceId[8], uint16_t processId);
void conmon_channels_set_clock(conmon_channels* set, conmon_channels_clock_fn clock, void* context);

// The channel of a type, or null when the flags did not enable it.
conmon_channel* conmon_channels_get_channel(conmon_channels* set, uint16_t channelType);
// A unicast channel on a port (0 = any); the port bound is read back into the unicast addresses.
aud_error_t conmon_channel_initialise_remote_unicast(conmon_channel* channel, uint16_t port);
// A multicast channel: the group (network order) on its port; joined on the networks at the next update.
aud_error_t conmon_channel_initialise_remote_multicast(conmon_channel* channel, uint16_t port, uint32_t group);
void conmon_channel_set_read_limit(conmon_channel* channel, uint32_t limit); // 0 = 32
void conmon_channel_set_message_callback(conmon_channel* channel, conmon_channel_message_fn callback,
                                         void* context);
uint16_t conmon_channel_get_unicast_port(const conmon_channel* channel);
// The unicast addresses: count, mask and the entries (network n's IPv4 address with the unicast port).
aud_address_list conmon_channel_get_unicast_addresses(const conmon_channel* channel, uint16_t* mask);

// Processes one datagram as a channel socket received it: the size checks, the network it came from, the
// destination's kind, the duplicate check, then the callback. What fails a check is dropped with a log line.
void conmon_channel_process_datagram(conmon_channel* channel, const uint8_t* datagram, size_t size,
                                     const aud_recvinfo* info);
