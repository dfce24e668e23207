#include "devices/VProjectTestSupport.h"

#include "core/object/VObjectFactory.h"
#include "core/settings/VSystemSettings.h"
#include "core/text/VLocalisedText.h"
#include "identities/VDSP3rdPartyParameterID.h"
#include "identities/VDSPCastorinParameterID.h"
#include "identities/VDSPGenericParameterID.h"
#include "model/VPropertySet.h"
#include "panels/VControlDialComponent.h"
#include "panels/VControlPresetButtonComponent.h"
#include "panels/VPanelsRegistration.h"
#include "support/VScriptedMessageBoxes.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// The rows a control fills into the property sheet and applies from it: what it drives, its range, the device of
// 3rd-party and generic controls, the expert rows; and the checks that refuse a bad entry with a message.

namespace
{
constexpr int32_t vroundDialID = 112000;
constexpr int32_t vpresetButtonID = 112012;

class VControlPropertyRowsTest : public VProjectTest
{
protected:
    void SetUp() override
    {
        VProjectTest::SetUp();
        vregisterPanelsClasses(VObjectFactory::VgetInstance());
        project = vmakeProject();
        ASSERT_NE(project, nullptr);
        device = vaddDevice<VTestDSPProjectDevice>(*project, vtestConsoleID, "C1");
        ASSERT_NE(device, nullptr);
    }

    void TearDown() override
    {
        VSystemSettings::getInstance().VsetSuperUser(false);
        VProjectTest::TearDown();
    }

    std::unique_ptr<VControlDialComponent> vdial() const
    {
        return vcreateObjectAs<VControlDialComponent>(vroundDialID, project.get());
    }

    /** A 3rd-party dial over TCP with the range 0 to 100 in steps of 1, not modified. */
    std::unique_ptr<VControlDialComponent> vthirdPartyDial(int32_t decimals = 0) const
    {
        auto dial = vdial();
        dial->VmakeThirdPartyControl();
        bool changed = false;
        EXPECT_TRUE(vthirdParty(*dial).VsetDSPDecimal(decimals, changed));
        dial->vobtainDSPParameterCache(dial->VgetFirstParameterID());
        vthirdParty(*dial).VsetPort(502);
        dial->VsetMaxValue(100);
        EXPECT_TRUE(dial->VsetPropertyValue(vpropertyUIMinValue, "0"));
        EXPECT_TRUE(dial->VsetPropertyValue(vpropertyUIStepSize, "1"));
        dial->VsetModified(false);
        return dial;
    }

    /** A DSP dial on module 12 of the console device with one identity per channel given. */
    std::unique_ptr<VControlBaseComponent> vdspDial(const std::vector<uint8_t>& channels,
                                                   int32_t typeID = vroundDialID) const
    {
        auto dial = vcreateObjectAs<VControlBaseComponent>(typeID, project.get());
        for (const uint8_t channel : channels)
        {
            auto castorin = std::make_unique<VDSPCastorinParameterID>();
            castorin->VsetDevicePermID(device->VgetCompID());
            castorin->VsetModuleID(12);
            castorin->VsetModuleType(7);
            castorin->VsetChannel(channel);
            castorin->VsetAux(1);
            castorin->VsetParam(3);
            std::unique_ptr<VDSPParameterID> identity = std::move(castorin);
            EXPECT_TRUE(dial->VaddDSPParameterID(identity));
        }
        dial->VsetModified(false);
        return dial;
    }

    static VDSP3rdPartyParameterID& vthirdParty(const VControlBaseComponent& control)
    {
        return *dynamic_cast<VDSP3rdPartyParameterID*>(control.VgetFirstParameterID());
    }

    static VDSPGenericParameterID& vgeneric(const VControlBaseComponent& control)
    {
        return *dynamic_cast<VDSPGenericParameterID*>(control.VgetFirstParameterID());
    }

    const VPropertySet& vfill(const VControlBaseComponent& control, bool editingAllowed = true,
                              bool displayEditable = true)
    {
        set.Vreset();
        EXPECT_TRUE(control.VfillPropertySet(&set, editingAllowed, displayEditable));
        return set;
    }

