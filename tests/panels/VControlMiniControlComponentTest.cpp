#include "VPanelControlLibraryTest.h"

#include "compiler/VCompilerRegistration.h"
#include "core/object/VObjectFactory.h"
#include "core/util/VDocumentTextParser.h"
#include "model/VDSPDownloadImages.h"
#include "model/VModelRegistration.h"
#include "model/VPropertySet.h"
#include "net/VNetRegistration.h"
#include "panels/VControlMiniButtonComponent.h"
#include "panels/VControlMiniDialComponent.h"
#include "panels/VControlPresetUpdateComponent.h"
#include "panels/VPanelsRegistration.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <vector>

// The records a wall-panel control writes into the panel's configuration image: one of 64 bytes per parameter
// identity and device, big-endian, within the image's 0x3C00 bytes.

namespace
{
using VRecord = std::array<uint8_t, 64>;

class VMiniPanelRecordsTest : public VPanelControlTest
{
protected:
    /** A mini button read from its COMPONENT element text. */
    static std::unique_ptr<VControlMiniControlComponent> vread(const juce::String& text)
    {
        return vreadControl<VControlMiniControlComponent>(text, 113000);
    }

    static VRecord vrecordAt(const VCastorinMiniPanelConfig& image, int32_t index)
    {
        VRecord record {};
        std::memcpy(record.data(), image.VgetData() + index * 64, 64);
        return record;
    }

    static VRecord vfilled(uint8_t byte)
    {
        VRecord record {};
        record.fill(byte);
        return record;
    }

    static int64_t vdeviceOf(const VRecord& record) { return vrecordDeviceID(record.data()); }
};

juce::String vdspControl(const char* name, int64_t device, int32_t moduleID = 0x1234)
{
    return vdspControlText(name, moduleID, 7, device, "MT=\"3\" C=\"1\" A=\"5\" P=\"2\"");
}
} // namespace

TEST_F(VMiniPanelRecordsTest, AControlWithTwoIdentitiesWritesTwoRecordsAndLeavesTheTailOfEachAlone)
{
    const auto control = vread("<COMPONENT DEF_ID=\"113000\" COMP_ID=\"1\" MAX=\"100\" MIN=\"-20\" STEP=\"5\""
                               " VALUE=\"3\" CONTROLLER_ID=\"7\" REVERSE=\"1\">"
                               + vdspControl("Gain 1", 0x0102030405060708) + vdspControl("Mixer", 9, 0x00FE)
                               + "</COMPONENT>");
    ASSERT_NE(control, nullptr);
    ASSERT_EQ(control->VgetParameterCount(), 2);

    VCastorinMiniPanelConfig image;
    std::memset(image.VgetData() + 40, 0xAB, 24); // the tail of the first record: not the control's to write
    ASSERT_TRUE(control->VgenerateMiniPanelRecords({}, image));
    EXPECT_EQ(image.usedLength, 128);
    EXPECT_EQ(image.secondCounter, 128);

    VRecord expected {};
    const uint8_t head[40] = { 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, // device physical id
                               0x12, 0x34, 0x03,                                // module id, module type
                               'G',  'a',  'i',  'n',  ' ',  '1',  0x00, 0x00,  // module name, padded
                               0x01, 0x05, 0x02,                                // channel, aux, parameter
                               0x00, 0x00, 0x00, 0x64,                          // maximum 100
                               0xFF, 0xFF, 0xFF, 0xEC,                          // minimum -20
                               0x00, 0x00, 0x00, 0x05,                          // step 5
                               0x00, 0x00, 0x00, 0x03,                          // value 3
                               0x07, 0x01 };                                    // controller id, reverse
    std::memcpy(expected.data(), head, sizeof(head));
    std::memset(expected.data() + 40, 0xAB, 24);
    EXPECT_EQ(vrecordAt(image, 0), expected);

    // The second record names its own identity's device and module.
    const auto second = vrecordAt(image, 1);
    EXPECT_EQ(vdeviceOf(second), 9);
    EXPECT_EQ(second[8], 0x00);
    EXPECT_EQ(second[9], 0xFE);
    EXPECT_EQ(juce::String::fromUTF8(reinterpret_cast<const char*>(second.data() + 11), 5), "Mixer");
    for (size_t index = 40; index < 64; ++index)
        EXPECT_EQ(second[index], 0xFF) << index;
    EXPECT_EQ(vrecordAt(image, 2), vfilled(0xFF)); // nothing beyond the write position
}

