#include "VDevicesTestSupport.h"

#include "core/definitions/VDefinitionLibraryManager.h"
#include "core/definitions/VDeviceDefinitionFields.h"
#include "core/definitions/VDeviceProcessorDefinition.h"
#include "core/definitions/VObjectDefinition.h"
#include "core/definitions/VProcessorBudgetFields.h"
#include "core/definitions/VTenoroDeviceDefinition.h"
#include "devices/VCasConsoleDevice.h"
#include "devices/VTenoroDSPDevice.h"
#include "model/VConnectivityComponent.h"
#include "model/VPropertySet.h"
#include "support/VRecordingDrawing.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// The device questions, the property rows and the drawing of both device line bases: the current line (VTenoroBaseDevice) and the
// legacy line (VCastorinBaseDevice, through the console device).

namespace
{
constexpr int32_t vtenoroT8ID = 701001;     // MANUFACTURER "Vorlan", DESC "Tenoro T8 Card-Based Processor"
constexpr int32_t vlegacyProcessorID = 200000; // MANUFACTURER "Vorlan", DESC "Castorin C0204 Processor"
constexpr int32_t vunbrandedID = 1999990;   // a Dante device of no known maker, defined by the test

class VTenoroBaseDeviceTest : public VProjectDevicesTest
{
protected:
    static void SetUpTestSuite()
    {
        VProjectDevicesTest::SetUpTestSuite();
        // Every definition of the libraries names its maker; the maker "Unknown" comes from a library of the test.
        auto* library = VDefinitionLibraryManager::VgetInstance().VgetLibrary(VDefinitionLibraryManager::tenoroDeviceLibrary);
        ASSERT_NE(library, nullptr);
        ASSERT_TRUE(library->VloadLibraryXMLText(
            "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<VORLAN>\n<VORLAN_HEADER XML_TYPE=\"4\"/>"
            "\n<LIBRARY NAME=\"TestUnbranded\">\n<DEFINITION ID=\"1999990\" NAME=\"TEST_UNBRANDED\""
            " DESC=\"Unbranded Dante Box\" MANUFACTURER=\"Unknown\" IMAGE=\"device_unbranded_png\"/>"
            "\n</LIBRARY>\n</VORLAN>\n",
            "TestUnbranded"));
    }

    /** A device of the type id, or of the class without any definition when the id is 0. */
    template <typename Device>
    static std::unique_ptr<VBaseObject> vmakeDevice(int32_t typeID)
    {
        if (typeID == 0)
            return std::make_unique<Device>();
        return std::unique_ptr<VBaseObject>(VBaseObject::VcreateObject(typeID, nullptr, nullptr));
    }
};
} // namespace

TEST_F(VTenoroBaseDeviceTest, MakerAndModelRowsComeFromTheDefinitionUnlessItsMakerIsUnknown)
{
    const struct
    {
        const char* what;
        std::unique_ptr<VBaseObject> device;
        const char* ownManufacturer; // O_MANUFACTURER
        const char* ownModel;        // O_MODEL
        const char* manufacturer;
        const char* model;
        bool readOnly;
    } cases[] = {
        { "known maker", vmakeDevice<VTenoroDSPDevice>(vtenoroT8ID), "Someone", "Box", "Vorlan",
          "Tenoro T8 Card-Based Processor", true },
        { "unknown maker, own texts", vmakeDevice<VTenoroDSPDevice>(vunbrandedID), "Someone", "Box", "Someone",
          "Box", false },
        { "unknown maker, own maker only", vmakeDevice<VTenoroDSPDevice>(vunbrandedID), "Someone", "", "Someone",
          "Unbranded Dante Box", false },
        { "unknown maker, no own texts", vmakeDevice<VTenoroDSPDevice>(vunbrandedID), "", "", "Unknown",
          "Unbranded Dante Box", false },
        { "no definition", vmakeDevice<VTenoroDSPDevice>(0), "Someone", "", "Someone", "", false },
        { "legacy, known maker", vmakeDevice<VCasConsoleDevice>(vlegacyProcessorID), "Someone", "Box", "Vorlan",
          "Castorin C0204 Processor", true },
        { "legacy, no definition", vmakeDevice<VCasConsoleDevice>(0), "", "Box", "", "Box", false },
    };
    for (const auto& row : cases)
    {
        auto* block = dynamic_cast<VConnectivityComponent*>(row.device.get());
        ASSERT_NE(block, nullptr) << row.what;
        block->VsetManufacturerText(row.ownManufacturer);
        block->VsetModelText(row.ownModel);

        VPropertySet set;
        ASSERT_TRUE(block->VfillPropertySet(&set, true, true)) << row.what;
        ASSERT_TRUE(set.VhasValue(vpropertyManufacturer) && set.VhasValue(vpropertyModel)) << row.what;
        EXPECT_EQ(set.VgetEntry(vpropertyManufacturer).value.toString(), row.manufacturer) << row.what;
        EXPECT_EQ(set.VgetEntry(vpropertyModel).value.toString(), row.model) << row.what;
        EXPECT_EQ(set.VgetEntry(vpropertyManufacturer).readOnly, row.readOnly) << row.what;
        EXPECT_EQ(set.VgetEntry(vpropertyModel).readOnly, row.readOnly) << row.what;
        // The block's own rows come first.
        EXPECT_TRUE(set.VhasValue(vpropertyName)) << row.what;
    }
}

