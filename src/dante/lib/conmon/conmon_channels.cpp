#include "conmon_channels.h"

#include "dante/lib/platform/aud_interface.h"
#include "dante/lib/platform/aud_log.h"

#include <arpa/inet.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <new>

namespace
{
    struct DuplicateEntry
    {
        uint16_t sequence = 0;
        uint8_t device_id[8] {};
        uint16_t process_id = 0;
        uint16_t networks = 0; // bit n: seen on network n; 0 = free
        aud_sockaddr sources[CONMON_MAX_NETWORKS];
        aud_time first_seen;
    };

    struct DuplicateCache
    {
        DuplicateEntry entries[CONMON_CHANNEL_DUPLICATE_ENTRIES];
        unsigned next = 0;
    };

    enum : unsigned
    {
        NORMAL_SOCKET = 0,
        ALTERNATE_SOCKET = 1,
    };

    void monotonicClock(void*, aud_time* now) { aud_time_monotonic(now); }
}

struct conmon_channel
{
    conmon_channels* set = nullptr;
    uint16_t type = 0;
    uint16_t mode = 0;
    uint16_t address_count = 0;
    uint16_t address_mask = 0;
    aud_address_entry addresses[CONMON_MAX_NETWORKS];
    uint16_t unicast_port = 0;
    uint16_t multicast_port = 0;
    aud_sockaddr destination;
    aud_socket_t sockets[2] { AUD_SOCKET_INVALID, AUD_SOCKET_INVALID };
    // Per network the interface a group is joined on (address 0 = none), kept to leave it on the same one.
    uint32_t joined_address[CONMON_MAX_NETWORKS] {};
    uint32_t joined_index[CONMON_MAX_NETWORKS] {};
    conmon_channel_message_fn callback = nullptr;
    void* context = nullptr;
    DuplicateCache duplicates;
    uint32_t read_limit = CONMON_CHANNEL_READ_LIMIT_DEFAULT;
};

struct conmon_channels
{
    aud_env* environment = nullptr;
    const aud_interface* interfaces = nullptr;
    const conmon_network* networks = nullptr;
    const uint16_t* network_count = nullptr;
    int multicast_loopback = 0;
    uint8_t server_device_id[8] {};
    uint16_t server_process_id = 0;
    std::unique_ptr<conmon_channel> channels[CONMON_CHANNEL_COUNT];
    aud_socket_t transmit[CONMON_MAX_NETWORKS] { AUD_SOCKET_INVALID, AUD_SOCKET_INVALID };
    bool transmit_interface_set[CONMON_MAX_NETWORKS] {};
    uint32_t loopback_index = 0; // 0 = unknown
    conmon_channels_clock_fn clock = monotonicClock;
    void* clock_context = nullptr;
    uint8_t buffer[CONMON_CHANNEL_DATAGRAM_MAX] {};
};

namespace
{
    aud_logger* loggerOf(const conmon_channels* set)
    {
        return set->environment != nullptr ? set->environment->logger : nullptr;
    }

    bool logs(const conmon_channels* set, uint32_t level)
    {
        const aud_logger* logger = loggerOf(set);
        return logger != nullptr && level <= logger->max_level;
    }

    const char* nameOf(const conmon_channel* channel) { return conmon_channel_type_to_string(channel->type); }

    bool isMulticastMode(uint16_t mode) { return mode == CONMON_CHANNEL_MODE_MULTICAST; }

    bool isMulticastAddress(uint32_t ipv4NetworkOrder) { return (ntohl(ipv4NetworkOrder) & 0xF0000000u) == 0xE0000000u; }

    unsigned networkCountOf(const conmon_channels* set)
    {
        const unsigned count = set->network_count != nullptr ? *set->network_count : 0;
        return count < CONMON_MAX_NETWORKS ? count : unsigned(CONMON_MAX_NETWORKS);
    }

    uint32_t interfaceAddress(const aud_interface& networkInterface)
    {
        return networkInterface.address.length != 0 ? networkInterface.address.in.sin_addr.s_addr : 0;
    }