    /** The control's rows among 13 to 19, 24 to 26, 103 to 109 and 125 to 128. */
    std::vector<int32_t> vcontrolRows(const VControlBaseComponent& control)
    {
        vfill(control);
        std::vector<int32_t> rows;
        for (const int32_t row : { 13, 14, 15, 16, 17, 18, 19, 24, 25, 26, 103, 104, 105, 106, 107, 108, 109, 125, 126,
                                   127, 128 })
            if (set.VhasValue(row))
                rows.push_back(row);
        return rows;
    }

    juce::StringArray vmessages() const
    {
        juce::StringArray messages;
        for (const auto& request : boxes.getAsked())
            messages.add(request.message);
        return messages;
    }

    std::unique_ptr<VProjectContainer> project;
    VTestDSPProjectDevice* device = nullptr;
    VPropertySet set;
    VScriptedMessageBoxes boxes;
};

juce::StringArray vlistEntries(const VPropertySet& set)
{
    juce::StringArray entries;
    if (const auto* items = set.VgetEntry(vpropertyControlList).value.getArray())
        for (const auto& item : *items)
            entries.add(item.toString());
    return entries;
}
} // namespace

TEST_F(VControlPropertyRowsTest, EachKindOfControlFillsTheRowsOfItsIdentities)
{
    const auto bare = vdial();
    EXPECT_EQ(vcontrolRows(*bare), (std::vector<int32_t> { 24, 25, 26 }));

    const auto thirdParty = vthirdPartyDial();
    EXPECT_EQ(vcontrolRows(*thirdParty), (std::vector<int32_t> { 24, 25, 26, 103, 104, 105, 106, 107, 108, 109 }));
    vthirdParty(*thirdParty).VsetTransport(1); // UDP: nothing to keep connected
    EXPECT_EQ(vcontrolRows(*thirdParty), (std::vector<int32_t> { 24, 25, 26, 103, 104, 105, 107, 108, 109 }));

    const auto generic = vdial();
    generic->VmakeGenericControl();
    EXPECT_EQ(vcontrolRows(*generic), (std::vector<int32_t> { 13, 24, 25, 26, 108, 109, 128 }));
    VSystemSettings::getInstance().VsetSuperUser(true);
    EXPECT_EQ(vcontrolRows(*generic), (std::vector<int32_t> { 13, 24, 25, 26, 103, 107, 108, 109, 125, 126, 128 }));

    EXPECT_EQ(vcontrolRows(*vdspDial({ 0 })), (std::vector<int32_t> { 13, 14, 15, 16, 17, 18, 24, 25, 26 }));
    EXPECT_EQ(vcontrolRows(*vdspDial({ 0, 1 })), (std::vector<int32_t> { 15, 16, 19, 24, 25, 26 }));

    // Without its project a DSP control cannot name its parameter: the range rows only.
    auto loose = vcreateObjectAs<VControlDialComponent>(vroundDialID, nullptr);
    std::unique_ptr<VDSPParameterID> identity = std::make_unique<VDSPCastorinParameterID>();
    ASSERT_TRUE(loose->VaddDSPParameterID(identity));
    EXPECT_EQ(vcontrolRows(*loose), (std::vector<int32_t> { 24, 25, 26 }));
}

