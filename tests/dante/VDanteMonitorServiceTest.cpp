#include "VDanteSimProcess.h"

#include "dante/lib/conmon/conmon_client.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <poll.h>

#include <string>
#include <vector>

// The monitoring client against tools/dantemonitor on loopback: connect in both protocol versions, register,
// subscribe a device the service knows and one it does not, and read the device's interface status.
namespace
{
    struct Seen
    {
        std::vector<aud_error_t> results;
        std::vector<std::pair<std::string, uint16_t>> subscriptions;
        std::vector<conmon_interface_record> interfaces;
        std::vector<std::string> senders;
    };

    Seen* seenOf(conmon_client* client) { return static_cast<Seen*>(conmon_client_get_context(client)); }
    void onResult(conmon_client* client, conmon_client_request_id, aud_error_t result)
    {
        seenOf(client)->results.push_back(result);
    }
    void onSubscriptions(conmon_client* client, unsigned count, const conmon_client_subscription* const* records)
    {
        for (unsigned i = 0; i < count; ++i)
            seenOf(client)->subscriptions.emplace_back(records[i]->device_name, records[i]->status);
    }
    void onStatus(conmon_client* client, uint16_t, uint16_t, const conmon_message_head* head, const conmon_body* body)
    {
        if (body->type() != CONMON_MSG_INTERFACE_STATUS)
            return;
        const char* name = conmon_client_device_name_for_instance(client, head->device_id, head->process_id);
        seenOf(client)->senders.push_back(name != nullptr ? name : "");
        conmon_interface_record record;
        if (conmon_interface_status_record(*body, 0, &record))
            seenOf(client)->interfaces.push_back(record);
    }

    int freePort()
    {
        const int probe = ::socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        socklen_t length = sizeof(address);
        ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
        ::close(probe);
        return ntohs(address.sin_port);
    }

    struct Session
    {
        aud_env* environment = nullptr;
        conmon_client* client = nullptr;
        Seen seen;

        explicit Session(int port)
        {
            aud_env_setup(&environment);
            conmon_client_config* config = conmon_client_config_new("tenoro");
            aud_sockaddr server;
            aud_sockaddr_set_ipv4(&server, htonl(INADDR_LOOPBACK), uint16_t(port));
            conmon_client_config_set_server(config, &server);
            conmon_client_new_config(environment, config, &client);
            conmon_client_config_delete(config);
            conmon_client_set_context(client, &seen);
            conmon_client_set_subscriptions_changed_callback(client, onSubscriptions);
        }
        ~Session()
        {
            conmon_client_delete(client);
            aud_env_release(environment);
        }

        // Processes what arrives until `done` holds or 2 s pass.
        template <typename Done> bool processUntil(Done done)
        {
            const auto deadline = juce::Time::getMillisecondCounter() + 2000;
            while (! done() && juce::Time::getMillisecondCounter() < deadline)
            {
                pollfd wait { conmon_client_get_socket(client), POLLIN, 0 };
                if (::poll(&wait, 1, 100) == 1)
                    conmon_client_process(client);
            }
            return done();
        }
    };
}

TEST(VDanteMonitorService, AnswersTheClientAndReportsKnownDevicesWithTheirInterfaces)
{
    const int port = freePort();
    VDanteSimProcess service("dantemonitor", { "--no-browse", "--port", juce::String(port), "--device",
                                               "amp-1=10.0.0.2/00:1d:c1:12:34:56", "--device", "amp-2=10.0.0.3" });
    ASSERT_TRUE(service.isReady());
    Session session(port);
    ASSERT_EQ(conmon_client_connect(session.client, onResult, nullptr), AUD_SUCCESS);
    ASSERT_TRUE(session.processUntil([&] { return conmon_client_get_state(session.client) == CONMON_CLIENT_CONNECTED; }));
    EXPECT_STREQ(conmon_client_get_server_name(session.client), "tenoro-monitor");

    session.seen.results.clear();
    ASSERT_EQ(conmon_client_register_monitoring_messages(session.client, onResult, nullptr, CONMON_CHANNEL_STATUS, 1,
                                                         onStatus),
              AUD_SUCCESS);
    ASSERT_TRUE(session.processUntil([&] { return session.seen.results.size() == 1; }));
    EXPECT_EQ(session.seen.results[0], AUD_SUCCESS);

    for (const char* name : { "amp-1", "nobody" })
        ASSERT_EQ(conmon_client_subscribe(session.client, onResult, nullptr, CONMON_CHANNEL_KEEPALIVE, name), AUD_SUCCESS);
    ASSERT_TRUE(session.processUntil([&] { return session.seen.subscriptions.size() == 2 && ! session.seen.interfaces.empty(); }));
    EXPECT_EQ(session.seen.subscriptions[0], std::make_pair(std::string("amp-1"), uint16_t(0x0011)));
    EXPECT_EQ(session.seen.subscriptions[1], std::make_pair(std::string("nobody"), uint16_t(0x0010)));
    ASSERT_EQ(session.seen.interfaces.size(), 1u);
    EXPECT_EQ(session.seen.senders[0], "amp-1");
    const conmon_interface_record& record = session.seen.interfaces[0];
    const uint8_t mac[6] = { 0x00, 0x1d, 0xc1, 0x12, 0x34, 0x56 };
    EXPECT_EQ(0, std::memcmp(record.mac, mac, 6));
    EXPECT_EQ(ntohl(record.address), 0x0a000002u);
    EXPECT_EQ(record.flags & 1, 1);

    // A control message to a device it knows is answered; to an unknown one it is refused.
    session.seen.results.clear();
    uint8_t body[CONMON_BODY_MAX];
    const size_t size = conmon_body_query(body, CONMON_MSG_VERSIONS_QUERY);
    for (const char* name : { "amp-2", "nobody" })
        ASSERT_EQ(conmon_client_send_control_message(session.client, onResult, nullptr, name, 0xFFFF,
                                                     CONMON_VENDOR_AUDINATE, body, size, nullptr),
                  AUD_SUCCESS);
    ASSERT_TRUE(session.processUntil([&] { return session.seen.results.size() == 2; }));
    EXPECT_EQ(session.seen.results, (std::vector<aud_error_t> { AUD_SUCCESS, AUD_ERR_INVALIDDATA }));
}

TEST(VDanteMonitorService, AnOldServiceIsReachedWithItsOwnVersion)
{
    const int port = freePort();
    VDanteSimProcess service("dantemonitor", { "--no-browse", "--port", juce::String(port), "--version", "0x1300" });
    ASSERT_TRUE(service.isReady());
    Session session(port);
    ASSERT_EQ(conmon_client_connect(session.client, onResult, nullptr), AUD_SUCCESS);
    ASSERT_TRUE(session.processUntil([&] { return conmon_client_get_state(session.client) == CONMON_CLIENT_CONNECTED; }));
    EXPECT_EQ(conmon_client_get_version(session.client), 0x1300);
    EXPECT_EQ(session.seen.results, std::vector<aud_error_t> { AUD_SUCCESS });
}