    bool hasAlternateSocket(const conmon_channel* channel)
    {
        return channel->unicast_port != 0 && channel->multicast_port != 0
               && channel->unicast_port != channel->multicast_port;
    }

    void closeChannelSockets(conmon_channel* channel)
    {
        aud_socket_close(&channel->sockets[NORMAL_SOCKET]);
        aud_socket_close(&channel->sockets[ALTERNATE_SOCKET]);
        std::fill(std::begin(channel->joined_address), std::end(channel->joined_address), 0u);
        std::fill(std::begin(channel->joined_index), std::end(channel->joined_index), 0u);
    }

    aud_error_t openChannelSocket(conmon_channel* channel, aud_socket_t* slot, uint16_t port, const char* role)
    {
        static const char* const function = "conmon_channel_initialise_sockets";
        aud_logger* logger = loggerOf(channel->set);
        const char* name = nameOf(channel);
        // Logs a failed step; the caller then closes the channel's sockets.
        auto failed = [&](aud_error_t result, const char* what, const char* detail = nullptr) {
            if (result == AUD_SUCCESS)
                return false;
            aud_log(logger, 2, "%s(%s/%s): %s%s: %s", function, name, role, what, detail != nullptr ? detail : "",
                    aud_error_get_name(result));
            return true;
        };
        aud_log(logger, 6, "%s(%s/%s): creating socket\n", function, name, role);
        aud_error_t result = aud_socket_open_udp(slot, AF_INET);
        if (failed(result, "Error initialising socket"))
            return result;
        result = aud_socket_set_reuse_address(*slot, 1);
        if (failed(result, "Error enabling address re-use"))
            return result;
        result = aud_socket_set_reuse_port(*slot, 1);
        if (result == AUD_ERR_NOTSUPPORTED)
            aud_log(logger, 6, "%s(%s/%s): Can't enable port re-use, continuing anyway: %s", function, name, role,
                    aud_error_get_name(result));
        else if (failed(result, "Error enabling port re-use"))
            return result;
        aud_sockaddr any;
        aud_sockaddr_set_ipv4(&any, htonl(INADDR_ANY), port);
        aud_log(logger, 6, "%s(%s/%s): binding to address 0x%08x:%u", function, name, role, 0u, unsigned(port));
        result = aud_socket_bind(*slot, &any);
        if (result != AUD_SUCCESS)
        {
            char text[64];
            failed(result, "Error binding to ", aud_sockaddr_to_text(&any, text, sizeof(text)));
            return result;
        }
        result = aud_socket_set_pktinfo(*slot, 1);
        if (failed(result, "Error enabling recv destination"))
            return result;
        if (isMulticastMode(channel->mode))
        {
            const int loopback = channel->set->multicast_loopback != 0 ? 1 : 0;
            const char* action = loopback ? "enabling" : "disabling";
            aud_log(logger, 2, "%s(%s/%s): %s multicast loopback", function, name, role, action);
            const aud_error_t looped = aud_socket_set_multicast_loopback(*slot, loopback);
            if (looped != AUD_SUCCESS)
                aud_log(logger, 3, "%s(%s/%s): Error %s multicast loopback: %s", function, name, role, action,
                        aud_error_get_name(looped));
        }
        // Neither channel mode is event-driven: the sockets are polled by the processing call.
        result = aud_socket_set_blocking(*slot, 0);
        if (failed(result, "Error making socket non-blocking"))
            return result;
        return AUD_SUCCESS;
    }

    aud_error_t initialiseSockets(conmon_channel* channel)
    {
        const uint16_t bindPort = channel->multicast_port != 0 ? channel->multicast_port : channel->unicast_port;
        aud_error_t result = openChannelSocket(channel, &channel->sockets[NORMAL_SOCKET], bindPort, "normal");
        if (result == AUD_SUCCESS && hasAlternateSocket(channel))
            result = openChannelSocket(channel, &channel->sockets[ALTERNATE_SOCKET], channel->unicast_port,
                                       "alternate");
        if (result != AUD_SUCCESS)
            closeChannelSockets(channel);
        return result;
    }

