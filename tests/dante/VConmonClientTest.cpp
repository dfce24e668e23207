#include "dante/lib/conmon/conmon_channels.h"
#include "dante/lib/conmon/conmon_client.h"
#include "dante/lib/platform/aud_log.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <vector>

// The monitoring client against a scripted service on a loopback port: the test reads each request the client
// sends and answers it by hand, so every reply, event and fault is the one the case needs.
namespace
{
    using Bytes = std::vector<uint8_t>;

    struct ScriptedService
    {
        int socket = -1;
        sockaddr_in address {};
        sockaddr_in peer {};

        ScriptedService()
        {
            socket = ::socket(AF_INET, SOCK_DGRAM, 0);
            address.sin_family = AF_INET;
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            ::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof(address));
            socklen_t length = sizeof(address);
            ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length);
        }
        ~ScriptedService() { ::close(socket); }

        Bytes receive()
        {
            pollfd wait { socket, POLLIN, 0 };
            if (::poll(&wait, 1, 2000) != 1)
                return {};
            uint8_t buffer[CONMON_DATAGRAM_MAX];
            socklen_t length = sizeof(peer);
            const ssize_t got = ::recvfrom(socket, buffer, sizeof(buffer), 0, reinterpret_cast<sockaddr*>(&peer),
                                           &length);
            return got > 0 ? Bytes(buffer, buffer + got) : Bytes();
        }
        void send(const Bytes& datagram)
        {
            ::sendto(socket, datagram.data(), datagram.size(), 0, reinterpret_cast<sockaddr*>(&peer), sizeof(peer));
        }
    };

    Bytes reply(const Bytes& request, uint16_t status, uint16_t version = 0x1500, size_t length = CONMON_HEAD_SIZE)
    {
        Bytes answer(length, 0);
        conmon_head head;
        conmon_head_read(request.data(), &head);
        head.version = version;
        head.length = uint16_t(length);
        head.status = status;
        conmon_head_write(answer.data(), head);
        return answer;
    }

    Bytes connectReply(const Bytes& request)
    {
        Bytes answer = reply(request, CONMON_STATUS_RESPONSE, 0x1500, 324);
        std::memcpy(answer.data() + 12, "monitor", 7);
        conmon_put16le(answer.data() + 314, 324);
        return answer;
    }

    Bytes subscriptionList(uint16_t opcode, uint16_t status, uint16_t sequence, const std::vector<std::string>& names,
                           uint16_t deviceStatus)
    {
        std::vector<conmon_subscription_entry> entries(names.size());
        for (size_t i = 0; i < names.size(); ++i)
        {
            entries[i].flags = CONMON_ENTRY_INSTANCE_ID;
            entries[i].channel_type = CONMON_CHANNEL_KEEPALIVE;
            std::strncpy(entries[i].device_name, names[i].c_str(), CONMON_NAME_SIZE - 1);
            entries[i].device_id[0] = 0x02;
            entries[i].device_id[5] = uint8_t(i + 1);
            entries[i].status = deviceStatus;
        }
        Bytes list(CONMON_DATAGRAM_MAX * 2);
        const size_t length = conmon_build_subscription_list(list.data(), list.size(), 0x1500, opcode, status, sequence,
                                                             entries.data(), uint16_t(entries.size()));
        list.resize(length);
        return list;
    }

    struct Results
    {
        std::vector<aud_error_t> results;
        std::vector<std::string> changed;
        std::vector<std::string> statusSenders;
    };

    Results* resultsOf(conmon_client* client) { return static_cast<Results*>(conmon_client_get_context(client)); }

    void onResult(conmon_client* client, conmon_client_request_id, aud_error_t result)
    {
        resultsOf(client)->results.push_back(result);
    }

    void onSubscriptions(conmon_client* client, unsigned count, const conmon_client_subscription* const* records)
    {
        for (unsigned i = 0; i < count; ++i)
            resultsOf(client)->changed.push_back(records[i]->device_name);
    }

    void onStatus(conmon_client* client, uint16_t, uint16_t, const conmon_message_head* head, const conmon_body*)
    {
        const char* name = conmon_client_device_name_for_instance(client, head->device_id, head->process_id);
        resultsOf(client)->statusSenders.push_back(name != nullptr ? name : "");
    }

    void onMetering(conmon_client* client, uint16_t channelType, uint16_t origin, const conmon_message_head* head,
                    const conmon_body*)
    {
        resultsOf(client)->statusSenders.push_back(std::to_string(channelType) + "/" + std::to_string(origin) + "/"
                                                   + std::to_string(head->sequence));
    }

    struct VConmonClient : ::testing::Test
    {
        ScriptedService service;
        aud_env* environment = nullptr;
        conmon_client* client = nullptr;
        Results results;

        void SetUp() override
        {
            ASSERT_EQ(aud_env_setup(&environment), AUD_SUCCESS);
            ASSERT_EQ(makeClient(CONMON_CLIENT_DEFAULT_CHANNELS, 0, false), AUD_SUCCESS);
        }
        void TearDown() override
        {
            conmon_client_delete(client);
            aud_env_release(environment);
        }

        // Replaces the client by one with these channels.
        aud_error_t makeClient(uint32_t channelFlags, uint16_t meteringPort, bool channelFailureTolerated)
        {
            conmon_client_delete(client);
            client = nullptr;
            conmon_client_config* config = conmon_client_config_new("tenoro");
            aud_sockaddr server;
            aud_sockaddr_set_ipv4(&server, htonl(INADDR_LOOPBACK), ntohs(service.address.sin_port));
            conmon_client_config_set_server(config, &server);
            conmon_client_config_set_channels(config, channelFlags, meteringPort, 0, channelFailureTolerated);
            const aud_error_t result = conmon_client_new_config(environment, config, &client);
            conmon_client_config_delete(config);
            if (result == AUD_SUCCESS)
            {
                conmon_client_set_context(client, &results);
                conmon_client_set_subscriptions_changed_callback(client, onSubscriptions);
            }
            return result;
        }

        // Lets the client read what the service sent.
        void process()
        {
            pollfd wait { conmon_client_get_socket(client), POLLIN, 0 };
            if (::poll(&wait, 1, 2000) == 1)
                conmon_client_process(client);
        }

        uint16_t meteringChannelPort()
        {
            return conmon_channel_get_unicast_port(
                conmon_channels_get_channel(conmon_client_get_channels(client), CONMON_CHANNEL_METERING));
        }

        // Registers for metering messages and returns the local port the Register request carried.
        int registeredMeteringPort()
        {
            if (conmon_client_register_monitoring_messages(client, nullptr, nullptr, CONMON_CHANNEL_METERING, 1,
                                                           onMetering) != AUD_SUCCESS)
                return -1;
            const Bytes registration = service.receive();
            return registration.size() == 16 ? conmon_get16le(registration.data() + 14) : -1;
        }

        void connect()
        {
            ASSERT_EQ(conmon_client_connect(client, onResult, nullptr), AUD_SUCCESS);
            const Bytes request = service.receive();
            ASSERT_EQ(request.size(), 44u);
            service.send(connectReply(request));
            process();
            ASSERT_EQ(conmon_client_get_state(client), CONMON_CLIENT_CONNECTED);
        }
    };
}

