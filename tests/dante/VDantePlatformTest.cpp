#include "dante/lib/platform/aud_interface.h"
#include "dante/lib/platform/aud_log.h"
#include "dante/lib/platform/aud_platform.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

TEST(DantePlatform, ResultTextsFollowTheTable)
{
    char text[AUD_ERROR_MESSAGE_SIZE];
    EXPECT_STREQ(aud_error_message(AUD_SUCCESS, text), "success");
    EXPECT_STREQ(aud_error_message(AUD_ERR_DNSSDFAIL, text), "DNSSDFAIL: (0x000c=DNS-SD system failed)");
    EXPECT_STREQ(aud_error_message(49, text), "(null): (0x0031=(null))");
    EXPECT_STREQ(aud_error_message(AUD_ERR_SYSTEM, text), "System error: : (0x0000)");
    EXPECT_STREQ(aud_error_get_name(AUD_ERR_NOTRUNNING), "NOTRUNNING");
    EXPECT_STREQ(aud_error_get_message(AUD_ERR_ADDRINUSE), "address in use");
    EXPECT_EQ(aud_error_get_name(49), nullptr);
    EXPECT_STREQ(dante_error_message(DANTE_ERR_LABEL_EXISTS_ON_OTHER_CHANNEL, text),
                 "label error: the label exists on another channel");
    EXPECT_STREQ(dante_error_message(AUD_ERR_TIMEDOUT, text), "TIMEDOUT: (0x000a=operation timed out)");
}

TEST(DantePlatform, SystemErrorsMapToResultCodes)
{
    const struct
    {
        int systemError;
        aud_error_t expected;
    } cases[] = {
        { 0, AUD_SUCCESS },
        { EINVAL, AUD_ERR_INVALIDPARAMETER },
        { ENOMEM, AUD_ERR_NOMEMORY },
        { EINTR, AUD_ERR_INTERRUPTED },
        { EWOULDBLOCK, AUD_ERR_TIMEDOUT },
        { ETIMEDOUT, AUD_ERR_TIMEDOUT },
        { ENOENT, AUD_ERR_NOTFOUND },
        { EACCES, AUD_ERR_ACCES },
        { EADDRINUSE, AUD_ERR_ADDRINUSE },
        { ECONNREFUSED, AUD_ERR_CONNREFUSED },
        { ENETUNREACH, AUD_ERR_NETUNREACH },
        { EMSGSIZE, AUD_ERR_MSGSIZE },
        { ENOTSOCK, AUD_ERR_NOTSOCK },
        { EBADF, AUD_ERR_SYSTEM },  // no row, as on the other platform
        { ENODEV, AUD_ERR_SYSTEM },
        { 99999, AUD_ERR_SYSTEM },
    };
    for (const auto& row : cases)
        EXPECT_EQ(aud_error_from_system(row.systemError), row.expected) << "errno " << row.systemError;
    EXPECT_STREQ(aud_system_error_message(0), "");
    EXPECT_STRNE(aud_system_error_message(ECONNREFUSED), "");
}

TEST(DantePlatform, SelectSetsHoldEachSocketOnceAndAtMost1024)
{
    static aud_fdset set;
    aud_fdset_zero(&set);
    aud_fdset_add(&set, 7);
    aud_fdset_add(&set, 7);
    EXPECT_EQ(set.count, 1u);
    EXPECT_EQ(set.counter, 1u);
    for (int socket = 100; socket < 100 + 1024; ++socket)
        aud_fdset_add(&set, socket);
    EXPECT_EQ(set.count, 1024u);
    EXPECT_EQ(set.counter, 1025u);
    EXPECT_FALSE(aud_fdset_is_set(&set, 100 + 1023)); // the 1025th distinct socket is left out
    aud_fdset_remove(&set, 7);
    EXPECT_EQ(set.count, 1023u);
    EXPECT_EQ(set.sockets[0], 100);
    aud_fdset_remove(&set, 5);
    EXPECT_EQ(set.count, 1023u);
}