    void initialiseAddresses(conmon_channel* channel)
    {
        const conmon_channels* set = channel->set;
        const unsigned count = networkCountOf(set);
        channel->address_count = uint16_t(count);
        channel->address_mask = 0;
        for (unsigned n = 0; n < CONMON_MAX_NETWORKS; ++n)
        {
            channel->addresses[n] = aud_address_entry();
            if (n >= count)
                continue;
            channel->addresses[n].address = conmon_network_address(&set->networks[n]);
            channel->addresses[n].port = channel->unicast_port;
            channel->address_mask = uint16_t(channel->address_mask | (1u << n));
        }
        if (logs(set, 6))
        {
            const aud_address_list list { channel->address_count, channel->addresses };
            char text[128];
            aud_log(loggerOf(set), 6, "%s(%s): unicast channel addresses are %s\n",
                    "conmon_channel_initialise_addresses", nameOf(channel),
                    aud_address_list_to_text(&list, text, sizeof(text)));
        }
    }

    aud_error_t updateChannelSockets(conmon_channel* channel)
    {
        static const char* const function = "conmon_channel_update_sockets";
        initialiseAddresses(channel);
        if (! isMulticastMode(channel->mode) || channel->sockets[NORMAL_SOCKET] == AUD_SOCKET_INVALID)
            return AUD_SUCCESS;
        const conmon_channels* set = channel->set;
        aud_logger* logger = loggerOf(set);
        const unsigned count = networkCountOf(set);
        const uint32_t group = channel->destination.in.sin_addr.s_addr;
        for (unsigned n = 0; n < CONMON_MAX_NETWORKS; ++n)
        {
            // A network that left the list counts as one whose link went down.
            const aud_interface* networkInterface = n < count ? &set->interfaces[n] : nullptr;
            const bool up = networkInterface != nullptr && networkInterface->up != 0;
            const uint32_t address = networkInterface != nullptr ? interfaceAddress(*networkInterface) : 0;
            aud_log(logger, 5, "%s(%s/%d): link=%s iface=0x%08x join=0x%08x \n", function, nameOf(channel), int(n),
                    up ? "up" : "down", unsigned(ntohl(address)), unsigned(ntohl(channel->joined_address[n])));
            if (channel->joined_address[n] != 0
                && (! up || address != channel->joined_address[n] || networkInterface->index != channel->joined_index[n]))
            {
                aud_interface joined;
                joined.index = channel->joined_index[n];
                const aud_error_t left = aud_socket_leave_multicast(channel->sockets[NORMAL_SOCKET], group, &joined);
                if (left == AUD_SUCCESS)
                    aud_log(logger, 5, "%s(%s/%d): dropped multicast membership", function, nameOf(channel), int(n));
                else
                    aud_log(logger, 2, "%s(%s/%d): Error dropping membership: %s", function, nameOf(channel), int(n),
                            aud_error_get_name(left));
                channel->joined_address[n] = 0;
                channel->joined_index[n] = 0;
            }
            if (up && address != 0 && channel->joined_address[n] == 0)
            {
                const aud_error_t joined =
                    aud_socket_join_multicast(channel->sockets[NORMAL_SOCKET], group, networkInterface);
                if (joined == AUD_SUCCESS)
                {
                    aud_log(logger, 5, "%s(%s/%d): Added multicast membership", function, nameOf(channel), int(n));
                    channel->joined_address[n] = address;
                    channel->joined_index[n] = networkInterface->index;
                }
                else
                    aud_log(logger, 2, "%s(%s/%d): Error adding multicast membership: %s", function,
                            nameOf(channel), int(n), aud_error_get_name(joined));
            }
        }
        return AUD_SUCCESS;
    }

