#include "core/util/VConversions.h"

#include "support/VTestNetworkNamespace.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

namespace
{
using Bytes4 = std::array<uint8_t, 4>;
using Bytes6 = std::array<uint8_t, 6>;
} // namespace

TEST(VConversions, DottedTextReadsIntoFourBytes)
{
    const struct
    {
        const char* text;
        bool valid;
        Bytes4 expected;
    } cases[] = {
        { "192.168.0.21", true, { 192, 168, 0, 21 } },
        { "010.0.0.1", true, { 10, 0, 0, 1 } },
        { "1.-.3.4", true, { 1, 0, 3, 4 } },
        { "-0.0.0.255", true, { 0, 0, 0, 255 } },
        { "0.0.0.0", true, { 0, 0, 0, 0 } },
        { "1.2.3", false, {} },
        { "1.2.3.4.5", false, {} },
        { "1..3.4", false, {} },
        { ".1.2.3", false, {} },
        { "1.2.3.", false, {} },
        { " 1.2.3.4", false, {} },
        { "1.2.3.4 ", false, {} },
        { "256.1.1.1", false, {} },
        { "1.2.3.-4", false, {} },
        { "1.2.3.4-", false, {} },
        { "1.2.3.99999999999", false, {} },
        { "a.b.c.d", false, {} },
        { "", false, {} },
    };
    for (const auto& testCase : cases)
    {
        Bytes4 bytes { 9, 9, 9, 9 };
        EXPECT_EQ(vtextToIP(testCase.text, bytes.data()), testCase.valid) << testCase.text;
        EXPECT_EQ(bytes, testCase.expected) << testCase.text;
    }
    EXPECT_FALSE(vtextToIP("1.2.3.4", nullptr));
}

TEST(VConversions, AddressValuesAndTexts)
{
    EXPECT_EQ(vtextToIPValue("192.168.0.21"), 0xC0A80015u);
    EXPECT_EQ(vtextToIPValue("255.255.255.255"), 0xFFFFFFFFu);
    EXPECT_EQ(vtextToIPValue("1.2.3"), 0u);

    const Bytes4 bytes { 10, 0, 0, 1 };
    EXPECT_EQ(vipToText(bytes.data()), "10.0.0.1");
    EXPECT_EQ(vipValueToText(0x0A000001u), "10.0.0.1");
    EXPECT_EQ(vipValueToText(0xFFFFFFFFu), "255.255.255.255");
    EXPECT_EQ(vipToText(nullptr), "");
}

TEST(VConversions, MacBytesToUpperCaseTextAndPhysicalId)
{
    const Bytes6 bytes { 0x00, 0x1D, 0xC1, 0x0A, 0xFF, 0x03 };
    EXPECT_EQ(vmacToText(bytes.data()), "00-1D-C1-0A-FF-03");
    EXPECT_EQ(vmacToText(nullptr), "");
    EXPECT_EQ(vmacToPhysicalID(bytes.data()), 0x001DC10AFF03ull);
    const Bytes6 highest { 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF };
    EXPECT_EQ(vmacToPhysicalID(highest.data()), 0xFFFFFFFFFFFFull);
    EXPECT_EQ(vmacToPhysicalID(nullptr), 0u);
}

TEST(VConversions, MacTextReadsIntoSixBytes)
{
    const Bytes6 address { 0x00, 0x1D, 0xC1, 0x0A, 0xFF, 0x03 };
    const Bytes6 before { 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6 };
    const struct
    {
        const char* text;
        bool valid;
        Bytes6 expected;
    } cases[] = {
        { "00-1D-C1-0A-FF-03", true, address },
        { "00-1d-c1-0a-ff-03", true, address },
        { "00:1D:C1:0A:FF:03", true, address },
        { "00:1D-C1:0A-FF:03", true, address },
        { "00-1D", true, { 0x00, 0x1D, 0xA3, 0xA4, 0xA5, 0xA6 } },
        { "", true, before },
        { "00-1G-C1-0A-FF-03", false, {} },
        { "00_1D_C1_0A_FF_03", false, {} },
        { "00-1D-C1-0A-FF-0Z", false, {} },
        { "001D-C1", false, {} },
        { "\xc3\xa4" "0-1D", false, {} },
    };
    for (const auto& testCase : cases)
    {
        Bytes6 bytes = before;
        EXPECT_EQ(vtextToMac(juce::String::fromUTF8(testCase.text), bytes.data()), testCase.valid) << testCase.text;
        EXPECT_EQ(bytes, testCase.expected) << testCase.text;
    }
    EXPECT_FALSE(vtextToMac("00-1D-C1-0A-FF-03", nullptr));
}

