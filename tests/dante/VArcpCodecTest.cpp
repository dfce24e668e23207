#include "VScriptedRoutingDevice.h"

#include "dante/lib/browse/db_dnssd.h"
#include "dante/lib/routing/dr_internal.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <string>
#include <vector>

namespace
{
    /** The environment logger's lines as its debugger-output destination hands them over ("Level:text"). */
    struct CapturedLog
    {
        aud_env* env = nullptr;
        std::vector<std::string> lines;

        explicit CapturedLog(uint32_t level)
        {
            aud_env_setup(&env);
            aud_logger_set_level(env->logger, AUD_LOG_DESTINATION_DEBUGGER, level);
            aud_logger_set_debug_output(
                env->logger, [](void* c, const char* line) { static_cast<CapturedLog*>(c)->lines.emplace_back(line); }, this);
        }

        ~CapturedLog() { aud_env_release(env); }

        bool has(const std::string& line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }

        bool hasPrefix(const std::string& prefix) const
        {
            return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
        }
    };

    /** A scripted device on a set whose environment logs at the given level. */
    struct LoggedDevice : public ScriptedDevice
    {
        CapturedLog log { AUD_LOGLEVEL_DEBUG };

        void SetUp() override
        {
            env = log.env;
            ScriptedDevice::SetUp();
        }
    };

    struct ErrorLoggedDevice : public LoggedDevice
    {
        void SetUp() override
        {
            aud_logger_set_level(log.env->logger, AUD_LOG_DESTINATION_DEBUGGER, AUD_LOGLEVEL_ERROR);
            LoggedDevice::SetUp();
        }
    };

    std::string hex4(uint16_t value)
    {
        char text[8];
        std::snprintf(text, sizeof(text), "0x%04x", value);
        return text;
    }
}

TEST(VArcpCodec, OffsetsStringsAndValuesResolveOnlyWithinTheirBounds)
{
    // 12-byte header and count, one 4-byte record, then "ab\0" at 16, an unterminated "cd" at 19..20, a
    // 32-bit value at 24.
    Bytes m = { 0x27, 0x13, 0, 28, 0, 1, 0x11, 0x00, 0, 1, 0, 1, 0, 1, 0, 16, 'a', 'b', 0, 'x', 0, 0, 0, 0, 0, 0, 3, 0xE8 };
    dr_message message;
    ASSERT_TRUE(dr_message_from_datagram(m.data(), m.size(), &message));
    const size_t lower = dr_message_variable_start(&message, 4);
    EXPECT_STREQ(dr_message_string(&message, 16, lower), "ab");
    EXPECT_EQ(dr_message_string(&message, 12, lower), nullptr); // inside the record area
    EXPECT_EQ(dr_message_string(&message, 0, lower), nullptr);  // absent
    EXPECT_EQ(dr_message_string(&message, 28, lower), nullptr); // at the end
    EXPECT_NE(dgcp_offset_resolve_sized(m.data(), m.size(), 24, lower, 0, 2, 4, nullptr), nullptr);
    EXPECT_EQ(dgcp_offset_resolve_sized(m.data(), m.size(), 23, lower, 0, 2, 4, nullptr), nullptr); // odd offset
    EXPECT_EQ(dgcp_offset_resolve_sized(m.data(), m.size(), 26, lower, 0, 1, 4, nullptr), nullptr); // no room

    Bytes unterminated = m;
    unterminated.resize(21);
    dr_write16(unterminated.data() + 2, 21);
    unterminated[18] = 'c';
    unterminated[19] = 'd';
    unterminated[20] = 'e';
    ASSERT_TRUE(dr_message_from_datagram(unterminated.data(), unterminated.size(), &message));
    EXPECT_EQ(dr_message_string(&message, 16, lower), nullptr);
}

TEST(VArcpCodec, DatagramsShorterThanAHeaderOrLongerThanReceivedAreRefused)
{
    Bytes m = { 0x27, 0x13, 0, 10, 0, 1, 0, 0, 0, 1 };
    dr_message message;
    EXPECT_TRUE(dr_message_from_datagram(m.data(), m.size(), &message));
    EXPECT_FALSE(dr_message_from_datagram(m.data(), 9, &message));
    dr_write16(m.data() + 2, 11);
    EXPECT_FALSE(dr_message_from_datagram(m.data(), m.size(), &message));
    dr_write16(m.data() + 2, 8);
    EXPECT_FALSE(dr_message_from_datagram(m.data(), m.size(), &message));
}