    // The network a datagram came in on, or -1 when it cannot be told (the datagram is then dropped).
    int networkOf(const conmon_channel* channel, const aud_recvinfo* info)
    {
        static const char* const function = "conmon_channel_validate_destination_info";
        const conmon_channels* set = channel->set;
        aud_logger* logger = loggerOf(set);
        const struct
        {
            uint32_t flag;
            const char* what;
        } required[] = { { AUD_RECVINFO_SOURCE, "'from'" },
                         { AUD_RECVINFO_DESTINATION, "'to'" },
                         { AUD_RECVINFO_INTERFACE, "'index'" } };
        for (const auto& item : required)
            if ((info->flags & item.flag) == 0)
            {
                aud_log(logger, 2, "%s(%s) error recving message: no %s information\n", function, nameOf(channel),
                        item.what);
                return -1;
            }
        // The receive information keeps only the low byte of the index, so the indexes are compared in it.
        const uint8_t index = info->interface_index;
        const unsigned count = networkCountOf(set);
        for (unsigned n = 0; n < count; ++n)
            if (uint8_t(set->networks[n].interface_index) == index)
                return int(n);
        for (unsigned n = 0; n < count; ++n)
            if (uint8_t(set->interfaces[n].pktinfo_index) == index)
            {
                aud_log(logger, 6, "%s(%s) inferring network %u from index %u and pktinfo_index %u\n", function,
                        nameOf(channel), n, unsigned(index), unsigned(set->interfaces[n].pktinfo_index));
                return int(n);
            }
        if (! isMulticastMode(channel->mode) && set->loopback_index != 0 && uint8_t(set->loopback_index) == index)
        {
            aud_log(logger, 5, "%s(%s): mapping localhost index %d to network id 0\n", function, nameOf(channel),
                    int(index));
            return 0;
        }
        aud_log(logger, 2, "%s(%s): error finding network id for interface index %d\n", function, nameOf(channel),
                int(index));
        return -1;
    }

    bool withinWindow(const aud_time& first, const aud_time& now)
    {
        const int64_t elapsed = (int64_t(now.seconds) - first.seconds) * 1000000 + (now.microseconds - first.microseconds);
        return elapsed >= 0 && elapsed < int64_t(CONMON_CHANNEL_DUPLICATE_WINDOW_SECONDS) * 1000000;
    }

    // True when the message was seen (on any network) within the window; records it either way.
    bool isDuplicate(conmon_channel* channel, const conmon_message_head& head, unsigned network,
                     const aud_sockaddr& source)
    {
        aud_time now;
        channel->set->clock(channel->set->clock_context, &now);
        for (DuplicateEntry& entry : channel->duplicates.entries)
            if (entry.networks != 0 && entry.sequence == head.sequence && entry.process_id == head.process_id
                && std::memcmp(entry.device_id, head.device_id, 8) == 0 && withinWindow(entry.first_seen, now))
            {
                entry.networks = uint16_t(entry.networks | (1u << network));
                entry.sources[network] = source;
                return true;
            }
        DuplicateEntry& entry = channel->duplicates.entries[channel->duplicates.next];
        entry = DuplicateEntry();
        entry.sequence = head.sequence;
        std::memcpy(entry.device_id, head.device_id, 8);
        entry.process_id = head.process_id;
        entry.networks = uint16_t(1u << network);
        entry.sources[network] = source;
        entry.first_seen = now;
        channel->duplicates.next = (channel->duplicates.next + 1) % CONMON_CHANNEL_DUPLICATE_ENTRIES;
        return false;
    }

    aud_error_t processSocket(conmon_channel* channel, aud_socket_t socket)
    {
        static const char* const function = "conmon_channel_process_socket";
        conmon_channels* set = channel->set;
        for (uint32_t read = 0; read < channel->read_limit; ++read)
        {
            aud_recvinfo info;
            info.flags = AUD_RECVINFO_SOURCE | AUD_RECVINFO_DESTINATION | AUD_RECVINFO_INTERFACE;
            size_t length = sizeof(set->buffer);
            const aud_error_t result = aud_socket_recvmsg(socket, set->buffer, &length, &info);
            if (result == AUD_ERR_TIMEDOUT || result == AUD_ERR_TRYAGAIN)
                return AUD_SUCCESS;
            if (result != AUD_SUCCESS)
            {
                aud_log(loggerOf(set), 2, "%s(%s): error recving: %s\n", function, nameOf(channel),
                        aud_error_get_name(result));
                return result;
            }
            aud_log(loggerOf(set), 5, "%s(%s): got message\n", function, nameOf(channel));
            conmon_channel_process_datagram(channel, set->buffer, length, &info);
        }
        return AUD_SUCCESS;
    }
}