TEST(VConversions, MacTextShapeLooksOnlyAtLengthAndDashes)
{
    EXPECT_TRUE(visMacText("00-1D-C1-0A-FF-03"));
    EXPECT_TRUE(visMacText("zz-zz-zz-zz-zz-zz"));
    EXPECT_FALSE(visMacText("00:1D:C1:0A:FF:03"));
    EXPECT_FALSE(visMacText("00-1D-C1-0A-FF-0"));
    EXPECT_FALSE(visMacText("00-1D-C1-0A-FF-033"));
    EXPECT_FALSE(visMacText(""));
}

TEST(VConversions, ByteFieldToText)
{
    const struct
    {
        std::vector<uint8_t> field;
        const char* expected;
    } cases[] = {
        { { 'A', 'B', 0xFF, 'C' }, "AB" },
        { { 'A', 'B', 0x00, 'C' }, "AB" },
        { { 0xFF, 'A', 'B' }, "" },
        { { 0x00, 'A' }, "" },
        { { 'A', 'B', 'C', 'D' }, "ABCD" },
        { { 0xC3, 0xA4, 'x', 0 }, "\xc3\xa4x" },
        { { 'a', 0xE4, 0xB8 }, "a\xef\xbf\xbd\xef\xbf\xbd" },  // a sequence cut off by the field's end
        { { 0xC0, 0x80, 'z' }, "\xef\xbf\xbd\xef\xbf\xbdz" },  // an over-long form of zero
    };
    for (const auto& testCase : cases)
        EXPECT_EQ(vbytesToString(testCase.field.data(), static_cast<int32_t>(testCase.field.size())),
                  juce::String::fromUTF8(testCase.expected));

    const uint8_t bytes[] = { 'A', 'B' };
    EXPECT_EQ(vbytesToString(bytes, 0), "");
    EXPECT_EQ(vbytesToString(bytes, -1), "");
    EXPECT_EQ(vbytesToString(nullptr, 2), "");
    EXPECT_EQ(vbytesToString(bytes, 1), "A");
}

TEST(VConversions, TextToByteField)
{
    const struct
    {
        const char* text;
        int32_t size;
        std::vector<uint8_t> expected;
    } cases[] = {
        { "AB", 4, { 'A', 'B', 0, 0 } },
        { "ABCDE", 4, { 'A', 'B', 'C', 'D' } },
        { "ABCD", 4, { 'A', 'B', 'C', 'D' } },
        { "", 3, { 0, 0, 0 } },
        { "\xc3\xa4", 3, { 0xC3, 0xA4, 0 } },
    };
    for (const auto& testCase : cases)
    {
        std::vector<uint8_t> field(static_cast<size_t>(testCase.size) + 1, 0xEE);
        vstringToBytes(field.data(), testCase.size, juce::String::fromUTF8(testCase.text));
        EXPECT_EQ(field.back(), 0xEE) << "wrote beyond the field";
        field.pop_back();
        EXPECT_EQ(field, testCase.expected) << testCase.text;
    }
    vstringToBytes(nullptr, 4, "AB");
    uint8_t untouched = 0xEE;
    vstringToBytes(&untouched, 0, "AB");
    EXPECT_EQ(untouched, 0xEE);
}

