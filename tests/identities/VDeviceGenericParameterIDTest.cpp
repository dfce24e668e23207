#include "identities/VDeviceGenericParameterID.h"

#include "identities/VIdentityTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
juce::String vwrite(const VDeviceGenericParameterID& list)
{
    return vwrittenText([&list](juce::OutputStream& stream) { return list.VwriteDevAttrXML(stream); });
}

VDeviceGenericParameterID vread(const juce::String& children)
{
    VDeviceGenericParameterID list;
    const auto element = vparseElement("<GENERIC_DEVICE>" + children + "</GENERIC_DEVICE>");
    if (element != nullptr)
    {
        EXPECT_TRUE(list.VloadDevAttrXML(*element));
    }
    return list;
}

std::vector<uint8_t> ventryBytes(const VDeviceGenericParameterID& list, uint32_t index)
{
    const auto* start = list.VgetEntryStart(index);
    return std::vector<uint8_t>(start, start + list.VgetEntrySize(index));
}
} // namespace

TEST(VDeviceGenericParameterID, EveryTypeHasItsByteImageAndItsText)
{
    VDeviceGenericParameterID list;
    const uint8_t raw[] = { 0x0A, 0xFF, 0x10 };
    EXPECT_EQ(list.VaddDevAttrBytes(raw, 3), 0);
    list.VaddDevAttrUInt8(200);
    list.VaddDevAttrUInt16(65535);
    list.VaddDevAttrUInt32(4000000000u);
    list.VaddDevAttrUInt64(18446744073709551615ull);
    list.VaddDevAttrInt8(-5);
    list.VaddDevAttrInt16(-1);
    list.VaddDevAttrInt32(-100000);
    list.VaddDevAttrInt64(-5000000000ll);
    list.VaddDevAttrDouble(0.123456789);
    list.VaddDevAttrBool(true);
    EXPECT_EQ(list.VaddDevAttrString("Zone <1> & \"A\""), 11);
    EXPECT_EQ(ventryBytes(list, 2), std::vector<uint8_t>({ 0xFF, 0xFF }));
    EXPECT_EQ(ventryBytes(list, 3), std::vector<uint8_t>({ 0x00, 0x28, 0x6B, 0xEE }));
    EXPECT_EQ(ventryBytes(list, 6), std::vector<uint8_t>({ 0xFF, 0xFF }));

    const auto written = vwrite(list);
    EXPECT_EQ(written, "\n<DEV_ATTR T=\"1\" V=\"0a ff 10\" > </DEV_ATTR>"
                       "\n<DEV_ATTR T=\"2\" V=\"200\" > </DEV_ATTR>"
                       "\n<DEV_ATTR T=\"3\" V=\"65535\" > </DEV_ATTR>"
                       "\n<DEV_ATTR T=\"4\" V=\"4000000000\" > </DEV_ATTR>"
                       "\n<DEV_ATTR T=\"5\" V=\"18446744073709551615\" > </DEV_ATTR>"
                       "\n<DEV_ATTR T=\"6\" V=\"-5\" > </DEV_ATTR>"
                       "\n<DEV_ATTR T=\"7\" V=\"-1\" > </DEV_ATTR>"
                       "\n<DEV_ATTR T=\"8\" V=\"-100000\" > </DEV_ATTR>"
                       "\n<DEV_ATTR T=\"9\" V=\"-5000000000\" > </DEV_ATTR>"
                       "\n<DEV_ATTR T=\"10\" V=\"0.123457\" > </DEV_ATTR>"
                       "\n<DEV_ATTR T=\"11\" V=\"TRUE\" > </DEV_ATTR>"
                       "\n<DEV_ATTR T=\"12\" V=\"Zone &lt;1&gt; &amp; &quot;A&quot;\" > </DEV_ATTR>");

    // Read back: the same bytes, the unsigned values in full, the double at its written precision.
    const auto readBack = vread(written);
    ASSERT_EQ(readBack.VgetEntryCount(), 12);
    for (uint32_t index = 0; index < 12; ++index)
    {
        EXPECT_EQ(readBack.VgetEntryType(index), list.VgetEntryType(index));
        if (index != 9)
        {
            EXPECT_EQ(ventryBytes(readBack, index), ventryBytes(list, index)) << index;
        }
    }
    double value = 0;
    EXPECT_TRUE(readBack.VgetDevAttrDouble(9, value));
    EXPECT_EQ(value, 0.123457);
    juce::String text;
    EXPECT_TRUE(readBack.VgetDevAttrString(11, text));
    EXPECT_EQ(text, "Zone <1> & \"A\"");

    VDeviceGenericParameterID large;
    large.VaddDevAttrDouble(1234567.0);
    EXPECT_EQ(vwrite(large), "\n<DEV_ATTR T=\"10\" V=\"1.23457e+006\" > </DEV_ATTR>");
}

