#include "dante/lib/conmon/conmon_channels.h"
#include "dante/lib/platform/aud_interface.h"
#include "dante/lib/platform/aud_log.h"
#include "support/VTestSingleHost.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fstream>
#include <net/if.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

// The monitoring client's own channels: datagrams are handed to a channel as its socket would receive them
// (with the receive information the test chooses), under a clock the test moves; the socket cases use a
// loopback port, and multicast only a dummy interface inside a namespace of the test's own.
namespace
{
    using Bytes = std::vector<uint8_t>;

    constexpr uint32_t SENDER_DEVICE = 0x02000001;
    constexpr uint32_t TEST_GROUP = 0x014DFFEF; // 239.255.77.1 in network order

    uint32_t ipv4(const char* dotted)
    {
        uint32_t address = 0;
        aud_inet_aton(dotted, &address);
        return address;
    }

    Bytes conmonMessage(uint16_t sequence, uint16_t processId, size_t size = 32, size_t lengthField = 0)
    {
        Bytes message(std::max<size_t>(size, CONMON_MESSAGE_HEAD_SIZE), 0);
        conmon_message_head head;
        head.length = uint16_t(lengthField != 0 ? lengthField : size);
        head.sequence = sequence;
        head.process_id = processId;
        conmon_put32be(head.device_id, SENDER_DEVICE);
        std::memcpy(head.vendor_id, CONMON_VENDOR_AUDINATE, 8);
        conmon_message_head_write(message.data(), head);
        message.resize(size);
        return message;
    }

    struct Delivery
    {
        uint16_t channel_type = 0;
        uint16_t origin = 0;
        uint16_t sequence = 0;
        size_t body_length = 0;
    };

    struct VConmonChannels : ::testing::Test
    {
        aud_env* environment = nullptr;
        aud_interface interfaces[CONMON_MAX_NETWORKS];
        conmon_network networks[CONMON_MAX_NETWORKS];
        uint16_t networkCount = 2;
        conmon_channels* set = nullptr;
        aud_time now { 1000, 0 };
        std::vector<Delivery> deliveries;
        std::vector<std::string> lines;

        void SetUp() override
        {
            ASSERT_EQ(aud_env_setup(&environment), AUD_SUCCESS);
            setNetwork(0, 5, "192.0.2.1");
            setNetwork(1, 6, "198.51.100.1");
        }
        void TearDown() override
        {
            conmon_channels_delete(set);
            aud_env_release(environment);
        }

        void setNetwork(unsigned n, uint32_t interfaceIndex, const char* address)
        {
            networks[n] = conmon_network();
            networks[n].interface_index = interfaceIndex;
            const uint32_t value = ipv4(address);
            std::memcpy(networks[n].further + 4, &value, 4);
            interfaces[n] = aud_interface();
            interfaces[n].index = interfaceIndex;
            interfaces[n].pktinfo_index = interfaceIndex;
            interfaces[n].up = 1;
            aud_sockaddr_set_ipv4(&interfaces[n].address, value, 0);
        }

        conmon_channel* make(uint16_t channelType)
        {
            set = conmon_channels_new(environment, interfaces, networks, &networkCount, 1u << channelType, 0);
            EXPECT_NE(set, nullptr);
            conmon_channels_set_clock(
                set, [](void* context, aud_time* time) { *time = *static_cast<aud_time*>(context); }, &now);
            conmon_channel* channel = conmon_channels_get_channel(set, channelType);
            conmon_channel_set_message_callback(
                channel,
                [](void* context, uint16_t type, uint16_t origin, const conmon_message_head* head,
                   const conmon_body* body) {
                    static_cast<VConmonChannels*>(context)->deliveries.push_back(
                        { type, origin, head->sequence, body->length });
                },
                this);
            return channel;
        }