TEST(VArcpCodec, EncodingListPutsTwentyFourFirstThenTheOtherEncodingsInOrder)
{
    aud_format format;
    aud_format_add_encoding(&format, 24);
    aud_format_add_encoding(&format, 0x0200);
    aud_format_add_encoding(&format, 0x0100);
    uint16_t encodings[8];
    ASSERT_EQ(dr_format_encodings(&format, encodings, 8), 3);
    EXPECT_EQ(encodings[0], 24);
    EXPECT_EQ(encodings[1], 0x0100);
    EXPECT_EQ(encodings[2], 0x0200);
}

TEST(VArcpCodec, BuildersNeverPassTheCapacityAndLeaveTheMessageWhole)
{
    dr_packet packet;
    packet.capacity = 20;
    dr_packet_init(&packet, 0x2713, DR_OP_TX_LABELS);
    ASSERT_TRUE(dr_packet_start_list(&packet));
    EXPECT_TRUE(dr_packet_append_range(&packet, 1, 2));
    EXPECT_TRUE(dr_packet_append_range(&packet, 5, 6));
    EXPECT_FALSE(dr_packet_append_range(&packet, 9, 9));
    EXPECT_EQ(dr_packet_length(&packet), 20);
    EXPECT_EQ(dr_packet_append_string(&packet, "x"), 0);
    EXPECT_EQ(dr_packet_length(&packet), 20);

    dr_packet records;
    dr_packet_init(&records, 0x2713, DR_OP_RX_SUBSCRIBE);
    dr_packet_start_fixed(&records, 1, DR_SUBSCRIPTION_RECORD_SIZE);
    EXPECT_FALSE(dr_packet_add_subscription_record(&records, 1, "Out1", nullptr)); // one name without the other
    EXPECT_FALSE(dr_packet_add_name_record(&records, 0, "x"));                     // id 0
}

TEST(VArcpCodec, TxtVersionsParseAsTheDeviceAdvertisesThem)
{
    struct Case { const char* text; bool arcpValid; uint16_t arcp; bool routerValid; };
    const Case cases[] = {
        { "2.7.19", true, 0x2713, true },
        { "3.18.1", true, 0x3201, true },
        { "0.1.2", true, 0x0102, false },
        { "2.7", false, 0, false },
        { "2.7.19x", false, 0, false },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        uint16_t version = 0;
        uint8_t router[3];
        const auto* text = reinterpret_cast<const uint8_t*>(c.text);
        EXPECT_EQ(dr_parse_arcp_version(text, std::strlen(c.text), &version), c.arcpValid);
        if (c.arcpValid)
        {
            EXPECT_EQ(version, c.arcp);
        }
        EXPECT_EQ(dr_parse_router_version(text, std::strlen(c.text), router), c.routerValid);
    }
    // The versions as the resolve answer reads them from the TXT record (the DNS-SD client's TXT reader).
    const uint8_t txt[] = "\x04safe\x10" "arcp_vers=2.7.19";
    uint8_t length = 0;
    EXPECT_TRUE(db_txt_contains_key(sizeof(txt) - 1, txt, "safe"));
    const auto* value = static_cast<const char*>(db_txt_get_value_ptr(sizeof(txt) - 1, txt, "arcp_vers", &length));
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(std::string(value, length), "2.7.19");
    const uint8_t cut[] = "\x20" "arcp_vers=2";
    EXPECT_EQ(db_txt_get_value_ptr(sizeof(cut) - 1, cut, "arcp_vers", &length), nullptr);
}