TEST(VDeviceGenericParameterID, ReaderRulesForHostileAndOlderValues)
{
    const auto list = vread("<DEV_ATTR T=\"1\" V=\"0A FF 10\"/><dev_attr T=\"1\" V=\"0x0a\"/>"
                            "<DEV_ATTR T=\"1\" V=\"0a  ff\"/><DEV_ATTR T=\"11\" V=\"true\"/>"
                            "<DEV_ATTR T=\"13\" V=\"x\"/><DEV_ATTR T=\"40\"/><OTHER T=\"2\" V=\"1\"/>"
                            "<DEV_ATTR T=\"2\" V=\"300\"/><DEV_ATTR/><DEV_ATTR T=\"8\" V=\"99999999999\"/>");
    ASSERT_EQ(list.VgetEntryCount(), 9);
    EXPECT_EQ(ventryBytes(list, 0), std::vector<uint8_t>({ 0x0A, 0xFF, 0x10 }));
    EXPECT_EQ(ventryBytes(list, 1), std::vector<uint8_t>({ 0x0A }));
    EXPECT_EQ(ventryBytes(list, 2), std::vector<uint8_t>({ 0x0A, 0x00, 0xFF }));
    bool flag = true;
    EXPECT_TRUE(list.VgetDevAttrBool(3, flag));
    EXPECT_FALSE(flag);
    EXPECT_EQ(list.VgetEntryType(4), 13);
    EXPECT_EQ(list.VgetEntrySize(4), 0u);
    EXPECT_EQ(list.VgetEntryType(5), 40);
    uint8_t small = 0;
    EXPECT_TRUE(list.VgetDevAttrUInt8(6, small));
    EXPECT_EQ(small, 300 & 0xFF);
    EXPECT_EQ(list.VgetEntryType(7), 0);
    int32_t saturated = 0;
    EXPECT_TRUE(list.VgetDevAttrInt32(8, saturated));
    EXPECT_EQ(saturated, std::numeric_limits<int32_t>::max());
    EXPECT_TRUE(vwrite(list).contains("\n<DEV_ATTR T=\"13\" V=\"\" > </DEV_ATTR>"));
    EXPECT_EQ(vread("").VgetEntryCount(), 0);
}

TEST(VDeviceGenericParameterID, TheBufferGrowsUntilAnEntryFits)
{
    // A 300-byte entry needs more than one 128-byte step.
    VDeviceGenericParameterID list;
    list.VaddDevAttrUInt32(7);
    const std::vector<uint8_t> big(300, 0x5A);
    EXPECT_EQ(list.VaddDevAttrBytes(big.data(), 300), 1);
    EXPECT_GE(list.VgetCapacity(), 304u);
    EXPECT_EQ(list.VgetCapacity() % 128, 0u);
    EXPECT_EQ(ventryBytes(list, 1), big);
    uint32_t first = 0;
    EXPECT_TRUE(list.VgetDevAttrUInt32(0, first));
    EXPECT_EQ(first, 7u);

    // The same from a file: 300 tokens and a 300-byte text.
    juce::String tokens;
    for (int index = 0; index < 300; ++index)
        tokens << (index > 0 ? " " : "") << "5a";
    const auto read = vread("<DEV_ATTR T=\"1\" V=\"" + tokens + "\"/><DEV_ATTR T=\"12\" V=\""
                            + juce::String::repeatedString("z", 300) + "\"/>");
    EXPECT_EQ(ventryBytes(read, 0), big);
    EXPECT_EQ(read.VgetEntrySize(1), 300u);

    // Growing a middle text moves what follows; shrinking it moves it back; the getters stay right.
    VDeviceGenericParameterID edited;
    edited.VaddDevAttrString("a");
    edited.VaddDevAttrString("middle");
    edited.VaddDevAttrInt16(-2);
    EXPECT_TRUE(edited.VsetDevAttrString(1, juce::String::repeatedString("m", 250)));
    int16_t last = 0;
    EXPECT_TRUE(edited.VgetDevAttrInt16(2, last));
    EXPECT_EQ(last, -2);
    EXPECT_TRUE(edited.VsetDevAttrString(1, juce::String::fromUTF8("\xc3\xa9t\xc3\xa9")));  // UTF-8, 5 bytes
    EXPECT_EQ(edited.VgetEntrySize(1), 5u);
    EXPECT_EQ(edited.VgetUsedLength(), 1u + 5u + 2u);
    EXPECT_TRUE(edited.VgetDevAttrInt16(2, last));
    EXPECT_EQ(last, -2);
    juce::String text;
    EXPECT_TRUE(edited.VgetDevAttrString(1, text));
    EXPECT_EQ(text, juce::String::fromUTF8("\xc3\xa9t\xc3\xa9"));
}

TEST(VDeviceGenericParameterID, GettersAndSettersRefuseBadIndexesAndOtherTypes)
{
    VDeviceGenericParameterID list;
    list.VaddDevAttrUInt16(5);
    uint32_t wide = 9;
    uint16_t narrow = 0;
    EXPECT_FALSE(list.VgetDevAttrUInt32(0, wide));
    EXPECT_EQ(wide, 9u);
    EXPECT_FALSE(list.VgetDevAttrUInt16(1, narrow));
    EXPECT_FALSE(list.VsetDevAttrString(0, "x"));
    EXPECT_TRUE(list.VsetDevAttrUInt16(0, 6));
    const uint8_t twoBytes[] = { 1, 2 };
    EXPECT_FALSE(list.VsetDevAttrOfType(VDeviceGenericParameterID::typeUInt16, 0, twoBytes, 1));
    EXPECT_TRUE(list.VsetDevAttrOfType(VDeviceGenericParameterID::typeUInt16, 0, twoBytes, 2));
    EXPECT_TRUE(list.VgetDevAttrUInt16(0, narrow));
    EXPECT_EQ(narrow, 0x0201);

    VDeviceGenericParameterID copy;
    copy.VaddDevAttrBool(true);
    copy.VcopyAttributes(nullptr);
    EXPECT_EQ(copy.VgetEntryCount(), 1);
    VDeviceGenericParameterID large;
    const std::vector<uint8_t> big(200, 1);
    large.VaddDevAttrBytes(big.data(), 200);
    copy.VcopyAttributes(&large);
    EXPECT_EQ(copy.VgetCapacity(), large.VgetCapacity());
    EXPECT_EQ(ventryBytes(copy, 0), big);
    copy.VclearDevAttr();
    EXPECT_EQ(copy.VgetEntryCount(), 0);
    EXPECT_EQ(copy.VgetCapacity(), large.VgetCapacity());
}
