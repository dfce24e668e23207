#include "VPanelControlTestSupport.h"

#include "model/VPropertySet.h"
#include "panels/VControlLedComponent.h"
#include "panels/VControlMeterComponent.h"

#include <gtest/gtest.h>

#include <memory>

// The two controls that show a value: the meter's segments, type and labels, the LED's threshold, colour and
// inversion, as files carry them and as the property sheet edits them.

namespace
{
constexpr int32_t vmeterID = 112003;
constexpr int32_t vledID = 112006;
const juce::String vhead = "<COMPONENT DEF_ID=\"112003\" COMP_ID=\"1\"";
const juce::String vledHead = "<COMPONENT DEF_ID=\"112006\" COMP_ID=\"1\"";

class VControlMeterLedTest : public VPanelControlTest
{
protected:
    static juce::String vwrite(const VBaseObject& object, int32_t a = 0, int32_t b = 0)
    {
        juce::MemoryOutputStream stream;
        EXPECT_TRUE(object.VwriteXML(stream, true, a, b));
        return stream.toString();
    }

    /** The attributes the kind wrote after the control base's, from the first of the names given. */
    static juce::String vtail(const juce::String& written, const juce::String& firstName)
    {
        return written.fromFirstOccurrenceOf(" " + firstName + "=", true, false).upToFirstOccurrenceOf(">", false, false);
    }

    static std::unique_ptr<VControlMeterComponent> vmeter(const juce::String& attributes)
    {
        return vreadControl<VControlMeterComponent>(vhead + attributes + "/>", vmeterID);
    }

    static std::unique_ptr<VControlLedComponent> vled(const juce::String& attributes)
    {
        return vreadControl<VControlLedComponent>(vledHead + attributes + "/>", vledID);
    }

    template <typename Control>
    static void vexpectRoundTrip(const Control& control, int32_t typeID)
    {
        const auto written = vwrite(control);
        const auto reread = vreadControl<Control>(written, typeID);
        ASSERT_NE(reread, nullptr) << written;
        EXPECT_EQ(vwrite(*reread), written);
    }
};
} // namespace

TEST_F(VControlMeterLedTest, EveryMeterDefinitionMakesAVerticalMeterOfSixteenLeds)
{
    for (const int32_t id : { 112003, 112004, 112007, 112008, 115002, 116002 })
    {
        auto meter = vcreateObjectAs<VControlMeterComponent>(id, nullptr);
        ASSERT_NE(meter, nullptr) << id;
        EXPECT_EQ(meter->VgetMeterType(), VControlMeterComponent::vmeterVertical) << id;
        EXPECT_EQ(meter->VgetNumLed(), 16);
        EXPECT_EQ(meter->VgetWidth(), 50);
        EXPECT_EQ(meter->VgetHeight(), 100);
        EXPECT_FALSE(meter->VisEnabledFlag());
        // Only the type differs from what a missing attribute reads as.
        EXPECT_EQ(vtail(vwrite(*meter), "METER_TYPE"), " METER_TYPE=\"1\"");
        EXPECT_FALSE(vwrite(*meter).contains("NUM_LED"));
    }
    for (const int32_t id : { 112006, 115003, 116003 })
    {
        auto led = vcreateObjectAs<VControlLedComponent>(id, nullptr);
        ASSERT_NE(led, nullptr) << id;
        EXPECT_EQ(led->VgetWidth(), 70);
        EXPECT_EQ(led->VgetHeight(), 30);
        EXPECT_FALSE(led->VisEnabledFlag());
        for (const char* name : { "THRESHOLD", "LED_COLOR", "REVERSE" })
            EXPECT_FALSE(vwrite(*led).contains(name)) << name;
    }
}

TEST_F(VControlMeterLedTest, AMeterWritesItsAttributesAfterTheBaseInOrderAndReadsThemBack)
{
    const auto meter = vmeter(" MAX=\"10\" MIN_LABEL=\"-&lt;inf&gt;\" MAX_LABEL=\"0 &amp; up\" LED_COLOR=\"Lime\""
                              " METER_TYPE=\"4\" NUM_LED=\"24\"");
    ASSERT_NE(meter, nullptr);
    const auto written = vwrite(*meter);
    EXPECT_TRUE(written.contains(" MAX=\"10\" NUM_LED=\"24\"")) << written;
    EXPECT_EQ(vtail(written, "NUM_LED"),
              " NUM_LED=\"24\" METER_TYPE=\"4\" LED_COLOR=\"Lime\" MAX_LABEL=\"0 &amp; up\" MIN_LABEL=\"-&lt;inf&gt;\"");
    EXPECT_EQ(meter->VgetMaxLabel(), "0 & up");
    vexpectRoundTrip(*meter, vmeterID);
}

