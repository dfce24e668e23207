#include "VPanelControlTestSupport.h"

#include "model/VPropertySet.h"
#include "panels/VControlDialComponent.h"
#include "panels/VControlMiniDialComponent.h"

#include <gtest/gtest.h>

#include <memory>

// The dial of a panel page: its look and labels read from and written to its COMPONENT element (older files name
// the look by DEF_NAME), copied, and shown and edited in the property sheet.

namespace
{
constexpr int32_t vroundDialID = 112000;

class VControlDialComponentTest : public VPanelControlTest
{
protected:
    static std::unique_ptr<VControlDialComponent> vread(const juce::String& attributes, const juce::String& children = {})
    {
        return vreadControl<VControlDialComponent>("<COMPONENT DEF_ID=\"112000\" COMP_ID=\"3\"" + attributes + ">"
                                                       + children + "</COMPONENT>",
                                                   vroundDialID);
    }

    /** The attributes the dial writes after the control base's, in a project file (b 0) or a panel device's. */
    static juce::String vwrite(const VBaseObject& object, int32_t b = 0)
    {
        juce::MemoryOutputStream stream;
        EXPECT_TRUE(object.VwriteXML(stream, true, 0, b));
        return stream.toString();
    }
};
} // namespace

TEST_F(VControlDialComponentTest, EveryDialDefinitionMakesAVerticalSliderOfFiftyByHundredThatWaitsToBeBound)
{
    for (const int32_t definition : { 112000, 112001, 112002, 112009, 112011, 112013, 112014, 112021, 115001, 116001 })
    {
        const auto dial = vcreateObjectAs<VControlDialComponent>(definition, nullptr);
        ASSERT_NE(dial, nullptr) << definition;
        EXPECT_EQ(dial->VgetDialType(), VControlDialComponent::vdialTypeVerticalSlider) << definition;
        EXPECT_EQ(dial->VgetWidth(), 50) << definition;
        EXPECT_EQ(dial->VgetHeight(), 100) << definition;
        EXPECT_FALSE(dial->VisEnabledFlag()) << definition;
        EXPECT_FALSE(dial->VisNoTextInput()) << definition;
    }
}

TEST_F(VControlDialComponentTest, TheLookComesFromDialTypeAndOnlyWithoutItFromTheOlderName)
{
    const struct
    {
        const char* attributes;
        int32_t type;
    } cases[] = {
        { " DIAL_TYPE=\"3\" DEF_NAME=\"Dial\"", 3 },       // the name is not consulted
        { " DIAL_TYPE=\"0\" DEF_NAME=\"TextDial\"", 4 },   // 0 means not set
        { " DEF_NAME=\"Dial\"", 1 },
        { " DEF_NAME=\"VerticalSlider\"", 2 },
        { " DEF_NAME=\"HorizontalSlider\"", 3 },
        { " DEF_NAME=\"UpDownDial\"", 5 },
        { " DEF_NAME=\"UpDownScaleDial\"", 6 },
        { " DEF_NAME=\"OptionDial\"", 7 },
        { " DEF_NAME=\"CompactDial\"", 0 },                // the compact dial has no older name
        { " DEF_NAME=\"dial\"", 0 },                       // compared case-sensitively
        { "", 0 },                                         // neither: not set, not the vertical slider
        { " DIAL_TYPE=\"8\"", 8 },
        { " DIAL_TYPE=\"-4\"", -4 },
    };
    for (const auto& row : cases)
    {
        const auto dial = vread(row.attributes);
        ASSERT_NE(dial, nullptr) << row.attributes;
        EXPECT_EQ(dial->VgetDialType(), row.type) << row.attributes;
    }
}

