#include "panels/VPanelDevicesTestSupport.h"

#include "core/definitions/VObjectDefinitionLibrary.h"
#include "core/object/VObjectFactory.h"
#include "core/resources/VNamedResource.h"
#include "core/util/VDocumentTextParser.h"
#include "core/util/VFileHelpers.h"
#include "devices/VBaseDevice.h"
#include "identities/VDSP3rdPartyParameterID.h"
#include "model/VBaseContainer.h"
#include "model/VTenoroControlPanelContainer.h"

#include <gtest/gtest.h>
#include <juce_graphics/juce_graphics.h>

#include <map>
#include <memory>
#include <set>

// The embedded panel documents as the console meets them: each device of the 3rd-party library gets the page of
// the document its definition names, every item of the document becomes an item of the page, the page writes
// itself back as the very text it was read from, and every picture it names is an embedded image. The documents
// come from tools/library-authoring/generate_panels.py; these tests guard what the console makes of them.

namespace
{
/** The text of a resource, up to its trailing zero byte. */
juce::String vresourceText(const juce::String& name)
{
    int32_t size = 0;
    const char* bytes = vgetNamedResource(name.toRawUTF8(), size);
    return bytes == nullptr ? juce::String() : juce::String::fromUTF8(bytes, size);
}

/** The page element's text as the console writes a page: from the line break before its start tag to its end tag. */
juce::String vpageText(const juce::String& document, const juce::String& element)
{
    const auto start = document.indexOf("\n<" + element);
    const auto end = document.lastIndexOf("</" + element + ">");
    return start < 0 || end < start ? juce::String() : document.substring(start, end + element.length() + 3);
}

/** Every picture name a page element or its items carry. */
std::set<juce::String> vpictureNames(const juce::XmlElement& page)
{
    std::set<juce::String> names;
    const auto take = [&names](const juce::XmlElement& element) {
        for (const char* attribute : { "BG_IMAGE", "IMAGE", "BUTTON_IMG_NAME", "BUTTON_ON_IMG_NAME" })
            if (element.hasAttribute(attribute))
                names.insert(element.getStringAttribute(attribute));
    };
    take(page);
    for (auto* item : page.getChildWithTagNameIterator("COMPONENT"))
        take(*item);
    return names;
}

/** An embedded picture that decodes. */
juce::Image vdecodeResourceImage(const juce::String& name)
{
    int32_t size = 0;
    const char* bytes = vgetNamedResource(name.toRawUTF8(), size);
    return bytes == nullptr ? juce::Image() : juce::ImageFileFormat::loadFrom(bytes, static_cast<size_t>(size));
}

class VPanelDocumentsTest : public VPanelDevicesTest
{
protected:
    /** One wall-panel model per page document: template → definition id. */
    static const std::map<juce::String, int32_t>& wallPanelModels()
    {
        static const std::map<juce::String, int32_t> models {
            { "CASTORIN_WP_K1_Mini_xml", 700110 }, { "CASTORIN_WP_S4_Mini_xml", 700111 },
            { "CASTORIN_WP_S4K1_Mini_xml", 700112 }, { "CASTORIN_WP_S8_Mini_xml", 700113 },
            { "CASTORIN_WP_K4_Mini_xml", 700114 }, { "KIV_WP_K1_Mini_xml", 700173 }, { "KIV_WP_S4_Mini_xml", 700174 },
            { "KIV_WP_S4K1_Mini_xml", 700175 }, { "KIV_WP_S8_Mini_xml", 700176 }, { "KIV_WP_K4_Mini_xml", 700177 },
            { "ALDENVOX_WP_S4_Mini_xml", 700210 }, { "ESTAVIQ_TM_RC_Mini_xml", 700480 },
        };
        return models;
    }

    /** One device definition per control page document the 3rd-party library names: template → definition id. */
    static std::map<juce::String, int32_t> vcontrolPageOwners()
    {
        std::map<juce::String, int32_t> owners;
        juce::String reason;
        const auto document = vparseDocumentText(VObjectDefinitionLibrary::VreadResourceText("Vorlan3rdPartyDeviceConf_xml"),
                                                 &reason);
        EXPECT_NE(document, nullptr) << reason;
        if (document == nullptr)
            return owners;
        for (auto* list : document->getChildWithTagNameIterator("LIBRARY"))
            for (auto* definition : list->getChildWithTagNameIterator("DEFINITION"))
                if (const auto name = definition->getStringAttribute("CHILD_CONTAINER_TEMPLATE"); name.isNotEmpty())
                    owners.emplace(vsanitizeName(name), definition->getIntAttribute("ID"));
        return owners;
    }
};
} // namespace

