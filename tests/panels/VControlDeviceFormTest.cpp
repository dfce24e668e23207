#include "VControlFixtureLibrary.h"
#include "VPanelControlTestSupport.h"

#include "devices/VGraphControlDescriptor.h"
#include "identities/VIdentityTestSupport.h"
#include "net/VNetRegistration.h"
#include "panels/VControlMiniDialComponent.h"
#include "support/VTestLogCapture.h"

#include <gtest/gtest.h>

// The COMPONENT element of a control as the panel devices read it (the range, unit, precision and value texts
// of its parameter after the control's own attributes), the attribute order of both forms, and the older
// single response graphs.

namespace
{
constexpr int32_t vdialID = 113001;

class VControlDeviceFormTest : public VPanelControlTest
{
protected:
    static void SetUpTestSuite()
    {
        vregisterNetClasses(VObjectFactory::VgetInstance());
        ASSERT_TRUE(vloadLibrariesWithFixtureModule());
    }
    static void TearDownTestSuite() { VDefinitionLibraryManager::VgetInstance().VunloadAllLibraries(); }

    static std::unique_ptr<VControlMiniDialComponent> vdial(int parameter, const juce::String& attributes = {})
    {
        return vreadControl<VControlMiniDialComponent>("<COMPONENT DEF_ID=\"113001\"" + attributes + ">"
                                                           + vfixtureControl(parameter, 7) + "</COMPONENT>",
                                                       vdialID);
    }

    /** The element as written for a panel device (device form) or for a project. */
    static juce::String vwrite(const VBaseObject& control, bool deviceForm)
    {
        juce::MemoryOutputStream stream;
        EXPECT_TRUE(control.VwriteXML(stream, true, deviceForm ? 1 : 0, 0));
        return stream.toString();
    }

    /** The names of the "STR_" attributes of the written start tag, in order. */
    static juce::StringArray vvalueTextNames(const juce::String& written)
    {
        const auto element = vparseElement(written);
        juce::StringArray names;
        for (int index = 0; element != nullptr && index < element->getNumAttributes(); ++index)
            if (element->getAttributeName(index).startsWith("STR_"))
                names.add(element->getAttributeName(index));
        return names;
    }
};
} // namespace

TEST_F(VControlDeviceFormTest, APanelDeviceGetsTheRangeAndTheValueTextsOfTheParameter)
{
    const struct
    {
        int parameter;
        const char* attributes;
        const char* range; // D_MAX ... PRECISION as written
        juce::StringArray valueTexts;
    } cases[] = {
        { vmodeParameter, "", " D_MAX=\"3\" D_MIN=\"0\" D_STEP=\"1\" PRECISION=\"0\" MAP_STR=\"TRUE\"",
          { "STR_0", "STR_1", "STR_2", "STR_3" } },
        { vmodeParameter, " MIN=\"1\" STEP=\"2\"", " D_MAX=\"3\" D_MIN=\"1\" D_STEP=\"2\"", { "STR_1", "STR_3" } },
        { vmodeParameter, " MIN=\"3\" MAX=\"1\"", " D_MAX=\"1\" D_MIN=\"3\"", {} }, // minimum above maximum
        // A grid that ends at the largest 32-bit value stops there instead of wrapping around.
        { vwideParameter, "", " D_MAX=\"2147483647\" D_MIN=\"2147483000\" D_STEP=\"100\"",
          { "STR_2147483000", "STR_2147483100", "STR_2147483200", "STR_2147483300", "STR_2147483400",
            "STR_2147483500", "STR_2147483600" } },
        { vflatParameter, "", " D_MAX=\"3\" D_MIN=\"0\" D_STEP=\"0\"", { "STR_0" } }, // no step: the minimum alone
        { vlevelParameter, "", " D_MAX=\"1000\" D_MIN=\"0\" D_STEP=\"5\" UNIT=\"d&lt;B&gt;\" PRECISION=\"2\"", {} },
    };
    for (const auto& row : cases)
    {
        const auto control = vdial(row.parameter, row.attributes);
        ASSERT_NE(control, nullptr);
        const auto written = vwrite(*control, true);
        EXPECT_TRUE(written.contains(row.range)) << written;
        EXPECT_EQ(vvalueTextNames(written), row.valueTexts) << written;
        juce::String complaint;
        EXPECT_TRUE(vxmllintAccepts(written, complaint)) << complaint << written;
        // A project file holds none of it.
        EXPECT_FALSE(vwrite(*control, false).contains("D_MAX")) << row.attributes;
    }
    const auto mode = vparseElement(vwrite(*vdial(vmodeParameter), true));
    EXPECT_EQ(mode->getStringAttribute("STR_2"), "C");
    // A mapped parameter of 1001 values gives a panel device the first 64 of them.
    const auto many = vvalueTextNames(vwrite(*vdial(vmanyParameter), true));
    EXPECT_EQ(many.size(), VControlBaseComponent::maximumValueTextCount);
    EXPECT_EQ(many[63], "STR_63");
    // A control of another type, or without a definition, writes no device attributes.
    auto thirdParty = vcreateObjectAs<VControlMiniDialComponent>(vdialID, nullptr);
    thirdParty->VmakeThirdPartyControl();
    EXPECT_FALSE(vwrite(*thirdParty, true).contains("D_MAX"));
    EXPECT_FALSE(vwrite(*vcreateObjectAs<VControlMiniDialComponent>(vdialID, nullptr), true).contains("D_MAX"));
}

