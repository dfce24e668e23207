#include "dante/lib/conmon/conmon_message.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// The examples of docs/dante-monitoring.md, read from the note itself in the order they appear, against what
// the codec builds and reads.
namespace
{
    using Bytes = std::vector<uint8_t>;

    std::vector<Bytes> documentedExamples()
    {
        std::ifstream note(TENORO_SOURCE_DIR "/docs/dante-monitoring.md");
        std::vector<Bytes> examples;
        std::string line;
        bool inBlock = false;
        while (std::getline(note, line))
        {
            // An example line: four spaces, a four-digit hex offset, two spaces, the bytes.
            if (line.size() > 10 && line.compare(0, 4, "    ") == 0 && line[8] == ' ' && line[9] == ' ')
            {
                const std::string offset = line.substr(4, 4);
                if (offset == "0000" || ! inBlock)
                    examples.emplace_back();
                inBlock = true;
                std::istringstream bytes(line.substr(10));
                std::string byte;
                while (bytes >> byte)
                    examples.back().push_back(uint8_t(std::stoul(byte, nullptr, 16)));
            }
            else
                inBlock = false;
        }
        return examples;
    }

    Bytes built(const uint8_t* buffer, size_t length) { return { buffer, buffer + length }; }

    void setSequence(uint8_t* buffer, uint16_t sequence) { conmon_put16le(buffer + 4, sequence); }
}

