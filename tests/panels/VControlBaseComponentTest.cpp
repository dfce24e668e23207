#include "VPanelControlTestSupport.h"

#include "core/definitions/VDefinitionLibraryManager.h"
#include "core/object/VObjectFactory.h"
#include "core/util/VDocumentTextParser.h"
#include "devices/VGraphControlDescriptor.h"
#include "identities/VDSP3rdPartyParameterID.h"
#include "identities/VDSPGenericParameterID.h"
#include "identities/VDSPParameterID.h"
#include "identities/VDeviceGenericParameterID.h"
#include "model/VModelRegistration.h"
#include "net/VGenericProtocolDefinition.h"
#include "net/VNetRegistration.h"
#include "panels/VControlMiniButtonComponent.h"
#include "panels/VControlMiniDialComponent.h"
#include "panels/VPanelsRegistration.h"

#include <gtest/gtest.h>

#include <memory>

// The data side of the panel controls: made by the factory, their COMPONENT element read and written with the
// parameter identities and graph descriptors they carry, copied, and pointed at the devices of a push.

namespace
{
constexpr int32_t vminiButtonID = 113000;
constexpr int32_t vminiDialID = 113001;

class VControlBaseComponentTest : public VPanelControlTest
{
protected:
    static void SetUpTestSuite()
    {
        vregisterNetClasses(VObjectFactory::VgetInstance()); // the generic protocols' definitions
        auto& definitions = VDefinitionLibraryManager::VgetInstance();
        definitions.VunloadAllLibraries();
        definitions.VloadAllLibraries();
    }

    static void TearDownTestSuite() { VDefinitionLibraryManager::VgetInstance().VunloadAllLibraries(); }

    template <typename Control = VControlMiniButtonComponent>
    static std::unique_ptr<Control> vmake(int32_t typeID = vminiButtonID)
    {
        return vcreateObjectAs<Control>(typeID, nullptr);
    }

    static juce::String vwrite(const VBaseObject& object)
    {
        juce::MemoryOutputStream stream;
        EXPECT_TRUE(object.VwriteXML(stream, true, 0, 0));
        return stream.toString();
    }

    /** A control of that type read from the element text. */
    template <typename Control = VControlMiniButtonComponent>
    static std::unique_ptr<Control> vread(const juce::String& text, int32_t typeID = vminiButtonID)
    {
        return vreadControl<Control>(text, typeID);
    }

    /** Written, read into a new control and written again: the same bytes. */
    static void vexpectRoundTrip(const VBaseObject& control, int32_t typeID)
    {
        const auto written = vwrite(control);
        const auto reread = vread<VBaseObject>(written, typeID);
        ASSERT_NE(reread, nullptr) << written;
        EXPECT_EQ(vwrite(*reread), written);
    }
};

const char* const vdspControl = "<DSP_CONTROL MN=\"Gain 1\" MID=\"4\" DEVICE_PERM_ID=\"7\" MT=\"3\" C=\"1\" A=\"0\" P=\"2\"/>";
} // namespace

TEST_F(VControlBaseComponentTest, TheFactoryMakesBothMiniControlsWithTheDefaultsOfAControl)
{
    auto button = vmake(vminiButtonID);
    auto dial = vmake<VControlMiniDialComponent>(vminiDialID);
    ASSERT_NE(button, nullptr);
    ASSERT_NE(dial, nullptr);
    EXPECT_EQ(dynamic_cast<VControlMiniDialComponent*>(static_cast<VControlMiniControlComponent*>(button.get())),
              nullptr);
    for (const VControlMiniControlComponent* control : { static_cast<VControlMiniControlComponent*>(button.get()),
                                                         static_cast<VControlMiniControlComponent*>(dial.get()) })
    {
        EXPECT_EQ(control->VgetMax(), 0x7FFFFFFF);
        EXPECT_EQ(control->VgetMin(), -2147483647);
        EXPECT_EQ(control->VgetStep(), 0x7FFFFFFF);
        EXPECT_EQ(control->VgetValue(), -1);
        EXPECT_EQ(control->VgetNetDelay(), -1);
        EXPECT_EQ(control->VgetControlType(), VControlBaseComponent::vcontrolTypeDSP);
        EXPECT_EQ(control->VgetWidth(), 60);
        EXPECT_EQ(control->VgetHeight(), 40);
        EXPECT_FALSE(control->VhasParameterIDs());

        // A fresh control writes none of its optional attributes and reads back as it was.
        const auto written = vwrite(*control);
        for (const char* name : { " MAX=", " MIN=", " STEP=", " VALUE=", " NET_DELAY=", " CTRL_DESC=", "TRUE",
                                  " CONTROLLER_ID=", " MINI_LABEL=", " REVERSE=" })
            EXPECT_FALSE(written.contains(name)) << name << "\n" << written;
        EXPECT_TRUE(written.startsWith("\n<COMPONENT "));
        EXPECT_TRUE(written.endsWith("\n</COMPONENT>"));
        vexpectRoundTrip(*control, control->VgetDefinitionID());
    }
}