TEST_F(ScriptedDevice, AnswersFromAnotherPortOrWithAnotherOpcodeOrWithRecordsPastTheEndAreDropped)
{
    dr_request_id request = nullptr;
    ASSERT_EQ(dr_device_ping(device, done, &request), AUD_SUCCESS);
    const Bytes sent = socket.sent.back();
    deliver(answerTo(sent, 0x0001), deviceAddress(4441));
    aud_sockaddr otherHost;
    aud_sockaddr_set_ipv4(&otherHost, htonl(0x7F000003), 4440);
    deliver(answerTo(sent, 0x0001), otherHost);
    Bytes wrongOpcode = answerTo(sent, 0x0001);
    dr_write16(wrongOpcode.data() + 6, 0x1000);
    deliver(wrongOpcode);
    Bytes request0 = answerTo(sent, 0);
    deliver(request0); // status 0: a request, not an answer
    EXPECT_EQ(completions, 0);
    EXPECT_NE(dr_device_get_state(device), DR_DEVICE_STATE_ERROR);
    deliver(answerTo(sent, 0x0001));
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(lastResult, AUD_SUCCESS);

    makeActive(2, 2);
    dr_device_mark_component_stale(device, DR_DEVICE_COMPONENT_RXCHANNELS);
    ASSERT_EQ(dr_device_update_component(device, done, &request, DR_DEVICE_COMPONENT_RXCHANNELS), AUD_SUCCESS);
    deliver(answerTo(socket.sent.back(), 0x0001, { 0, 5 })); // five 20-byte records claimed, none there
    EXPECT_EQ(completions, 1);
}

TEST_F(ScriptedDevice, FailureStatusesCompleteWithTheirCodeAndNeverAsSuccess)
{
    struct Case { uint16_t status; aud_error_t expected; };
    const Case cases[] = { { 0x0002, AUD_ERR_FAULT }, { 0x0011, AUD_ERR_VERSION }, { 0x0031, AUD_ERR_NOTSUPPORTED },
                           { 0x0101, AUD_ERR_INVALIDDATA }, { 0x0111, AUD_ERR_MSGSIZE }, { 0x0201, AUD_ERR_FAULT } };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.status);
        dr_request_id request = nullptr;
        ASSERT_EQ(dr_device_ping(device, done, &request), AUD_SUCCESS);
        deliver(answerTo(socket.sent.back(), c.status));
        EXPECT_EQ(lastResult, c.expected);
    }
}

TEST_F(ScriptedDevice, SequenceNumbersWrapAndStillMatch)
{
    devices->sequence = 0xFFFF;
    dr_request_id first = nullptr, second = nullptr;
    ASSERT_EQ(dr_device_ping(device, done, &first), AUD_SUCCESS);
    ASSERT_EQ(dr_device_ping(device, done, &second), AUD_SUCCESS);
    EXPECT_EQ(dr_read16(socket.sent[0].data() + 4), 0xFFFF);
    EXPECT_EQ(dr_read16(socket.sent[1].data() + 4), 0x0000);
    deliver(answerTo(socket.sent[1], 0x0001));
    deliver(answerTo(socket.sent[0], 0x0001));
    EXPECT_EQ(completions, 2);
}

TEST_F(ScriptedDevice, ChangedCountsWhileActivePutTheDeviceIntoError)
{
    makeActive(2, 2);
    dr_request_id request = nullptr;
    ASSERT_EQ(dr_device_query_capabilities(device, done, &request), AUD_SUCCESS);
    Bytes body(30, 0);
    dr_write16(body.data() + 2, 3); // three transmit channels where there were two
    dr_write16(body.data() + 4, 2);
    deliver(answerTo(socket.sent.back(), 0x0001, body));
    EXPECT_EQ(dr_device_get_state(device), DR_DEVICE_STATE_ERROR);
    EXPECT_EQ(lastResult, DANTE_ERR_CAPABILITIES_CHANGED);
}

