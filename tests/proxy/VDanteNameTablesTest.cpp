#include "proxy/VDanteNameTables.h"

#include <gtest/gtest.h>

TEST(DanteNameTables, CodesGiveTheirTextsAndOthersTheFallback)
{
    EXPECT_EQ(VgetRxStatusName(0x0103), "RX STATUS INVALID REPLY");
    EXPECT_EQ(VgetRxStatusName(0x0110), "RX STATUS NO CHANNEL");
    EXPECT_EQ(VgetRxStatusName(0x0003), "Unknow RX Status");
    EXPECT_EQ(VgetConmonChannelName(6), "Keepalive Channel");
    EXPECT_EQ(VgetConmonChannelName(7), "Unknown Channel");
    EXPECT_EQ(VgetConmonMessageTypeName(0x0011), "INTERFACE_STATUS");
    EXPECT_EQ(VgetConmonMessageTypeName(0x1004), "HAREMOTE_STATS_STATUS");
    EXPECT_EQ(VgetConmonMessageTypeName(0x0081), "Unknown Message Type");
    EXPECT_EQ(VgetConmonMessageTypeName(0x0083), "Unknown Message Type");
    EXPECT_EQ(VgetClockServoStateName(5), "DELAY RESET");
    EXPECT_EQ(VgetClockServoStateName(7), "unknown");
    EXPECT_EQ(VgetClockPortStateName(9), "SLAVE");
    EXPECT_EQ(VgetClockPortStateName(10), "unknown");
}

TEST(DanteNameTables, DefaultReceiveChannelNamesArePaddedBelowTen)
{
    const auto& names = vdefaultReceiveChannelNames();
    ASSERT_EQ(names.size(), 128);
    EXPECT_EQ(names[0], "01");
    EXPECT_EQ(names[8], "09");
    EXPECT_EQ(names[9], "10");
    EXPECT_EQ(names[59], "60");
    EXPECT_EQ(names[127], "128");
}
