#include "VDanteSimProcess.h"
#include "VScriptedRoutingDevice.h"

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

    // Receive channels from id 1 of the one-channel device "Amp", its channel subscribed to "Out7" on "Mixer".
    const char* const rxChannelRequest = "2713 0010 000a 3000 0000 0001 0001 0000";
    const char* const rxChannelAnswer = "2713 003f 000a 3000 0001 0001 0001 0006 0020 0034 0039 0030 01 01 0009 00000000"
                                        " 0000bb80 0101 0018 0000 0018 0018 0004 52783100 4f75743700 4d6978657200";

    // Mute receive channel 1 (sequence 11): a list holding the range (0, 1); the answer is bare.
    const char* const rxMuteRequest = "2713 0010 000b 3031 0000 0001 0000 0001";
    const char* const rxMuteAnswer = "2713 000a 000b 3031 0001";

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
    VDanteSimProcess sim ({ "--address", "127.0.66.40", "--name", "Amp", "--tx", "1", "--rx", "1", "--subscribe", "1=Out7@Mixer" });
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
               hex ("2713 0028 0009 2000 0001 0001 0001 0006 0014 0024"
                    " 0000bb80 0101 0018 0000 0018 0018 0004 54783100"));
    EXPECT_EQ (exchange (hex (rxChannelRequest)), hex (rxChannelAnswer));
    // The mute shows in the channel's flags from then on (0x0016), beside its subscription.
    EXPECT_EQ (exchange (hex (rxMuteRequest)), hex (rxMuteAnswer));
    std::vector<uint8_t> muted = hex (rxChannelAnswer);
    muted[15] = 0x16;
    EXPECT_EQ (exchange (hex (rxChannelRequest)), muted);
    close (s);
}

// The documented receive channel answer as the console reads it, and the same record with the other flags a
// device may report: a subscription is not a mute, 0x0008 marks a channel of the device's own.
TEST_F (ScriptedDevice, TheConsoleReadsTheDocumentedReceiveChannelAnswer)
{
    struct Case
    {
        uint16_t flags;
        bool muted;
        uint16_t self;
    };
    const Case cases[] = { { 0x0006, false, 0 }, { 0x000f, false, 1 }, { 0x0016, true, 0 }, { 0x0030, true, 0 } };
    for (const Case& c : cases)
    {
        SCOPED_TRACE (c.flags);
        makeActive (1, 1);
        dr_request_id request = nullptr;
        dr_device_mark_component_stale (device, DR_DEVICE_COMPONENT_RXCHANNELS);
        ASSERT_EQ (dr_device_update_component (device, done, &request, DR_DEVICE_COMPONENT_RXCHANNELS), AUD_SUCCESS);
        Bytes expected = hex (rxChannelRequest);
        dr_write16 (expected.data() + 4, dr_read16 (socket.sent.back().data() + 4));   // the client's own sequence
        EXPECT_EQ (socket.sent.back(), expected);
        Bytes body = hex (rxChannelAnswer);
        body.erase (body.begin(), body.begin() + 10);
        dr_write16 (body.data() + 2 + 2, c.flags);
        deliver (answerTo (socket.sent.back(), 0x0001, body));
        ASSERT_EQ (lastResult, AUD_SUCCESS);

        dr_rxchannel** rx = nullptr;
        uint16_t count = 0;
        ASSERT_EQ (dr_device_get_rxchannels (device, &count, &rx), AUD_SUCCESS);
        EXPECT_STREQ (dr_rxchannel_get_name (rx[0]), "Rx1");
        EXPECT_STREQ (dr_rxchannel_get_subscription (rx[0]), "Out7@Mixer");
        EXPECT_EQ (dr_rxchannel_get_sample_rate (rx[0]), 48000u);
        // The routing processor shows bit 0 of the subscription status as the channel's mute.
        EXPECT_EQ ((dr_rxchannel_get_subscription_status (rx[0]) & 1) != 0, c.muted);
        EXPECT_EQ (rx[0]->self_subscription, c.self);
        EXPECT_EQ (rx[0]->status, 9);
    }
}

TEST_F (ScriptedDevice, TheConsoleSendsTheDocumentedMuteRequest)
{
    makeActive (1, 1);
    dr_rxchannel** rx = nullptr;
    uint16_t count = 0;
    ASSERT_EQ (dr_device_get_rxchannels (device, &count, &rx), AUD_SUCCESS);
    dr_request_id request = nullptr;
    ASSERT_EQ (dr_rxchannel_set_muted (rx[0], done, &request, true), AUD_SUCCESS);
    Bytes expected = hex (rxMuteRequest);
    dr_write16 (expected.data() + 4, dr_read16 (socket.sent.back().data() + 4)); // the client's own sequence
    EXPECT_EQ (socket.sent.back(), expected);
    Bytes answer = hex (rxMuteAnswer);
    dr_write16 (answer.data() + 4, dr_read16 (expected.data() + 4));
    const auto before = completions;
    deliver (answer);
    EXPECT_EQ (completions, before + 1);
    EXPECT_EQ (lastResult, AUD_SUCCESS);
}