TEST(VConmonGoldenBytes, TheCodecBuildsAndReadsTheDocumentedMessages)
{
    const std::vector<Bytes> examples = documentedExamples();
    ASSERT_EQ(examples.size(), 14u);
    uint8_t buffer[CONMON_DATAGRAM_MAX];

    // Connect in both versions, and the old server's refusal.
    size_t length = conmon_build_connect(buffer, 0x1500, "tenoro", 0);
    setSequence(buffer, 1);
    EXPECT_EQ(built(buffer, length), examples[0]);
    length = conmon_build_connect(buffer, 0x1300, "tenoro", 0);
    setSequence(buffer, 2);
    EXPECT_EQ(built(buffer, length), examples[1]);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(conmon_message_validate(examples[size_t(i)].data(), examples[size_t(i)].size()), 0);
    conmon_head head;
    conmon_head_read(examples[2].data(), &head);
    EXPECT_EQ(head.version, 0x1300);
    EXPECT_EQ(head.status, CONMON_STATUS_INVALID_SIZE);
    EXPECT_EQ(conmon_message_validate(examples[2].data(), examples[2].size()), 0);

    // The two reply layouts.
    for (int i : { 3, 4 })
        EXPECT_EQ(conmon_message_validate(examples[size_t(i)].data(), examples[size_t(i)].size()), 0) << i;
    conmon_connect_reply reply;
    conmon_read_connect_reply(examples[3].data(), examples[3].size(), &reply);
    EXPECT_STREQ(reply.server_name, "tenoro-monitor");
    EXPECT_STREQ(reply.dns_domain, "local");
    ASSERT_EQ(reply.network_count, 1);
    EXPECT_EQ(reply.networks[0].interface_index, 1u);
    EXPECT_EQ(reply.networks[0].mac[5], 0x01);
    conmon_read_connect_reply(examples[4].data(), examples[4].size(), &reply);
    EXPECT_STREQ(reply.server_name, "tenoro-monitor");
    EXPECT_EQ(reply.network_count, 0);

    // Register and its reply.
    length = conmon_build_register(buffer, 0x1500, true, CONMON_CHANNEL_STATUS, 1, 0);
    setSequence(buffer, 2);
    EXPECT_EQ(built(buffer, length), examples[5]);
    EXPECT_EQ(conmon_message_validate(examples[6].data(), examples[6].size()), 0);

    // Subscribe, its reply and the change event.
    length = conmon_build_subscribe(buffer, 0x1500, true, CONMON_CHANNEL_KEEPALIVE, "amp-1", 0);
    setSequence(buffer, 3);
    EXPECT_EQ(built(buffer, length), examples[7]);
    conmon_subscription_entry entry;
    entry.flags = CONMON_ENTRY_INSTANCE_ID | CONMON_ENTRY_ADDRESSES;
    entry.channel_type = CONMON_CHANNEL_KEEPALIVE;
    std::strcpy(entry.device_name, "amp-1");
    const uint8_t deviceId[8] = { 0x00, 0x1d, 0xc1, 0x12, 0x34, 0x56, 0, 0 };
    std::memcpy(entry.device_id, deviceId, 8);
    entry.status = 0x0011;
    entry.address_count = 1;
    entry.address_mask = 1;
    entry.addresses[0] = htonl(0x0a000002);
    entry.ports[0] = 4440;
    length = conmon_build_subscription_list(buffer, sizeof(buffer), 0x1500, CONMON_OP_SUBSCRIBE,
                                            CONMON_STATUS_RESPONSE, 3, &entry, 1);
    EXPECT_EQ(built(buffer, length), examples[8]);
    entry.status = 0x0102;
    length = conmon_build_subscription_list(buffer, sizeof(buffer), 0x1500, CONMON_OP_SUBSCRIPTIONS_CHANGED,
                                            CONMON_STATUS_EVENT, 0, &entry, 1);
    EXPECT_EQ(built(buffer, length), examples[9]);
    for (int i : { 7, 8, 9 })
        EXPECT_EQ(conmon_message_validate(examples[size_t(i)].data(), examples[size_t(i)].size()), 0) << i;
    conmon_subscription_entry read;
    bool targeted = false;
    ASSERT_EQ(conmon_subscription_list_count(examples[9].data(), examples[9].size(), &targeted), 1);
    EXPECT_TRUE(targeted);
    ASSERT_TRUE(conmon_subscription_list_entry(examples[9].data(), examples[9].size(), 0, &read));
    EXPECT_STREQ(read.device_name, "amp-1");
    EXPECT_EQ(read.status, 0x0102);
    EXPECT_EQ(0, std::memcmp(read.device_id, deviceId, 8));
    EXPECT_EQ(read.ports[0], 4440);

    // Send Message with a VERSIONS_QUERY, and its reply.
    uint8_t body[CONMON_BODY_MAX];
    const size_t bodySize = conmon_body_query(body, CONMON_MSG_VERSIONS_QUERY);
    const uint8_t timing[8] = { 1, 0, 0, 0, 0x20, 0xa1, 0x07, 0x00 };
    length = conmon_build_send_message(buffer, 0x1500, "amp-1", 0xFFFF, CONMON_VENDOR_AUDINATE, body, bodySize,
                                       timing);
    setSequence(buffer, 4);
    EXPECT_EQ(built(buffer, length), examples[10]);
    EXPECT_EQ(conmon_message_validate(examples[10].data(), examples[10].size()), 0);
    EXPECT_EQ(conmon_message_validate(examples[11].data(), examples[11].size()), 0);

    // A device's interface status as a named channel message.
    const Bytes& status = examples[12];
    ASSERT_EQ(conmon_message_validate(status.data(), status.size()), 0);
    conmon_channel_event event;
    ASSERT_TRUE(conmon_read_channel_event(status.data(), status.size(), &event));
    EXPECT_EQ(event.channel_type, CONMON_CHANNEL_STATUS);
    EXPECT_EQ(event.origin, 1);
    EXPECT_STREQ(event.device_name, "amp-1");
    const conmon_body statusBody = conmon_message_body(event.message, event.message_length);
    EXPECT_EQ(statusBody.type(), CONMON_MSG_INTERFACE_STATUS);
    ASSERT_EQ(conmon_interface_status_count(statusBody), 1);
    conmon_interface_record record;
    ASSERT_TRUE(conmon_interface_status_record(statusBody, 0, &record));
    EXPECT_EQ(record.link_speed, 1000u);
    EXPECT_EQ(record.flags, 1);
    EXPECT_EQ(0, std::memcmp(record.mac, deviceId, 6));
    EXPECT_EQ(ntohl(record.address), 0x0a000002u);
    EXPECT_EQ(ntohl(record.netmask), 0xffffff00u);
    // The body as the service builds it, inside the documented message.
    uint8_t built_body[CONMON_BODY_MAX];
    const size_t builtSize = conmon_build_interface_status(built_body, &record, 1);
    EXPECT_EQ(built(built_body, builtSize), Bytes(event.message + CONMON_MESSAGE_HEAD_SIZE,
                                                  event.message + event.message_length));

    length = conmon_build_bare(buffer, 0x1500, CONMON_OP_KEEPALIVE);
    setSequence(buffer, 5);
    EXPECT_EQ(built(buffer, length), examples[13]);
}

