#include "proxy/VDanteChannelTables.h"
#include "proxy/VDeviceActionCodes.h"

#include <gtest/gtest.h>

namespace
{
namespace C = VDeviceActionCode;
using Codes = VDanteChannelTables::VCodes;

TEST(VDanteChannelTables, StartMutedEmptyAndWithoutRequests)
{
    VDanteChannelTables tables;
    for (int channel : { 0, 127 })
    {
        EXPECT_TRUE(tables.transmitChannelMuted[(size_t) channel]);
        EXPECT_TRUE(tables.receiveChannelMuted[(size_t) channel]);
        EXPECT_FALSE(tables.transmitChannelEnabled[(size_t) channel]);
        EXPECT_TRUE(tables.receiveChannelSubscriptions[channel].isEmpty());
        EXPECT_EQ(tables.VgetPendingBits(channel), 0);
    }
    EXPECT_EQ(tables.transmitChannelNames.size(), 128);
}

TEST(VDanteChannelTables, EachRequestIsConfirmedByOneUpperCaseCodeAndOnlyOnce)
{
    struct Case
    {
        const char* what;
        std::function<bool(VDanteChannelTables&)> request;
        std::function<Codes(VDanteChannelTables&)> report;
        uint16_t bit;
        int32_t confirmed;
    };
    const int ch = 3;
    const std::vector<Case> cases {
        { "transmit label", [](auto& t) { juce::String old; return t.VrequestTransmitLabel(ch, "Lead", old); },
          [](auto& t) { return t.VapplyTransmitName(ch, {}, "Lead"); }, 0x02, C::transmitLabelConfirmed },
        { "transmit enable", [](auto& t) { return t.VrequestTransmitEnable(ch, true); },
          [](auto& t) { return t.VapplyTransmitInfo(ch, 0, true, true); }, 0x04, C::transmitEnableConfirmed },
        { "transmit mute", [](auto& t) { return t.VrequestTransmitMute(ch, false); },
          [](auto& t) { return t.VapplyTransmitInfo(ch, 0, false, false); }, 0x08, C::transmitMuteConfirmed },
        { "receive name", [](auto& t) { return t.VrequestReceiveName(ch, "Vox"); },
          [](auto& t) { return t.VapplyReceiveName(ch, "Vox"); }, 0x20, C::receiveNameConfirmed },
        { "receive mute", [](auto& t) { return t.VrequestReceiveMute(ch, false); },
          [](auto& t) { return t.VapplyReceiveInfo(ch, 0, false); }, 0x40, C::receiveMuteConfirmed },
        { "subscription", [](auto& t) { return t.VrequestSubscription(ch, "stagebox", "01"); },
          [](auto& t) { return t.VapplyReceiveSubscription(ch, "01@stagebox"); }, 0x80, C::receiveSubscriptionConfirmed },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        VDanteChannelTables tables;
        ASSERT_TRUE(c.request(tables));
        EXPECT_EQ(tables.VgetPendingBits(ch), c.bit);
        EXPECT_FALSE(c.request(tables)) << "the same request again changes nothing";
        EXPECT_EQ(c.report(tables), Codes { c.confirmed });
        EXPECT_EQ(tables.VgetPendingBits(ch), 0);
        EXPECT_TRUE(c.report(tables).empty()) << "a second identical report sends nothing";
    }
}

TEST(VDanteChannelTables, ADifferentReportKeepsTheBitUntilTheRequestedValueComes)
{
    VDanteChannelTables tables;
    ASSERT_TRUE(tables.VrequestReceiveMute(5, false));
    EXPECT_EQ(tables.VapplyReceiveInfo(5, 48000, true), (Codes { C::receiveSampleRateChanged, C::receiveMuteChanged }));
    EXPECT_EQ(tables.VgetPendingBits(5), 0x40);
    EXPECT_EQ(tables.VapplyReceiveInfo(5, 48000, false), Codes { C::receiveMuteChanged });
    EXPECT_EQ(tables.VapplyReceiveInfo(5, 48000, false), Codes { C::receiveMuteConfirmed });
}

TEST(VDanteChannelTables, TransmitNamesAreOnlyEverReportedAsChanges)
{
    VDanteChannelTables tables;
    EXPECT_EQ(tables.VapplyTransmitName(0, "01", ""), Codes { C::transmitNameChanged });
    EXPECT_TRUE(tables.VapplyTransmitName(0, "01", "").empty());
    EXPECT_EQ(tables.VgetPendingBits(0), 0);
}

TEST(VDanteChannelTables, SubscribingToTheSameSubscriptionOrClearingAnEmptyOneChangesNothing)
{
    VDanteChannelTables tables;
    EXPECT_FALSE(tables.VrequestClearSubscription(2));
    tables.VapplyReceiveSubscription(2, "01@stagebox");
    EXPECT_FALSE(tables.VrequestSubscription(2, "stagebox", "01"));
    EXPECT_EQ(tables.VgetPendingBits(2), 0);
    EXPECT_TRUE(tables.VrequestClearSubscription(2));
    EXPECT_TRUE(tables.receiveChannelSubscriptions[2].isEmpty());
}

TEST(VDanteChannelTables, ChannelIndexesOutsideTheTablesAreRefused)
{
    VDanteChannelTables tables;
    for (int channel : { -1, 128, 1000 })
    {
        EXPECT_TRUE(tables.VapplyTransmitName(channel, "x", "y").empty());
        EXPECT_TRUE(tables.VapplyReceiveInfo(channel, 1, false).empty());
        EXPECT_FALSE(tables.VrequestReceiveMute(channel, false));
        EXPECT_FALSE(tables.VrequestSubscription(channel, "a", "b"));
    }
}
} // namespace
