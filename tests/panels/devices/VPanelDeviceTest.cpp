#include "core/definitions/VDefinitionLibraryManager.h"
#include "core/object/VObjectFactory.h"
#include "core/util/VXmlEnvelope.h"
#include "devices/VCastorinMiniDevice.h"
#include "devices/VCastorinPCDevice.h"
#include "devices/VCastorinSMDevice.h"
#include "devices/VCastorinTouchDevice.h"
#include "devices/VDevicesRegistration.h"
#include "devices/VPanelDeviceSupport.h"
#include "devices/VTenoroControlDevice.h"
#include "model/VControlPanelContainer.h"
#include "model/VModelRegistration.h"
#include "model/VTenoroControlPanelContainer.h"

#include "panels/VPanelDevicesTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
constexpr int32_t vtouchDeviceID = 700104;
constexpr int32_t vpcDeviceID = 700100;
constexpr int32_t vminiDeviceID = 700110;
constexpr int32_t vcontrolDeviceID = 701003;
constexpr int32_t vsiteMasterID = 700070;

/** An editor as the editors subsystem will make one: it remembers the page it was made for. */
class VFakeEditor : public VBaseObject
{
public:
    explicit VFakeEditor(void* subject) : page(static_cast<VBaseObject*>(subject)) {}
    VBaseObject* page;
};

template <typename Device>
std::unique_ptr<Device> vcreateDevice(int32_t typeID)
{
    return vcreateObjectAs<Device>(typeID, nullptr);
}

class VPanelDeviceTest : public VPanelDevicesTest
{
protected:
    void SetUp() override
    {
        VPanelDevicesTest::SetUp();
        auto& factory = VObjectFactory::VgetInstance();
        for (auto editorClass : { VObjectClass::VControlPanelEditor, VObjectClass::VMiniControlPanelEditor })
            factory.VregisterCreator(editorClass, [](void* subject) -> VBaseObject* { return new VFakeEditor(subject); });
        folder = juce::File::createTempFile("panels");
        folder.createDirectory();
    }

    void TearDown() override
    {
        auto& factory = VObjectFactory::VgetInstance();
        factory.VregisterCreator(VObjectClass::VControlPanelEditor, nullptr);
        factory.VregisterCreator(VObjectClass::VMiniControlPanelEditor, nullptr);
        folder.deleteRecursively();
    }

    static std::unique_ptr<juce::XmlElement> vparse(const juce::String& text) { return juce::parseXML(text); }

    juce::File folder;
};

TEST_F(VPanelDeviceTest, EditorsFollowTheDisplayOrderAndStopAtTheFirstGap)
{
    auto device = vcreateDevice<VCastorinTouchDevice>(vtouchDeviceID);
    ASSERT_NE(device, nullptr);
    // A PC page does not belong in a touch device and is not read.
    auto element = vparse("<CASPANEL_TOUCH_DEVICE DEF_ID=\"700104\" NAME=\"TP\">"
                          "<TOUCH_PANEL DEF_ID=\"130013\" COMP_ID=\"1\" DISPLAY_ORDER=\"1\" NAME=\"Second\"/>"
                          "<TOUCH_PANEL DEF_ID=\"130013\" COMP_ID=\"2\" DISPLAY_ORDER=\"0\" NAME=\"First\"/>"
                          "<TOUCH_PANEL DEF_ID=\"130013\" COMP_ID=\"3\" DISPLAY_ORDER=\"3\" NAME=\"After the gap\"/>"
                          "<PC_PANEL DEF_ID=\"130007\" COMP_ID=\"4\" DISPLAY_ORDER=\"2\" NAME=\"Stranger\"/>"
                          "</CASPANEL_TOUCH_DEVICE>");
    ASSERT_TRUE(device->VloadXML(element.get()));
    ASSERT_EQ(device->VgetChildCount(), 3);

    int32_t multiPage = 0;
    juce::OwnedArray<VBaseObject> editors;
    juce::Array<VBaseObject*> made;
    EXPECT_TRUE(device->VcreateObjectEditor(nullptr, multiPage, made));
    for (auto* editor : made)
        editors.add(editor);
    EXPECT_EQ(multiPage, 1);
    ASSERT_EQ(made.size(), 2);
    EXPECT_EQ(dynamic_cast<VControlPanelContainer*>(static_cast<VFakeEditor*>(made[0])->page)->VgetName(), "First");
    EXPECT_EQ(dynamic_cast<VControlPanelContainer*>(static_cast<VFakeEditor*>(made[1])->page)->VgetName(), "Second");

    // The editor of one page, and none for a page of another device.
    std::unique_ptr<VBaseObject> single(device->VcreateObjectEditorForChild(nullptr, device->VgetChildByCompID(3)));
    EXPECT_NE(single, nullptr);
    auto other = vcreateDevice<VCastorinTouchDevice>(vtouchDeviceID);
    auto* foreign = other->VcreateDefaultChild();
    EXPECT_EQ(device->VcreateObjectEditorForChild(nullptr, foreign), nullptr);

    // Without pages: true and no editor; a mini device without its panel: false, single page.
    auto empty = vcreateDevice<VCastorinPCDevice>(vpcDeviceID);
    made.clear();
    EXPECT_TRUE(empty->VcreateObjectEditor(nullptr, multiPage, made));
    EXPECT_TRUE(made.isEmpty());
    auto mini = vcreateDevice<VCastorinMiniDevice>(vminiDeviceID);
    EXPECT_FALSE(mini->VcreateObjectEditor(nullptr, multiPage, made));
    EXPECT_EQ(multiPage, 0);
}