TEST_F(VConmonClient, ConnectsToANewServiceAndRetriesOnceWithAnOldOnesVersion)
{
    connect();
    EXPECT_STREQ(conmon_client_get_server_name(client), "monitor");
    EXPECT_EQ(results.results, std::vector<aud_error_t> { AUD_SUCCESS });
    conmon_client_disconnect(client);
    EXPECT_EQ(service.receive().size(), CONMON_HEAD_SIZE); // Disconnect
    EXPECT_EQ(conmon_client_get_state(client), CONMON_CLIENT_NO_CONNECTION);

    // An older service refuses the long Connect; the client speaks its version and sends the short one.
    results.results.clear();
    ASSERT_EQ(conmon_client_connect(client, onResult, nullptr), AUD_SUCCESS);
    Bytes request = service.receive();
    service.send(reply(request, CONMON_STATUS_INVALID_SIZE, 0x1300));
    process();
    request = service.receive();
    ASSERT_EQ(request.size(), 17u);
    EXPECT_EQ(conmon_get16le(request.data()), 0x1300);
    EXPECT_TRUE(results.results.empty());
    Bytes old = reply(request, CONMON_STATUS_RESPONSE, 0x1300, 324);
    std::memcpy(old.data() + 12, "old", 3);
    conmon_put16le(old.data() + 314, 324);
    service.send(old);
    process();
    EXPECT_EQ(conmon_client_get_state(client), CONMON_CLIENT_CONNECTED);
    EXPECT_STREQ(conmon_client_get_server_name(client), "old");
}