TEST_F(VControlBaseComponentTest, AttributesReadAsTheFilesMeanThemAndWriteBackByteIdentical)
{
    const struct
    {
        const char* attributes;
        int32_t controlType;
        int32_t max, min, step, value, netDelay;
        const char* description;
    } cases[] = {
        { "", 1, 0x7FFFFFFF, -2147483647, 0x7FFFFFFF, -1, -1, "" },
        { " THIRD_PARTY=\"TRUE\" MAX=\"100\" MIN=\"-20\" STEP=\"5\" VALUE=\"3\" NET_DELAY=\"250\"", 2, 100, -20, 5, 3,
          250, "" },
        { " THIRD_PARTY=\"true\"", 1, 0x7FFFFFFF, -2147483647, 0x7FFFFFFF, -1, -1, "" }, // only "TRUE" counts
        // The older consoles' name of the flag, which XML does not allow, reads the same way.
        { " 3RD_PARTY=\"TRUE\" MAX=\"100\"", 2, 100, -2147483647, 0x7FFFFFFF, -1, -1, "" },
        { " 3RD_PARTY=\"true\"", 1, 0x7FFFFFFF, -2147483647, 0x7FFFFFFF, -1, -1, "" },
        { " GENERIC=\"TRUE\" MAX=\"12abc\"", 3, 12, -2147483647, 0x7FFFFFFF, -1, -1, "" }, // a leading number
        { " THIRD_PARTY=\"TRUE\" GENERIC=\"TRUE\"", 2, 0x7FFFFFFF, -2147483647, 0x7FFFFFFF, -1, -1, "" },
        { " CTRL_DESC=\"a &quot;b&quot; &lt;c&gt; &amp; d\"", 1, 0x7FFFFFFF, -2147483647, 0x7FFFFFFF, -1, -1,
          "a \"b\" <c> & d" },
    };
    for (const auto& row : cases)
    {
        const auto text = juce::String("<COMPONENT DEF_ID=\"113000\" COMP_ID=\"1\" NAME=\"K\"") + row.attributes + "/>";
        const auto control = vread(text);
        ASSERT_NE(control, nullptr) << text;
        EXPECT_EQ(control->VgetControlType(), row.controlType) << text;
        EXPECT_EQ(control->VgetMax(), row.max) << text;
        EXPECT_EQ(control->VgetMin(), row.min) << text;
        EXPECT_EQ(control->VgetStep(), row.step) << text;
        EXPECT_EQ(control->VgetValue(), row.value) << text;
        EXPECT_EQ(control->VgetNetDelay(), row.netDelay) << text;
        EXPECT_EQ(control->VgetControlDescription(), row.description) << text;
        vexpectRoundTrip(*control, vminiButtonID);
    }
}

TEST_F(VControlBaseComponentTest, TheDeviceListOfAControlForAllDevicesReadsPieceByPiece)
{
    const struct
    {
        const char* list;
        std::vector<int64_t> ids;
    } cases[] = {
        { "", {} },
        { "1 2", { 1, 2 } },
        { "1\t2\r\n3", { 1, 2, 3 } }, // the parser hands line breaks and tabs over as blanks
        { "1  2", { 1, 2 } },         // an empty piece names no device: device 0 would be addressed otherwise
        { "5 ", { 5 } },
        { " \t", {} },
        { "x7 8y", { 0, 8 } },
        { "18446744073709551615", { -1 } }, // written unsigned, read back as the same 64 bits
    };
    for (const auto& row : cases)
    {
        const auto text = juce::String("<COMPONENT DEF_ID=\"113000\" TO_ALL_DEVICES=\"TRUE\" ALL_DEVICE_ID=\"")
                          + row.list + "\"/>";
        const auto control = vread(text);
        ASSERT_NE(control, nullptr);
        EXPECT_TRUE(control->VisToAllDevices());
        EXPECT_EQ(std::vector<int64_t>(control->VgetAllDeviceIDs().begin(), control->VgetAllDeviceIDs().end()), row.ids)
            << row.list;
        vexpectRoundTrip(*control, vminiButtonID);
    }
    // Without TO_ALL_DEVICES the list is not read; with it and no devices, an empty list is written.
    EXPECT_TRUE(vread("<COMPONENT DEF_ID=\"113000\" ALL_DEVICE_ID=\"1 2\"/>")->VgetAllDeviceIDs().isEmpty());
    EXPECT_TRUE(vwrite(*vread("<COMPONENT DEF_ID=\"113000\" TO_ALL_DEVICES=\"TRUE\"/>"))
                    .contains(" TO_ALL_DEVICES=\"TRUE\" ALL_DEVICE_ID=\"\""));
}

