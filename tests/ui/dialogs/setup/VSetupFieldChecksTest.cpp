#include "core/util/VConversions.h"
#include "ui/dialogs/setup/VSetupFieldChecks.h"

#include <gtest/gtest.h>

namespace
{
VIPBytes vip(const char* text)
{
    VIPBytes bytes {};
    EXPECT_TRUE(vtextToIP(text, bytes.data())) << text;
    return bytes;
}
} // namespace

TEST(VSetupFieldChecks, AddressTextsAreReadStrictly)
{
    for (const char* refused : { "192.168.1.300", "1.2.3", "1.2.3.4.5", "1..3.4", " 1.2.3.4", "1.2.3.4 ", "", "a.b.c.d" })
    {
        uint8_t bytes[4] = { 9, 9, 9, 9 };
        EXPECT_FALSE(vtextToIP(refused, bytes)) << '"' << refused << '"';
    }
    uint8_t bytes[4] = {};
    ASSERT_TRUE(vtextToIP("010.000.000.001", bytes));
    EXPECT_EQ(vipToText(bytes), "10.0.0.1");
}

TEST(VSetupFieldChecks, StaticSettingsAreCheckedForTheirMeaning)
{
    struct Case
    {
        const char* address;
        const char* mask;
        const char* gateway;
        VAddressProblem expected;
    };
    const Case cases[] = {
        { "192.168.1.20", "255.255.255.0", "192.168.1.1", VAddressProblem::none },
        { "192.168.1.20", "255.255.255.0", "0.0.0.0", VAddressProblem::none },
        { "10.1.2.3", "255.0.0.0", "10.0.0.1", VAddressProblem::none },
        { "10.0.0.1", "255.255.255.254", "0.0.0.0", VAddressProblem::none }, // /31: both addresses are hosts
        { "0.0.0.0", "255.255.255.0", "0.0.0.0", VAddressProblem::unusableAddress },
        { "255.255.255.255", "255.255.255.0", "0.0.0.0", VAddressProblem::unusableAddress },
        { "127.0.0.5", "255.0.0.0", "0.0.0.0", VAddressProblem::unusableAddress },
        { "224.0.0.1", "255.255.255.0", "0.0.0.0", VAddressProblem::unusableAddress },
        { "239.255.255.250", "255.255.255.0", "0.0.0.0", VAddressProblem::unusableAddress },
        { "240.0.0.1", "255.255.255.0", "0.0.0.0", VAddressProblem::unusableAddress },
        { "192.168.1.20", "0.0.0.0", "0.0.0.0", VAddressProblem::badMask },
        { "192.168.1.20", "255.0.255.0", "0.0.0.0", VAddressProblem::badMask },
        { "192.168.1.20", "255.255.255.1", "0.0.0.0", VAddressProblem::badMask },
        { "192.168.1.0", "255.255.255.0", "0.0.0.0", VAddressProblem::networkOrBroadcast },
        { "192.168.1.255", "255.255.255.0", "0.0.0.0", VAddressProblem::networkOrBroadcast },
        { "192.168.1.20", "255.255.255.0", "192.168.2.1", VAddressProblem::badGateway },
        { "192.168.1.20", "255.255.255.0", "192.168.1.20", VAddressProblem::badGateway },
        { "192.168.1.20", "255.255.255.0", "192.168.1.255", VAddressProblem::badGateway },
        { "192.168.1.20", "255.255.255.0", "192.168.1.0", VAddressProblem::badGateway },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(vcheckNetworkSettings(vip(c.address), vip(c.mask), vip(c.gateway), false), c.expected)
            << c.address << " / " << c.mask << " via " << c.gateway;
        // with DHCP on the device takes what the server gives: nothing typed is judged
        EXPECT_EQ(vcheckNetworkSettings(vip(c.address), vip(c.mask), vip(c.gateway), true), VAddressProblem::none);
    }
    EXPECT_EQ(vmessageForAddressProblem(VAddressProblem::none), 0);
    EXPECT_EQ(vmessageForAddressProblem(VAddressProblem::unusableAddress), 252);
    EXPECT_EQ(vmessageForAddressProblem(VAddressProblem::badMask), 253);
    EXPECT_EQ(vmessageForAddressProblem(VAddressProblem::networkOrBroadcast), 254);
    EXPECT_EQ(vmessageForAddressProblem(VAddressProblem::badGateway), 255);
}

TEST(VSetupFieldChecks, TheConsoleSubnetDecidesTheWarning)
{
    juce::Array<std::pair<VIPBytes, VIPBytes>> console;
    console.add({ vip("192.168.1.5"), vip("255.255.255.0") });
    console.add({ vip("10.0.0.5"), vip("255.0.0.0") });
    EXPECT_TRUE(visInConsoleSubnet(vip("192.168.1.77"), console));
    EXPECT_TRUE(visInConsoleSubnet(vip("10.200.0.1"), console));
    EXPECT_FALSE(visInConsoleSubnet(vip("192.168.2.77"), console));
    EXPECT_TRUE(visInConsoleSubnet(vip("192.168.2.77"), {})); // no interface known: no warning on a guess
}