TEST(DantePlatform, SelectWaitsOnSocketsNumberedAbove1024)
{
    aud_socket_t receiver = AUD_SOCKET_INVALID;
    ASSERT_EQ(aud_socket_open_udp(&receiver, AF_INET), AUD_SUCCESS);
    // A descriptor number no fixed-size select bit array can hold.
    const int high = ::dup2(receiver, 1500);
    ASSERT_EQ(high, 1500) << "needs a descriptor limit above 1500";
    aud_socket_close(&receiver);
    receiver = high;
    aud_sockaddr local;
    ASSERT_EQ(aud_sockaddr_from_text(&local, AF_INET, "127.0.0.1", 0), AUD_SUCCESS);
    ASSERT_EQ(aud_socket_bind(receiver, &local), AUD_SUCCESS);
    ASSERT_EQ(aud_socket_get_local_address(receiver, &local), AUD_SUCCESS);

    aud_fdset set;
    aud_fdset_zero(&set);
    aud_fdset_add(&set, receiver);
    int ready = -1;
    ASSERT_EQ(aud_select(&set, 0, &ready), AUD_SUCCESS);
    EXPECT_EQ(ready, 0);
    EXPECT_EQ(set.count, 0u);

    aud_socket_t sender = AUD_SOCKET_INVALID;
    ASSERT_EQ(aud_socket_open_connected(&sender, &local), AUD_SUCCESS);
    size_t length = 5;
    ASSERT_EQ(aud_socket_send(sender, "hello", &length), AUD_SUCCESS);
    aud_fdset_add(&set, receiver);
    ASSERT_EQ(aud_select(&set, 2000, &ready), AUD_SUCCESS);
    EXPECT_EQ(ready, 1);
    EXPECT_TRUE(aud_fdset_is_set(&set, receiver));

    ASSERT_EQ(aud_socket_set_pktinfo(receiver, 1), AUD_SUCCESS);
    length = 5;
    ASSERT_EQ(aud_socket_send(sender, "world", &length), AUD_SUCCESS);
    char buffer[64];
    size_t received = sizeof(buffer);
    ASSERT_EQ(aud_socket_recv(receiver, buffer, &received), AUD_SUCCESS);
    EXPECT_EQ(std::string(buffer, received), "hello");
    aud_recvinfo info;
    info.flags = AUD_RECVINFO_SOURCE | AUD_RECVINFO_DESTINATION | AUD_RECVINFO_INTERFACE;
    received = sizeof(buffer);
    ASSERT_EQ(aud_socket_recvmsg(receiver, buffer, &received, &info), AUD_SUCCESS);
    EXPECT_EQ(std::string(buffer, received), "world");
    EXPECT_EQ(info.flags, AUD_RECVINFO_SOURCE | AUD_RECVINFO_DESTINATION | AUD_RECVINFO_INTERFACE);
    EXPECT_EQ(info.destination.in.sin_addr.s_addr, htonl(INADDR_LOOPBACK));
    EXPECT_EQ(aud_sockaddr_get_port(&info.destination), aud_sockaddr_get_port(&local));
    EXPECT_EQ(info.interface_index, 1u); // loopback
    EXPECT_EQ(info.source.length, 16u);
    aud_socket_close(&sender);
    aud_socket_close(&receiver);
    EXPECT_EQ(receiver, AUD_SOCKET_INVALID);
    EXPECT_EQ(aud_socket_close(&receiver), AUD_SUCCESS);
}

TEST(DantePlatform, SocketCallsRefuseMissingSocketsAndNonMulticastGroups)
{
    aud_socket_t socket = AUD_SOCKET_INVALID;
    size_t length = 1;
    EXPECT_EQ(aud_socket_send(AUD_SOCKET_INVALID, "x", &length), AUD_ERR_INVALIDPARAMETER);
    EXPECT_EQ(aud_socket_close(nullptr), AUD_ERR_INVALIDPARAMETER);
    EXPECT_EQ(aud_socket_set_reuse_port(3, 1), AUD_ERR_NOTSUPPORTED);
    ASSERT_EQ(aud_socket_open_udp(&socket, AF_INET), AUD_SUCCESS);
    EXPECT_EQ(aud_socket_open_udp(&socket, AF_INET), AUD_ERR_INVALIDPARAMETER); // the slot is taken
    uint32_t group = 0;
    aud_inet_aton("192.168.1.1", &group);
    EXPECT_EQ(aud_socket_join_multicast(socket, group, nullptr), AUD_ERR_INVALIDPARAMETER);
    aud_socket_close(&socket);
}

