#include "compiler/VSchematicContainer.h"
#include "core/definitions/VDefinitionLibraryManager.h"
#include "core/object/VObjectFactory.h"
#include "devices/VCasConsoleDevice.h"
#include "devices/VDevicesRegistration.h"
#include "model/VControlPanelContainer.h"
#include "model/VModelRegistration.h"

#include "VDevicesTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
using Kind = VCasConsoleDevice::Kind;

class VFakeEditor : public VBaseObject
{
};

class VCasConsoleDeviceTest : public VProjectDevicesTest
{
protected:
    void SetUp() override
    {
        VProjectDevicesTest::SetUp();
        auto& factory = VObjectFactory::VgetInstance();
        factory.VregisterCreator(VObjectClass::VControlPanelEditor, [](void*) -> VBaseObject* { return new VFakeEditor(); });
    }
    void TearDown() override { VObjectFactory::VgetInstance().VregisterCreator(VObjectClass::VControlPanelEditor, nullptr); }

    static std::unique_ptr<VCasConsoleDevice> vmake(int32_t typeID)
    {
        return vcreateObjectAs<VCasConsoleDevice>(typeID, nullptr);
    }
};

TEST_F(VCasConsoleDeviceTest, TheDefinitionsCompileTypeDecidesTheKindItsFirstDocumentAndItsCheck)
{
    const struct
    {
        int32_t typeID;
        Kind kind;
        const char* firstPage; // nullptr: no default child
        bool codeSetToZero;
    } kinds[] = {
        { 200000, Kind::processor, nullptr, false }, // the schematic of its template
        { 200066, Kind::touch, "Page 1", true },
        { 200064, Kind::pc, "Page 1", true },
        { 200090, Kind::control, "Page 1", true },
        { 200067, Kind::mini, nullptr, true },  // the mini templates are not among the embedded resources
        { 200057, Kind::siteMaster, nullptr, true },
        { 200053, Kind::none, nullptr, false },
    };
    for (const auto& row : kinds)
    {
        auto device = vmake(row.typeID);
        ASSERT_NE(device, nullptr) << row.typeID;
        EXPECT_EQ(device->VgetKind(), row.kind) << row.typeID;
        EXPECT_EQ(device->VisDSPDevice(), row.kind == Kind::processor) << row.typeID;
        EXPECT_EQ(device->VgetNetworkViewGUIObjectID(), 410001);

        auto* child = device->VcreateDefaultChild();
        auto* page = dynamic_cast<VControlPanelContainer*>(child);
        if (row.kind == Kind::processor)
        {
            ASSERT_NE(dynamic_cast<VSchematicContainer*>(child), nullptr);
            EXPECT_EQ(device->VgetSchematic(), child);
        }
        else if (row.firstPage == nullptr)
            EXPECT_EQ(device->VgetChildCount(), 0) << row.typeID;
        else
        {
            ASSERT_NE(page, nullptr) << row.typeID;
            EXPECT_EQ(page->VgetName(), row.firstPage);
        }

        int32_t code = 2;
        juce::String message;
        EXPECT_TRUE(device->VvalidateDesign(code, message)) << row.typeID;
        EXPECT_EQ(code, row.codeSetToZero ? 0 : 2) << row.typeID;
        EXPECT_TRUE(message.isEmpty());

        // Only the processor kind answers the DSP operations; the others as a device without schematic.
        EXPECT_TRUE(device->VapplyPreset(false, 0));
        EXPECT_FALSE(device->VhasPreset(0));
        EXPECT_EQ(device->VgetDSPModuleName(1).isNotEmpty(), row.kind == Kind::processor) << row.typeID;
    }

    VCasConsoleDevice withoutDefinition;
    int32_t code = 0;
    juce::String message;
    EXPECT_FALSE(withoutDefinition.VvalidateDesign(code, message));
    EXPECT_EQ(code, 2);
    EXPECT_EQ(message, "Internal Error! Code=VAL0001\n");
    EXPECT_EQ(withoutDefinition.VgetManufacturerName(), "Vorlan");
    EXPECT_EQ(withoutDefinition.VgetNumInputs(), 0);
}

TEST_F(VCasConsoleDeviceTest, CountsComeFromTheDefinitionAndTheElementHoldsDocumentsBeforePoints)
{
    auto device = vmake(200000);
    EXPECT_EQ(device->VgetNumInputs(), 2);
    device->VreConstructIOPointsFromDefinition();
    device->VsetName("Legacy");
    device->VsetMappedControlIP("10.0.0.9");

    auto touch = vmake(200066);
    touch->VreConstructIOPointsFromDefinition();
    ASSERT_NE(touch->VcreateDefaultChild(), nullptr);
    juce::MemoryOutputStream stream;
    ASSERT_TRUE(touch->VwriteXML(stream, true, 0, 0));
    const auto text = stream.toString();
    EXPECT_TRUE(text.startsWith("\n<CASCONSOLE_DEVICE"));
    EXPECT_TRUE(text.endsWith("\n</CASCONSOLE_DEVICE>"));

    auto element = juce::parseXML(text);
    auto reread = vmake(200066);
    ASSERT_TRUE(reread->VloadXML(element.get()));
    juce::MemoryOutputStream again;
    ASSERT_TRUE(reread->VwriteXML(again, true, 0, 0));
    EXPECT_EQ(again.toString(), text);

    juce::MemoryOutputStream processorText;
    ASSERT_TRUE(device->VwriteXML(processorText, true, 0, 0));
    EXPECT_TRUE(processorText.toString().contains("MAPPED_CONTROL_IP=\"10.0.0.9\""));
}

TEST_F(VCasConsoleDeviceTest, PCPageEditorsStopAtTheFirstDisplayOrderGap)
{
    auto device = vmake(200064);
    auto element = juce::parseXML("<CASCONSOLE_DEVICE DEF_ID=\"200064\" NAME=\"PC\">"
                                  "<PC_PANEL DEF_ID=\"130007\" COMP_ID=\"1\" DISPLAY_ORDER=\"0\" NAME=\"A\"/>"
                                  "<PC_PANEL DEF_ID=\"130007\" COMP_ID=\"2\" DISPLAY_ORDER=\"1\" NAME=\"B\"/>"
                                  "<PC_PANEL DEF_ID=\"130007\" COMP_ID=\"3\" DISPLAY_ORDER=\"3\" NAME=\"C\"/>"
                                  "</CASCONSOLE_DEVICE>");
    ASSERT_TRUE(device->VloadXML(element.get()));
    ASSERT_EQ(device->VgetChildCount(), 3);
    int32_t multiPage = 0;
    juce::Array<VBaseObject*> editors;
    EXPECT_TRUE(device->VcreateObjectEditor(nullptr, multiPage, editors));
    EXPECT_EQ(multiPage, 1);
    EXPECT_EQ(editors.size(), 2);
    for (auto* editor : editors)
        delete editor;
}
} // namespace