TEST_F(VPanelDeviceTest, NewDevicesGetTheirFirstPage)
{
    const struct
    {
        int32_t typeID;
        const char* name; // nullptr: no page
        bool named;
    } kinds[] = {
        { vtouchDeviceID, "Page 1", true },
        { vpcDeviceID, "Page 1", true },
        { vcontrolDeviceID, "Page 1", true },
        { vsiteMasterID, "Name", false }, // the page's own initial name: the device gives none
        { vminiDeviceID, "Wall Panel K1", false }, // the page of its definition's template, named there
    };
    for (const auto& kind : kinds)
    {
        auto device = vcreateObjectAs<VTenoroBaseDevice>(kind.typeID, nullptr);
        ASSERT_NE(device, nullptr) << kind.typeID;
        auto* page = dynamic_cast<VControlPanelContainer*>(device->VcreateDefaultChild());
        if (kind.name == nullptr)
        {
            EXPECT_EQ(page, nullptr);
            EXPECT_EQ(device->VgetChildCount(), 0);
            continue;
        }
        ASSERT_NE(page, nullptr) << kind.typeID;
        EXPECT_EQ(page->VgetName(), kind.name);
        EXPECT_EQ(device->VgetChildCount(), 1);

        int32_t code = 2;
        juce::String message;
        EXPECT_TRUE(device->VvalidateDesign(code, message));
        EXPECT_EQ(code, 2) << kind.typeID << ": nothing to check, an earlier device's code stands";
    }
}

TEST_F(VPanelDeviceTest, APanelFileForADownloadLeavesTheModifiedFlagsAndNoTemporaryFile)
{
    auto touch = vcreateDevice<VCastorinTouchDevice>(vtouchDeviceID);
    auto* page = touch->VcreateDefaultChild();
    ASSERT_NE(page, nullptr);
    touch->VsetModifiedRecursive(true);

    const auto target = folder.getChildFile("panel.xml");
    ASSERT_TRUE(touch->VsaveTouchDeviceXML(target));
    EXPECT_TRUE(touch->VisModified());
    EXPECT_TRUE(dynamic_cast<VComponent*>(page)->VisModified());
    EXPECT_EQ(folder.getNumberOfChildFiles(juce::File::findFilesAndDirectories), 1);

    auto document = juce::parseXML(target);
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->getChildByName("VORLAN_HEADER")->getIntAttribute("XML_TYPE"), 3);
    EXPECT_EQ(document->getNumChildElements(), 2);
    EXPECT_NE(document->getChildByName("CASPANEL_TOUCH_DEVICE"), nullptr);

    auto mini = vcreateDevice<VCastorinMiniDevice>(vminiDeviceID);
    ASSERT_TRUE(mini->VsaveMiniPanelDeviceXML(target));
    EXPECT_EQ(juce::parseXML(target)->getChildByName("VORLAN_HEADER")->getIntAttribute("XML_TYPE"), 6);
    EXPECT_EQ(folder.getNumberOfChildFiles(juce::File::findFilesAndDirectories), 1);

    // A target that cannot be written: false, and nothing left behind.
    const auto blocked = folder.getChildFile("a-file").getChildFile("panel.xml");
    folder.getChildFile("a-file").replaceWithText("not a folder");
    EXPECT_FALSE(touch->VsaveTouchDeviceXML(blocked));
    EXPECT_EQ(folder.getNumberOfChildFiles(juce::File::findFilesAndDirectories), 2);
}