conmon_channels* conmon_channels_new(aud_env* environment, const aud_interface* interfaces,
                                     const conmon_network* networks, const uint16_t* networkCount,
                                     uint32_t channelFlags, int multicastLoopback)
{
    if (interfaces == nullptr || networks == nullptr || networkCount == nullptr)
        return nullptr;
    std::unique_ptr<conmon_channels> set(new (std::nothrow) conmon_channels());
    if (set == nullptr)
        return nullptr;
    set->environment = environment;
    set->interfaces = interfaces;
    set->networks = networks;
    set->network_count = networkCount;
    set->multicast_loopback = multicastLoopback;
    for (const uint16_t type : { CONMON_CHANNEL_METERING, CONMON_CHANNEL_SERIAL, CONMON_CHANNEL_VENDOR_BROADCAST })
    {
        if ((channelFlags & (1u << type)) == 0)
            continue;
        set->channels[type].reset(new (std::nothrow) conmon_channel());
        if (set->channels[type] == nullptr)
            return nullptr;
        set->channels[type]->set = set.get();
        set->channels[type]->type = type;
    }
    // Unicast channels take what arrives on the loopback interface as network 0.
    if (set->channels[CONMON_CHANNEL_METERING] != nullptr)
    {
        aud_interface loopback;
        if (aud_interface_get_loopback(&loopback) == AUD_SUCCESS)
            set->loopback_index = loopback.index;
    }
    return set.release();
}

void conmon_channels_delete(conmon_channels* set)
{
    if (set == nullptr)
        return;
    for (auto& channel : set->channels)
        if (channel != nullptr)
            closeChannelSockets(channel.get());
    conmon_channels_close_transmit_sockets(set);
    delete set;
}

aud_error_t conmon_channels_initialise(conmon_channels* set)
{
    static const char* const function = "conmon_channels_initialise";
    if (set == nullptr)
        return AUD_ERR_INVALIDPARAMETER;
    for (unsigned n = 0; n < CONMON_MAX_NETWORKS; ++n)
    {
        if (set->transmit[n] != AUD_SOCKET_INVALID)
            continue;
        const aud_error_t result = aud_socket_open_udp(&set->transmit[n], AF_INET);
        if (result != AUD_SUCCESS)
        {
            aud_log(loggerOf(set), 2, "%s: Error initialising tx multicast socket on interface %d: %s\n", function,
                    int(n), aud_error_get_name(result));
            conmon_channels_close_transmit_sockets(set);
            return result;
        }
    }
    return conmon_channels_update_sockets(set);
}

aud_error_t conmon_channels_update_sockets(conmon_channels* set)
{
    static const char* const function = "conmon_channels_update_sockets";
    if (set == nullptr)
        return AUD_ERR_INVALIDPARAMETER;
    aud_logger* logger = loggerOf(set);
    aud_log(logger, 5, "%s: starting\n", function);
    const unsigned count = networkCountOf(set);
    for (unsigned n = 0; n < count; ++n)
    {
        if (set->transmit[n] == AUD_SOCKET_INVALID)
            continue; // not connected yet: the sockets open with the connection
        if (set->transmit_interface_set[n])
        {
            aud_log(logger, 5, "%s: Already set multicast interface for network %d\n", function, int(n));
            continue;
        }
        const aud_interface& networkInterface = set->interfaces[n];
        if (interfaceAddress(networkInterface) == 0 || networkInterface.up == 0)
        {
            aud_log(logger, 5, "%s: Not setting multicast interface for network %d: no address or link down\n",
                    function, int(n));
            continue;
        }
        const aud_error_t result = aud_socket_set_multicast_interface(set->transmit[n], &networkInterface);
        if (result == AUD_SUCCESS)
        {
            aud_log(logger, 5, "%s: Set multicast interface for tx multicast socket on network %d\n", function,
                    int(n));
            set->transmit_interface_set[n] = true;
        }
        else
            aud_log(logger, 3, "%s: Unable to set multicast interface for tx multicast socket on network %d: %s\n",
                    function, int(n), aud_error_get_name(result));
    }
    return AUD_SUCCESS;
}