TEST_F(VPanelDocumentsTest, EveryControlPageDocumentLoadsAndWritesBackTheTextItWasReadFrom)
{
    const auto owners = vcontrolPageOwners();
    // 31 device control pages and the two placeholders.
    ASSERT_EQ(owners.size(), 33u);
    for (const auto& [resource, definitionID] : owners)
    {
        SCOPED_TRACE(resource.toStdString());
        const auto text = vresourceText(resource);
        ASSERT_TRUE(text.isNotEmpty());
        juce::String reason;
        const auto document = vparseDocumentText(text, &reason);
        ASSERT_NE(document, nullptr) << reason;
        auto* header = document->getChildByName("VORLAN_HEADER");
        ASSERT_NE(header, nullptr);
        const bool placeholder = resource == "ControlNotAvailable_xml" || resource == "WorkInProgress_xml";
        EXPECT_EQ(header->getIntAttribute("XML_TYPE"), placeholder ? 4 : 3);
        auto* element = document->getChildByName("TENORO_PANEL");
        ASSERT_NE(element, nullptr);

        // Through the device, as a project gets it.
        auto device = vcreateObjectAs<VBaseObject>(definitionID, nullptr);
        auto* owner = dynamic_cast<VBaseDevice*>(device.get());
        ASSERT_NE(owner, nullptr) << definitionID;
        auto* page = dynamic_cast<VTenoroControlPanelContainer*>(owner->VcreateDefaultChild());
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->VgetChildCount(), element->getNumChildElements());

        juce::MemoryOutputStream written;
        ASSERT_TRUE(page->VwriteXML(written, true, 0, 0));
        EXPECT_EQ(written.toString(), vpageText(text, "TENORO_PANEL"));

        // A copy read from what the page wrote writes the same again.
        const auto rewrittenElement = vparseElement(written.toString());
        ASSERT_NE(rewrittenElement, nullptr);
        auto copy = vcreateObjectAs<VTenoroControlPanelContainer>(130020, device.get());
        ASSERT_NE(copy, nullptr);
        ASSERT_TRUE(copy->VloadXML(rewrittenElement.get()));
        juce::MemoryOutputStream rewritten;
        ASSERT_TRUE(copy->VwriteXML(rewritten, true, 0, 0));
        EXPECT_EQ(rewritten.toString(), written.toString());

        for (const auto& picture : vpictureNames(*element))
            EXPECT_TRUE(vdecodeResourceImage(picture).isValid()) << picture;
        // The pictures are named as embedded resources, so the page never carries their bytes.
        EXPECT_FALSE(text.contains("IMG_DATA") || text.contains("IMAGE_DATA"));
    }
}

TEST_F(VPanelDocumentsTest, EveryWallPanelPageShowsThePictureOfItsModel)
{
    std::set<juce::String> pictures;
    for (const auto& [name, definitionID] : wallPanelModels())
    {
        SCOPED_TRACE(name.toStdString());
        const auto document = vparseDocumentText(vresourceText(name));
        ASSERT_NE(document, nullptr);
        auto* page = document->getChildByName("MINI_PANEL");
        ASSERT_NE(page, nullptr);
        const auto picture = page->getStringAttribute("BG_IMAGE");
        EXPECT_EQ(picture, name.upToLastOccurrenceOf("_Mini_xml", false, false) + "_Panel_png");
        const auto image = vdecodeResourceImage(picture);
        ASSERT_TRUE(image.isValid());
        EXPECT_EQ(image.getBounds(), juce::Rectangle<int>(0, 0, 400, 400));
        // Every key and knob of the page lies on the picture.
        for (auto* item : page->getChildWithTagNameIterator("COMPONENT"))
            EXPECT_TRUE(image.getBounds().contains(juce::Rectangle<int>(
                item->getIntAttribute("X"), item->getIntAttribute("Y"), item->getIntAttribute("WIDTH"),
                item->getIntAttribute("HEIGHT"))));
        pictures.insert(picture);

    }
    EXPECT_EQ(pictures.size(), 12u);
}

namespace
{
juce::MemoryBlock vbytes(std::initializer_list<int> values)
{
    juce::MemoryBlock block;
    for (int value : values)
        block.append(&value, 1);
    return block;
}
} // namespace

