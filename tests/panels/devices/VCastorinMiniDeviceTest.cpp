#include "panels/VPanelDevicesTestSupport.h"

#include "core/definitions/VObjectDefinitionLibrary.h"
#include "core/object/VObjectFactory.h"
#include "core/util/VDocumentTextParser.h"
#include "core/util/VXmlEnvelope.h"
#include "devices/VBaseDevice.h"
#include "devices/VCastorinMiniDevice.h"
#include "model/VControlPanelMiniContainer.h"
#include "panels/VControlMiniButtonComponent.h"
#include "panels/VControlMiniDialComponent.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>

// The embedded mini panel templates: every wall-panel model of both device lines gets its page from the template
// its definition names.

namespace
{
class VCastorinMiniDeviceTest : public VPanelDevicesTest
{
protected:
    struct VMiniModel
    {
        int32_t typeID;
        juce::String name;
        juce::String templateName;
    };

    /** Every definition of the two device libraries whose template is a mini panel. */
    static std::vector<VMiniModel> vminiModels()
    {
        std::vector<VMiniModel> models;
        for (const char* library : { "VorlanTenoroDeviceComponentConf_xml", "VorlanCastorinDeviceComponentConf_xml" })
        {
            juce::String reason;
            const auto document = vparseDocumentText(VObjectDefinitionLibrary::VreadResourceText(library), &reason);
            EXPECT_NE(document, nullptr) << library << " " << reason;
            if (document == nullptr)
                continue;
            for (auto* list : document->getChildWithTagNameIterator("LIBRARY"))
                for (auto* definition : list->getChildWithTagNameIterator("DEFINITION"))
                    if (const auto templateName = definition->getStringAttribute("CHILD_CONTAINER_TEMPLATE");
                        templateName.endsWith("_Mini.xml"))
                        models.push_back({ definition->getIntAttribute("ID"), definition->getStringAttribute("NAME"),
                                           templateName });
        }
        return models;
    }
};

/** The switches and knobs a model's name promises. */
std::pair<int, int> vexpectedControls(const juce::String& modelName)
{
    static const std::map<juce::String, std::pair<int, int>> kinds = {
        { "_WP_K1", { 0, 1 } }, { "_WP_S4", { 4, 0 } }, { "_WP_S4K1", { 4, 1 } },
        { "_WP_S8", { 8, 0 } }, { "_WP_K4", { 0, 4 } }, { "_TM_RC", { 4, 1 } },
    };
    for (const auto& [suffix, counts] : kinds)
        if (modelName.endsWith(suffix))
            return counts;
    ADD_FAILURE() << "no wall panel kind in " << modelName;
    return { -1, -1 };
}
} // namespace

TEST_F(VCastorinMiniDeviceTest, EveryWallPanelModelGetsThePageOfItsTemplate)
{
    const auto models = vminiModels();
    std::set<juce::String> templates;
    for (const auto& model : models)
    {
        std::unique_ptr<VBaseObject> object(VBaseObject::VcreateObject(model.typeID, nullptr, nullptr));
        auto* device = dynamic_cast<VBaseDevice*>(object.get());
        ASSERT_NE(device, nullptr) << model.name;
        auto* page = dynamic_cast<VControlPanelMiniContainer*>(device->VcreateDefaultChild());
        ASSERT_NE(page, nullptr) << model.name << " " << model.templateName;
        templates.insert(model.templateName);

        int32_t index = 0;
        EXPECT_EQ(device->VgetNextChild(index), page) << model.name;
        int switches = 0, knobs = 0;
        for (int32_t item = 0; auto* child = page->VgetNextChild(item);)
        {
            auto* control = dynamic_cast<VControlMiniControlComponent*>(child);
            ASSERT_NE(control, nullptr) << model.name;
            const bool dial = dynamic_cast<VControlMiniDialComponent*>(control) != nullptr;
            EXPECT_NE(dial, dynamic_cast<VControlMiniButtonComponent*>(control) != nullptr) << model.name;
            ++(dial ? knobs : switches);
            // Each key or knob carries its label and its place among the wall panel's controls.
            EXPECT_TRUE(control->VgetMiniLabel().isNotEmpty()) << model.name;
            EXPECT_EQ(control->VgetControllerID(), switches + knobs - 1) << model.name;
            // Every control lies on the page.
            EXPECT_GE(control->VgetX(), 0) << model.name << " " << control->VgetMiniLabel();
            EXPECT_GE(control->VgetY(), 0) << model.name << " " << control->VgetMiniLabel();
            EXPECT_LE(control->VgetX() + control->VgetWidth(), page->VgetContainerWidth()) << model.name;
            EXPECT_LE(control->VgetY() + control->VgetHeight(), page->VgetContainerHeight()) << model.name;
        }
        EXPECT_EQ(std::make_pair(switches, knobs), vexpectedControls(model.name)) << model.name;
    }

    const std::set<juce::String> named = {
        "CASTORIN_WP_K1_Mini.xml", "CASTORIN_WP_S4_Mini.xml", "CASTORIN_WP_S4K1_Mini.xml", "CASTORIN_WP_S8_Mini.xml",
        "CASTORIN_WP_K4_Mini.xml", "KIV_WP_K1_Mini.xml",      "KIV_WP_S4_Mini.xml",        "KIV_WP_S4K1_Mini.xml",
        "KIV_WP_S8_Mini.xml",      "KIV_WP_K4_Mini.xml",      "ALDENVOX_WP_S4_Mini.xml",   "ESTAVIQ_TM_RC_Mini.xml",
    };
    EXPECT_EQ(templates, named);
    EXPECT_GE(models.size(), named.size() * 2); // both device lines
}