TEST_F(VControlDialComponentTest, TheDialWritesItsAttributesAfterTheControlsInAFixedOrderAndOnlyWhenSet)
{
    const auto fresh = vcreateObjectAs<VControlDialComponent>(vroundDialID, nullptr);
    ASSERT_NE(fresh, nullptr);
    const auto plain = vwrite(*fresh);
    EXPECT_TRUE(plain.contains(" DIAL_TYPE=\"2\">")) << plain;
    for (const char* absent : { "MAX_LABEL", "MIN_LABEL", "OPTION_LABEL", "NO_TEXT_INPUT", "DEF_NAME" })
        EXPECT_FALSE(plain.contains(absent)) << absent;

    const auto dial = vread(" MAX=\"10\" DIAL_TYPE=\"7\" OPTION_LABEL=\"a,'b,c'\" MIN_LABEL=\"-&amp;-\""
                            " MAX_LABEL=\"&lt;hi&gt; &quot;x&quot;\" NO_TEXT_INPUT=\"TRUE\" DEF_NAME=\"Old&amp;Name\"");
    ASSERT_NE(dial, nullptr);
    EXPECT_EQ(dial->VgetMaxLabel(), "<hi> \"x\"");
    EXPECT_EQ(dial->VgetMinLabel(), "-&-");
    EXPECT_EQ(dial->VgetDefinitionName(), "Old&Name");
    const auto project = vwrite(*dial);
    EXPECT_TRUE(project.contains(" MAX=\"10\" DIAL_TYPE=\"7\" MAX_LABEL=\"&lt;hi&gt; &quot;x&quot;\" MIN_LABEL=\"-&amp;-\""
                                 " OPTION_LABEL=\"a,&apos;b,c&apos;\" NO_TEXT_INPUT=\"TRUE\">"))
        << project;
    // The older name goes only into the panel files of panel devices, escaped like every text.
    EXPECT_FALSE(project.contains("DEF_NAME"));
    const auto device = vwrite(*dial, 1);
    EXPECT_TRUE(device.contains(" NO_TEXT_INPUT=\"TRUE\" DEF_NAME=\"Old&amp;Name\">")) << device;

    // A project written and read again is the same dial.
    const auto reread = vreadControl<VControlDialComponent>(project, vroundDialID);
    ASSERT_NE(reread, nullptr);
    EXPECT_EQ(vwrite(*reread), project);
    EXPECT_EQ(reread->VgetOptionLabel(), "a,'b,c'");
}

TEST_F(VControlDialComponentTest, OnlyTheExactTextTrueDisablesTextInput)
{
    for (const auto& [text, expected] : { std::pair { "TRUE", true }, std::pair { "true", false }, std::pair { "FALSE", false },
                                          std::pair { "1", false } })
    {
        const auto dial = vread(juce::String(" NO_TEXT_INPUT=\"") + text + "\"");
        ASSERT_NE(dial, nullptr) << text;
        EXPECT_EQ(dial->VisNoTextInput(), expected) << text;
        EXPECT_FALSE(vwrite(*dial).contains("FALSE")) << text;
    }
}

TEST_F(VControlDialComponentTest, ACopyTakesTheLookAndLabelsButNotTheOlderName)
{
    const auto dial = vread(" DIAL_TYPE=\"5\" MAX_LABEL=\"Hi\" MIN_LABEL=\"Lo\" OPTION_LABEL=\"x\" NO_TEXT_INPUT=\"TRUE\""
                            " DEF_NAME=\"Dial\" MAX=\"20\"");
    ASSERT_NE(dial, nullptr);
    auto copy = vcreateObjectAs<VControlDialComponent>(vroundDialID, nullptr);
    dial->VobjectClone(copy.get(), true);
    EXPECT_EQ(copy->VgetDialType(), 5);
    EXPECT_EQ(copy->VgetMaxLabel(), "Hi");
    EXPECT_EQ(copy->VgetMinLabel(), "Lo");
    EXPECT_EQ(copy->VgetOptionLabel(), "x");
    EXPECT_TRUE(copy->VisNoTextInput());
    EXPECT_EQ(copy->VgetMax(), 20);
    EXPECT_TRUE(copy->VgetDefinitionName().isEmpty());
    EXPECT_FALSE(vwrite(*copy, 1).contains("DEF_NAME"));

    // Another kind of control takes the control's part only.
    auto other = vcreateObjectAs<VControlMiniDialComponent>(113001, nullptr);
    dial->VobjectClone(other.get(), true);
    EXPECT_EQ(other->VgetMax(), 20);
}