TEST_F(VControlBaseComponentTest, IdentitiesAndGraphDescriptorsAreCarriedInTheirOrder)
{
    // DSP parameters first, then 3rd-party, then generic, whatever their order in the file; tags match in any case.
    const auto control = vread(juce::String("<COMPONENT DEF_ID=\"113000\">")
                               + "<GENERIC_CONTROL DEVICE_PERM_ID=\"9\" PROTOCOL=\"0\"/>"
                               + "<third_party_control DEVICE_PERM_ID=\"8\"/>" + vdspControl
                               + "<DSP_CONTROL MN=\"Gain 1\" MID=\"4\" MT=\"3\" C=\"2\" A=\"0\" P=\"2\"/>"
                               + "<GRAPH_CONTROL GRAPH_TYPE=\"2\" GRAPH_MODULE_ID=\"5\"/>"
                               + "<GRAPH_CONTROL GRAPH_TYPE=\"2\" GRAPH_MODULE_ID=\"6\"/>" // the first one wins
                               + "</COMPONENT>");
    ASSERT_NE(control, nullptr);
    ASSERT_EQ(control->VgetParameterCount(), 4);
    const auto& ids = control->VgetParameterIDs();
    EXPECT_EQ(ids[0]->VgetChannel(), 1);
    EXPECT_EQ(ids[1]->VgetChannel(), 2);
    EXPECT_NE(dynamic_cast<VDSP3rdPartyParameterID*>(ids[2]), nullptr);
    EXPECT_NE(dynamic_cast<VDSPGenericParameterID*>(ids[3]), nullptr);
    for (const auto* identity : ids)
        EXPECT_TRUE(control->VhasParameterKey(identity->VgetKey32()));
    ASSERT_NE(control->VgetGraphControl(2), nullptr);
    EXPECT_EQ(control->VgetGraphControl(2)->moduleID, 5);
    EXPECT_EQ(control->VgetGraphControl(0), nullptr);
    vexpectRoundTrip(*control, vminiButtonID);

    // The same parameter on two devices holds one key.
    const auto twice = vread(juce::String("<COMPONENT DEF_ID=\"113000\">") + vdspControl + vdspControl + "</COMPONENT>");
    EXPECT_EQ(twice->VgetParameterCount(), 2);
    EXPECT_EQ(twice->VgetParameterKeyCount(), 1);

    // The one parameter that older files keep on the element itself.
    const auto older = vread("<COMPONENT DEF_ID=\"113000\" MOD_DEF_NAME=\"GAIN\" MOD_ID=\"4\" DEV_ID=\"9\"/>");
    ASSERT_EQ(older->VgetParameterCount(), 1);
    EXPECT_EQ(older->VgetFirstParameterID()->VgetDevicePermID(), 9);
}

TEST_F(VControlBaseComponentTest, AControlForAllDevicesDrivesOneParameterOnEachListedDevice)
{
    const auto control = vread(juce::String("<COMPONENT DEF_ID=\"113000\" TO_ALL_DEVICES=\"TRUE\" ALL_DEVICE_ID=\"1 2\">")
                               + vdspControl
                               + "<DSP_CONTROL MN=\"Other\" MID=\"5\" MT=\"3\" C=\"1\" A=\"0\" P=\"2\"/></COMPONENT>");
    ASSERT_NE(control, nullptr);
    ASSERT_EQ(control->VgetParameterCount(), 2); // the second DSP_CONTROL adds nothing
    EXPECT_EQ(control->VgetParameterIDs()[0]->VgetDevicePhysicalID(), 1);
    EXPECT_EQ(control->VgetParameterIDs()[1]->VgetDevicePhysicalID(), 2);
    EXPECT_EQ(control->VgetParameterIDs()[1]->VgetModuleName(), "Gain 1");
    vexpectRoundTrip(*control, vminiButtonID);
}