TEST_F(VControlPropertyRowsTest, ThirdPartyRowsShowTheIdentityWithChoicesCountedFromOne)
{
    const auto dial = vthirdPartyDial(2);
    auto& identity = vthirdParty(*dial);
    identity.VsetIP("10.1.2.3");
    bool changed = false;
    identity.VsetDSPUnit("dB", changed);
    identity.VsetTCPKeep(true);
    identity.VsetPeriodicRead(true);
    vfill(*dial);
    EXPECT_EQ(set.VgetEntry(vpropertyDeviceIP).value.toString(), "10.1.2.3");
    EXPECT_EQ(static_cast<int>(set.VgetEntry(vpropertyPort).value), 502);
    EXPECT_EQ(static_cast<int>(set.VgetEntry(vpropertyProtocol).value), 1);
    EXPECT_EQ(static_cast<int>(set.VgetEntry(vpropertyDecimalCount).value), 3);
    EXPECT_EQ(set.VgetEntry(vpropertyDisplayUnit).value.toString(), "dB");
    EXPECT_TRUE(static_cast<bool>(set.VgetEntry(vpropertyKeepConnected).value));
    EXPECT_TRUE(static_cast<bool>(set.VgetEntry(vpropertyPeriodicRead).value));
    EXPECT_EQ(set.VgetEntry(vpropertyUIMaxValue).value.toString(), "1.00");
    EXPECT_EQ(set.VgetEntry(vpropertyUIStepSize).value.toString(), "1.00"); // "1" typed with two decimals
}

TEST_F(VControlPropertyRowsTest, ThePermissionsAndNonEditableMakeTheRowsReadOnly)
{
    struct Case
    {
        bool editingAllowed, displayEditable, nonEditable;
        bool deviceRowReadOnly, rangeRowReadOnly;
    };
    const Case cases[] = {
        { true, true, false, false, false },
        { true, true, true, true, false }, // NON_EDITABLE leaves the range editable
        { false, true, false, true, true },
        { true, false, false, true, true },
    };
    for (const auto& c : cases)
    {
        const auto dial = vthirdPartyDial();
        dial->VsetNonEditable(c.nonEditable);
        vfill(*dial, c.editingAllowed, c.displayEditable);
        SCOPED_TRACE(testing::Message() << c.editingAllowed << c.displayEditable << c.nonEditable);
        for (const int32_t row : { 103, 104, 105, 106, 107, 108, 109 })
            EXPECT_EQ(set.VgetEntry(row).readOnly, c.deviceRowReadOnly) << row;
        for (const int32_t row : { 24, 25, 26 })
            EXPECT_EQ(set.VgetEntry(row).readOnly, c.rangeRowReadOnly) << row;
    }
}

TEST_F(VControlPropertyRowsTest, GenericExpertRowsNeedTheSuperUser)
{
    const auto dial = vdial();
    dial->VmakeGenericControl();
    vgeneric(*dial).VsetDevicePermID(device->VgetCompID());
    ASSERT_TRUE(dial->VsetPropertyValue(vpropertyParameterDescription, "Hall level"));

    vfill(*dial);
    EXPECT_EQ(set.VgetEntry(vpropertyDeviceName).value.toString(), "C1");
    EXPECT_EQ(set.VgetEntry(vpropertyParameterDescription).value.toString(), "Hall level");
    for (const int32_t row : { 13, 108, 109, 128 })
        EXPECT_TRUE(set.VgetEntry(row).readOnly) << row;

    VSystemSettings::getInstance().VsetSuperUser(true);
    vfill(*dial);
    EXPECT_TRUE(set.VgetEntry(vpropertyDeviceName).readOnly);
    for (const int32_t row : { 103, 107, 108, 109, 125, 126, 128 })
        EXPECT_FALSE(set.VgetEntry(row).readOnly) << row;

    vgeneric(*dial).VsetDevicePermID(0);
    vfill(*dial);
    EXPECT_EQ(set.VgetEntry(vpropertyDeviceName).value.toString(), "");
}