aud_error_t conmon_channels_update(conmon_channels* set)
{
    if (set == nullptr)
        return AUD_ERR_INVALIDPARAMETER;
    conmon_channels_update_sockets(set);
    for (auto& channel : set->channels)
        if (channel != nullptr)
            updateChannelSockets(channel.get());
    return AUD_SUCCESS;
}

void conmon_channels_close_transmit_sockets(conmon_channels* set)
{
    if (set == nullptr)
        return;
    for (unsigned n = 0; n < CONMON_MAX_NETWORKS; ++n)
    {
        aud_socket_close(&set->transmit[n]);
        set->transmit_interface_set[n] = false;
    }
}

aud_socket_t conmon_channels_get_transmit_socket(const conmon_channels* set, unsigned network)
{
    return set != nullptr && network < CONMON_MAX_NETWORKS ? set->transmit[network] : AUD_SOCKET_INVALID;
}

aud_error_t conmon_channels_process(conmon_channels* set)
{
    if (set == nullptr)
        return AUD_ERR_INVALIDPARAMETER;
    for (auto& owned : set->channels)
    {
        conmon_channel* channel = owned.get();
        if (channel == nullptr || channel->sockets[NORMAL_SOCKET] == AUD_SOCKET_INVALID)
            continue;
        aud_error_t result = processSocket(channel, channel->sockets[NORMAL_SOCKET]);
        if (result == AUD_SUCCESS && hasAlternateSocket(channel)
            && channel->sockets[ALTERNATE_SOCKET] != AUD_SOCKET_INVALID)
            result = processSocket(channel, channel->sockets[ALTERNATE_SOCKET]);
        if (result != AUD_SUCCESS)
            return result;
    }
    return AUD_SUCCESS;
}

void conmon_channels_set_server_instance(conmon_channels* set, const uint8_t deviceId[8], uint16_t processId)
{
    if (set == nullptr || deviceId == nullptr)
        return;
    std::memcpy(set->server_device_id, deviceId, 8);
    set->server_process_id = processId;
}

void conmon_channels_set_clock(conmon_channels* set, conmon_channels_clock_fn clock, void* context)
{
    if (set == nullptr)
        return;
    set->clock = clock != nullptr ? clock : monotonicClock;
    set->clock_context = context;
}

conmon_channel* conmon_channels_get_channel(conmon_channels* set, uint16_t channelType)
{
    return set != nullptr && channelType < CONMON_CHANNEL_COUNT ? set->channels[channelType].get() : nullptr;
}

aud_error_t conmon_channel_initialise_remote_unicast(conmon_channel* channel, uint16_t port)
{
    if (channel == nullptr)
        return AUD_ERR_INVALIDPARAMETER;
    closeChannelSockets(channel);
    channel->mode = CONMON_CHANNEL_MODE_UNICAST;
    channel->unicast_port = port;
    channel->multicast_port = 0;
    aud_error_t result = initialiseSockets(channel);
    aud_sockaddr bound;
    if (result == AUD_SUCCESS)
        result = aud_socket_get_local_address(channel->sockets[NORMAL_SOCKET], &bound);
    if (result != AUD_SUCCESS)
    {
        // A channel that could not be opened gives no port to the service, so nothing is sent to it.
        closeChannelSockets(channel);
        channel->unicast_port = 0;
        return result;
    }
    channel->unicast_port = aud_sockaddr_get_port(&bound);
    initialiseAddresses(channel);
    return AUD_SUCCESS;
}