TEST_F(VMiniPanelRecordsTest, AControlForAllDevicesWritesItsIdentitiesDeviceByDevice)
{
    const auto control = vread("<COMPONENT DEF_ID=\"113000\" COMP_ID=\"1\" TO_ALL_DEVICES=\"TRUE\">"
                               + vdspControl("A", 5, 1) + vdspControl("B", 6, 2) + "</COMPONENT>");
    ASSERT_NE(control, nullptr);

    VCastorinMiniPanelConfig image;
    ASSERT_TRUE(control->VgenerateMiniPanelRecords({ 11, 0, 33 }, image));
    EXPECT_EQ(image.usedLength, 6 * 64);
    EXPECT_EQ(image.secondCounter, 6 * 64);
    // A listed device of 0 leaves each record with its identity's own device.
    const std::vector<std::pair<int64_t, uint8_t>> expected = { { 11, 1 }, { 11, 2 }, { 5, 1 },
                                                                { 6, 2 },  { 33, 1 }, { 33, 2 } };
    for (int32_t index = 0; index < 6; ++index)
    {
        const auto record = vrecordAt(image, index);
        EXPECT_EQ(vdeviceOf(record), expected[static_cast<size_t>(index)].first) << index;
        EXPECT_EQ(record[9], expected[static_cast<size_t>(index)].second) << index;
    }

    // With no device listed the control writes nothing.
    VCastorinMiniPanelConfig empty;
    EXPECT_TRUE(control->VgenerateMiniPanelRecords({}, empty));
    EXPECT_EQ(empty.usedLength, 0);
}

TEST_F(VMiniPanelRecordsTest, TheModuleNameIsCutOrPaddedToEightBytes)
{
    const struct
    {
        const char* name;
        std::array<uint8_t, 8> bytes;
    } cases[] = {
        { "LongModuleName", { 'L', 'o', 'n', 'g', 'M', 'o', 'd', 'u' } },
        { "EightChr", { 'E', 'i', 'g', 'h', 't', 'C', 'h', 'r' } },
        { "EQ", { 'E', 'Q', 0, 0, 0, 0, 0, 0 } },
        { "", { 0, 0, 0, 0, 0, 0, 0, 0 } },
    };
    for (const auto& row : cases)
    {
        const auto control = vread("<COMPONENT DEF_ID=\"113000\" COMP_ID=\"1\">" + vdspControl(row.name, 1)
                                   + "</COMPONENT>");
        ASSERT_NE(control, nullptr) << row.name;
        VCastorinMiniPanelConfig image;
        ASSERT_TRUE(control->VgenerateMiniPanelRecords({}, image));
        const auto record = vrecordAt(image, 0);
        EXPECT_TRUE(std::equal(row.bytes.begin(), row.bytes.end(), record.begin() + 11)) << row.name;
        EXPECT_EQ(record[19], 1) << row.name; // the channel follows the name unharmed
    }
}

TEST_F(VMiniPanelRecordsTest, AControlWithoutIdentitiesWritesOneRecordOfFFWhileThereIsRoom)
{
    const auto control = vread("<COMPONENT DEF_ID=\"113000\" COMP_ID=\"1\" CONTROLLER_ID=\"3\" VALUE=\"1\"/>");
    ASSERT_NE(control, nullptr);

    VCastorinMiniPanelConfig image;
    std::memset(image.VgetData(), 0, VCastorinMiniPanelConfig::imageSize);
    image.usedLength = image.secondCounter = 64;
    ASSERT_TRUE(control->VgenerateMiniPanelRecords({ 1, 2 }, image));
    EXPECT_EQ(image.usedLength, 128);
    EXPECT_EQ(image.secondCounter, 128);
    EXPECT_EQ(vrecordAt(image, 0), vfilled(0));
    EXPECT_EQ(vrecordAt(image, 1), vfilled(0xFF));
    EXPECT_EQ(vrecordAt(image, 2), vfilled(0));

    // A full image takes no more, and the control says so.
    image.usedLength = image.secondCounter = static_cast<int32_t>(VCastorinMiniPanelConfig::imageSize);
    EXPECT_FALSE(control->VgenerateMiniPanelRecords({}, image));
    EXPECT_EQ(image.usedLength, 0x3C00);
    EXPECT_EQ(image.secondCounter, 0x3C00);
}