TEST_F(ScriptedDevice, ChannelRecordsWithIdZeroTouchNothingAndIdsBeyondTheCountsAreRefused)
{
    makeActive(2, 0);
    dr_request_id request = nullptr;
    dr_device_mark_component_stale(device, DR_DEVICE_COMPONENT_TXCHANNELS);
    ASSERT_EQ(dr_device_update_component(device, done, &request, DR_DEVICE_COMPONENT_TXCHANNELS), AUD_SUCCESS);
    // two records: id 0 (named "Zero") and id 1 ("One")
    Bytes body = { 0, 2, 0, 0, 0, 0, 0, 0, 0, 28, 0, 1, 0, 4, 0, 0, 0, 33, 'Z', 'e', 'r', 'o', 0, 'O', 'n', 'e', 0 };
    deliver(answerTo(socket.sent.back(), 0x0001, body));
    EXPECT_EQ(lastResult, AUD_SUCCESS);
    EXPECT_STREQ(dr_txchannel_get_name(device->tx_pointers[0]), "One");
    EXPECT_STREQ(dr_txchannel_get_name(device->tx_pointers[1]), "");

    dr_device_mark_component_stale(device, DR_DEVICE_COMPONENT_TXCHANNELS);
    ASSERT_EQ(dr_device_update_component(device, done, &request, DR_DEVICE_COMPONENT_TXCHANNELS), AUD_SUCCESS);
    Bytes beyond = { 0, 1, 0, 3, 0, 0, 0, 0, 0, 20, 'X', 0 };
    deliver(answerTo(socket.sent.back(), 0x0001, beyond));
    EXPECT_EQ(lastResult, DANTE_ERR_CAPABILITIES_CHANGED);
    EXPECT_EQ(dr_device_get_state(device), DR_DEVICE_STATE_ERROR);
}

TEST_F(ScriptedDevice, TransmitFlowsWithMoreSlotsThanTheMaximumAreRefused)
{
    makeActive(2, 0);
    dr_request_id request = nullptr;
    dr_device_mark_component_stale(device, DR_DEVICE_COMPONENT_TXFLOWS);
    ASSERT_EQ(dr_device_update_component(device, done, &request, DR_DEVICE_COMPONENT_TXFLOWS), AUD_SUCCESS);
    // one flow record at 16: id 1, no addresses, 3 slots (the device allows 2)
    Bytes body = { 0, 1, 0, 16, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 1, 0, 2, 0, 1, 0, 0 };
    deliver(answerTo(socket.sent.back(), 0x0001, body));
    EXPECT_EQ(lastResult, DANTE_ERR_CAPABILITIES_CHANGED);
    EXPECT_EQ(dr_device_num_txflows(device), 0);
}

TEST_F(ScriptedDevice, UnicastPerformanceFollowsTheDevicesVersions)
{
    makeActive(2, 2, 0x2600);
    dr_request_id request = nullptr;
    EXPECT_EQ(dr_device_set_unicast_performance_us(device, 1000, 16, done, &request), AUD_ERR_VERSION);
    EXPECT_TRUE(socket.sent.empty());

    device->arcp_version = 0x2713;
    device->router_version[0] = 2;
    ASSERT_EQ(dr_device_set_unicast_performance_us(device, 1000, 16, done, &request), AUD_SUCCESS);
    const Bytes sent = socket.sent.back();
    dr_message message { sent.data(), sent.size() };
    ASSERT_EQ(message.recordCount(), 4);
    const uint8_t* latency = dr_message_find_property(&message, 0x8205);
    ASSERT_NE(latency, nullptr);
    EXPECT_EQ(dr_read32(sent.data() + dr_read16(latency + 2)), 1000000u);
    const uint8_t* receiveValue = dr_message_find_property(&message, 0x8304);
    ASSERT_NE(receiveValue, nullptr);
    EXPECT_EQ(dr_read32(sent.data() + dr_read16(receiveValue + 2)), 1000u);
}

TEST_F(ScriptedDevice, ANewResolveStartsWithoutTheErrorOfTheLastOne)
{
    static int resolves = 0;
    dr_resolver resolver;
    resolver.resolve = [](void*, dr_address_slot*, const char*, const char*, const char*) -> aud_error_t { ++resolves; return AUD_SUCCESS; };
    resolver.process = [](void*, dr_address_slot*) -> aud_error_t { return AUD_SUCCESS; };
    dr_devices_set_resolver(devices, &resolver);
    dr_address_set* set = device->addresses.get();
    dr_address_slot* slot = &set->slots[0];
    ASSERT_EQ(dr_device_addresses_resolve_address_at_index(set, 0, 0), AUD_SUCCESS);
    dr_address_query_answer(slot, 2, 0, 4, "\x7f\0\0\x02"); // no port pending: ignored
    slot->pending_port = 4440;
    dr_address_query_answer(slot, 2, 0, 6, "\x7f\0\0\x02\0\0");
    EXPECT_EQ(set->error, AUD_ERR_INVALIDDATA);
    ASSERT_EQ(dr_device_addresses_resolve_address_at_index(set, 0, 0), AUD_SUCCESS);
    EXPECT_EQ(set->error, AUD_SUCCESS);
    EXPECT_EQ(resolves, 2);
    dr_devices_set_resolver(devices, nullptr);
}