        // A unicast channel on any free port, or a multicast channel on the test's group.
        conmon_channel* makeUnicast()
        {
            conmon_channel* channel = make(CONMON_CHANNEL_METERING);
            EXPECT_EQ(conmon_channel_initialise_remote_unicast(channel, 0), AUD_SUCCESS);
            return channel;
        }
        conmon_channel* makeMulticast(uint16_t port = 0)
        {
            conmon_channel* channel = make(CONMON_CHANNEL_VENDOR_BROADCAST);
            EXPECT_EQ(conmon_channel_initialise_remote_multicast(channel, port, TEST_GROUP), AUD_SUCCESS);
            return channel;
        }

        void captureLog()
        {
            aud_logger_set_level(environment->logger, AUD_LOG_DESTINATION_DEBUGGER, AUD_LOGLEVEL_DEBUG);
            aud_logger_set_debug_output(
                environment->logger,
                [](void* context, const char* line) { static_cast<VConmonChannels*>(context)->lines.push_back(line); },
                this);
        }
        bool logged(const std::string& text) const
        {
            for (const std::string& line : lines)
                if (line.find(text) != std::string::npos)
                    return true;
            return false;
        }

        static aud_recvinfo receivedOn(uint8_t interfaceIndex, const char* destination,
                                       uint32_t flags = AUD_RECVINFO_SOURCE | AUD_RECVINFO_DESTINATION
                                                        | AUD_RECVINFO_INTERFACE)
        {
            aud_recvinfo info;
            info.flags = flags;
            aud_sockaddr_set_ipv4(&info.source, ipv4("192.0.2.50"), 4000);
            aud_sockaddr_set_ipv4(&info.destination, ipv4(destination), 8707);
            info.interface_index = interfaceIndex;
            return info;
        }

        void deliver(conmon_channel* channel, const Bytes& message, const aud_recvinfo& info)
        {
            conmon_channel_process_datagram(channel, message.data(), message.size(), &info);
        }

        void advance(int32_t seconds, int32_t microseconds)
        {
            aud_time delta { seconds, microseconds };
            aud_time_add(&now, &delta);
        }
    };

    int loopbackIndex()
    {
        aud_interface loopback;
        return aud_interface_get_loopback(&loopback) == AUD_SUCCESS ? int(loopback.index) : -1;
    }

    // The multicast groups the kernel holds on an interface of the calling thread's namespace.
    std::vector<uint32_t> groupsOn(const std::string& interfaceName)
    {
        std::ifstream file("/proc/thread-self/net/igmp");
        std::vector<uint32_t> groups;
        std::string line;
        bool inside = false;
        while (std::getline(file, line))
        {
            if (line.empty())
                continue;
            if (line[0] != '\t' && line[0] != ' ')
            {
                char name[64] = "";
                inside = std::sscanf(line.c_str(), "%*d %63s", name) == 1 && interfaceName == name;
                continue;
            }
            unsigned group = 0;
            if (inside && std::sscanf(line.c_str(), " %x", &group) == 1)
                groups.push_back(group); // the group as the kernel prints it: network order read as a word
        }
        return groups;
    }

    bool linkIsUp(const char* interfaceName)
    {
        const int probe = ::socket(AF_INET, SOCK_DGRAM, 0);
        ifreq request {};
        std::strncpy(request.ifr_name, interfaceName, IFNAMSIZ - 1);
        const bool up = ::ioctl(probe, SIOCGIFFLAGS, &request) == 0 && (request.ifr_flags & IFF_UP) != 0;
        ::close(probe);
        return up;
    }

    bool holdsGroup(const std::string& interfaceName, uint32_t group)
    {
        for (const uint32_t held : groupsOn(interfaceName))
            if (held == group)
                return true;
        return false;
    }
}

TEST_F(VConmonChannels, AMessageSeenAgainWithinTwoSecondsOfItsFirstSightIsDropped)
{
    conmon_channel* channel = makeMulticast();
    const struct
    {
        int32_t after_us; // since the step before
        uint8_t interface_index;
        uint16_t sequence;
        uint16_t process_id;
        bool delivered;
    } steps[] = {
        { 0, 5, 1, 7, true },           // first sight, network 0
        { 1900000, 6, 1, 7, false },    // the same message on network 1
        { 50000, 5, 1, 8, true },       // the same sequence from another process is another sender
        { 550000, 6, 1, 7, true },      // 2.5 s after the first sight: new again
        { 1000000, 5, 1, 7, false },    // within the window of that new sight
        { 999999, 5, 1, 7, false },     // 1.999999 s after it
        { 1, 6, 1, 7, true },           // exactly 2 s after it
    };
    size_t expected = 0;
    for (const auto& step : steps)
    {
        advance(0, step.after_us);
        deliver(channel, conmonMessage(step.sequence, step.process_id), receivedOn(step.interface_index, "239.255.77.1"));
        expected += step.delivered ? 1 : 0;
        ASSERT_EQ(deliveries.size(), expected) << "step at +" << step.after_us << " us";
    }
}