TEST_F(VTenoroBaseDeviceTest, TheDrawingPlacesTheDeviceIconUnderTheNameBar)
{
    const struct
    {
        const char* what;
        std::unique_ptr<VBaseObject> device;
        const char* icon;
    } cases[] = {
        { "current line", vmakeDevice<VTenoroDSPDevice>(vtenoroT8ID), "device_tenoro_png" },
        { "current line without definition", vmakeDevice<VTenoroDSPDevice>(0), "device_default_png" },
        // The console device answers its definition's image; the legacy base draws whatever the device answers.
        { "legacy", vmakeDevice<VCasConsoleDevice>(vlegacyProcessorID), "device_castorin_c0204_png" },
    };
    for (const auto& row : cases)
    {
        auto* block = dynamic_cast<VConnectivityComponent*>(row.device.get());
        ASSERT_NE(block, nullptr) << row.what;
        block->VsetName("Rack");
        block->VsetBounds(40, 30, 200, 120);

        VRecordingDrawing drawing;
        int32_t handle = 1000;
        ASSERT_TRUE(block->VwriteDXFEntities(drawing, { 50, 900 }, { 0, 0 }, &handle)) << row.what;
        // The block with its name bar, then the icon WIDTH - 4 = 196 wide from x = 40 + 50 + 3, its top edge at
        // 900 - 30 - 19 (the writer centres the picture in that box).
        EXPECT_EQ(drawing.entities.joinIntoString("|"),
                  juce::String("hatch|rectangle|hatch|text Rack|image ") + row.icon + " 196 93 851")
            << row.what;
        ASSERT_EQ(drawing.images.size(), 1) << row.what;
        EXPECT_EQ(drawing.images[0]->name, row.icon) << row.what;
    }

    // Without a handle counter nothing can be drawn.
    auto device = vmakeDevice<VTenoroDSPDevice>(vtenoroT8ID);
    VRecordingDrawing drawing;
    EXPECT_FALSE(device->VwriteDXFEntities(drawing, { 0, 0 }, { 0, 0 }, nullptr));
    EXPECT_TRUE(drawing.entities.isEmpty());
}