TEST(DantePlatform, AddressesAndTheirTexts)
{
    aud_sockaddr address;
    ASSERT_EQ(aud_sockaddr_from_text(&address, AF_INET, "255.255.255.255", 80), AUD_SUCCESS);
    EXPECT_EQ(address.in.sin_addr.s_addr, 0xFFFFFFFFu);
    EXPECT_EQ(aud_sockaddr_from_text(&address, 0, "1.2.3.4", 1), AUD_ERR_INVALIDPARAMETER);
    EXPECT_EQ(aud_sockaddr_from_text(&address, AF_INET6, "1.2.3.4", 1), AUD_ERR_NOTSUPPORTED);
    EXPECT_EQ(aud_sockaddr_from_text(&address, AF_INET, "1.2.3", 1), AUD_ERR_INVALIDPARAMETER);
    ASSERT_EQ(aud_sockaddr_from_text(&address, AF_INET, "192.168.1.20", 4440), AUD_SUCCESS);
    char text[64];
    EXPECT_STREQ(aud_sockaddr_to_text(&address, text, sizeof(text)), "192.168.1.20:4440 (len=16)");
    EXPECT_STREQ(aud_sockaddr_to_text(&address, text, 8), ""); // the dotted form does not fit
    EXPECT_EQ(aud_inet_ntoa(address.in.sin_addr.s_addr, text, 6), nullptr);

    const aud_address_entry entries[] = { { htonl(0x0A000001), 8700 }, { htonl(0x0A000002), 8800 } };
    aud_address_list list { 2, entries };
    EXPECT_STREQ(aud_address_list_to_text(&list, text, sizeof(text)), "[10.0.0.1:8700,10.0.0.2:8800]");
    aud_address_list empty {};
    EXPECT_STREQ(aud_address_list_to_text(&empty, text, sizeof(text)), "[]");
    char small[12];
    aud_address_list_to_text(&list, small, sizeof(small));
    EXPECT_LT(std::strlen(small), sizeof(small));

    ASSERT_EQ(aud_address_lookup(&address, AF_INET, "127.0.0.1", "8900"), AUD_SUCCESS);
    EXPECT_EQ(aud_sockaddr_get_port(&address), 8900);
}

TEST(DantePlatform, TimeAndTextHelpers)
{
    aud_time time { 5, 2500000 };
    aud_time_normalise(&time);
    EXPECT_EQ(time.seconds, 7);
    EXPECT_EQ(time.microseconds, 500000);
    aud_time delta { 1, 700000 };
    aud_time_add(&time, &delta);
    EXPECT_EQ(time.seconds, 9);
    EXPECT_EQ(time.microseconds, 200000);
    EXPECT_EQ(aud_time_now(nullptr), AUD_ERR_INVALIDPARAMETER);

    char text[AUD_TIME_TEXT_SIZE];
    aud_time early { 315626635, 0 }; // early January 1980
    aud_time_to_text(&early, text);
    EXPECT_EQ(std::strlen(text), 25u);
    EXPECT_EQ(text[8], ' '); // the day's leading zero becomes a space
    EXPECT_EQ(text[24], '\n');

    char copy[32];
    const std::string forty(40, 'x');
    EXPECT_EQ(aud_strlcpy(copy, forty.c_str(), sizeof(copy)), 40u);
    EXPECT_EQ(std::strlen(copy), 31u);
    char joined[8] = "abc";
    EXPECT_EQ(aud_strlcat(joined, "defgh", sizeof(joined)), 8u);
    EXPECT_STREQ(joined, "abcdefg");
    char full[4] = { 'a', 'b', 'c', 'd' };
    EXPECT_EQ(aud_strlcat(full, "x", sizeof(full)), 4u);
    EXPECT_LT(aud_strcasecmp("alpha", "Beta"), 0);
    EXPECT_EQ(aud_strcasecmp("ALPHA", "alpha"), 0);
    EXPECT_TRUE(aud_strcaseeq("Gamma", "gAMMA"));
    EXPECT_FALSE(aud_strcaseeq("Gamma", nullptr));
    const char16_t wide[] = u"interface";
    char16_t shortWide[4];
    EXPECT_EQ(aud_wcslcpy(shortWide, wide, 4), 9u);
    EXPECT_EQ(shortWide[3], 0);
}