TEST_F(VControlBaseComponentTest, MiniControlsKeepTheirKeyLabelAndInversion)
{
    const struct
    {
        const char* attributes;
        int controllerID;
        int reverse;
        const char* written; // what the mini attributes write back
    } cases[] = {
        { " CONTROLLER_ID=\"3\" MINI_LABEL=\"Button 1\" REVERSE=\"1\"", 3, 1,
          " CONTROLLER_ID=\"3\" MINI_LABEL=\"Button 1\" REVERSE=\"1\"" },
        { " REVERSE=\"2\"", 0, 2, " REVERSE=\"2\"" },
        { " REVERSE=\"TRUE\"", 0, 0, "" },
        { " CONTROLLER_ID=\"300\"", 44, 0, " CONTROLLER_ID=\"44\"" },
        { " CONTROLLER_ID=\"0\"", 0, 0, "" },
        { " MINI_LABEL=\"a &quot;b&quot; &lt;c&gt;\"", 0, 0, " MINI_LABEL=\"a &quot;b&quot; &lt;c&gt;\"" },
    };
    for (const auto& row : cases)
    {
        const auto text = juce::String("<COMPONENT DEF_ID=\"113000\" NAME=\"K\"") + row.attributes + "/>";
        const auto button = vread(text);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->VgetControllerID(), row.controllerID) << text;
        EXPECT_EQ(button->VgetReverse(), row.reverse) << text;
        EXPECT_EQ(button->VisInverted(), row.reverse == 1) << text;
        const auto written = vwrite(*button);
        EXPECT_TRUE(written.contains(juce::String(row.written) + ">")) << written;
        vexpectRoundTrip(*button, vminiButtonID);
    }
    // A dial reads and writes no REVERSE.
    const auto dial = vread<VControlMiniDialComponent>("<COMPONENT DEF_ID=\"113001\" REVERSE=\"1\" MINI_LABEL=\"Dial\"/>",
                                                       vminiDialID);
    ASSERT_NE(dial, nullptr);
    EXPECT_EQ(dial->VgetReverse(), 0);
    EXPECT_EQ(dial->VgetMiniLabel(), "Dial");
    EXPECT_FALSE(vwrite(*dial).contains("REVERSE"));
}

TEST_F(VControlBaseComponentTest, ACopyHasItsOwnIdentitiesInTheSameOrder)
{
    const auto source = vread(juce::String("<COMPONENT DEF_ID=\"113000\" MAX=\"9\" CONTROLLER_ID=\"2\" REVERSE=\"1\""
                                           " MINI_LABEL=\"Key\" TO_ALL_DEVICES=\"TRUE\" ALL_DEVICE_ID=\"4 5 6\">")
                              + vdspControl + "<GRAPH_CONTROL GRAPH_TYPE=\"1\"/></COMPONENT>");
    ASSERT_NE(source, nullptr);
    ASSERT_EQ(source->VgetParameterCount(), 3);
    auto copy = vmake();
    source->VobjectClone(copy.get(), true);
    EXPECT_EQ(vwrite(*copy), vwrite(*source));
    ASSERT_EQ(copy->VgetParameterCount(), 3);
    for (int index = 0; index < 3; ++index)
    {
        EXPECT_NE(copy->VgetParameterIDs()[index], source->VgetParameterIDs()[index]);
        EXPECT_EQ(copy->VgetParameterIDs()[index]->VgetDevicePhysicalID(), 4 + index);
    }
    EXPECT_NE(copy->VgetGraphControl(1), source->VgetGraphControl(1));
    EXPECT_EQ(copy->VgetControllerID(), 2);
    EXPECT_EQ(copy->VgetMiniLabel(), "Key");

    // Copying again replaces what the target held.
    source->VobjectClone(copy.get(), true);
    EXPECT_EQ(copy->VgetParameterCount(), 3);
}