TEST(VConmonGoldenBytes, ValidationFollowsTheSizeRules)
{
    uint8_t buffer[CONMON_DATAGRAM_MAX] {};
    conmon_head head;
    head.version = 0x1500;
    head.length = 9;
    conmon_head_write(buffer, head);
    EXPECT_EQ(conmon_message_validate(buffer, 9), CONMON_STATUS_INVALID_SIZE);

    head.version = 0x2000;
    head.length = 10;
    conmon_head_write(buffer, head);
    EXPECT_EQ(conmon_message_validate(buffer, 10), CONMON_STATUS_INVALID_VERSION);

    // An error reply carries no body.
    head.version = 0x1500;
    head.opcode = CONMON_OP_SUBSCRIBE;
    head.status = CONMON_STATUS_INVALID_DATA;
    conmon_head_write(buffer, head);
    EXPECT_EQ(conmon_message_validate(buffer, 10), 0);

    // A Connect reply of 0x1200 with two 36-byte networks at 324 is exactly 396 bytes.
    head.version = 0x1200;
    head.opcode = CONMON_OP_CONNECT;
    head.status = CONMON_STATUS_RESPONSE;
    for (size_t size : { size_t(395), size_t(396), size_t(397) })
    {
        head.length = uint16_t(size);
        conmon_head_write(buffer, head);
        conmon_put16le(buffer + 310, 2);
        conmon_put16le(buffer + 312, 36);
        conmon_put16le(buffer + 314, 324);
        EXPECT_EQ(conmon_message_validate(buffer, size), size == 396 ? 0 : CONMON_STATUS_INVALID_DATA) << size;
    }

    // Send Message bodies: above 1448 bytes refused.
    uint8_t body[CONMON_BODY_MAX + 1] {};
    EXPECT_EQ(conmon_build_send_message(buffer, 0x1500, "a", 0xFFFF, CONMON_VENDOR_AUDINATE, body,
                                        CONMON_BODY_MAX + 1, nullptr),
              0u);
    EXPECT_EQ(conmon_build_send_message(buffer, 0x1500, "a", 0xFFFF, CONMON_VENDOR_AUDINATE, body, CONMON_BODY_MAX,
                                        nullptr),
              76 + CONMON_BODY_MAX);
}

TEST(VConmonGoldenBytes, StatusBodiesAreReadWithinTheirLength)
{
    // Sample-rate lists: an offset that is no multiple of 4, or a list beyond the body, is no list.
    uint8_t body[64] {};
    conmon_put16be(body, 0x0100);
    conmon_put16be(body + 2, CONMON_MSG_SRATE_STATUS);
    conmon_put32be(body + 12, 48000);
    conmon_put16be(body + 10, 2);
    conmon_put32be(body + 16, 44100);
    conmon_put32be(body + 20, 48000);
    struct Case
    {
        uint16_t offset;
        size_t length;
        uint16_t count;
    };
    for (const Case& c : { Case { 16, 24, 2 }, Case { 6, 24, 0 }, Case { 16, 23, 0 }, Case { 0, 24, 0 } })
    {
        conmon_put16be(body + 8, c.offset);
        const conmon_body view { body, c.length };
        EXPECT_EQ(conmon_value_list_count(view), c.count) << c.offset << " " << c.length;
        EXPECT_EQ(conmon_value_list_current(view), 48000u);
    }

    // Clocking: the port count at 20 in body version 0x0100, at 44 otherwise.
    uint8_t clocking[64] {};
    conmon_put16be(clocking + 20, 1);
    conmon_put16be(clocking + 44, 2);
    conmon_clocking_status status;
    conmon_put16be(clocking, 0x0100);
    conmon_read_clocking_status({ clocking, sizeof(clocking) }, &status);
    EXPECT_EQ(status.port_count, 1);
    conmon_put16be(clocking, 0x0200);
    conmon_read_clocking_status({ clocking, sizeof(clocking) }, &status);
    EXPECT_EQ(status.port_count, 2);

    // An interface count beyond the body yields only the records inside it.
    uint8_t interfaces[12 + 28] {};
    conmon_put16be(interfaces + 8, 5);
    const conmon_body view { interfaces, sizeof(interfaces) };
    conmon_interface_record record;
    EXPECT_TRUE(conmon_interface_status_record(view, 0, &record));
    EXPECT_FALSE(conmon_interface_status_record(view, 1, &record));

    // Versions of body version 0x0600 have no fourth part and no model.
    uint8_t versions[96] {};
    conmon_put16be(versions, 0x0600);
    conmon_put32be(versions + 40, 7);
    std::memcpy(versions + 64, "Model", 5);
    conmon_versions_status v;
    conmon_read_versions_status({ versions, sizeof(versions) }, &v);
    EXPECT_EQ(v.software_fourth, 0u);
    EXPECT_STREQ(v.model, "");
    // A model text without NUL ends at the body's end.
    conmon_put16be(versions, 0x070C);
    std::memset(versions + 64, 'M', 32);
    conmon_read_versions_status({ versions, sizeof(versions) }, &v);
    EXPECT_EQ(std::strlen(v.model), 31u);
    EXPECT_EQ(v.software_fourth, 7u);
}