TEST_F(VConmonClient, AServiceThatDoesNotListenEndsTheConnectWithTheError)
{
    ::close(service.socket); // nothing listens on the port any more
    service.socket = ::socket(AF_INET, SOCK_DGRAM, 0);
    ASSERT_EQ(conmon_client_connect(client, onResult, nullptr), AUD_SUCCESS);
    process();
    EXPECT_EQ(conmon_client_get_state(client), CONMON_CLIENT_NO_CONNECTION);
    EXPECT_EQ(results.results, std::vector<aud_error_t> { AUD_ERR_CONNREFUSED });
    EXPECT_EQ(conmon_client_get_socket(client), AUD_SOCKET_INVALID);
}

TEST_F(VConmonClient, RequestsAreMatchedBySequenceAndOpcode)
{
    EXPECT_EQ(conmon_client_subscribe(client, onResult, nullptr, CONMON_CHANNEL_KEEPALIVE, "amp"), AUD_ERR_NOTCONN);
    connect();
    results.results.clear();
    conmon_client_request_id first = nullptr;
    ASSERT_EQ(conmon_client_register_monitoring_messages(client, onResult, &first, CONMON_CHANNEL_STATUS, 1, onStatus),
              AUD_SUCCESS);
    const Bytes registerRequest = service.receive();
    EXPECT_EQ(conmon_get16le(registerRequest.data() + 4), 2); // Connect carried 1

    // A reply to a sequence number nobody waits for is dropped; the right one with another opcode fails it.
    Bytes stray = reply(registerRequest, CONMON_STATUS_RESPONSE);
    conmon_put16le(stray.data() + 4, 77);
    service.send(stray);
    process();
    EXPECT_TRUE(results.results.empty());
    Bytes wrong = reply(registerRequest, CONMON_STATUS_RESPONSE);
    conmon_put16le(wrong.data() + 6, CONMON_OP_DEREGISTER);
    service.send(wrong);
    process();
    EXPECT_EQ(results.results, std::vector<aud_error_t> { AUD_ERR_INVALIDDATA });

    // Ten unanswered requests fill the table; cancelling one frees its record.
    std::vector<conmon_client_request_id> ids(10);
    for (auto& id : ids)
        ASSERT_EQ(conmon_client_send_control_message(client, onResult, &id, "amp", 0xFFFF, CONMON_VENDOR_AUDINATE,
                                                     registerRequest.data(), 8, nullptr),
                  AUD_SUCCESS);
    conmon_client_request_id extra = nullptr;
    uint8_t body[8] {};
    EXPECT_EQ(conmon_client_send_control_message(client, onResult, &extra, "amp", 0xFFFF, CONMON_VENDOR_AUDINATE, body,
                                                 8, nullptr),
              AUD_ERR_NOBUFS);
    EXPECT_EQ(conmon_client_cancel_request(client, ids[3]), AUD_SUCCESS);
    EXPECT_EQ(conmon_client_cancel_request(client, ids[3]), AUD_ERR_NOTFOUND);
    EXPECT_EQ(conmon_client_send_control_message(client, onResult, &extra, "amp", 0xFFFF, CONMON_VENDOR_AUDINATE, body,
                                                 8, nullptr),
              AUD_SUCCESS);
    EXPECT_EQ(conmon_client_send_control_message(client, onResult, &extra, "amp", 0xFFFF, CONMON_VENDOR_AUDINATE, body,
                                                 7, nullptr),
              AUD_ERR_MSGSIZE);
}