TEST_F(VCastorinMiniDeviceTest, EveryTemplatePageIsWrittenAndReadBackByteIdentical)
{
    std::set<juce::String> seen;
    for (const auto& model : vminiModels())
    {
        if (! seen.insert(model.templateName).second)
            continue;
        auto device = vcreateObjectAs<VBaseObject>(model.typeID, nullptr);
        auto* deviceContainer = dynamic_cast<VBaseDevice*>(device.get());
        ASSERT_NE(deviceContainer, nullptr) << model.name;
        auto* page = deviceContainer->VcreateDefaultChild();
        ASSERT_NE(page, nullptr) << model.templateName;

        juce::MemoryOutputStream written;
        ASSERT_TRUE(page->VwriteXML(written, true, 0, 0)) << model.templateName;
        const auto element = vparseElement(written.toString());
        ASSERT_NE(element, nullptr) << model.templateName;
        auto copy = vcreateObjectAs<VControlPanelMiniContainer>(130008, device.get());
        ASSERT_NE(copy, nullptr);
        ASSERT_TRUE(copy->VloadXML(element.get())) << model.templateName;
        juce::MemoryOutputStream rewritten;
        ASSERT_TRUE(copy->VwriteXML(rewritten, true, 0, 0));
        EXPECT_EQ(rewritten.toString(), written.toString()) << model.templateName;
        EXPECT_EQ(dynamic_cast<VBaseContainer*>(copy.get())->VgetChildCount(),
                  dynamic_cast<VBaseContainer*>(page)->VgetChildCount())
            << model.templateName;
        // Every item of a template is a real control and is written as one.
        EXPECT_EQ(written.toString().upToFirstOccurrenceOf("<MINI_PANEL", false, false).trim(), "");
        EXPECT_EQ(element->getNumChildElements(), dynamic_cast<VBaseContainer*>(page)->VgetChildCount());
    }
    EXPECT_EQ(seen.size(), 12u);
}

TEST_F(VCastorinMiniDeviceTest, APageOfATemplateIsWrittenAndReadBackUnchanged)
{
    auto device = vcreateObjectAs<VCastorinMiniDevice>(700112, nullptr);
    ASSERT_NE(device, nullptr);
    auto* page = device->VcreateDefaultChild();
    ASSERT_NE(page, nullptr);

    juce::MemoryOutputStream written;
    ASSERT_TRUE(page->VwriteXML(written, true, 0, 0));
    const auto element = vparseElement(written.toString());
    ASSERT_NE(element, nullptr);
    auto copy = vcreateObjectAs<VControlPanelMiniContainer>(130008, device.get());
    ASSERT_NE(copy, nullptr);
    ASSERT_TRUE(copy->VloadXML(element.get()));
    juce::MemoryOutputStream rewritten;
    ASSERT_TRUE(copy->VwriteXML(rewritten, true, 0, 0));
    EXPECT_EQ(rewritten.toString(), written.toString());
    EXPECT_EQ(copy->VgetChildCount(), 5);
}