TEST_F(VPanelDocumentsTest, EveryControlOfAControlPageBuildsItsCommandsAndTheFirstLevelIsTheOneTheSimulatorAnswers)
{
    // The first channel's level of one page per command form, as docs/device-protocol.md gives the bytes that
    // tools/devsim's device of that form answers: (write value, write bytes, read bytes, a reply and its value).
    struct Golden
    {
        const char* page;
        const char* control;
        int32_t writeValue;
        juce::MemoryBlock write, read, reply;
        int32_t replyValue;
    };
    const std::vector<Golden> goldens {
        { "ASHLY_NE800_xml", "Ch 1 level", 512, vbytes({ 0x02, 0x20, 0x01, 0x02, 0x00, 0x23, 0x03 }),
          vbytes({ 0x02, 0x10, 0x01, 0x00, 0x00, 0x11, 0x03 }), vbytes({ 0x02, 0x90, 0x01, 0x01, 0x2c, 0xbe, 0x03 }), 300 },
        { "ATTEROTECH_UNDIO2X2_xml", "In 1 level", -6, vbytes({ 0xc8, 0x02, 0xfa, 0x0f }), vbytes({ 0x64, 0x02, 0x00, 0x0f }),
          vbytes({ 0xe4, 0x02, 0xfa, 0x0f }), -6 },
        { "BOSE_ESP880_xml", "In 1 level", 5, vbytes({ 0xa5, 0x21, 0x03, 0, 0, 0, 0x05, 0xce, 0xff }),
          vbytes({ 0xa5, 0x11, 0x03, 0, 0, 0, 0, 0xb9, 0xff }), vbytes({ 0xa5, 0x91, 0x03, 0, 0, 0, 0x07, 0x01, 0x40 }), 7 },
        { "VORLAN_KT_808_xml", "In 1 level", 9217, vbytes({ 0x53, 0x31, 0x21, 0x20, 0x21, 0x46, 0x0d }), vbytes({ 0x47, 0x56, 0x31, 0x2e, 0x0d }),
          vbytes({ 0x56, 0x31, 0x21, 0x20, 0x21, 0x49, 0x0d }), 9217 },
        { "NEC_NP_V300X_xml", "Volume", 42, vbytes({ 0x56, 0x4f, 0x4c, 0x3d, 0x30, 0x34, 0x32, 0x0d }), vbytes({ 0x56, 0x4f, 0x4c, 0x3f, 0x0d }),
          vbytes({ 0x56, 0x4f, 0x4c, 0x3d, 0x30, 0x34, 0x32, 0x0d }), 42 },
    };
    std::map<juce::String, const Golden*> goldenOf;
    for (const auto& golden : goldens)
        goldenOf[golden.page] = &golden;

    int checkedGoldens = 0;
    for (const auto& [resource, definitionID] : vcontrolPageOwners())
    {
        SCOPED_TRACE(resource.toStdString());
        const auto document = vparseDocumentText(vresourceText(resource));
        ASSERT_NE(document, nullptr);
        auto* page = document->getChildByName("TENORO_PANEL");
        ASSERT_NE(page, nullptr);
        std::set<juce::String> reads, writes;
        for (auto* item : page->getChildWithTagNameIterator("COMPONENT"))
            for (auto* element : item->getChildWithTagNameIterator(VDSP3rdPartyParameterID::elementName))
            {
                VDSP3rdPartyParameterID identity;
                ASSERT_TRUE(identity.VloadXML(*element));
                const auto what = item->getStringAttribute("CTRL_DESC");
                juce::MemoryBlock command;
                juce::String fault;
                ASSERT_TRUE(identity.VgetReadCommand(command, fault)) << what << ": " << fault;
                // No two controls of a page read, or write, the same value.
                EXPECT_TRUE(reads.insert(command.toBase64Encoding()).second) << what;
                if (identity.VisWriteEnabled())
                {
                    // Both ends of the value's range fit its field.
                    for (const auto value : { element->getIntAttribute("DSP_MIN", 0), element->getIntAttribute("DSP_MAX", 1) })
                        EXPECT_TRUE(identity.VbuildWriteCommand(command, value, fault)) << what << " at " << value << ": " << fault;
                    EXPECT_TRUE(writes.insert(command.toBase64Encoding()).second) << what;
                }
                if (const auto golden = goldenOf.find(resource); golden != goldenOf.end() && what == golden->second->control)
                {
                    const auto& expected = *golden->second;
                    ASSERT_TRUE(identity.VbuildWriteCommand(command, expected.writeValue, fault)) << fault;
                    EXPECT_EQ(command, expected.write) << what;
                    ASSERT_TRUE(identity.VgetReadCommand(command, fault)) << fault;
                    EXPECT_EQ(command, expected.read) << what;
                    int32_t value = 0;
                    EXPECT_TRUE(identity.VcheckReplyAndGetValue(expected.reply.getData(), expected.reply.getSize(), value));
                    EXPECT_EQ(value, expected.replyValue) << what;
                    ++checkedGoldens;
                }
            }
        EXPECT_EQ(reads.empty(), resource == "ControlNotAvailable_xml" || resource == "WorkInProgress_xml");
    }
    EXPECT_EQ(checkedGoldens, static_cast<int>(goldens.size()));
}