TEST_F(VControlDialComponentTest, TheSheetShowsTheOptionTextsOnlyForOptionBoxesOfCommandControls)
{
    const struct
    {
        const char* attributes;
        bool optionRow;
        bool textInputRow;
    } cases[] = {
        { " DIAL_TYPE=\"7\"", false, false },                        // an option box of DSP parameters
        { " DIAL_TYPE=\"7\" THIRD_PARTY=\"TRUE\"", true, false },
        { " DIAL_TYPE=\"7\" GENERIC=\"TRUE\"", true, false },
        { " DIAL_TYPE=\"2\" GENERIC=\"TRUE\"", false, true },
        { " DIAL_TYPE=\"1\"", false, true },
    };
    for (const auto& row : cases)
    {
        const auto dial = vread(row.attributes);
        ASSERT_NE(dial, nullptr) << row.attributes;
        VPropertySet set;
        ASSERT_TRUE(dial->VfillPropertySet(&set, true, true));
        EXPECT_TRUE(set.VhasValue(vpropertyDialType)) << row.attributes;
        EXPECT_TRUE(set.VhasValue(VControlDialComponent::vpropertyMaxLabel)) << row.attributes;
        EXPECT_TRUE(set.VhasValue(VControlDialComponent::vpropertyMinLabel)) << row.attributes;
        EXPECT_EQ(set.VhasValue(VControlDialComponent::vpropertyOptionLabel), row.optionRow) << row.attributes;
        EXPECT_EQ(set.VhasValue(VControlDialComponent::vpropertyNoTextInput), row.textInputRow) << row.attributes;
        EXPECT_FALSE(set.VgetEntry(vpropertyDialType).readOnly) << row.attributes;
    }

    // A dial that may not be edited, or a sheet that does not allow editing, shows its rows read-only.
    for (const auto& [attributes, editing] : { std::pair { " NON_EDITABLE=\"TRUE\"", true }, std::pair { "", false } })
    {
        const auto dial = vread(attributes);
        ASSERT_NE(dial, nullptr);
        VPropertySet set;
        ASSERT_TRUE(dial->VfillPropertySet(&set, editing, true));
        EXPECT_TRUE(set.VgetEntry(vpropertyDialType).readOnly) << attributes;
        EXPECT_TRUE(set.VgetEntry(VControlDialComponent::vpropertyNoTextInput).readOnly) << attributes;
    }
}

TEST_F(VControlDialComponentTest, AnEditChangesTheDialOnlyWhenTheValueDiffers)
{
    const auto dial = vread(" DIAL_TYPE=\"2\" MAX_LABEL=\"Hi\"");
    ASSERT_NE(dial, nullptr);
    const struct
    {
        int32_t row;
        juce::var same;
        juce::var changed;
    } cases[] = {
        { vpropertyDialType, 2, 7 },
        { VControlDialComponent::vpropertyMaxLabel, "Hi", "+10" },
        { VControlDialComponent::vpropertyMinLabel, "", "-10" },
        { VControlDialComponent::vpropertyOptionLabel, "", "a,b" },
        { VControlDialComponent::vpropertyNoTextInput, false, true },
    };
    for (const auto& row : cases)
    {
        dial->VsetModified(false);
        EXPECT_FALSE(dial->VsetPropertyValue(row.row, row.same)) << row.row;
        EXPECT_FALSE(dial->VisModified()) << row.row;
        EXPECT_TRUE(dial->VsetPropertyValue(row.row, row.changed)) << row.row;
        EXPECT_TRUE(dial->VisModified()) << row.row;
    }
    EXPECT_EQ(dial->VgetDialType(), 7);
    EXPECT_EQ(dial->VgetMaxLabel(), "+10");
    EXPECT_EQ(dial->VgetMinLabel(), "-10");
    EXPECT_EQ(dial->VgetOptionLabel(), "a,b");
    EXPECT_TRUE(dial->VisNoTextInput());
    EXPECT_FALSE(dial->VsetPropertyValue(75, 1)); // a row the dial does not have
}