TEST_F(VMiniPanelRecordsTest, RecordsBeyondTheImageAreDroppedAndTheControlSaysSo)
{
    const auto control = vread("<COMPONENT DEF_ID=\"113000\" COMP_ID=\"1\" TO_ALL_DEVICES=\"TRUE\">"
                               + vdspControl("A", 5) + "</COMPONENT>");
    ASSERT_NE(control, nullptr);
    juce::Array<int64_t> devices;
    for (int64_t device = 1; device <= 250; ++device)
        devices.add(device);

    VCastorinMiniPanelConfig image;
    EXPECT_FALSE(control->VgenerateMiniPanelRecords(devices, image));
    EXPECT_EQ(image.usedLength, 0x3C00);
    EXPECT_EQ(image.secondCounter, 0x3C00);
    EXPECT_EQ(vdeviceOf(vrecordAt(image, 0)), 1);
    EXPECT_EQ(vdeviceOf(vrecordAt(image, 239)), 240);
}

namespace
{
/** A wall panel control's records and rows over the fixture module. */
class VMiniControlWithLibraryTest : public VPanelControlLibraryTest
{
protected:
    static std::unique_ptr<VControlMiniControlComponent> vread(const juce::String& text)
    {
        return vreadControl<VControlMiniControlComponent>(text, 113000);
    }
};
} // namespace

TEST_F(VMiniControlWithLibraryTest, TheRecordCarriesTheRangeTheParameterAllows)
{
    // The level parameter runs 0 to 1000 in steps of 5: a wider control range is narrowed, a finer step widened.
    const auto control = vread("<COMPONENT DEF_ID=\"113000\" COMP_ID=\"1\" MAX=\"5000\" MIN=\"-5\" STEP=\"2\">"
                               + vfixtureControl(vlevelParameter, 4) + "</COMPONENT>");
    ASSERT_NE(control, nullptr);
    VCastorinMiniPanelConfig image;
    ASSERT_TRUE(control->VgenerateMiniPanelRecords({}, image));
    const uint8_t* record = image.VgetData();
    const auto number = [record](size_t at) {
        return static_cast<int32_t>((uint32_t { record[at] } << 24) | (uint32_t { record[at + 1] } << 16)
                                    | (uint32_t { record[at + 2] } << 8) | record[at + 3]);
    };
    EXPECT_EQ(number(22), 1000);
    EXPECT_EQ(number(26), 0);
    EXPECT_EQ(number(30), 5);
}

namespace
{
using VMiniControlRowsTest = VMiniPanelRecordsTest;
}

TEST_F(VMiniControlRowsTest, TheInvertedFlagReadsAsANumberAndOnlyOneInverts)
{
    const struct
    {
        const char* reverse;
        bool inverted;
        const char* written;
    } cases[] = {
        { "1", true, " REVERSE=\"1\"" },
        { "2", false, " REVERSE=\"2\"" },
        { "TRUE", false, nullptr },
        { "258", false, " REVERSE=\"2\"" }, // its low 8 bits
    };
    for (const auto& row : cases)
    {
        const auto control = vread(juce::String("<COMPONENT DEF_ID=\"113000\" COMP_ID=\"1\" REVERSE=\"") + row.reverse
                                   + "\" CONTROLLER_ID=\"300\"/>");
        ASSERT_NE(control, nullptr) << row.reverse;
        EXPECT_EQ(control->VgetControllerID(), 44) << row.reverse;
        VPropertySet set;
        ASSERT_TRUE(control->VfillPropertySet(&set, true, true));
        EXPECT_EQ(static_cast<bool>(set.VgetEntry(VControlMiniButtonComponent::vpropertyInvert).value), row.inverted)
            << row.reverse;
        juce::MemoryOutputStream stream;
        ASSERT_TRUE(control->VwriteXML(stream, true, 0, 0));
        const auto written = stream.toString();
        EXPECT_EQ(written.contains(" REVERSE="), row.written != nullptr) << written;
        if (row.written != nullptr)
        {
            EXPECT_TRUE(written.contains(row.written)) << written;
        }
    }
}

