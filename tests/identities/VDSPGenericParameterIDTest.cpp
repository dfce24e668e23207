#include "identities/VDSPGenericParameterID.h"
#include "identities/VGenericValueLookup.h"

#include "core/util/VConversions.h"
#include "identities/VIdentityTestSupport.h"

#include <gtest/gtest.h>
#include <juce_cryptography/juce_cryptography.h>

#include <cmath>
#include <limits>
#include <map>

namespace
{
// A value table of two entries that answers what it holds and nothing else.
class FakeValueTable : public VGenericValueLookup
{
public:
    bool VgetUIValue(int32_t deviceValue, int32_t& controlValue) const override
    {
        const auto found = toControl.find(deviceValue);
        if (found == toControl.end())
            return false;
        controlValue = found->second;
        return true;
    }
    bool VgetDSPValue(int32_t controlValue, int32_t& deviceValue) const override
    {
        for (const auto& [device, control] : toControl)
            if (control == controlValue)
            {
                deviceValue = device;
                return true;
            }
        return false;
    }
    bool VgetDSText(int32_t deviceValue, juce::String& text) const override
    {
        if (toControl.count(deviceValue) == 0)
            return false;
        text = "D" + juce::String(deviceValue);
        return true;
    }
    bool VgetUIText(int32_t controlValue, juce::String& text) const override
    {
        int32_t device = 0;
        return VgetDSPValue(controlValue, device) && VgetDSText(device, text);
    }
    bool VgetDSPValueFromDisplay(double, int32_t&) const override { return false; }

    std::map<int32_t, int32_t> toControl { { 10, 1 }, { 20, 2 } };
};

juce::String vwrite(const VDSPParameterID& identity)
{
    return vwrittenText([&identity](juce::OutputStream& stream) { return identity.VwriteXML(stream); });
}
} // namespace

