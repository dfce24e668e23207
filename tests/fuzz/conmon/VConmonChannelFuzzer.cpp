// Feeds outside bytes to a monitoring channel as datagrams its socket received: the first four bytes choose
// the channel (unicast or multicast), which receive information came with the datagram, the interface it
// arrived on, its destination and how far the duplicate window's clock moves; the rest is the datagram. Every
// delivered body is read to its end, so a length that points beyond the datagram shows.

#include "dante/lib/conmon/conmon_channels.h"
#include "dante/lib/platform/aud_interface.h"
#include "dante/lib/platform/aud_log.h"

#include <arpa/inet.h>

#include <initializer_list>

namespace
{
    struct Channels
    {
        aud_env* environment = nullptr;
        aud_interface interfaces[CONMON_MAX_NETWORKS];
        conmon_network networks[CONMON_MAX_NETWORKS];
        uint16_t network_count = CONMON_MAX_NETWORKS;
        conmon_channels* set = nullptr;
        conmon_channel* unicast = nullptr;
        conmon_channel* multicast = nullptr;
        aud_time now { 1000, 0 };
        volatile uint32_t sink = 0;

        Channels()
        {
            aud_env_setup(&environment);
            // Every level on, so that the diagnostic lines are formatted from the datagram's values too.
            aud_logger_set_level(environment->logger, AUD_LOG_DESTINATION_DEBUGGER, AUD_LOGLEVEL_VERBOSE);
            aud_logger_set_debug_output(environment->logger, [](void*, const char*) {}, nullptr);
            const uint32_t indexes[] = { 5, 300 };
            for (unsigned n = 0; n < CONMON_MAX_NETWORKS; ++n)
            {
                networks[n].interface_index = indexes[n];
                interfaces[n].index = indexes[n];
                interfaces[n].pktinfo_index = 9 + n;
                interfaces[n].up = 1;
                aud_sockaddr_set_ipv4(&interfaces[n].address, htonl(0xC0000201 + n), 0);
            }
            const uint32_t flags = (1u << CONMON_CHANNEL_METERING) | (1u << CONMON_CHANNEL_VENDOR_BROADCAST);
            set = conmon_channels_new(environment, interfaces, networks, &network_count, flags, 0);
            conmon_channels_set_clock(
                set, [](void* context, aud_time* time) { *time = static_cast<Channels*>(context)->now; }, this);
            unicast = conmon_channels_get_channel(set, CONMON_CHANNEL_METERING);
            multicast = conmon_channels_get_channel(set, CONMON_CHANNEL_VENDOR_BROADCAST);
            conmon_channel_initialise_remote_unicast(unicast, 0);
            conmon_channel_initialise_remote_multicast(multicast, 0, htonl(0xEFFF4D01));
            for (conmon_channel* channel : { unicast, multicast })
                conmon_channel_set_message_callback(
                    channel,
                    [](void* context, uint16_t, uint16_t origin, const conmon_message_head* head,
                       const conmon_body* body) {
                        uint32_t sum = origin + head->length + head->sequence;
                        for (size_t i = 0; i < body->length; ++i)
                            sum += body->data[i];
                        static_cast<Channels*>(context)->sink = sum;
                    },
                    this);
        }
    };
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Channels channels;
    if (size < 4)
        return 0;
    const uint8_t choice = data[0];
    aud_recvinfo info;
    // A set bit takes an item away, so that most inputs come with all three.
    const uint32_t missing = uint32_t(choice & 0x02) >> 1 | uint32_t(choice & 0x04) >> 1 | uint32_t(choice & 0x08);
    info.flags = (AUD_RECVINFO_SOURCE | AUD_RECVINFO_DESTINATION | AUD_RECVINFO_INTERFACE) & ~missing;
    info.interface_index = data[1];
    static const uint32_t destinations[] = { 0xEFFF4D01, 0xC0000201, 0x7F000001, 0xE00000E8 };
    aud_sockaddr_set_ipv4(&info.source, htonl(0xC0000232), 4000);
    aud_sockaddr_set_ipv4(&info.destination, htonl(destinations[data[2] & 3]), 8707);
    aud_time step { 0, int32_t(data[3]) * 100000 };
    aud_time_add(&channels.now, &step);
    conmon_channel_process_datagram((choice & 0x01) ? channels.multicast : channels.unicast, data + 4, size - 4,
                                    &info);
    return 0;
}