TEST_F(VConmonChannels, TheThirtyThirdDistinctMessageOverwritesTheOldestCacheEntry)
{
    conmon_channel* channel = makeMulticast();
    for (uint16_t sequence = 1; sequence <= CONMON_CHANNEL_DUPLICATE_ENTRIES + 1; ++sequence)
        deliver(channel, conmonMessage(sequence, 7), receivedOn(5, "239.255.77.1"));
    ASSERT_EQ(deliveries.size(), CONMON_CHANNEL_DUPLICATE_ENTRIES + 1);

    // Within the window: the first message's entry is gone, the second's and the last one's are still there.
    deliver(channel, conmonMessage(2, 7), receivedOn(6, "239.255.77.1"));
    deliver(channel, conmonMessage(CONMON_CHANNEL_DUPLICATE_ENTRIES + 1, 7), receivedOn(6, "239.255.77.1"));
    EXPECT_EQ(deliveries.size(), CONMON_CHANNEL_DUPLICATE_ENTRIES + 1);
    deliver(channel, conmonMessage(1, 7), receivedOn(6, "239.255.77.1"));
    EXPECT_EQ(deliveries.size(), CONMON_CHANNEL_DUPLICATE_ENTRIES + 2);
}

TEST_F(VConmonChannels, TheNetworkOfADatagramComesFromTheInterfaceItArrivedOn)
{
    const int loopback = loopbackIndex();
    ASSERT_GT(loopback, 0);
    ASSERT_NE(loopback, 5);
    ASSERT_NE(loopback, 6);
    // Network 1's record names interface 300, whose low byte (44) is all a datagram carries; network 1's
    // interface record is known by its packet-information index 9.
    networks[1].interface_index = 300;
    interfaces[1].pktinfo_index = 9;
    captureLog();
    const uint32_t all = AUD_RECVINFO_SOURCE | AUD_RECVINFO_DESTINATION | AUD_RECVINFO_INTERFACE;
    const struct
    {
        bool multicast;
        int interface_index;
        const char* destination;
        uint32_t flags;
        int network; // -1: dropped
        const char* why;
    } cases[] = {
        { true, 5, "239.255.77.1", all, 0, "the network record's index" },
        { true, 44, "239.255.77.1", all, 1, "the low byte of a large index" },
        { true, 9, "239.255.77.1", all, 1, "the interface record's packet-information index" },
        { false, loopback, "127.0.0.1", all, 0, "loopback on a unicast channel" },
        { true, loopback, "239.255.77.1", all, -1, "loopback on a multicast channel" },
        { false, 77, "192.0.2.1", all, -1, "an interface of no network" },
        { false, 5, "192.0.2.1", all & ~uint32_t(AUD_RECVINFO_SOURCE), -1, "no source" },
        { false, 5, "192.0.2.1", all & ~uint32_t(AUD_RECVINFO_DESTINATION), -1, "no destination" },
        { false, 5, "192.0.2.1", all & ~uint32_t(AUD_RECVINFO_INTERFACE), -1, "no interface" },
        { true, 5, "192.0.2.1", all, -1, "a unicast destination on a multicast channel" },
        { false, 5, "239.255.77.1", all, -1, "a multicast destination on a unicast channel" },
        { false, 5, "192.0.2.1", all, 0, "a unicast destination on a unicast channel" },
    };
    for (const bool multicast : { false, true })
    {
        conmon_channels_delete(set);
        conmon_channel* channel = multicast ? makeMulticast() : makeUnicast();
        uint16_t sequence = 0;
        for (const auto& row : cases)
        {
            if (row.multicast != multicast)
                continue;
            lines.clear();
            const size_t before = deliveries.size();
            deliver(channel, conmonMessage(++sequence, 7), receivedOn(uint8_t(row.interface_index), row.destination,
                                                                      row.flags));
            EXPECT_EQ(deliveries.size(), before + (row.network >= 0 ? 1 : 0)) << row.why;
            if (row.network >= 0)
            {
                EXPECT_TRUE(logged("network_id=" + std::to_string(row.network) + ")")) << row.why;
            }
        }
    }
}

