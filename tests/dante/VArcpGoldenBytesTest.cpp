#include "VDanteSimProcess.h"

#include "dante/lib/routing/dr_codec.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <vector>

// The examples of docs/dante-routing.md, byte for byte, on both sides: what the console builds and what the
// simulated device answers.
namespace
{
    std::vector<uint8_t> hex (const char* text)
    {
        std::vector<uint8_t> bytes;
        for (const char* at = text; *at != 0;)
        {
            if (*at == ' ')
            {
                ++at;
                continue;
            }
            bytes.push_back (static_cast<uint8_t> (std::strtoul (std::string (at, 2).c_str(), nullptr, 16)));
            at += 2;
        }
        return bytes;
    }

    std::vector<uint8_t> built (const dr_packet& packet)
    {
        return { packet.message, packet.message + dr_packet_length (&packet) };
    }
}

TEST (VArcpGoldenBytes, TheConsoleBuildsTheDocumentedRequests)
{
    dr_packet packet;
    dr_packet_init (&packet, 0x2713, DR_OP_PING);
    EXPECT_EQ (built (packet), hex ("2713 000a 0000 0000 0000"));

    dr_packet_init (&packet, 0x2713, DR_OP_RX_SUBSCRIBE);
    dr_packet_start_fixed (&packet, 1, DR_SUBSCRIPTION_RECORD_SIZE);
    ASSERT_TRUE (dr_packet_add_subscription_record (&packet, 2, "Out7", "Mixer"));
    EXPECT_EQ (built (packet), hex ("2713 002b 0000 3010 0000 0101 0002 0020 0025 0000000000000000000000000000"
                                    " 4f75743700 4d69786572 00"));

    dr_packet_init (&packet, 0x2713, DR_OP_TX_CHANNELS);
    dr_packet_start_list (&packet);
    dr_packet_append_range (&packet, 17, 0);
    EXPECT_EQ (built (packet), hex ("2713 0010 0000 2000 0000 0001 0011 0000"));

    dr_packet_init (&packet, 0x2713, DR_OP_TX_LABELS);
    dr_packet_start_list (&packet);
    for (uint16_t id : { 3, 4, 5, 9 })
        dr_packet_add_range_id (&packet, id);
    EXPECT_EQ (built (packet), hex ("2713 0014 0000 2010 0000 0002 0003 0005 0000 0009"));
}

TEST (VArcpGoldenBytes, TheSimulatorAnswersTheDocumentedRequests)
{
    VDanteSimProcess sim ({ "--address", "127.0.66.40", "--name", "Amp", "--tx", "1", "--rx", "1" });
    ASSERT_TRUE (sim.isReady());
    const int s = socket (AF_INET, SOCK_DGRAM, 0);
    sockaddr_in to {};
    to.sin_family = AF_INET;
    to.sin_port = htons (4440);
    inet_pton (AF_INET, "127.0.66.40", &to.sin_addr);
    auto exchange = [&] (const std::vector<uint8_t>& request) {
        sendto (s, request.data(), request.size(), 0, reinterpret_cast<sockaddr*> (&to), sizeof (to));
        pollfd fd { s, POLLIN, 0 };
        std::vector<uint8_t> answer (1500);
        if (poll (&fd, 1, 2000) != 1)
            return std::vector<uint8_t>();
        answer.resize (static_cast<size_t> (recv (s, answer.data(), answer.size(), 0)));
        return answer;
    };
    EXPECT_EQ (exchange (hex ("2713 000a 0007 0000 0000")), hex ("2713 000a 0007 0000 0001"));
    EXPECT_EQ (exchange (hex ("2713 000a 0008 1002 0000")), hex ("2713 000e 0008 1002 0001 416d7000"));
    EXPECT_EQ (exchange (hex ("2713 0010 0009 2000 0000 0001 0001 0000")),
               hex ("2713 0028 0009 2000 0001 0001 0001 0004 0014 0024"
                    " 0000bb80 0101 0018 0000 0018 0018 0004 54783100"));
    close (s);
}