TEST_F(VMiniControlRowsTest, AKeyShowsItsLabelInvertAndValueButNoRange)
{
    const auto control = vread("<COMPONENT DEF_ID=\"113000\" COMP_ID=\"1\" NON_EDITABLE=\"TRUE\" MINI_LABEL=\"Key &amp; 1\""
                               " VALUE=\"4\" MAX=\"9\"/>");
    ASSERT_NE(control, nullptr);
    VPropertySet set;
    ASSERT_TRUE(control->VfillPropertySet(&set, true, true));
    for (const int32_t rangeRow : { VControlMiniButtonComponent::vpropertyUIMax, VControlMiniButtonComponent::vpropertyUIMin,
                                    VControlMiniButtonComponent::vpropertyUIStep })
        EXPECT_FALSE(set.VhasValue(rangeRow)) << rangeRow;
    // A factory wall panel's controls may not be edited, but their labels may.
    EXPECT_EQ(set.VgetEntry(VControlMiniControlComponent::vpropertyMiniLabel).value.toString(), "Key & 1");
    EXPECT_FALSE(set.VgetEntry(VControlMiniControlComponent::vpropertyMiniLabel).readOnly);
    EXPECT_TRUE(set.VgetEntry(VControlMiniButtonComponent::vpropertyInvert).readOnly);
    EXPECT_TRUE(set.VhasValue(VControlMiniButtonComponent::vpropertyControlValue));

    VPropertySet locked;
    ASSERT_TRUE(control->VfillPropertySet(&locked, false, true));
    EXPECT_TRUE(locked.VgetEntry(VControlMiniControlComponent::vpropertyMiniLabel).readOnly);

    // A knob shows its label too.
    const auto knob = vreadControl<VControlMiniControlComponent>("<COMPONENT DEF_ID=\"113001\" MINI_LABEL=\"Dial\"/>", 113001);
    ASSERT_NE(knob, nullptr);
    VPropertySet knobSet;
    ASSERT_TRUE(knob->VfillPropertySet(&knobSet, true, true));
    EXPECT_EQ(knobSet.VgetEntry(VControlMiniControlComponent::vpropertyMiniLabel).value.toString(), "Dial");
    EXPECT_FALSE(knobSet.VhasValue(VControlMiniButtonComponent::vpropertyInvert));
}

TEST_F(VMiniControlWithLibraryTest, TheKeysValueTakesOnlyADecimalNumberWithinTheParametersRangeThatDiffers)
{
    const auto control = vread("<COMPONENT DEF_ID=\"113000\" COMP_ID=\"1\" VALUE=\"500\">"
                               + vfixtureControl(vlevelParameter, 4) + "</COMPONENT>");
    ASSERT_NE(control, nullptr);
    const struct
    {
        const char* text;
        bool accepted;
        int32_t value;
    } cases[] = {
        { "12a", false, 500 }, { "1.2.3", false, 500 }, { "", false, 500 }, { "1-", false, 500 },
        { "5", false, 500 },   // the current value: 5.00 at precision 2
        { "3.25", true, 325 }, { "20", false, 325 }, // beyond the parameter's range: the value stays
    };
    for (const auto& row : cases)
    {
        control->VsetModified(false);
        EXPECT_EQ(control->VsetPropertyValue(VControlMiniButtonComponent::vpropertyControlValue, row.text), row.accepted)
            << row.text;
        EXPECT_EQ(control->VgetValue(), row.value) << row.text;
        EXPECT_EQ(control->VisModified(), row.accepted) << row.text;
    }

    EXPECT_TRUE(control->VsetPropertyValue(VControlMiniButtonComponent::vpropertyInvert, true));
    EXPECT_EQ(control->VgetReverse(), 1);
    EXPECT_TRUE(control->VsetPropertyValue(VControlMiniButtonComponent::vpropertyInvert, false));
    EXPECT_EQ(control->VgetReverse(), 0);
    control->VsetModified(false);
    EXPECT_TRUE(control->VsetPropertyValue(VControlMiniControlComponent::vpropertyMiniLabel, ""));
    EXPECT_TRUE(control->VisModified()); // also when the label did not change
}

TEST_F(VMiniPanelRecordsTest, ThePresetUpdateButtonIsAControlOfItsOwnKindWithNothingAdded)
{
    const auto button = vcreateObjectAs<VControlBaseComponent>(112015, nullptr);
    ASSERT_NE(button, nullptr);
    EXPECT_NE(dynamic_cast<VControlPresetUpdateComponent*>(button.get()), nullptr);
    EXPECT_EQ(button->VgetWidth(), 60);
    EXPECT_EQ(button->VgetHeight(), 40);
    EXPECT_TRUE(button->VisEnabledFlag());

    // Its element is the control's: written, read and written again, the same.
    const auto reread = vreadControl<VControlPresetUpdateComponent>(
        "<COMPONENT DEF_ID=\"112015\" COMP_ID=\"4\" VALUE=\"3\" MAX=\"9\"/>", 112015);
    ASSERT_NE(reread, nullptr);
    const auto write = [](const VBaseObject& object) {
        juce::MemoryOutputStream stream;
        EXPECT_TRUE(object.VwriteXML(stream, true, 0, 0));
        return stream.toString();
    };
    const auto written = write(*reread);
    EXPECT_TRUE(written.contains(" MAX=\"9\" VALUE=\"3\">")) << written;
    const auto again = vreadControl<VControlPresetUpdateComponent>(written, 112015);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(write(*again), written);
}