TEST(VConversions, MD5MatchesTheRfc1321Vectors)
{
    const struct
    {
        const char* input;
        const char* digest;
    } vectors[] = {
        { "", "d41d8cd98f00b204e9800998ecf8427e" },
        { "a", "0cc175b9c0f1b6a831c399e269772661" },
        { "abc", "900150983cd24fb0d6963f7d28e17f72" },
        { "message digest", "f96b697d7cb7938d525a2f31aaf161d0" },
        { "abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b" },
        { "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f" },
        { "12345678901234567890123456789012345678901234567890123456789012345678901234567890",
          "57edf4a22be3c955ac49da2e2107b67a" },
    };
    for (const auto& vector : vectors)
    {
        const auto hex = vgetMD5Hex(vector.input, std::strlen(vector.input));
        EXPECT_EQ(hex, vector.digest) << vector.input;
        // The 64-bit key is the hex digest's low 64 bits, the 32-bit key its low 32 bits.
        EXPECT_EQ(vgetDataMD5Key64(vector.input, std::strlen(vector.input)),
                  static_cast<uint64_t>(hex.substring(16).getHexValue64()));
        EXPECT_EQ(vgetDataMD5Key32(vector.input, std::strlen(vector.input)),
                  static_cast<uint32_t>(hex.substring(24).getHexValue64()));
    }
    EXPECT_EQ(vgetMD5Hex(nullptr, 5), "d41d8cd98f00b204e9800998ecf8427e");
}

TEST(VConversions, MD5KeysOfABlockEqualThoseOfItsBytes)
{
    const char text[] = "message digest";
    const juce::MemoryBlock block(text, std::strlen(text));
    EXPECT_EQ(vgetBlockMD5Key64(block), vgetDataMD5Key64(text, std::strlen(text)));
    EXPECT_EQ(vgetBlockMD5Key32(block), vgetDataMD5Key32(text, std::strlen(text)));
    EXPECT_EQ(vgetBlockMD5Key64(block), 0x525a2f31aaf161d0ull);
    EXPECT_EQ(vgetBlockMD5Key32(block), 0xaaf161d0u);

    char changed[] = "message digest";
    changed[3] ^= 1;
    EXPECT_NE(vgetDataMD5Key64(changed, std::strlen(changed)), vgetBlockMD5Key64(block));
    EXPECT_NE(vgetDataMD5Key32(changed, std::strlen(changed)), vgetBlockMD5Key32(block));
}

TEST(VConversions, RandomIdsOfOneMillisecondAreEqual)
{
    for (int attempt = 0; attempt < 1000; ++attempt)
    {
        const auto before = juce::Time::currentTimeMillis();
        const auto first = vrandomID64();
        const auto second = vrandomID64();
        if (juce::Time::currentTimeMillis() == before)
        {
            EXPECT_EQ(first, second);
            return;
        }
    }
    GTEST_SKIP() << "no two calls fell into one millisecond";
}

TEST(VConversions, LocalListsLeaveOutLoopbackAndZeroAddresses)
{
    juce::StringArray addresses { "stale" };
    vgetLocalIPList(addresses);
    EXPECT_FALSE(addresses.contains("stale"));
    EXPECT_FALSE(addresses.contains("127.0.0.1"));
    EXPECT_FALSE(addresses.contains("0.0.0.0"));

    juce::StringArray macs { "stale" };
    vgetLocalMacList(macs);
    EXPECT_FALSE(macs.contains("stale"));
    EXPECT_FALSE(macs.contains("00-00-00-00-00-00"));
    for (const auto& mac : macs)
        EXPECT_EQ(mac, mac.toLowerCase());
}

TEST(VConversions, LocalListsShowTheHostsOwnInterfaces)
{
    if (! VTestNetworkNamespace::isAvailable())
        GTEST_SKIP() << "network namespaces are not available";

    VTestNetworkNamespace console("util-console");
    VTestNetworkNamespace peer("util-peer");
    ASSERT_TRUE(console.isValid() && peer.isValid());
    ASSERT_TRUE(console.connectTo(peer, "192.0.2.1/24", "192.0.2.2/24"));

    VScopedNetworkNamespaceEntry entry(console);
    ASSERT_TRUE(entry.isEntered());

    juce::StringArray addresses;
    vgetLocalIPList(addresses);
    EXPECT_EQ(addresses, juce::StringArray("192.0.2.1"));  // the namespace's loopback is left out

    juce::StringArray macs;
    vgetLocalMacList(macs);
    ASSERT_EQ(macs.size(), 1);  // the veth end; loopback's all-zero address is left out
    EXPECT_TRUE(visMacText(macs[0]));
    EXPECT_EQ(macs[0], macs[0].toLowerCase());

    juce::String linkInfo;
    ASSERT_TRUE(console.run({ "ip", "-o", "link", "show" }, &linkInfo));
    EXPECT_TRUE(linkInfo.contains(macs[0].replaceCharacter('-', ':')));
}