TEST_F(VPanelDeviceTest, TheControlDeviceExportHoldsItsPagesWithoutTheDeviceElement)
{
    auto device = vcreateDevice<VTenoroControlDevice>(vcontrolDeviceID);
    ASSERT_NE(device->VcreateDefaultChild(), nullptr);
    auto second = vcreateObjectAs<VTenoroControlPanelContainer>(130020, device.get());
    second->VsetName("Page 2");
    ASSERT_TRUE(device->VaddChild(second.release()));
    device->VsetModifiedRecursive(true);

    const auto target = folder.getChildFile("universal.xml");
    ASSERT_TRUE(device->VexportUniversalControlDesign(target));
    auto document = juce::parseXML(target);
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->getChildElement(0)->getTagName(), "VORLAN_HEADER");
    EXPECT_EQ(document->getChildElement(1)->getTagName(), "TENORO_PANEL");
    EXPECT_EQ(document->getChildElement(2)->getTagName(), "TENORO_PANEL");
    EXPECT_EQ(document->getChildByName("TENORO_CONTROL_DEVICE"), nullptr);
    EXPECT_TRUE(device->VisModified());

    juce::MemoryOutputStream stream;
    ASSERT_TRUE(device->VwriteXML(stream, true, 0, 0));
    const auto text = stream.toString();
    EXPECT_TRUE(text.startsWith("\n<TENORO_CONTROL_DEVICE"));
    EXPECT_TRUE(text.endsWith("\n</TENORO_CONTROL_DEVICE>"));
}

TEST_F(VPanelDeviceTest, ASiteMasterReadsEveryWebPage)
{
    auto device = vcreateDevice<VCastorinSMDevice>(vsiteMasterID);
    juce::String text = "<CASTORIN_SITE_MASTER_DEVICE DEF_ID=\"700070\" NAME=\"SM-1\">";
    for (int order = 0; order < 4; ++order)
        text << "<WEB_PANEL DEF_ID=\"130015\" COMP_ID=\"" << (order + 1) << "\" DISPLAY_ORDER=\"" << order
             << "\" NAME=\"Web " << order << "\"/>";
    text << "</CASTORIN_SITE_MASTER_DEVICE>";
    ASSERT_TRUE(device->VloadXML(vparse(text).get()));
    EXPECT_EQ(device->VgetChildCount(), 4);
}
} // namespace

namespace
{
TEST_F(VPanelDeviceTest, TemplatePagesComeOnlyFromAPlainNameInsideTheTemplateFolder)
{
    const auto templates = folder.getChildFile("ThirdPartyControlScreen");
    templates.createDirectory();
    const auto writeTemplate = [](const juce::File& file, int32_t kind) {
        file.replaceWithText("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<VORLAN><VORLAN_HEADER XML_TYPE=\""
                             + juce::String(kind) + "\" XML_CONSOLE_APP=\"TenoroConsole\"/>"
                             "<TENORO_PANEL DEF_ID=\"130020\" NAME=\"One\"/><TENORO_PANEL DEF_ID=\"130020\" "
                             "NAME=\"Two\"/></VORLAN>");
    };
    writeTemplate(templates.getChildFile("Amp.xml"), 4);
    writeTemplate(templates.getChildFile("Panel.xml"), 3);
    writeTemplate(folder.getChildFile("Outside.xml"), 4);
    const auto absoluteName = templates.getChildFile("Amp.xml").getFullPathName();

    const struct
    {
        const char* name;
        const char* lastPage; // nullptr: none
    } cases[] = {
        { "Amp.xml", "Two" },           { "Panel.xml", nullptr },     { "../Outside.xml", nullptr },
        { "..", nullptr },              { "sub/Amp.xml", nullptr },   { "sub\\Amp.xml", nullptr },
        { "", nullptr },                { "Missing.xml", nullptr },
        { absoluteName.toRawUTF8(), nullptr },
    };
    for (const auto& row : cases)
    {
        auto device = vcreateDevice<VTenoroControlDevice>(vcontrolDeviceID);
        auto* page = dynamic_cast<VControlPanelContainer*>(
            vaddPagesFromTemplate(*device, device.get(), row.name, templates, false));
        if (row.lastPage == nullptr)
        {
            EXPECT_EQ(page, nullptr) << row.name;
            EXPECT_EQ(device->VgetChildCount(), 0) << row.name;
            continue;
        }
        ASSERT_NE(page, nullptr) << row.name;
        EXPECT_EQ(page->VgetName(), row.lastPage);
        EXPECT_EQ(device->VgetChildCount(), 2);
    }
}
} // namespace