aud_error_t conmon_channel_initialise_remote_multicast(conmon_channel* channel, uint16_t port, uint32_t group)
{
    if (channel == nullptr || ! isMulticastAddress(group))
        return AUD_ERR_INVALIDPARAMETER;
    closeChannelSockets(channel);
    channel->mode = CONMON_CHANNEL_MODE_MULTICAST;
    channel->unicast_port = 0;
    channel->multicast_port = port;
    aud_sockaddr_set_ipv4(&channel->destination, group, port);
    return initialiseSockets(channel);
}

void conmon_channel_set_read_limit(conmon_channel* channel, uint32_t limit)
{
    if (channel != nullptr)
        channel->read_limit = limit != 0 ? limit : CONMON_CHANNEL_READ_LIMIT_DEFAULT;
}

void conmon_channel_set_message_callback(conmon_channel* channel, conmon_channel_message_fn callback,
                                         void* context)
{
    if (channel == nullptr)
        return;
    channel->callback = callback;
    channel->context = context;
}

uint16_t conmon_channel_get_unicast_port(const conmon_channel* channel)
{
    return channel != nullptr ? channel->unicast_port : 0;
}

aud_address_list conmon_channel_get_unicast_addresses(const conmon_channel* channel, uint16_t* mask)
{
    if (channel == nullptr)
        return {};
    if (mask != nullptr)
        *mask = channel->address_mask;
    return { channel->address_count, channel->addresses };
}

void conmon_channel_process_datagram(conmon_channel* channel, const uint8_t* datagram, size_t size,
                                     const aud_recvinfo* info)
{
    static const char* const function = "conmon_channel_process_message";
    if (channel == nullptr || datagram == nullptr || info == nullptr)
        return;
    const conmon_channels* set = channel->set;
    aud_logger* logger = loggerOf(set);
    if (size < CONMON_MESSAGE_HEAD_SIZE)
    {
        aud_log(logger, 2, "%s(%s) receved invalid message: size %u < conmon message head size %d\n", function,
                nameOf(channel), unsigned(size), int(CONMON_MESSAGE_HEAD_SIZE));
        return;
    }
    conmon_message_head head;
    conmon_message_head_read(datagram, &head);
    if (head.length != size)
    {
        aud_log(logger, 2, "%s(%s) receved invalid message: size %u != expected size %d\n", function, nameOf(channel),
                unsigned(size), int(head.length));
        return;
    }
    const int network = networkOf(channel, info);
    if (network < 0)
        return;
    const uint32_t destination = info->destination.in.sin_addr.s_addr;
    if (logs(set, 6))
    {
        char from[64];
        char to[64];
        aud_log(logger, 6, "%s(%s): got a message (length=%lu from=%s to=%s network_id=%d)\n", function,
                nameOf(channel), static_cast<unsigned long>(size), aud_sockaddr_to_text(&info->source, from, sizeof(from)),
                aud_sockaddr_to_text(&info->destination, to, sizeof(to)), network);
    }
    if (isMulticastMode(channel->mode) && ! isMulticastAddress(destination))
    {
        aud_log(logger, 6, "%s(%s): ignoring unexpected unicast message\n", function, nameOf(channel));
        return;
    }
    if (! isMulticastMode(channel->mode) && isMulticastAddress(destination))
    {
        aud_log(logger, 6, "%s(%s): ignoring unexpected multicast message\n", function, nameOf(channel));
        return;
    }
    if (isDuplicate(channel, head, unsigned(network), info->source))
    {
        aud_log(logger, 6, "%s(%s): finished (duplicate message)\n", function, nameOf(channel));
        return;
    }
    aud_log(logger, 6, "%s(%s): finished (new message)\n", function, nameOf(channel));
    if (channel->callback == nullptr)
        return;
    const bool fromServer = std::memcmp(head.device_id, set->server_device_id, 8) == 0
                            && head.process_id == set->server_process_id;
    const conmon_body body = conmon_message_body(datagram, size);
    channel->callback(channel->context, channel->type, fromServer ? 0 : 1, &head, &body);
}