TEST_F(VControlBaseComponentTest, IdentitiesArePointedAtTheDevicesOfAPush)
{
    VDeviceIDMap deviceIDs;
    deviceIDs.set(7, 0x0F0000000A000005);
    VDeviceIDMap allDevices;
    VDeviceGenericParameterID attributes;
    attributes.VaddDevAttrString("amplifier 2");
    VDeviceAttributeListMap attributeLists;
    attributeLists.set(9, &attributes);

    // A control's own device by its COMP_ID; one the map lacks gets 0; COMP_ID 0 stays as it is.
    const auto control = vread(juce::String("<COMPONENT DEF_ID=\"113000\">") + vdspControl
                               + "<DSP_CONTROL MN=\"B\" DEVICE_PERM_ID=\"8\" DEVICE_PHYSICAL_ID=\"55\"/>"
                               + "<DSP_CONTROL MN=\"C\" DEVICE_PHYSICAL_ID=\"66\"/>"
                               + "<GENERIC_CONTROL DEVICE_PERM_ID=\"9\"/></COMPONENT>");
    ASSERT_NE(control, nullptr);
    ASSERT_EQ(control->VgetParameterCount(), 4);
    control->VupdateParameterTargets(deviceIDs, allDevices, attributeLists);
    EXPECT_EQ(control->VgetParameterIDs()[0]->VgetDevicePhysicalID(), 0x0F0000000A000005);
    EXPECT_EQ(control->VgetParameterIDs()[1]->VgetDevicePhysicalID(), 0);
    EXPECT_EQ(control->VgetParameterIDs()[2]->VgetDevicePhysicalID(), 66);
    // The generic identity (addressed by IP: its device id keeps its address tag) takes its device's attribute list.
    auto* generic = dynamic_cast<VDSPGenericParameterID*>(control->VgetParameterIDs()[3]);
    ASSERT_NE(generic, nullptr);
    juce::String copied;
    ASSERT_EQ(generic->VgetEntryCount(), 1);
    EXPECT_TRUE(generic->VgetDevAttrString(0, copied));
    EXPECT_EQ(copied, "amplifier 2");

    // A control for all devices with no device to address keeps its targets; with devices it takes the first.
    const auto everywhere = vread(juce::String("<COMPONENT DEF_ID=\"113000\" TO_ALL_DEVICES=\"TRUE\""
                                               " ALL_DEVICE_ID=\"3\">")
                                  + vdspControl + "</COMPONENT>");
    ASSERT_NE(everywhere, nullptr);
    everywhere->VupdateParameterTargets(deviceIDs, allDevices, attributeLists);
    EXPECT_EQ(everywhere->VgetFirstParameterID()->VgetDevicePhysicalID(), 3);
    EXPECT_TRUE(everywhere->VgetAllDeviceIDs().isEmpty());
    allDevices.set(1, 41);
    everywhere->VupdateParameterTargets(deviceIDs, allDevices, attributeLists);
    EXPECT_EQ(everywhere->VgetFirstParameterID()->VgetDevicePhysicalID(), 41);
    EXPECT_EQ(everywhere->VgetAllDeviceIDs().size(), 1);
    EXPECT_EQ(everywhere->VgetAllDeviceIDs()[0], 41);
}

TEST_F(VControlBaseComponentTest, AGenericParameterFindsTheValueTableOfItsProtocolsMessage)
{
    const auto* protocol =
        dynamic_cast<const VGenericProtocolDefinition*>(VDefinitionLibraryManager::VgetInstance().VgetDefinition(2000001));
    ASSERT_NE(protocol, nullptr);
    ASSERT_NE(protocol->VgetMessageValueTable(0, 0, 2, 0), nullptr);
    const struct
    {
        const char* attributes;
        bool hasTable;
    } cases[] = {
        { " PROTOCOL=\"2000001\" READ_MSG_ID=\"2\"", true },
        { " PROTOCOL=\"2000001\" WRITE_MSG_ID=\"99\" READ_REPLY_ID=\"3\"", true }, // the first message it has
        { " PROTOCOL=\"2000001\"", false },                                     // no message named
        { " PROTOCOL=\"1999999\" READ_MSG_ID=\"2\"", false },                   // no such protocol
    };
    for (const auto& row : cases)
    {
        const auto control = vread(juce::String("<COMPONENT DEF_ID=\"113000\" GENERIC=\"TRUE\"><GENERIC_CONTROL")
                                   + row.attributes + "/></COMPONENT>");
        ASSERT_NE(control, nullptr) << row.attributes;
        auto* generic = dynamic_cast<VDSPGenericParameterID*>(control->VgetFirstParameterID());
        ASSERT_NE(generic, nullptr);
        EXPECT_EQ(generic->VgetValueTable(), row.hasTable ? protocol->VgetMessageValueTable(0, 0, 2, 0) : nullptr)
            << row.attributes;
    }
}