TEST_F(VConmonChannels, ADatagramIsDeliveredOnlyWhenItsSizeIsTheLengthItsHeadGives)
{
    conmon_channel* channel = makeMulticast();
    const struct
    {
        size_t size;
        size_t length_field;
        bool delivered;
    } cases[] = {
        { 0, 0, false },   { 23, 23, false },  { 24, 24, true },  { 24, 32, false },
        { 32, 24, false }, { 32, 32, true },   { CONMON_CHANNEL_DATAGRAM_MAX, CONMON_CHANNEL_DATAGRAM_MAX, true },
        { 40, 0xFFFF, false },
    };
    uint16_t sequence = 0;
    for (const auto& row : cases)
    {
        const size_t before = deliveries.size();
        // Each case in a block of its own size, so that a read beyond it shows under AddressSanitizer.
        const Bytes message = conmonMessage(++sequence, 7, row.size, row.length_field);
        const std::unique_ptr<uint8_t[]> exact(new uint8_t[std::max<size_t>(row.size, 1)]);
        std::copy(message.begin(), message.end(), exact.get());
        const aud_recvinfo info = receivedOn(5, "239.255.77.1");
        conmon_channel_process_datagram(channel, exact.get(), row.size, &info);
        ASSERT_EQ(deliveries.size(), before + (row.delivered ? 1 : 0)) << row.size << " / " << row.length_field;
        if (row.delivered)
        {
            EXPECT_EQ(deliveries.back().body_length, row.size - CONMON_MESSAGE_HEAD_SIZE);
        }
    }
}

TEST_F(VConmonChannels, AUnicastChannelReadsFromLoopbackUpToItsReadLimitPerCall)
{
    networkCount = 1;
    conmon_channel* channel = makeUnicast();
    const uint16_t port = conmon_channel_get_unicast_port(channel);
    ASSERT_NE(port, 0);
    uint16_t mask = 0;
    const aud_address_list addresses = conmon_channel_get_unicast_addresses(channel, &mask);
    ASSERT_EQ(addresses.count, 1);
    EXPECT_EQ(mask, 1);
    EXPECT_EQ(addresses.entries[0].address, ipv4("192.0.2.1"));
    EXPECT_EQ(addresses.entries[0].port, port);

    // The service's own instance is local (origin 0), every other sender remote.
    uint8_t serverDevice[8] {};
    conmon_put32be(serverDevice, SENDER_DEVICE);
    conmon_channels_set_server_instance(set, serverDevice, 9);
    conmon_channel_set_read_limit(channel, 2);
    const int sender = ::socket(AF_INET, SOCK_DGRAM, 0);
    ASSERT_GE(sender, 0);
    sockaddr_in to {};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    to.sin_port = htons(port);
    uint16_t sequence = 0;
    for (const uint16_t processId : { 9, 7, 7 })
    {
        const Bytes message = conmonMessage(++sequence, processId);
        ASSERT_EQ(::sendto(sender, message.data(), message.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof(to)),
                  ssize_t(message.size()));
    }
    ::close(sender);
    EXPECT_EQ(conmon_channels_process(set), AUD_SUCCESS);
    ASSERT_EQ(deliveries.size(), 2u);
    EXPECT_EQ(deliveries[0].channel_type, CONMON_CHANNEL_METERING);
    EXPECT_EQ(deliveries[0].origin, 0);
    EXPECT_EQ(deliveries[1].origin, 1);
    EXPECT_EQ(conmon_channels_process(set), AUD_SUCCESS);
    EXPECT_EQ(deliveries.size(), 3u);
    EXPECT_EQ(conmon_channels_process(set), AUD_SUCCESS); // nothing waiting
    EXPECT_EQ(deliveries.size(), 3u);
}