TEST_F(ScriptedDevice, ACallbackMayCloseItsDeviceWhileItsAnswerIsBeingHandled)
{
    makeActive(2, 2);
    dr_request_id request = nullptr;
    ASSERT_EQ(dr_device_ping(device, [](dr_device* d, dr_request_id, aud_error_t) { dr_device_close(d); }, &request), AUD_SUCCESS);
    dr_device_set_changed_callback(device, [](dr_device*, uint32_t) { ADD_FAILURE() << "a closed device reported a change"; });
    deliver(answerTo(socket.sent.back(), 0x0001));
    EXPECT_EQ(dr_devices_requests_in_use(devices), 0);
    device = nullptr; // closed by its callback
}

TEST(VRoutingLog, TheDeviceSetLogsItsSocketThroughTheEnvironmentFromCreationToDeletion)
{
    CapturedLog log(AUD_LOGLEVEL_DEBUG);
    dr_devices* devices = nullptr;
    ASSERT_EQ(dr_devices_new(log.env, &devices), AUD_SUCCESS);
    EXPECT_TRUE(log.hasPrefix("Debug:dr_devices_new: Found localhost interface with index ")
                || log.hasPrefix("Warning:dr_devices_new: Error getting localhost interface index: "));
    EXPECT_TRUE(log.has("Debug:dr_devices_new: creating INET socket\n"));
    aud_fdset sockets;
    aud_fdset_zero(&sockets);
    dr_devices_get_sockets(devices, &sockets);
    ASSERT_EQ(sockets.count, 1u);
    const std::string socket = std::to_string(sockets.sockets[0]);
    EXPECT_TRUE(log.has("Debug:dr_devices_new: opened arcp comms socket " + socket + "\n"));
    EXPECT_TRUE(log.has("Debug:dr_devices_get_sockets: adding 'devices' socket " + socket + "\n"));
    EXPECT_EQ(dr_devices_delete(devices), AUD_SUCCESS);
    EXPECT_TRUE(log.has("Debug:dr_devices_delete: closing arcp comms socket " + socket + "\n"));

    // Without an environment the set works and logs nowhere.
    ASSERT_EQ(dr_devices_new(nullptr, &devices), AUD_SUCCESS);
    EXPECT_EQ(dr_devices_delete(devices), AUD_SUCCESS);
}

TEST_F(LoggedDevice, StateChangesAndTheAnswerToATimedOutRequestAreLogged)
{
    dr_request_id request = nullptr;
    ASSERT_EQ(dr_device_query_capabilities(device, done, &request), AUD_SUCCESS);
    EXPECT_TRUE(log.has("Debug:dr_device_set_state(" + std::string(dr_device_get_name(device))
                        + "): Setting state to QUERYING (was RESOLVED)\n"));

    // The caller gives up on a ping; its answer arrives late and matches nothing.
    ASSERT_EQ(dr_device_ping(device, done, &request), AUD_SUCCESS);
    EXPECT_TRUE(log.hasPrefix("Debug:dr_device_ping: pinging device '"));
    const Bytes ping = socket.sent.back();
    ASSERT_EQ(dr_devices_cancel_request(devices, request), AUD_SUCCESS);
    deliver(answerTo(ping, 0x0001));
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(log.has("Debug:dr_devices_process_message: Got a message (10 bytes)"));
    EXPECT_TRUE(log.has("Debug:dr_devices_process_message: Unhandled response seqnum=" + hex4(dr_read16(ping.data() + 4))
                        + " opcode=0x0000"));

    // A request from elsewhere is dropped with its own line.
    Bytes fromElsewhere = answerTo(ping, 0);
    dr_write16(fromElsewhere.data() + 4, 0x1234);
    dr_write16(fromElsewhere.data() + 6, 0x1000);
    deliver(fromElsewhere);
    EXPECT_TRUE(log.has("Debug:dr_devices_process_message: Unexpected request seqnum=0x1234 opcode=0x1000"));

    makeActive(2, 2);
    dr_rxchannel** rx = nullptr;
    uint16_t count = 0;
    ASSERT_EQ(dr_device_get_rxchannels(device, &count, &rx), AUD_SUCCESS);
    ASSERT_EQ(dr_rxchannel_subscribe(rx[1], done, &request, "stage", "left"), AUD_SUCCESS);
    EXPECT_TRUE(log.has("Debug:dr_rxchannel_subscribe: subscribing 2 to left@stage\n"));
    ASSERT_EQ(dr_rxchannel_set_name(rx[0], done, &request, nullptr), AUD_SUCCESS);
    EXPECT_TRUE(log.has("Debug:dr_rxchannel_set_name: renaming 1 to default value\n"));

    EXPECT_EQ(dr_devices_cancel_request(devices, nullptr), AUD_ERR_INVALIDPARAMETER);
    EXPECT_TRUE(log.hasPrefix("Error:dr_devices_cancel_request: Unknown request id "));
}

