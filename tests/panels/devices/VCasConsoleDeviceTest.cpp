#include "compiler/VDSP3rdPartyControlList.h"
#include "compiler/VDSPModuleComponent.h"
#include "compiler/VSchematicContainer.h"
#include "core/definitions/VDefinitionLibraryManager.h"
#include "core/object/VObjectFactory.h"
#include "devices/VCasConsoleDevice.h"
#include "devices/VDevicesRegistration.h"
#include "model/VControlPanelContainer.h"
#include "model/VModelRegistration.h"
#include "model/VProjectContainer.h"

#include "panels/VPanelDevicesTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
using Kind = VCasConsoleDevice::Kind;

class VFakeEditor : public VBaseObject
{
};

class VCasConsoleDeviceTest : public VPanelDevicesTest
{
protected:
    void SetUp() override
    {
        VPanelDevicesTest::SetUp();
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
    } kinds[] = {
        { 200000, Kind::processor, nullptr }, // the schematic of its template
        { 200066, Kind::touch, "Page 1" },
        { 200064, Kind::pc, "Page 1" },
        { 200090, Kind::control, "Page 1" },
        { 200067, Kind::mini, "Wall Panel K1" }, // the page of its definition's template
        { 200057, Kind::siteMaster, nullptr },
        { 200053, Kind::none, nullptr },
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
            EXPECT_EQ(vschematicOf(*device), child);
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
        EXPECT_EQ(code, 2) << row.typeID << ": a check with nothing to find leaves an earlier device's code";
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

TEST_F(VCasConsoleDeviceTest, OnlyTheProcessorKindTakesAndCollectsThirdPartyConfigurations)
{
    auto project = vcreateObjectAs<VProjectContainer>(130001, nullptr);
    ASSERT_NE(project, nullptr);
    auto processor = vcreateObjectAs<VCasConsoleDevice>(200000, project.get());
    auto touch = vcreateObjectAs<VCasConsoleDevice>(200066, project.get());
    ASSERT_TRUE(processor != nullptr && touch != nullptr);
    processor->VsetName("Console");
    ASSERT_NE(processor->VcreateDefaultChild(), nullptr);
    VDSPModuleComponent* module = nullptr;
    std::vector<uint32_t> keys;
    for (auto* candidate : vschematicOf(*processor)->VgetModules())
    {
        keys.clear();
        candidate->VgetParameterKeys(keys);
        if (! keys.empty())
        {
            module = candidate;
            break;
        }
    }
    ASSERT_NE(module, nullptr);
    auto* console = processor.get();
    auto* panel = touch.get();
    ASSERT_TRUE(project->VaddChild(processor.release()));
    ASSERT_TRUE(project->VaddChild(touch.release()));

    // The module's request reaches the project through the console, which names itself.
    EXPECT_TRUE(module->VaddDeviceDSP3rdPartyConfig(keys[0], 0, module->VgetCompID(), "Desk level"));
    EXPECT_EQ(console->VgetThirdPartyConfigCount(), 1);
    EXPECT_FALSE(project->VisDSP3rdPartyConfigNameFree(console->VgetCompID(), "Desk level"));
    juce::Array<VDSP3rdPartyControlEntry*> collected;
    project->VcollectThirdPartyControlConfigs(collected);
    ASSERT_EQ(collected.size(), 1);
    EXPECT_EQ(collected[0]->name, "Desk level");
    EXPECT_EQ(collected[0]->deviceName, "Console");
    EXPECT_EQ(collected[0]->deviceCompID, console->VgetCompID());

    // Another kind refuses on every road and has nothing to collect.
    EXPECT_FALSE(panel->VaddThirdPartyControlConfig(keys[0], module->VgetCompID(), "Panel level"));
    EXPECT_FALSE(panel->VaddDeviceDSP3rdPartyConfig(keys[0], console->VgetCompID(), module->VgetCompID(), "Panel"));
    EXPECT_FALSE(panel->VisDSP3rdPartyConfigNameFree(console->VgetCompID(), "Panel"));
    EXPECT_EQ(panel->VgetDeviceDSP3rdPartyConfigCount(console->VgetCompID()), 0);
    EXPECT_FALSE(project->VaddDeviceDSP3rdPartyConfig(keys[0], panel->VgetCompID(), module->VgetCompID(), "Panel"));
    juce::Array<VDSP3rdPartyControlEntry*> none;
    panel->VcollectThirdPartyControlConfigs(none);
    EXPECT_TRUE(none.isEmpty());
    EXPECT_EQ(console->VgetThirdPartyConfigCount(), 1);
}