TEST_F(VControlMeterLedTest, TheLedCountIsCutToThirtyTwoAndOtherwiseStandsAsRead)
{
    const struct
    {
        const char* attribute;
        int32_t count;
        const char* written; // NUM_LED as written back; empty: not written
    } cases[] = {
        { " NUM_LED=\"64\"", 32, "32" }, { " NUM_LED=\"32\"", 32, "32" }, { " NUM_LED=\"0\"", 0, "0" },
        { " NUM_LED=\"-3\"", -3, "-3" }, { " NUM_LED=\"16\"", 16, "" },   { "", 16, "" },
        { " NUM_LED=\"abc\"", 0, "0" },
    };
    for (const auto& row : cases)
    {
        const auto meter = vmeter(row.attribute);
        ASSERT_NE(meter, nullptr) << row.attribute;
        EXPECT_EQ(meter->VgetNumLed(), row.count) << row.attribute;
        const auto written = vwrite(*meter);
        if (juce::String(row.written).isEmpty())
            EXPECT_FALSE(written.contains("NUM_LED")) << row.attribute;
        else
            EXPECT_TRUE(written.contains(" NUM_LED=\"" + juce::String(row.written) + "\"")) << row.attribute;
    }
}

TEST_F(VControlMeterLedTest, AnOlderMeterTakesItsTypeFromItsDefinitionName)
{
    const struct
    {
        const char* attributes;
        int32_t type;
    } cases[] = {
        { " DEF_NAME=\"HorizontalPeakMeter\"", 4 }, { " DEF_NAME=\"HorizontalMeter\"", 2 },
        { " DEF_NAME=\"VerticalPeakMeter\"", 3 },   { " DEF_NAME=\"VerticalMeter\"", 1 },
        { " DEF_NAME=\"verticalmeter\"", 0 },       { " DEF_NAME=\"Gauge\"", 0 },
        { "", 0 },                                  { " METER_TYPE=\"2\" DEF_NAME=\"VerticalPeakMeter\"", 2 },
    };
    for (const auto& row : cases)
    {
        const auto meter = vmeter(row.attributes);
        ASSERT_NE(meter, nullptr) << row.attributes;
        EXPECT_EQ(meter->VgetMeterType(), row.type) << row.attributes;
    }
}

TEST_F(VControlMeterLedTest, TheDefinitionNameGoesOnlyToThePanelDevicesAndIsNotCopied)
{
    const auto meter = vmeter(" DEF_NAME=\"Vertical&quot;Meter\" METER_TYPE=\"3\"");
    ASSERT_NE(meter, nullptr);
    EXPECT_FALSE(vwrite(*meter).contains("DEF_NAME"));
    // Escaped like every text, so the panel's file stays well formed.
    EXPECT_TRUE(vwrite(*meter, 0, 1).endsWith(" METER_TYPE=\"3\" DEF_NAME=\"Vertical&quot;Meter\">\n</COMPONENT>"))
        << vwrite(*meter, 0, 1);

    auto copy = vcreateObjectAs<VControlMeterComponent>(vmeterID, nullptr);
    meter->VobjectClone(copy.get(), true);
    EXPECT_EQ(copy->VgetMeterType(), 3);
    EXPECT_TRUE(copy->VgetDefinitionName().isEmpty());
}

TEST_F(VControlMeterLedTest, AColourNameWithAQuoteCannotBreakTheElement)
{
    const juce::String colour = "red\" X=\"900";
    const auto meter = vmeter({});
    const auto led = vled({});
    ASSERT_NE(meter, nullptr);
    ASSERT_NE(led, nullptr);
    EXPECT_TRUE(meter->VsetPropertyValue(VControlMeterComponent::vrowLedColour, colour));
    EXPECT_TRUE(led->VsetPropertyValue(VControlLedComponent::vrowLedColour, colour));

    const auto meterCopy = vreadControl<VControlMeterComponent>(vwrite(*meter), vmeterID);
    const auto ledCopy = vreadControl<VControlLedComponent>(vwrite(*led), vledID);
    ASSERT_NE(meterCopy, nullptr);
    ASSERT_NE(ledCopy, nullptr);
    EXPECT_EQ(meterCopy->VgetLedColour(), colour);
    EXPECT_EQ(ledCopy->VgetLedColour(), colour);
    EXPECT_EQ(meterCopy->VgetX(), meter->VgetX());
}