TEST_F(ErrorLoggedDevice, AtErrorLevelOnlyTheErrorLinesAreKept)
{
    dr_request_id request = nullptr;
    ASSERT_EQ(dr_device_ping(device, done, &request), AUD_SUCCESS);
    deliver(answerTo(socket.sent.back(), 0x0001), deviceAddress(4441));
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(log.has("Error:dr_device_handle_response: Message source port does not match any known addresses!\n"));
    for (const std::string& line : log.lines)
        EXPECT_EQ(line.rfind("Debug:", 0), std::string::npos) << line;
}

namespace
{
    /** One receive channel record of a crafted page: its names, or null for none. */
    struct RxRecord
    {
        uint16_t id;
        uint16_t flags;
        const char* name;
        const char* txChannel = nullptr;
        const char* txDevice = nullptr;
    };

    /** The body (from offset 10) of a receive channel answer holding the records, their names after them. */
    Bytes rxPageBody(const std::vector<RxRecord>& records)
    {
        const size_t recordArea = 2 + records.size() * DR_RX_CHANNEL_RECORD_SIZE;
        Bytes body(recordArea, 0);
        body[1] = static_cast<uint8_t>(records.size());
        auto text = [&body](const char* value) -> uint16_t {
            if (value == nullptr)
                return 0;
            const auto at = static_cast<uint16_t>(10 + body.size());
            body.insert(body.end(), value, value + std::strlen(value) + 1);
            return at;
        };
        for (size_t i = 0; i < records.size(); ++i)
        {
            const uint16_t name = text(records[i].name), txChannel = text(records[i].txChannel),
                           txDevice = text(records[i].txDevice);
            uint8_t* r = body.data() + 2 + i * DR_RX_CHANNEL_RECORD_SIZE;
            dr_write16(r, records[i].id);
            dr_write16(r + 2, records[i].flags);
            dr_write16(r + 6, txChannel);
            dr_write16(r + 8, txDevice);
            dr_write16(r + 10, name);
        }
        return body;
    }
}