TEST_F(VControlDeviceFormTest, TheControlAttributesComeInTheirOrderAndEveryTextIsEscaped)
{
    const auto control = vdial(vlevelParameter,
                               " MAX=\"900\" MIN=\"10\" STEP=\"20\" VALUE=\"4\" CTRL_DESC=\"a&quot;b&lt;c&apos;&amp;\""
                               " NON_CONTROLLABLE=\"TRUE\" ONLINE_DISABLE=\"TRUE\" USE_AUX=\"TRUE\" ALWAYS_ONLINE=\"TRUE\""
                               " NET_DELAY=\"300\" TO_ALL_DEVICES=\"TRUE\" ALL_DEVICE_ID=\"7\"");
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->VgetControlDescription(), "a\"b<c'&");
    const auto written = vwrite(*control, true);
    const juce::String golden = " MAX=\"900\" MIN=\"10\" STEP=\"20\" VALUE=\"4\" CTRL_DESC=\"a&quot;b&lt;c&apos;&amp;\""
                                " NON_CONTROLLABLE=\"TRUE\" ONLINE_DISABLE=\"TRUE\" USE_AUX=\"TRUE\" ALWAYS_ONLINE=\"TRUE\""
                                " NET_DELAY=\"300\" TO_ALL_DEVICES=\"TRUE\" ALL_DEVICE_ID=\"7\" D_MAX=\"900\" D_MIN=\"10\""
                                " D_STEP=\"20\" UNIT=\"d&lt;B&gt;\" PRECISION=\"2\">";
    EXPECT_TRUE(written.contains(golden)) << written;
    EXPECT_TRUE(written.startsWith("\n<COMPONENT DEF_ID=\"113001\"")) << written;
    EXPECT_TRUE(written.endsWith("\n</COMPONENT>")) << written;
    juce::String complaint;
    EXPECT_TRUE(vxmllintAccepts(written, complaint)) << complaint << written;
    // Read back: the same element, the text unchanged.
    const auto reread = vreadControl<VControlMiniDialComponent>(written, vdialID);
    ASSERT_NE(reread, nullptr);
    EXPECT_EQ(reread->VgetControlDescription(), "a\"b<c'&");
    EXPECT_EQ(vwrite(*reread, true), written);
}

TEST_F(VControlDeviceFormTest, OlderSingleGraphsFillTheirSlots)
{
    // The older loudspeaker graph: three descriptors sharing the element's module name and id.
    const auto speaker = vreadControl<VControlMiniDialComponent>(
        "<COMPONENT DEF_ID=\"113001\" GRAPH_TYPE=\"8\" MOD_DEF_NAME=\"Spk\" DEVICE_PERM_ID=\"12\"/>", vdialID);
    ASSERT_NE(speaker, nullptr);
    for (const int type : { 0, 5, 6 })
    {
        const auto* descriptor = speaker->VgetGraphControl(type);
        ASSERT_NE(descriptor, nullptr) << type;
        EXPECT_EQ(descriptor->graphType, type);
        EXPECT_EQ(descriptor->moduleDefinitionName, "Spk");
        EXPECT_EQ(descriptor->moduleID, 12);
    }
    EXPECT_EQ(speaker->VgetGraphControl(1), nullptr);
    {
        VLogCapture log;
        const auto element = vparseElement("<COMPONENT DEF_ID=\"113001\" GRAPH_TYPE=\"8\">"
                                           "<GRAPH_CONTROL GRAPH_TYPE=\"5\"/></COMPONENT>");
        auto clash = vcreateObjectAs<VControlMiniDialComponent>(vdialID, nullptr);
        EXPECT_FALSE(clash->VloadXML(element.get()));
        EXPECT_TRUE(log.VcontainsPrefix("VControlBaseComponent->VloadXML: Error loading CasConsole LoudSpeaker Graph ID: "
                                        "Duplicate ID"));
    }
    // One older graph of a type: kept unless a GRAPH_CONTROL child took the slot first.
    const auto single = vreadControl<VControlMiniDialComponent>(
        "<COMPONENT DEF_ID=\"113001\" GRAPH_TYPE=\"3\" DEVICE_PERM_ID=\"4\"/>", vdialID);
    ASSERT_NE(single->VgetGraphControl(3), nullptr);
    EXPECT_EQ(single->VgetGraphControl(3)->moduleID, 4);
    VLogCapture log;
    const auto taken = vreadControl<VControlMiniDialComponent>(
        "<COMPONENT DEF_ID=\"113001\" GRAPH_TYPE=\"3\" DEVICE_PERM_ID=\"4\"><GRAPH_CONTROL GRAPH_TYPE=\"3\"/></COMPONENT>",
        vdialID);
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(taken->VgetGraphControl(3)->moduleID, 0);
    EXPECT_TRUE(log.VcontainsPrefix("VControlBaseComponent->VloadXML: Duplicate CasConsole graph type definition ID:3"));
}