TEST_F(VTenoroBaseDeviceTest, BothLinesAnswerTheDeviceQuestionsFromTheirDefinitionAndMarkMappingChanges)
{
    const struct
    {
        const char* what;
        std::unique_ptr<VBaseObject> device;
    } cases[] = {
        { "current line", vmakeDevice<VTenoroDSPDevice>(vtenoroT8ID) },
        { "current line without definition", vmakeDevice<VTenoroDSPDevice>(0) },
        { "legacy", vmakeDevice<VCasConsoleDevice>(vlegacyProcessorID) },
        { "legacy without definition", vmakeDevice<VCasConsoleDevice>(0) },
    };
    for (const auto& row : cases)
    {
        auto* block = dynamic_cast<VConnectivityComponent*>(row.device.get());
        auto* device = dynamic_cast<VBaseDevice*>(row.device.get());
        ASSERT_TRUE(block != nullptr && device != nullptr) << row.what;
        const auto* definition = block->VgetObjectDefinition();
        const auto* fields = dynamic_cast<const VDeviceDefinitionFields*>(definition);
        ASSERT_EQ(fields != nullptr, definition != nullptr) << row.what;

        if (fields != nullptr)
        {
            EXPECT_EQ(device->VgetDeviceModelName(), definition->VgetName()) << row.what;
            EXPECT_EQ(device->VgetPhysicalModelName(), fields->VgetPhysicalModel()) << row.what;
            EXPECT_EQ(device->VisFixedArchitecture(), fields->VisFixedArchitecture()) << row.what;
            EXPECT_EQ(device->VsupportExportDesign(), fields->VisSupportExportDesign()) << row.what;
            EXPECT_EQ(device->VsupportImportDesign(), fields->VisSupportImportDesign()) << row.what;
            EXPECT_EQ(device->VsupportConfigMapping(), fields->VisSupportConfigMapping()) << row.what;
            EXPECT_EQ(device->VsupportControlMapping(), fields->VisSupportControlMapping()) << row.what;
            EXPECT_FALSE(device->VgetDeviceModelName().isEmpty()) << row.what;
        }
        else
        {
            // Unmapped and undefined: a device that takes part in nothing.
            EXPECT_EQ(device->VgetDeviceModelName(), "") << row.what;
            EXPECT_EQ(device->VgetPhysicalModelName(), "") << row.what;
            EXPECT_TRUE(device->VisFixedArchitecture()) << row.what;
            EXPECT_FALSE(device->VsupportExportDesign() || device->VsupportImportDesign()
                         || device->VsupportConfigMapping() || device->VsupportControlMapping())
                << row.what;
        }

        // The budget: the legacy definition states its own, the current one names a processor definition's; the
        // channel maxima are the device definition's; all 0 without a definition.
        const auto* budget = dynamic_cast<const VProcessorBudgetFields*>(definition);
        if (const auto* current = dynamic_cast<const VTenoroDeviceDefinition*>(definition))
            budget = current->VgetDeviceProcessorDefinition();
        ASSERT_EQ(budget != nullptr, definition != nullptr) << row.what;
        const auto budgetField = [&](int16_t (VProcessorBudgetFields::*field)() const noexcept) {
            return budget != nullptr ? static_cast<int32_t>((budget->*field)()) : 0;
        };
        const auto definitionField = [&](int16_t (VDeviceDefinitionFields::*field)() const noexcept) {
            return fields != nullptr ? static_cast<int32_t>((fields->*field)()) : 0;
        };
        EXPECT_EQ(device->VgetMaxIO(), budgetField(&VProcessorBudgetFields::VgetMaxIO)) << row.what;
        EXPECT_EQ(device->VgetMaxNetworkIO(), budgetField(&VProcessorBudgetFields::VgetMaxNetworkIO)) << row.what;
        EXPECT_EQ(device->VgetMaxLogicIO(), budgetField(&VProcessorBudgetFields::VgetMaxLogicIO)) << row.what;
        EXPECT_EQ(device->VgetMaxReservedIO(), budgetField(&VProcessorBudgetFields::VgetMaxReservedIO)) << row.what;
        EXPECT_EQ(device->VgetHardwareModuleID(), budgetField(&VProcessorBudgetFields::VgetHWModID)) << row.what;
        EXPECT_EQ(device->VgetCPUModuleID(), budgetField(&VProcessorBudgetFields::VgetCPUModID)) << row.what;
        EXPECT_EQ(device->VgetSystemModuleID(), budgetField(&VProcessorBudgetFields::VgetSysModID)) << row.what;
        EXPECT_EQ(device->VgetMaxHardwareChannels(), definitionField(&VDeviceDefinitionFields::VgetMaxHWChannel))
            << row.what;
        EXPECT_EQ(device->VgetMaxCPUChannels(), definitionField(&VDeviceDefinitionFields::VgetMaxCPUChannel))
            << row.what;
        EXPECT_EQ(device->VgetMaxSystemChannels(), definitionField(&VDeviceDefinitionFields::VgetMaxSysChannel))
            << row.what;
        if (budget != nullptr)
        {
            EXPECT_GT(device->VgetMaxIO(), 0) << row.what << ": a processor has audio buffers";
        }
        EXPECT_EQ(device->VgetDeviceCompID(), block->VgetCompID()) << row.what;

        // The control IP is the device's, named by the block's NAME, and every mapping change marks the block.
        block->VsetName("Rack");
        juce::String message;
        EXPECT_FALSE(device->VisConfigIPUsed("10.0.0.7", message) || block->VisConfigIPUsed("10.0.0.7", message))
            << row.what;
        const std::function<bool()> changes[] = {
            [&] { return device->VsetMappedControlIP("10.0.0.7"); },
            [&] { return device->VclearMappedControlIP(); },
            [&] { return device->VunmapPhysicalDevice(); },
        };
        for (const auto& change : changes)
        {
            block->VsetModified(false);
            ASSERT_TRUE(change()) << row.what;
            EXPECT_TRUE(block->VisModified()) << row.what;
            if (device->VgetMappedControlIP().isNotEmpty())
            {
                EXPECT_TRUE(device->VisConfigIPUsed("10.0.0.7", message)) << row.what;
                EXPECT_TRUE(message.contains("Rack")) << row.what << ": " << message;
                // the project asks its blocks the same question
                EXPECT_TRUE(block->VisConfigIPUsed("10.0.0.7", message)) << row.what;
            }
        }
        // No device of that id: nothing mapped, nothing marked.
        block->VsetModified(false);
        EXPECT_FALSE(device->VmapToPhysicalDevice(0x7777)) << row.what;
        EXPECT_FALSE(block->VisModified()) << row.what;
    }
}