TEST_F(LoggedDevice, ARecordWithAnInvalidNameCostsOnlyItsOwnChannelAndIsNamed)
{
    // Each way a record can break the name rule, as the second record of a page of three, with a second page.
    const std::string tooLong(33, 'x');
    const std::vector<RxRecord> invalid = {
        { 2, 0, "bad.name" },
        { 2, 0, tooLong.c_str() },
        { 2, 0x0006, "Rx2", "Out@7", "Mixer" },
        { 2, 0x0006, "Rx2", "Out7", "Mix=er" },
        { 2, 0x0006, "Rx2", "Out7", "." },   // its own device, without the flag that says so
    };
    for (size_t kind = 0; kind < invalid.size(); ++kind)
    {
        SCOPED_TRACE(kind);
        const RxRecord& bad = invalid[kind];
        TearDown();
        log.lines.clear();
        completions = 0;
        SetUp();
        makeActive(0, 4);
        dr_request_id request = nullptr;
        dr_device_mark_component_stale(device, DR_DEVICE_COMPONENT_RXCHANNELS);
        ASSERT_EQ(dr_device_update_component(device, done, &request, DR_DEVICE_COMPONENT_RXCHANNELS), AUD_SUCCESS);
        deliver(answerTo(socket.sent.back(), 0x8112, rxPageBody({ { 1, 0, "Vocal" }, bad, { 3, 0x0006, "Keys", "Out3", "Mixer" } })));
        EXPECT_EQ(completions, 0);   // the next page is asked for
        deliver(answerTo(socket.sent.back(), 0x0001, rxPageBody({ { 4, 0, "Drums" } })));
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(lastResult, AUD_ERR_INVALIDPARAMETER);

        dr_rxchannel** rx = nullptr;
        uint16_t count = 0;
        ASSERT_EQ(dr_device_get_rxchannels(device, &count, &rx), AUD_SUCCESS);
        EXPECT_STREQ(dr_rxchannel_get_name(rx[0]), "Vocal");
        EXPECT_STREQ(dr_rxchannel_get_name(rx[1]), "");   // kept what it had
        EXPECT_EQ(dr_rxchannel_get_subscription(rx[1]), nullptr);
        EXPECT_STREQ(dr_rxchannel_get_subscription(rx[2]), "Out3@Mixer");
        EXPECT_STREQ(dr_rxchannel_get_name(rx[3]), "Drums");
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(dr_rxchannel_is_refused(rx[i]), i == 1) << i;
        EXPECT_FALSE(dr_device_is_component_stale(device, DR_DEVICE_COMPONENT_RXCHANNELS));
        EXPECT_TRUE(log.has("Error:dr_channels_handle_answer: receive channel 2 of '" + std::string(dr_device_get_name(device))
                            + "' names a channel or device outside the name rule; record ignored\n"));
    }

    // Once the device sends a valid record the channel takes it and the update succeeds again.
    dr_request_id request = nullptr;
    dr_device_mark_component_stale(device, DR_DEVICE_COMPONENT_RXCHANNELS);
    ASSERT_EQ(dr_device_update_component(device, done, &request, DR_DEVICE_COMPONENT_RXCHANNELS), AUD_SUCCESS);
    deliver(answerTo(socket.sent.back(), 0x0001,
                     rxPageBody({ { 1, 0, "Vocal" }, { 2, 0, "Bass" }, { 3, 0, "Keys" }, { 4, 0, "Drums" } })));
    EXPECT_EQ(lastResult, AUD_SUCCESS);
    dr_rxchannel** rx = nullptr;
    uint16_t count = 0;
    dr_device_get_rxchannels(device, &count, &rx);
    EXPECT_STREQ(dr_rxchannel_get_name(rx[1]), "Bass");
    EXPECT_FALSE(dr_rxchannel_is_refused(rx[1]));
}

TEST_F(ScriptedDevice, ATransmitRecordWithAnInvalidNameCostsOnlyItsOwnChannel)
{
    makeActive(3, 0);
    dr_request_id request = nullptr;
    dr_device_mark_component_stale(device, DR_DEVICE_COMPONENT_TXCHANNELS);
    ASSERT_EQ(dr_device_update_component(device, done, &request, DR_DEVICE_COMPONENT_TXCHANNELS), AUD_SUCCESS);
    // ids 1 to 3, named "One", "T.wo" and "Three" (8-byte records, the names from offset 36)
    Bytes body = { 0, 3, 0, 1, 0, 4, 0, 0, 0, 36, 0, 2, 0, 4, 0, 0, 0, 40, 0, 3, 0, 4, 0, 0, 0, 45,
                   'O', 'n', 'e', 0, 'T', '.', 'w', 'o', 0, 'T', 'h', 'r', 'e', 'e', 0 };
    deliver(answerTo(socket.sent.back(), 0x0001, body));
    EXPECT_EQ(lastResult, AUD_ERR_INVALIDPARAMETER);
    EXPECT_STREQ(dr_txchannel_get_name(device->tx_pointers[0]), "One");
    EXPECT_STREQ(dr_txchannel_get_name(device->tx_pointers[1]), "");
    EXPECT_TRUE(dr_txchannel_is_refused(device->tx_pointers[1]));
    EXPECT_STREQ(dr_txchannel_get_name(device->tx_pointers[2]), "Three");
}