TEST_F(VConmonClient, SubscriptionsAreReportedWhenNewOrChangedAndTheTableHolds96)
{
    connect();
    ASSERT_EQ(conmon_client_subscribe(client, onResult, nullptr, CONMON_CHANNEL_KEEPALIVE, "amp-1"), AUD_SUCCESS);
    const Bytes request = service.receive();
    service.send(subscriptionList(CONMON_OP_SUBSCRIBE, CONMON_STATUS_RESPONSE, conmon_get16le(request.data() + 4),
                                  { "amp-1" }, 0x0011));
    process();
    EXPECT_EQ(results.changed, std::vector<std::string> { "amp-1" });

    // The same list again reports nothing; a changed status reports the record again.
    results.changed.clear();
    service.send(subscriptionList(CONMON_OP_SUBSCRIPTIONS_CHANGED, CONMON_STATUS_EVENT, 0, { "amp-1" }, 0x0011));
    process();
    EXPECT_TRUE(results.changed.empty());
    service.send(subscriptionList(CONMON_OP_SUBSCRIPTIONS_CHANGED, CONMON_STATUS_EVENT, 0, { "amp-1" }, 0x0102));
    process();
    EXPECT_EQ(results.changed, std::vector<std::string> { "amp-1" });

    // 96 more devices (as many as one datagram holds): records up to the 96th are made and reported, the rest
    // of the list is dropped.
    results.changed.clear();
    std::vector<std::string> names;
    for (int i = 0; i < 96; ++i)
        names.push_back("dev-" + std::to_string(i));
    service.send(subscriptionList(CONMON_OP_SUBSCRIPTIONS_CHANGED, CONMON_STATUS_EVENT, 0, names, 0x0011));
    process();
    EXPECT_EQ(results.changed.size(), 95u); // amp-1 holds the first record
    EXPECT_NE(conmon_client_find_subscription(client, CONMON_CHANNEL_KEEPALIVE, "dev-94"), nullptr);
    EXPECT_EQ(conmon_client_find_subscription(client, CONMON_CHANNEL_KEEPALIVE, "dev-95"), nullptr);

    // Unsubscribing frees a record, so the next list makes one for the 96th.
    ASSERT_EQ(conmon_client_unsubscribe(client, nullptr, nullptr, CONMON_CHANNEL_KEEPALIVE, "amp-1"), AUD_SUCCESS);
    EXPECT_EQ(conmon_client_find_subscription(client, CONMON_CHANNEL_KEEPALIVE, "amp-1"), nullptr);
    service.receive();
    results.changed.clear();
    service.send(subscriptionList(CONMON_OP_SUBSCRIPTIONS_CHANGED, CONMON_STATUS_EVENT, 0, names, 0x0011));
    process();
    EXPECT_EQ(results.changed, std::vector<std::string> { "dev-95" });
}

TEST_F(VConmonClient, StatusMessagesReachTheirHandlerWithTheSendersName)
{
    connect();
    ASSERT_EQ(conmon_client_register_monitoring_messages(client, nullptr, nullptr, CONMON_CHANNEL_STATUS, 1, onStatus),
              AUD_SUCCESS);
    service.receive();
    // A named channel message: the sender is known by the name it carries while its handler runs.
    Bytes event(48 + 24 + 12, 0);
    conmon_head head;
    head.version = 0x1500;
    head.length = uint16_t(event.size());
    head.opcode = CONMON_OP_NAMED_CHANNEL_MESSAGE;
    head.status = CONMON_STATUS_EVENT;
    conmon_head_write(event.data(), head);
    conmon_put16le(event.data() + 10, CONMON_CHANNEL_STATUS);
    conmon_put16le(event.data() + 12, 1);
    std::memcpy(event.data() + 16, "amp-9", 5);
    conmon_put16be(event.data() + 48 + 2, 24 + 12);
    event[48 + 8] = 0x02;
    service.send(event);
    process();
    // On an origin nobody registered for, the message is dropped.
    conmon_put16le(event.data() + 12, 0);
    service.send(event);
    process();
    EXPECT_EQ(results.statusSenders, std::vector<std::string> { "amp-9" });
}