TEST_F(VControlPropertyRowsTest, ADSPControlNamesItsDeviceModuleAndParameterReadOnly)
{
    const auto dial = vdspDial({ 4 });
    vfill(*dial);
    EXPECT_EQ(set.VgetEntry(vpropertyDeviceName).value.toString(), "C1");
    EXPECT_EQ(set.VgetEntry(vpropertyModuleName).value.toString(), "C1 module 12 (12)");
    EXPECT_EQ(set.VgetEntry(vpropertyParameterName).value.toString(), "C1 parameter 12.3 (3)");
    EXPECT_EQ(static_cast<int>(set.VgetEntry(vpropertyModuleType).value), 7);
    EXPECT_EQ(static_cast<int>(set.VgetEntry(vpropertyChannelID).value), 5);
    EXPECT_EQ(static_cast<int>(set.VgetEntry(vpropertyAuxID).value), 2);
    for (const int32_t row : { 13, 14, 15, 16, 17, 18 })
        EXPECT_TRUE(set.VgetEntry(row).readOnly) << row;

    // A preset button keeps the single-parameter rows (and has no range to edit) whatever it holds.
    const auto presetButton = vdspDial({ 0, 1 }, vpresetButtonID);
    EXPECT_EQ(vcontrolRows(*presetButton), (std::vector<int32_t> { 13, 14, 15, 16, 17, 18 }));
}

TEST_F(VControlPropertyRowsTest, TheControlListRemovesTheChosenIdentityUntilOneIsLeft)
{
    const auto dial = vdspDial({ 0, 1, 2 });
    vfill(*dial);
    EXPECT_FALSE(set.VgetEntry(vpropertyControlList).readOnly);
    EXPECT_EQ(vlistEntries(set), juce::StringArray({ "C1\n  C1 module 12 (12): Ch 1 Aux 2",
                                                     "C1\n  C1 module 12 (12): Ch 2 Aux 2",
                                                     "C1\n  C1 module 12 (12): Ch 3 Aux 2" }));

    EXPECT_FALSE(dial->VsetPropertyValue(vpropertyControlList, 3));
    EXPECT_FALSE(dial->VsetPropertyValue(vpropertyControlList, -1));
    EXPECT_FALSE(dial->VisModified());

    EXPECT_TRUE(dial->VsetPropertyValue(vpropertyControlList, 1));
    EXPECT_TRUE(dial->VisModified());
    vfill(*dial);
    EXPECT_EQ(vlistEntries(set), juce::StringArray({ "C1\n  C1 module 12 (12): Ch 1 Aux 2",
                                                     "C1\n  C1 module 12 (12): Ch 3 Aux 2" }));

    EXPECT_TRUE(dial->VsetPropertyValue(vpropertyControlList, 0));
    EXPECT_EQ(vcontrolRows(*dial), (std::vector<int32_t> { 13, 14, 15, 16, 17, 18, 24, 25, 26 }));
    EXPECT_EQ(static_cast<int>(set.VgetEntry(vpropertyChannelID).value), 3);
    EXPECT_FALSE(dial->VsetPropertyValue(vpropertyControlList, 0)); // one identity: no list to choose from
    EXPECT_EQ(boxes.getNumAsked(), 0);
}

TEST_F(VControlPropertyRowsTest, EachControlListEntryNamesItsOwnIdentitysDevice)
{
    auto* second = vaddDevice<VTestDSPProjectDevice>(*project, vtestConsoleID, "C2");
    ASSERT_NE(second, nullptr);
    auto dial = vcreateObjectAs<VControlBaseComponent>(vroundDialID, project.get());
    for (auto* owner : { device, second })
    {
        auto castorin = std::make_unique<VDSPCastorinParameterID>();
        castorin->VsetDevicePermID(owner->VgetCompID());
        castorin->VsetModuleID(12);
        castorin->VsetModuleType(7);
        castorin->VsetChannel(owner == device ? 0 : 1);
        castorin->VsetAux(1);
        castorin->VsetParam(3);
        std::unique_ptr<VDSPParameterID> identity = std::move(castorin);
        ASSERT_TRUE(dial->VaddDSPParameterID(identity));
    }
    vfill(*dial);
    EXPECT_EQ(vlistEntries(set), juce::StringArray({ "C1\n  C1 module 12 (12): Ch 1 Aux 2",
                                                     "C2\n  C2 module 12 (12): Ch 2 Aux 2" }));
}