TEST_F(VConmonChannels, AMulticastChannelLeavesItsGroupWhileTheLinkIsDownAndJoinsAgainWhenItIsUp)
{
    ENTER_SINGLE_HOST("chanmc");
    ASSERT_TRUE(singleHost.run({ "ip", "link", "add", "dm0", "type", "dummy" })
                || singleHost.run({ "ip", "link", "add", "dm0", "type", "ifb" }));
    ASSERT_TRUE(singleHost.run({ "ip", "addr", "add", "198.51.100.7/24", "dev", "dm0" }));
    ASSERT_TRUE(singleHost.run({ "ip", "link", "set", "dm0", "multicast", "on", "up" }));
    const uint32_t dm0 = if_nametoindex("dm0");
    ASSERT_NE(dm0, 0u);
    networkCount = 1;
    // The thread's /sys still shows the host's interfaces, so the record's link state comes from the flags.
    auto readInterface = [&] {
        networks[0].interface_index = dm0;
        ASSERT_EQ(aud_interface_get_by_index(&interfaces[0], dm0), AUD_SUCCESS);
        interfaces[0].up = linkIsUp("dm0") ? 1 : 0;
    };
    readInterface();
    makeMulticast(CONMON_CHANNEL_VENDOR_BROADCAST_PORT);
    EXPECT_FALSE(holdsGroup("dm0", TEST_GROUP)); // joined at the first update, not before
    ASSERT_EQ(conmon_channels_update(set), AUD_SUCCESS);
    EXPECT_TRUE(holdsGroup("dm0", TEST_GROUP));

    // What is sent to the group on dm0 (looped back by the sender) arrives on network 0.
    auto sendToGroup = [](uint16_t sequence) {
        const int sender = ::socket(AF_INET, SOCK_DGRAM, 0);
        ip_mreqn through {};
        through.imr_ifindex = int(if_nametoindex("dm0"));
        ::setsockopt(sender, IPPROTO_IP, IP_MULTICAST_IF, &through, sizeof(through));
        const int loop = 1;
        ::setsockopt(sender, IPPROTO_IP, IP_MULTICAST_LOOP, &loop, sizeof(loop));
        sockaddr_in to {};
        to.sin_family = AF_INET;
        to.sin_addr.s_addr = TEST_GROUP;
        to.sin_port = htons(CONMON_CHANNEL_VENDOR_BROADCAST_PORT);
        const Bytes message = conmonMessage(sequence, 7);
        const ssize_t sent = ::sendto(sender, message.data(), message.size(), 0, reinterpret_cast<sockaddr*>(&to),
                                      sizeof(to));
        ::close(sender);
        return sent == ssize_t(message.size());
    };
    ASSERT_TRUE(sendToGroup(1));
    EXPECT_EQ(conmon_channels_process(set), AUD_SUCCESS);
    ASSERT_EQ(deliveries.size(), 1u);

    ASSERT_TRUE(singleHost.run({ "ip", "link", "set", "dm0", "down" }));
    readInterface();
    EXPECT_EQ(interfaces[0].up, 0u);
    conmon_channels_update(set);
    EXPECT_FALSE(holdsGroup("dm0", TEST_GROUP));

    ASSERT_TRUE(singleHost.run({ "ip", "link", "set", "dm0", "up" }));
    readInterface();
    conmon_channels_update(set);
    EXPECT_TRUE(holdsGroup("dm0", TEST_GROUP));
    conmon_channels_update(set); // joined already: no second membership
    ASSERT_TRUE(sendToGroup(2));
    EXPECT_EQ(conmon_channels_process(set), AUD_SUCCESS);
    EXPECT_EQ(deliveries.size(), 2u);

    // A network that leaves the list is left as well.
    networkCount = 0;
    conmon_channels_update(set);
    EXPECT_FALSE(holdsGroup("dm0", TEST_GROUP));
}