TEST_F(VConmonClient, TheConsolesClientHasNoChannelsAndHoldsItsTransmitSocketsOnlyWhileConnected)
{
    conmon_channels* set = conmon_client_get_channels(client);
    ASSERT_NE(set, nullptr);
    for (const uint16_t type : { CONMON_CHANNEL_METERING, CONMON_CHANNEL_SERIAL, CONMON_CHANNEL_VENDOR_BROADCAST })
        EXPECT_EQ(conmon_channels_get_channel(set, type), nullptr) << type;
    auto transmitSockets = [set] {
        return int(conmon_channels_get_transmit_socket(set, 0) != AUD_SOCKET_INVALID)
               + int(conmon_channels_get_transmit_socket(set, 1) != AUD_SOCKET_INVALID);
    };
    EXPECT_EQ(transmitSockets(), 0);
    for (int round = 0; round < 2; ++round)
    {
        connect();
        EXPECT_EQ(transmitSockets(), 2);
        conmon_client_disconnect(client);
        service.receive(); // Disconnect
        EXPECT_EQ(transmitSockets(), 0);
    }
}

TEST_F(VConmonClient, AMeteringChannelCarriesItsPortAndHandsWhatArrivesToTheMeteringHandler)
{
    ASSERT_EQ(makeClient(CONMON_CLIENT_DEFAULT_CHANNELS | (1u << CONMON_CHANNEL_METERING), 0, false), AUD_SUCCESS);
    const uint16_t port = meteringChannelPort();
    ASSERT_NE(port, 0);
    connect();
    EXPECT_EQ(registeredMeteringPort(), port);
    ASSERT_EQ(conmon_client_subscribe(client, nullptr, nullptr, CONMON_CHANNEL_METERING, "amp"), AUD_SUCCESS);
    const Bytes subscription = service.receive();
    ASSERT_GE(subscription.size(), 14u);
    EXPECT_EQ(conmon_get16le(subscription.data() + 12), port);

    // A device's metering message straight to the channel's port; the same message again is a duplicate.
    Bytes message(CONMON_MESSAGE_HEAD_SIZE + 8, 0);
    conmon_message_head head;
    head.length = uint16_t(message.size());
    head.sequence = 41;
    head.device_id[0] = 0x02;
    conmon_message_head_write(message.data(), head);
    const int device = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in to {};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    to.sin_port = htons(port);
    for (int copy = 0; copy < 2; ++copy)
        ::sendto(device, message.data(), message.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof(to));
    ::close(device);
    EXPECT_EQ(conmon_client_process(client), AUD_SUCCESS);
    EXPECT_EQ(results.statusSenders, std::vector<std::string> { "1/1/41" });
}

TEST_F(VConmonClient, AMeteringChannelThatCannotBindFailsTheClientUnlessThatIsTolerated)
{
    // A socket that holds the port without address re-use keeps the channel from binding it.
    const int holder = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in held {};
    held.sin_family = AF_INET;
    held.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(holder, reinterpret_cast<sockaddr*>(&held), sizeof(held)), 0);
    socklen_t length = sizeof(held);
    ::getsockname(holder, reinterpret_cast<sockaddr*>(&held), &length);
    const uint16_t port = ntohs(held.sin_port);
    const uint32_t metering = CONMON_CLIENT_DEFAULT_CHANNELS | (1u << CONMON_CHANNEL_METERING);

    EXPECT_EQ(makeClient(metering, port, false), AUD_ERR_ADDRINUSE);
    EXPECT_EQ(client, nullptr);
    ASSERT_EQ(makeClient(metering, port, true), AUD_SUCCESS);
    // The channel that could not bind gives the service no port to send metering to.
    EXPECT_EQ(meteringChannelPort(), 0);
    connect();
    EXPECT_EQ(registeredMeteringPort(), 0);
    ::close(holder);
}