TEST_F(VControlPropertyRowsTest, AControlListOfAnotherTypeRefusesTheRemovalWithAMessage)
{
    const auto dial = vthirdPartyDial();
    dial->VappendParameterID(std::make_unique<VDSP3rdPartyParameterID>());
    EXPECT_FALSE(dial->VsetPropertyValue(vpropertyControlList, 1));
    EXPECT_EQ(dial->VgetParameterCount(), 2);
    EXPECT_EQ(vmessages(), juce::StringArray({ vgetMessage(63) }));
}

TEST_F(VControlPropertyRowsTest, RangeEntriesAreCheckedAgainstEachOther)
{
    struct Case
    {
        int32_t row;
        const char* text;
        bool applied;
        int32_t message; // 0: none
        int32_t max, min, step;
    };
    const Case cases[] = {
        { 24, "50", true, 0, 50, 0, 1 },
        { 24, "100", false, 0, 100, 0, 1 }, // the current maximum again
        { 24, "0", false, 145, 100, 0, 1 },
        { 24, "-5", false, 145, 100, 0, 1 },
        { 24, "1.2.3", false, 0, 100, 0, 1 },
        { 24, "5-", false, 0, 100, 0, 1 },
        { 24, "", false, 0, 100, 0, 1 },
        { 24, "1e3", false, 0, 100, 0, 1 },
        { 25, "-20", true, 0, 100, -20, 1 },
        { 25, "0", false, 0, 100, 0, 1 },
        { 25, "100", false, 146, 100, 0, 1 },
        { 25, "150", false, 146, 100, 0, 1 },
        { 26, "5", true, 0, 100, 0, 5 },
        { 26, "1", false, 0, 100, 0, 1 },
        // A step below one control unit would never move the dial.
        { 26, "0", false, 0, 100, 0, 1 },
        { 26, "-2", false, 0, 100, 0, 1 },
        { 26, "0.4", false, 0, 100, 0, 1 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.row << " \"" << c.text << "\"");
        VScriptedMessageBoxes caseBoxes;
        const auto dial = vthirdPartyDial();
        EXPECT_EQ(dial->VsetPropertyValue(c.row, c.text), c.applied);
        EXPECT_EQ(dial->VisModified(), c.applied);
        EXPECT_EQ(dial->VgetMax(), c.max);
        EXPECT_EQ(dial->VgetMin(), c.min);
        EXPECT_EQ(dial->VgetStep(), c.step);
        juce::StringArray expected;
        if (c.message != 0)
            expected.add(vgetMessage(c.message));
        juce::StringArray asked;
        for (const auto& request : caseBoxes.getAsked())
            asked.add(request.message);
        EXPECT_EQ(asked, expected);
    }
}

TEST_F(VControlPropertyRowsTest, AStepTypedWithDecimalsCountsInControlUnits)
{
    const auto dial = vthirdPartyDial(1);
    EXPECT_FALSE(dial->VsetPropertyValue(vpropertyUIStepSize, "0.04"));
    EXPECT_TRUE(dial->VsetPropertyValue(vpropertyUIStepSize, "0.5"));
    EXPECT_EQ(dial->VgetStep(), 5);
}