TEST(DantePlatform, ListsKeepHeadTailAndCount)
{
    aud_list list;
    aud_list other;
    aud_list_node a, b, c;
    aud_list_push_back(&list, &a);
    aud_list_push_front(&list, &b);
    aud_list_insert_after(&a, &c); // at the tail: a push to the back
    EXPECT_EQ(list.count, 3u);
    EXPECT_EQ(list.head, &b);
    EXPECT_EQ(list.tail, &c);
    aud_list_push_back(&other, &a); // moves from the first list
    EXPECT_EQ(list.count, 2u);
    EXPECT_EQ(b.next, &c);
    EXPECT_EQ(other.head, &a);
    aud_list_remove(&c);
    aud_list_remove(&c);
    EXPECT_EQ(list.count, 1u);
    EXPECT_EQ(list.tail, &b);
    EXPECT_EQ(c.list, nullptr);
}

TEST(DantePlatform, SampleFormatsSortPcmDepthsIntoTheMaskAndOthersIntoTheList)
{
    aud_format format;
    format.list_capacity = 8;
    EXPECT_EQ(aud_format_add_encoding(&format, 24), AUD_SUCCESS);
    EXPECT_EQ(aud_format_add_encoding(&format, 16), AUD_SUCCESS);
    EXPECT_EQ(aud_format_add_encoding(&format, 24), AUD_SUCCESS);
    EXPECT_EQ(format.native_encoding, 24);
    EXPECT_EQ(format.pcm_width_mask, 0b110);
    EXPECT_EQ(format.pcm_depth, 24);
    EXPECT_EQ(format.list_count, 0);
    for (uint16_t encoding : { 900, 100, 500, 65, 700, 300, 200, 800 })
        EXPECT_EQ(aud_format_add_encoding(&format, encoding), AUD_SUCCESS);
    EXPECT_EQ(aud_format_add_encoding(&format, 1000), AUD_ERR_TRUNCATED);
    const uint16_t sorted[] = { 65, 100, 200, 300, 500, 700, 800, 900 };
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(format.encodings[i], sorted[i]);

    // A block whose counts run past its end is refused, not read beyond it.
    const uint8_t block[] = { 0, 0, 0xBB, 0x80, 0, 2, 0, 24, 0, 32 };
    ASSERT_EQ(aud_format_decode(block, sizeof(block), &format), AUD_SUCCESS);
    EXPECT_EQ(format.sample_rate, 48000u);
    EXPECT_EQ(format.pcm_width_mask, 0b1100);
    EXPECT_EQ(aud_format_decode(block, 8, &format), AUD_ERR_INVALIDDATA);
    const uint8_t slotted[] = { 0, 0, 0xBB, 0x80, 1, 0, 0, 0 };
    EXPECT_EQ(aud_format_decode(slotted, sizeof(slotted), &format), AUD_ERR_INVALIDDATA);
}

TEST(DantePlatform, EnvironmentIsSharedAndCounted)
{
    aud_env* first = nullptr;
    aud_env* second = nullptr;
    EXPECT_EQ(aud_env_setup(nullptr), AUD_ERR_INVALIDPARAMETER);
    ASSERT_EQ(aud_env_setup(&first), AUD_SUCCESS);
    ASSERT_EQ(aud_env_setup(&second), AUD_SUCCESS);
    EXPECT_EQ(first, second);
    EXPECT_NE(first->logger, nullptr);
    EXPECT_EQ(first->event_loop, nullptr);
    EXPECT_EQ(first->flags, AUD_ENV_FLAG_OWNS_LOGGER);
    const uint32_t references = first->references;
    aud_env_release(second);
    EXPECT_EQ(first->references, references - 1);
    aud_env_release(first);
    aud_env_release(nullptr);
    EXPECT_STREQ(conmon_channel_type_to_string(1), "metering");
    EXPECT_STREQ(conmon_channel_type_to_string(8), "monitoring");
    EXPECT_EQ(conmon_channel_type_to_string(9), nullptr);
}