TEST_F(VControlMeterLedTest, TheMetersRowsMarkItModifiedAsTheyAreMeant)
{
    const struct
    {
        int32_t row;
        juce::var sameValue;
        bool appliedWhenSame;
        juce::var newValue;
    } cases[] = {
        { VControlMeterComponent::vrowLedCount, 16, true, 40 }, // not cut to 32 on this road
        { VControlMeterComponent::vrowLedColour, "", true, "green" },
        { VControlMeterComponent::vrowMeterType, 1, false, 3 },
        { VControlMeterComponent::vrowMaxLabel, "", false, "+12" },
        { VControlMeterComponent::vrowMinLabel, "", false, "-60" },
    };
    for (const auto& row : cases)
    {
        auto meter = vcreateObjectAs<VControlMeterComponent>(vmeterID, nullptr);
        meter->VsetModified(false);
        EXPECT_EQ(meter->VsetPropertyValue(row.row, row.sameValue), row.appliedWhenSame) << row.row;
        EXPECT_EQ(meter->VisModified(), row.appliedWhenSame) << row.row;
        EXPECT_TRUE(meter->VsetPropertyValue(row.row, row.newValue)) << row.row;
        EXPECT_TRUE(meter->VisModified()) << row.row;
    }
    auto meter = vcreateObjectAs<VControlMeterComponent>(vmeterID, nullptr);
    meter->VsetPropertyValue(VControlMeterComponent::vrowLedCount, 40);
    EXPECT_EQ(meter->VgetNumLed(), 40);
    EXPECT_FALSE(meter->VsetPropertyValue(300, 1));

    VPropertySet set;
    ASSERT_TRUE(meter->VfillPropertySet(&set, true, true));
    EXPECT_EQ(static_cast<int>(set.VgetEntry(VControlMeterComponent::vrowLedCount).value), 40);
    EXPECT_EQ(static_cast<int>(set.VgetEntry(VControlMeterComponent::vrowMeterType).value), 1);
    EXPECT_FALSE(set.VgetEntry(VControlMeterComponent::vrowMaxLabel).readOnly);
    set.Vreset();
    ASSERT_TRUE(meter->VfillPropertySet(&set, true, false));
    EXPECT_TRUE(set.VgetEntry(VControlMeterComponent::vrowMaxLabel).readOnly);
}

TEST_F(VControlMeterLedTest, TheLedIsInvertedOnlyByTheExactTextTrue)
{
    const struct
    {
        const char* attributes;
        bool reverse;
        int32_t threshold;
    } cases[] = {
        { " REVERSE=\"TRUE\"", true, 0 },         { " REVERSE=\"1\"", false, 0 },
        { " REVERSE=\"2\"", false, 0 },           { " REVERSE=\"true\"", false, 0 },
        { " THRESHOLD=\"-5\" REVERSE=\"TRUE\"", true, -5 }, { " THRESHOLD=\"12x\"", false, 12 },
    };
    for (const auto& row : cases)
    {
        const auto led = vled(row.attributes);
        ASSERT_NE(led, nullptr) << row.attributes;
        EXPECT_EQ(led->VisReverse(), row.reverse) << row.attributes;
        EXPECT_EQ(led->VgetThreshold(), row.threshold) << row.attributes;
        vexpectRoundTrip(*led, vledID);
    }
    const auto led = vled(" LED_COLOR=\"Orange\" THRESHOLD=\"3\" REVERSE=\"TRUE\"");
    ASSERT_NE(led, nullptr);
    EXPECT_EQ(vtail(vwrite(*led, 0, 1), "THRESHOLD"), " THRESHOLD=\"3\" LED_COLOR=\"Orange\" REVERSE=\"TRUE\"");

    auto copy = vcreateObjectAs<VControlLedComponent>(vledID, nullptr);
    led->VobjectClone(copy.get(), true);
    EXPECT_EQ(vwrite(*copy), vwrite(*led));
}

TEST_F(VControlMeterLedTest, TheLedsRowsAreAppliedAndMarkItModifiedEvenWhenUnchanged)
{
    auto led = vcreateObjectAs<VControlLedComponent>(vledID, nullptr);
    for (const auto& [row, value] : { std::pair<int32_t, juce::var> { VControlLedComponent::vrowThreshold, 0 },
                                      { VControlLedComponent::vrowLedColour, "" },
                                      { VControlLedComponent::vrowInvert, false } })
    {
        led->VsetModified(false);
        EXPECT_TRUE(led->VsetPropertyValue(row, value)) << row;
        EXPECT_TRUE(led->VisModified()) << row;
    }
    led->VsetPropertyValue(VControlLedComponent::vrowThreshold, 7);
    led->VsetPropertyValue(VControlLedComponent::vrowInvert, true);
    EXPECT_EQ(led->VgetThreshold(), 7);
    EXPECT_TRUE(led->VisReverse());

    VPropertySet set;
    ASSERT_TRUE(led->VfillPropertySet(&set, true, true));
    EXPECT_EQ(static_cast<int>(set.VgetEntry(VControlLedComponent::vrowThreshold).value), 7);
    EXPECT_TRUE(static_cast<bool>(set.VgetEntry(VControlLedComponent::vrowInvert).value));
    EXPECT_TRUE(set.VhasValue(VControlLedComponent::vrowLedColour));
}