TEST(VSetupFieldChecks, PortsAreDigitsFromOneTo65535)
{
    const std::pair<const char*, int32_t> cases[] = {
        { "8000", 8000 }, { "1", 1 }, { "65535", 65535 }, { "00080", 80 },
        { "0", -1 }, { "65536", -1 }, { "70000", -1 }, { "", -1 }, { " 80", -1 }, { "80 ", -1 },
        { "+80", -1 }, { "-1", -1 }, { "8o", -1 }, { "4294967377", -1 },
    };
    for (const auto& [text, expected] : cases)
    {
        uint16_t port = 4242;
        EXPECT_EQ(vparsePortText(text, port), expected >= 0) << '"' << text << '"';
        EXPECT_EQ(port, expected >= 0 ? expected : 4242) << '"' << text << '"';
    }
}

TEST(VSetupFieldChecks, TheLineByteIsBuiltFromTheThreeListsAndNeverBroken)
{
    struct Case
    {
        int32_t dataSizeId, stopBitsId, parityId;
        uint8_t reported;
        int32_t expected; // -1: refused
    };
    const Case cases[] = {
        { 4, 1, 25, 0, 27 },      // 8 bits, 1 stop bit, even
        { 3, 5, 9, 0, 14 },       // 7 bits, 2 stop bits, odd
        { 1, 1, 1, 0xFF, 0 },     // 5 bits, 1 stop bit, none: the reported byte's high bits are cleared
        { 4, 1, 57, 0, 59 },      // parity bit fixed to 0
        { 0, 0, 0, 27, 27 },      // nothing selected: the reported parts stay
        { 0, 5, 0, 0x13, 0x17 },  // one list chosen, the others as reported (a parity of 16 is kept)
        { 5, 1, 1, 0, -1 },       // ids that no item has
        { 4, 2, 1, 0, -1 },
        { 4, 1, 17, 0, -1 },
    };
    for (const auto& c : cases)
    {
        uint8_t line = 0xAA;
        const bool built = vbuildLineParameters(c.dataSizeId, c.stopBitsId, c.parityId, c.reported, line);
        EXPECT_EQ(built, c.expected >= 0) << c.dataSizeId << "/" << c.stopBitsId << "/" << c.parityId;
        EXPECT_EQ(static_cast<int32_t>(line), c.expected >= 0 ? c.expected : 0xAA);
    }
    // the reported 27 reads back as the three items "8 bits", "1 stop bit", "Even"
    EXPECT_EQ((27 & VSerialLine::dataSizeMask) + 1, 4);
    EXPECT_EQ((27 & VSerialLine::stopBitsMask) + 1, 1);
    EXPECT_EQ((27 & VSerialLine::parityMask) + 1, 25);
}

TEST(VSetupFieldChecks, AListWithoutSelectionKeepsTheReportedValue)
{
    EXPECT_EQ(vselectedValueOrReported(0, 2), 2);          // the factory mode, which the list does not offer
    EXPECT_EQ(vselectedValueOrReported(0, 4800), 4800);    // a rate outside the list
    EXPECT_EQ(vselectedValueOrReported(2, 3), 1);
    EXPECT_EQ(vselectedValueOrReported(9601, 115200), 9600);
}

TEST(VSetupFieldChecks, TypedNamesAreJudgedInOrder)
{
    struct Case
    {
        const char* typed;
        bool free;
        int32_t expected;
    };
    const Case cases[] = {
        { "Hall", true, 101 },    { "Hall", false, 101 }, { "", true, 51 },   { "   ", true, 51 },
        { "\t\n\r", true, 51 },   { "hall", true, 0 },    { " Hall", true, 0 }, { "Foyer", false, 52 },
        { "Foyer", true, 0 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(vcheckNewDeviceName(juce::String::fromUTF8(c.typed), "Hall", c.free), c.expected) << '"' << c.typed << '"';
}

TEST(VSetupFieldChecks, PasswordsMatchOnlyWhenEqual)
{
    EXPECT_TRUE(vpasswordsMatch("SECRET", "SECRET"));
    EXPECT_TRUE(vpasswordsMatch("", ""));
    for (const auto& [typed, stored] : { std::pair { "SECRET", "secret" }, { "SECRET", "SECRE" }, { "SECRE", "SECRET" },
                                         { "", "SECRET" }, { "SECRET", "" }, { "SECRET\x01", "SECRET" } })
        EXPECT_FALSE(vpasswordsMatch(typed, stored)) << typed << " / " << stored;
}