TEST(VDSPGenericParameterID, KeyVectorsOfTheKeyList)
{
    VDSPGenericParameterID text;
    text.VaddKeyAttrString("abc");
    EXPECT_EQ(juce::MD5(juce::MemoryBlock("abc", 3)).toHexString(), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(text.VgetKey64(), -8151216275415673461ll);
    EXPECT_EQ(static_cast<int32_t>(text.VgetKey32()), -195536357);

    VDSPGenericParameterID bytes;
    const uint8_t abc[] = { 0x61, 0x62, 0x63 };
    bytes.VaddKeyAttrBytes(abc, 3);
    bytes.VsetIP("192.168.0.9");
    bytes.VaddDevAttrUInt8(1);  // the device list does not enter the key
    EXPECT_EQ(bytes.VgetKey64(), -8151216275415673461ll);
    EXPECT_EQ(static_cast<int32_t>(bytes.VgetKey32()), -195536357);
    EXPECT_TRUE(bytes.VisEqual(text));
    EXPECT_FALSE(bytes.VisSameDevice(text));
}

TEST(VDSPGenericParameterID, EqualityComparesComputedKeysNeverTwoEmptyCaches)
{
    VDSPGenericParameterID first;
    VDSPGenericParameterID second;
    first.VaddKeyAttrUInt8(1);
    second.VaddKeyAttrUInt8(2);
    EXPECT_FALSE(first.VisEqual(second));
    second.VsetKeyAttrUInt8(0, 1);
    EXPECT_FALSE(first.VisEqual(second));  // cached until computed again
    second.VcomputeKey64();
    EXPECT_TRUE(first.VisEqual(second));
}

TEST(VDSPGenericParameterID, TheDevicePhysicalIdFollowsTheAddress)
{
    VDSPGenericParameterID identity;
    identity.VsetIP("10.0.0.1");
    identity.VcomputeKey64();
    EXPECT_EQ(static_cast<uint64_t>(identity.VgetDevicePhysicalID()), (0x0F000000ull << 32) | 0x0A000001ull);
    identity.VsetIP("10.0.0.256");
    identity.VcomputeKey64();
    EXPECT_EQ(static_cast<uint64_t>(identity.VgetDevicePhysicalID()), 0x0F000000ull << 32);

    identity.VsetDevicePhysicalID(static_cast<int64_t>(vtextToIPValue("192.168.1.5")));
    EXPECT_EQ(identity.VgetIP(), "192.168.1.5");
    EXPECT_EQ(static_cast<uint64_t>(identity.VgetDevicePhysicalID()), (0x0F000000ull << 32) | vtextToIPValue("192.168.1.5"));

    VDSPGenericParameterID padded;
    padded.VsetIP("192.168.001.5");
    EXPECT_FALSE(padded.VisSameDevice(identity));
}

TEST(VDSPGenericParameterID, GoldenElementsReadBackTheSame)
{
    VDSPGenericParameterID empty;
    const auto emptyText = vwrite(empty);
    EXPECT_EQ(emptyText, "\n<GENERIC_CONTROL IP=\"\">\n</GENERIC_CONTROL>");

    VDSPGenericParameterID identity;
    identity.VsetIP("10.0.0.7");
    identity.VsetPeriodicRead(false);
    identity.VsetDevicePermID(12);
    bool changed = false;
    identity.VsetProtocol(4000000000u, changed);
    identity.VsetReadMsgID(3, changed);
    identity.VsetDSPMin(-10, changed);
    identity.VsetDSPUnit("m<s>", changed);
    identity.VaddKeyAttrUInt16(513);
    identity.VaddDevAttrString("A&B");
    const auto written = vwrite(identity);
    EXPECT_EQ(written, "\n<GENERIC_CONTROL IP=\"10.0.0.7\" PERIODIC_READ=\"FALSE\" DEVICE_PERM_ID=\"12\""
                       " PROTOCOL=\"4000000000\" READ_MSG_ID=\"3\" DSP_MIN=\"-10\" DSP_UNIT=\"m&lt;s&gt;\">"
                       "\n<KEY_ATTR T=\"3\" V=\"513\" > </KEY_ATTR>"
                       "\n<DEV_ATTR T=\"12\" V=\"A&amp;B\" > </DEV_ATTR>"
                       "\n</GENERIC_CONTROL>");

    VDSPGenericParameterID readBack;
    readBack.VloadXML(*vparseElement(written));
    EXPECT_EQ(vwrite(readBack), written);
    EXPECT_EQ(readBack.VgetProtocol(), 4000000000u);
    EXPECT_TRUE(readBack.VisEqual(identity));

    VDSPGenericParameterID lenient;
    lenient.VloadXML(*vparseElement("<GENERIC_CONTROL PERIODIC_READ=\"false\"/>"));
    EXPECT_TRUE(lenient.VisPeriodicRead());
    EXPECT_EQ(lenient.VgetDSPMax(), 1);
}

TEST(VDSPGenericParameterID, ValueMappingExamples)
{
    VDSPGenericParameterID identity;
    bool changed = false;
    EXPECT_TRUE(identity.VsetDSPMin(-100, changed));
    EXPECT_TRUE(identity.VsetDSPMax(100, changed));
    EXPECT_EQ(identity.VconvertControlToDSPValue(10, 0, 3), -40);
    EXPECT_EQ(identity.VconvertDSPToControlValue(10, 0, -33), 3);

    VDSPGenericParameterID reversed;
    reversed.VsetDSPMax(3, changed);
    EXPECT_EQ(reversed.VconvertDSPToControlValue(0, 10, 1), 7);
    EXPECT_EQ(reversed.VgetControlTextForDSPValue(0, 10, 1), "7");

    struct Case
    {
        int32_t decimals;
        double display;
        int32_t device;
    };
    const Case conversions[] = { { 2, 1.005, 100 }, { 0, 2.5, 3 }, { 0, -2.5, -2 }, { 0, -2.6, -3 },
                                 { 0, 1e10, std::numeric_limits<int32_t>::max() },
                                 { 4, -1e10, std::numeric_limits<int32_t>::min() } };
    for (const auto& conversion : conversions)
    {
        VDSPGenericParameterID scaled;
        scaled.VsetDSPDecimal(conversion.decimals, changed);
        EXPECT_EQ(scaled.VconvertDisplayToDSPValue(conversion.display), conversion.device) << conversion.display;
    }
    VDSPGenericParameterID twoDecimals;
    twoDecimals.VsetDSPDecimal(2, changed);
    EXPECT_EQ(twoDecimals.VgetDSPValueText(12345), "123.45");
    EXPECT_EQ(twoDecimals.VgetDSPValueText(-5), "-0.05");
    EXPECT_EQ(twoDecimals.VconvertDSPToDisplayValue(12345), 123.45);
    EXPECT_FALSE(twoDecimals.VsetDSPDecimal(5, changed));
    EXPECT_TRUE(twoDecimals.VsetDSPDecimal(4, changed));
    EXPECT_EQ(twoDecimals.VgetDSPValueText(12345), "12345");
    EXPECT_TRUE(twoDecimals.VsetDSPMin(1, changed));
    EXPECT_FALSE(twoDecimals.VsetDSPMin(2, changed));

    // Equal limits answer the lower limit instead of dividing by zero; extreme limits do not overflow.
    VDSPGenericParameterID flat;
    flat.VsetDSPMax(0, changed);
    EXPECT_EQ(flat.VconvertDSPToControlValue(10, 4, 99), 4);
    EXPECT_EQ(flat.VgetControlTextForDSPValue(10, 4, 99), "4");
    EXPECT_EQ(identity.VconvertControlToDSPValue(7, 7, 3), -100);
    VDSPGenericParameterID wide;
    wide.VsetDSPMin(std::numeric_limits<int32_t>::min(), changed);
    wide.VsetDSPMax(std::numeric_limits<int32_t>::max(), changed);
    EXPECT_EQ(wide.VconvertControlToDSPValue(std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min(),
                                             std::numeric_limits<int32_t>::max()),
              std::numeric_limits<int32_t>::max());
}

TEST(VDSPGenericParameterID, AValueTableMapsWhatItHolds)
{
    FakeValueTable table;
    VDSPGenericParameterID identity;
    identity.VsetValueTable(&table);
    bool changed = false;
    identity.VsetDSPMax(100, changed);
    EXPECT_EQ(identity.VconvertDSPToControlValue(10, 0, 20), 2);
    EXPECT_EQ(identity.VconvertControlToDSPValue(10, 0, 1), 10);
    EXPECT_EQ(identity.VgetControlTextForDSPValue(10, 0, 20), "D20");
    EXPECT_EQ(identity.VgetDSPValueText(1), "D10");
    // No entry: empty texts, linear conversions.
    EXPECT_TRUE(identity.VgetControlTextForDSPValue(10, 0, 50).isEmpty());
    EXPECT_TRUE(identity.VgetDSPValueText(5).isEmpty());
    EXPECT_EQ(identity.VconvertDSPToControlValue(10, 0, 50), 5);
    EXPECT_EQ(identity.VconvertControlToDSPValue(10, 0, 5), 50);

    VDSPGenericParameterID copy;
    copy.VcopyFrom(identity);
    EXPECT_EQ(copy.VgetValueTable(), &table);
}

TEST(VDSPGenericParameterID, KeyEntriesAreReplacedByTypeAndTheDiagnosticNamesTheKeys)
{
    VDSPGenericParameterID identity;
    identity.VaddKeyAttrUInt32(1);
    const uint8_t value[] = { 0x61, 0x62, 0x63, 0x00 };
    EXPECT_TRUE(identity.VsetKeyAttr(VDeviceGenericParameterID::typeUInt32, 0, value, 4));
    EXPECT_FALSE(identity.VsetKeyAttr(VDeviceGenericParameterID::typeInt32, 0, value, 4));
    identity.VcomputeKey64();
    identity.VcomputeKey32();
    EXPECT_EQ(identity.VgetKeyDiagnostic(), "Parameter Key:" + juce::String(identity.VgetKey64())
                                                + " Parameter Other Value:"
                                                + juce::String(static_cast<int32_t>(identity.VgetKey32())));
    identity.VaddDevAttrBool(true);
    identity.VclearAttributes();
    EXPECT_EQ(identity.VgetKeyAttributes().VgetEntryCount(), 0);
    EXPECT_EQ(identity.VgetEntryCount(), 0);
}

TEST(VGenericValueHelpersTest, RoundingTakesHalvesUpAndStaysInsideThe32BitRange)
{
    const std::pair<double, int32_t> cases[] = {
        { 2.5, 3 },          { -2.5, -2 },         { 2.4999, 2 },        { -0.5, 0 },
        { 1e12, 2147483647 }, { -1e12, -2147483647 - 1 }, { std::nan(""), 0 }, { 2147483646.7, 2147483647 },
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(vroundToInt(value), expected) << value;
    EXPECT_EQ(vintToText(-12), "-12");
    EXPECT_EQ(vintToText(std::numeric_limits<int32_t>::min()), "-2147483648");
}
