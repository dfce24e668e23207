#include "model/VTypedValueCodec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace
{
juce::String vroundTrip(int32_t type, const juce::String& text)
{
    const auto value = VparseTypedValue(type, text);
    return VformatTypedValue(type, value.bytes.data(), static_cast<uint32_t>(value.bytes.size()));
}

TEST(VTypedValueCodec, EachTypeTakesItsWholeRangeAndShowsItBack)
{
    struct Case
    {
        int32_t type;
        const char* typed;
        const char* shown;
    };
    const Case cases[] = {
        { 1, "0A 0b", "0a 0b" },
        { 1, "1a\t2B\r\n0x03", "1a 2b 03" },
        { 1, "  ", "" },
        { 2, "255", "255" },
        { 2, " 0 ", "0" },
        { 3, "65535", "65535" },
        { 4, "4294967295", "4294967295" },
        { 5, "18446744073709551615", "18446744073709551615" },
        { 6, "-128", "-128" },
        { 6, "+127", "127" },
        { 7, "-32768", "-32768" },
        { 8, "-2147483648", "-2147483648" },
        { 9, "-9223372036854775808", "-9223372036854775808" },
        { 9, "9223372036854775807", "9223372036854775807" },
        { 10, "12.5", "12.5" },
        { 10, "-3e2", "-300" },
        { 10, "0.1", "0.1" },
        { 10, "1234567.25", "1234567.25" },
        { 10, "1e-300", "1e-300" },
        { 11, "1", "1" },
        { 11, "0", "0" },
        { 12, "Zone 1 \"main\" 中文", "Zone 1 \"main\" 中文" },
        { 12, "", "" },
    };
    for (const auto& c : cases)
    {
        const auto value = VparseTypedValue(c.type, juce::String::fromUTF8(c.typed));
        EXPECT_TRUE(value.VisAccepted()) << c.type << " " << c.typed;
        EXPECT_EQ(vroundTrip(c.type, juce::String::fromUTF8(c.typed)), juce::String::fromUTF8(c.shown))
            << c.type << " " << c.typed;
    }
}

TEST(VTypedValueCodec, ValuesAreStoredAsTheListsLittleEndianImage)
{
    EXPECT_EQ(VparseTypedValue(3, "258").bytes, (std::vector<uint8_t> { 0x02, 0x01 }));
    EXPECT_EQ(VparseTypedValue(7, "-2").bytes, (std::vector<uint8_t> { 0xfe, 0xff }));
    EXPECT_EQ(VparseTypedValue(8, "-2").bytes, (std::vector<uint8_t> { 0xfe, 0xff, 0xff, 0xff }));
    EXPECT_EQ(VparseTypedValue(11, "1").bytes, (std::vector<uint8_t> { 1 }));
    EXPECT_EQ(VparseTypedValue(12, "ab").bytes, (std::vector<uint8_t> { 'a', 'b' }));
    const auto number = VparseTypedValue(10, "2.5").bytes;
    ASSERT_EQ(number.size(), sizeof(double));
    double stored = 0.0;
    std::memcpy(&stored, number.data(), sizeof stored);
    EXPECT_EQ(stored, 2.5);
}

TEST(VTypedValueCodec, TextsOutsideTheTypeAreRefusedWithTheirMessage)
{
    struct Case
    {
        int32_t type;
        const char* typed;
        int32_t messageID;
        const char* detail;
    };
    const Case cases[] = {
        { 2, "300", 265, "[0, 255]" },
        { 2, "-1", 265, "[0, 255]" },
        { 3, "65536", 265, "[0, 65535]" },
        { 4, "5000000000", 265, "[0, 4294967295]" },
        { 5, "18446744073709551616", 265, "[0, 18446744073709551615]" },
        { 5, "-0x1", 265, "[0, 18446744073709551615]" },
        { 6, "128", 265, "[-128, 127]" },
        { 7, "abc", 265, "[-32768, 32767]" },
        { 8, "12abc", 265, "[-2147483648, 2147483647]" },
        { 8, "1.5", 265, "[-2147483648, 2147483647]" },
        { 8, "", 265, "[-2147483648, 2147483647]" },
        { 8, "- 5", 265, "[-2147483648, 2147483647]" },
        { 9, "9223372036854775808", 265, "[-9223372036854775808, 9223372036854775807]" },
        { 10, "abc", 266, "" },
        { 10, "1.2.3", 266, "" },
        { 10, "inf", 266, "" },
        { 10, "nan", 266, "" },
        { 10, "1e999", 266, "" },
        { 10, "12,5", 266, "" },
        { 10, "", 266, "" },
        { 11, "2", 267, "" },
        { 11, "true", 267, "" },
        { 1, "1ff", 268, "" },
        { 1, "0x12 zz", 268, "" },
        { 1, "0x", 268, "" },
    };
    for (const auto& c : cases)
    {
        const auto value = VparseTypedValue(c.type, c.typed);
        EXPECT_TRUE(value.VisRefused()) << c.type << " " << c.typed;
        EXPECT_TRUE(value.bytes.empty()) << c.type << " " << c.typed;
        EXPECT_EQ(value.messageID, c.messageID) << c.type << " " << c.typed;
        EXPECT_EQ(value.detail, juce::String(c.detail)) << c.type << " " << c.typed;
        EXPECT_TRUE(value.VgetMessageText().endsWith(c.detail)) << c.type << " " << c.typed;
        EXPECT_GT(value.VgetMessageText().length(), juce::String(c.detail).length());
    }
}

TEST(VTypedValueCodec, UnknownTypesAndAnEmptyByteStringStoreNothingAndSayNothing)
{
    for (int32_t type : { 0, 13, 14, -1, 255 })
    {
        const auto value = VparseTypedValue(type, "12");
        EXPECT_EQ(value.outcome, VTypedValue::Outcome::unchanged) << type;
        EXPECT_TRUE(value.VgetMessageText().isEmpty()) << type;
        const uint8_t byte = 12;
        EXPECT_TRUE(VformatTypedValue(type, &byte, 1).isEmpty()) << type;
    }
    EXPECT_EQ(VparseTypedValue(1, "").outcome, VTypedValue::Outcome::unchanged);
}

TEST(VTypedValueCodec, EntriesOfTheWrongWidthShowNothing)
{
    const uint8_t bytes[8] = { 1, 2, 3, 4, 5, 6, 7, 8 };
    EXPECT_TRUE(VformatTypedValue(3, bytes, 1).isEmpty());
    EXPECT_TRUE(VformatTypedValue(9, bytes, 4).isEmpty());
    EXPECT_TRUE(VformatTypedValue(10, bytes, 4).isEmpty());
    EXPECT_TRUE(VformatTypedValue(11, bytes, 2).isEmpty());
    EXPECT_TRUE(VformatTypedValue(4, nullptr, 4).isEmpty());
    EXPECT_EQ(VformatTypedValue(1, bytes, 3), "01 02 03");
    const uint8_t high[1] = { 0xff };
    EXPECT_EQ(VformatTypedValue(6, high, 1), "-1");
    EXPECT_EQ(VformatTypedValue(2, high, 1), "255");
    EXPECT_EQ(VformatTypedValue(11, high, 1), "1");
}

TEST(VTypedValueCodec, ShownDoublesReadBackAsTheSameValue)
{
    for (double value : { 1.0 / 3.0, 100000.0, 1e6, -0.0, 6.02214076e23, 5e-324, 0.000123456789 })
    {
        const auto text = VformatTypedValue(10, reinterpret_cast<const uint8_t*>(&value), sizeof value);
        const auto back = VparseTypedValue(10, text);
        ASSERT_TRUE(back.VisAccepted()) << text;
        EXPECT_EQ(std::memcmp(back.bytes.data(), &value, sizeof value), 0) << text;
    }
    const double plain = 100000.0;
    EXPECT_EQ(VformatTypedValue(10, reinterpret_cast<const uint8_t*>(&plain), sizeof plain), "100000");
}

TEST(VTypedValueCodec, TypeNamesEndInUnknown)
{
    EXPECT_EQ(VgetTypedValueTypeName(3), "Unsigned 16 bit Integer");
    EXPECT_EQ(VgetTypedValueTypeName(12), "String");
    for (int32_t type : { 0, 13, -1, 1000 })
        EXPECT_EQ(VgetTypedValueTypeName(type), "Unknown") << type;
}
}  // namespace