TEST_F(VControlPropertyRowsTest, ThirdPartyDeviceEntriesAreCheckedBeforeTheyAreStored)
{
    struct Case
    {
        int32_t row;
        juce::var value;
        bool applied;
        int32_t message;
    };
    const Case cases[] = {
        { 104, 502, false, 0 }, // the current port again
        { 104, 0, false, 143 },
        { 104, 65536, false, 143 },
        { 104, 65535, true, 0 },
        { 104, 1, true, 0 },
        { 103, "192.168.1.20", true, 0 },
        { 103, "0.0.0.0", false, 53 },
        { 103, "192.168.1", false, 53 },
        { 103, "host", false, 53 },
        { 105, 1, false, 0 }, // TCP already
        { 105, 2, true, 0 },
        { 106, true, false, 0 }, // kept connected already
        { 106, false, true, 0 },
        { 107, true, false, 0 },
        { 107, false, true, 0 },
        { 108, 1, true, 0 }, // "None", also when unchanged
        { 108, 4, true, 0 },
        { 108, 6, false, 0 }, // five decimals: refused by the identity
        { 109, "Hz", true, 0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.row << " " << c.value.toString());
        VScriptedMessageBoxes caseBoxes;
        const auto dial = vthirdPartyDial();
        EXPECT_EQ(dial->VsetPropertyValue(c.row, c.value), c.applied);
        EXPECT_EQ(dial->VisModified(), c.applied);
        EXPECT_EQ(caseBoxes.getNumAsked(), c.message == 0 ? 0 : 1);
        if (c.message != 0 && caseBoxes.getNumAsked() == 1)
        {
            EXPECT_EQ(caseBoxes.getAsked()[0].message, vgetMessage(c.message));
        }
    }

    const auto dial = vthirdPartyDial();
    auto& identity = vthirdParty(*dial);
    ASSERT_TRUE(dial->VsetPropertyValue(vpropertyPort, 8080));
    ASSERT_TRUE(dial->VsetPropertyValue(vpropertyProtocol, 2));
    ASSERT_TRUE(dial->VsetPropertyValue(vpropertyDecimalCount, 4));
    ASSERT_TRUE(dial->VsetPropertyValue(vpropertyDeviceIP, "10.0.0.9"));
    EXPECT_EQ(identity.VgetPort(), 8080u);
    EXPECT_EQ(identity.VgetTransport(), 1);
    EXPECT_EQ(identity.VgetDSPDecimal(), 3);
    EXPECT_EQ(identity.VgetIP(), "10.0.0.9");
    ASSERT_TRUE(dial->VsetPropertyValue(vpropertyDecimalCount, 1));
    EXPECT_EQ(identity.VgetDSPDecimal(), 0);
}

TEST_F(VControlPropertyRowsTest, ANewDisplayUnitRewritesTheValueText)
{
    const auto dial = vthirdPartyDial(1);
    ASSERT_TRUE(dial->VsetPropertyValue(vpropertyDisplayUnit, " dB"));
    EXPECT_EQ(vthirdParty(*dial).VgetDSPUnit(), " dB");
    EXPECT_EQ(dial->VgetCurrentValueText(), vthirdParty(*dial).VgetDSPValueText(dial->VgetControlValue()) + " dB");
}

TEST_F(VControlPropertyRowsTest, RowsOfIdentitiesTheControlDoesNotHaveAreNotItsOwn)
{
    const auto dsp = vdspDial({ 0 });
    const auto bare = vdial();
    const auto generic = vdial();
    generic->VmakeGenericControl();
    for (VControlBaseComponent* control : { dsp.get(), static_cast<VControlBaseComponent*>(bare.get()) })
        for (const int32_t row : { 103, 104, 105, 106, 107, 108, 109, 128 })
            EXPECT_FALSE(control->VsetPropertyValue(row, "1")) << row;
    // The port, the protocol and keeping the connection are 3rd-party rows.
    for (const int32_t row : { 104, 105, 106 })
        EXPECT_FALSE(generic->VsetPropertyValue(row, 2)) << row;
    EXPECT_TRUE(generic->VsetPropertyValue(vpropertyPeriodicRead, false));
    EXPECT_FALSE(vgeneric(*generic).VisPeriodicRead());
    EXPECT_EQ(boxes.getNumAsked(), 0);
    EXPECT_FALSE(dsp->VisModified());
}

TEST_F(VControlPropertyRowsTest, DelayAndNonControllableChangeOnlyWhenDifferent)
{
    const auto dial = vdspDial({ 0 });
    EXPECT_FALSE(dial->VsetPropertyValue(vpropertyNetworkDelay, VControlBaseComponent::defaultNetDelay));
    EXPECT_TRUE(dial->VsetPropertyValue(vpropertyNetworkDelay, 250));
    EXPECT_EQ(dial->VgetNetDelay(), 250);
    EXPECT_FALSE(dial->VsetPropertyValue(vpropertyNonControllable, false));
    EXPECT_TRUE(dial->VsetPropertyValue(vpropertyNonControllable, true));
    EXPECT_TRUE(dial->VisNonControllable());
}
