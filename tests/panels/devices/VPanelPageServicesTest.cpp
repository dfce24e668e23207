#include "panels/VPanelControlTestSupport.h"
#include "panels/VPanelDevicesTestSupport.h"

#include "core/settings/VSystemSettings.h"
#include "core/text/VLocalisedText.h"
#include "devices/VBaseDevice.h"
#include "identities/VDSPParameterID.h"
#include "model/VControlPanelContainer.h"
#include "model/VControlPanelMiniContainer.h"
#include "model/VDSPDownloadImages.h"
#include "panels/VControlMiniButtonComponent.h"
#include "panels/VDrawingImageComponent.h"
#include "panels/VDrawingPageButtonComponent.h"
#include "support/VTestConfigHome.h"
#include "support/VTestPictures.h"
#include "support/VTestXml.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

// What a panel page does for the rest of the console: its background picture, the pictures of its items for a
// download, its controls pointed at the devices of a push, a wall panel's configuration image, and whether its
// device takes control elements.

namespace
{
class VPanelPageServicesTest : public VPanelDevicesTest
{
protected:
    void SetUp() override
    {
        VPanelDevicesTest::SetUp();
        ASSERT_TRUE(home.isValid());
        VSystemSettings::getInstance().VinitSettings();
        dataFolder = juce::File(VSystemSettings::getInstance().VgetDataFolder());
    }

    /** A control-device page with the given attributes and items, read as a project file holds it. */
    static std::unique_ptr<VControlPanelContainer> vpage(const juce::String& attributes, const juce::String& items = {},
                                                         int32_t typeID = 130020, const char* tag = "TENORO_PANEL")
    {
        auto page = vcreateObjectAs<VControlPanelContainer>(typeID, nullptr);
        const auto element = vparseElement("<" + juce::String(tag) + " DEF_ID=\"" + juce::String(typeID) + "\""
                                           + attributes + ">" + items + "</" + tag + ">");
        if (page == nullptr || element == nullptr || ! page->VloadXML(element.get()))
            return nullptr;
        return page;
    }

    juce::File vput(const juce::String& name, const juce::MemoryBlock& bytes) const
    {
        const auto file = dataFolder.getChildFile(name);
        EXPECT_TRUE(file.replaceWithData(bytes.getData(), bytes.getSize()));
        return file;
    }

    template <typename Item>
    static Item* vchild(VBaseContainer& page, int32_t position)
    {
        int32_t index = 0;
        VBaseObject* child = nullptr;
        for (int32_t counted = 0; counted <= position; ++counted)
            child = page.VgetNextChild(index);
        return dynamic_cast<Item*>(child);
    }

    VTestConfigHome home;
    juce::File dataFolder;
    VDeviceIDMap deviceIDs;
    VDeviceIDMap allDeviceIDs;
    VDeviceAttributeListMap attributeLists;
};

juce::String vitem(int32_t typeID, int32_t compID, const juce::String& attributes)
{
    return "<COMPONENT DEF_ID=\"" + juce::String(typeID) + "\" COMP_ID=\"" + juce::String(compID) + "\""
           + attributes + "/>";
}

juce::String vminiButton(int32_t compID, const juce::String& attributes, const juce::String& identities)
{
    return "<COMPONENT DEF_ID=\"113000\" COMP_ID=\"" + juce::String(compID) + "\"" + attributes + ">" + identities
           + "</COMPONENT>";
}

juce::String videntity(int32_t permID, int64_t physicalID)
{
    return vdspControlText("M", 1, permID, physicalID, "MT=\"1\" C=\"0\" A=\"0\" P=\"1\"");
}

int64_t vphysicalIDOf(VControlBaseComponent& control, int32_t identity)
{
    return control.VgetParameterIDs()[identity]->VgetDevicePhysicalID();
}
} // namespace

TEST_F(VPanelPageServicesTest, TheBackgroundLoadsFromTheDataFolderOrTheResourcesAndKeepsWhatItHadOnFailure)
{
    const auto exact = vput("exact.png", [] {
        auto bytes = vtestPNG();
        bytes.setSize(2097152, true);
        return bytes;
    }());
    vput("over.png", [] {
        auto bytes = vtestPNG();
        bytes.setSize(2097153, true);
        return bytes;
    }());

    juce::String error;
    auto page = vpage(" BG_IMAGE=\"" + exact.getFullPathName() + "\"");
    ASSERT_TRUE(page->VloadBackgroundImageData(error)) << error;
    EXPECT_EQ(page->VgetBackgroundImageData().getSize(), 2097152u);
    EXPECT_FALSE(page->VisImageDataStale());

    // One byte more fails its step, and with no resource of the name the last word is the data folder's.
    auto over = vpage(" BG_IMAGE=\"over.png\" BG_IMAGE_DATA=\"" + vtestGIFText() + "\"");
    EXPECT_FALSE(over->VloadBackgroundImageFile("over.png", error));
    EXPECT_EQ(error, vgetMessage(81) + "2097153");
    EXPECT_FALSE(over->VloadBackgroundImageData(error));
    EXPECT_EQ(error, vgetMessage(80) + dataFolder.getChildFile("over.png").getFullPathName());
    EXPECT_EQ(over->VgetBackgroundImageData(), vtestGIF());
    EXPECT_EQ(over->VgetBackgroundImage(), "over.png");

    // A file name with its full stops names the resource of its underscored form.
    auto resource = vpage(" BG_IMAGE=\"TransparentTileBlack.png\"");
    ASSERT_TRUE(resource->VloadBackgroundImageData(error)) << error;
    EXPECT_GT(resource->VgetBackgroundImageData().getSize(), 0u);

    auto unnamed = vpage("");
    EXPECT_FALSE(unnamed->VloadBackgroundImageData(error));
    EXPECT_EQ(error, vgetMessage(83));
}

TEST_F(VPanelPageServicesTest, ADownloadCollectsTheBackgroundThenTheItemsInChildOrder)
{
    const auto picture = vtestGIFText();
    auto page = vpage(" BG_IMAGE=\"bg.png\" BG_IMAGE_DATA=\"" + picture + "\"",
                      vitem(112101, 1, " IMAGE=\"a.png\" IMAGE_DATA=\"" + picture + "\"")
                          + vitem(112100, 2, " LABEL_TEXT=\"no picture\"")
                          + vitem(112016, 3, " BUTTON_TYPE=\"2\" IMAGE=\"unloaded.png\"")
                          + vitem(112016, 4, " IMAGE=\"b.png\" IMAGE_DATA=\"" + picture + "\"")
                          + vminiButton(5, "", ""));
    ASSERT_NE(page, nullptr);
    VCastorinPanelImageConfig images;
    int32_t code = 0;
    juce::String message;
    ASSERT_TRUE(page->VcollectPanelImages(images, code, message));
    EXPECT_EQ(page->VgetBackgroundImage(), "PanelImage_1");
    EXPECT_TRUE(page->VisSystemFlag());
    EXPECT_EQ(vchild<VDrawingImageComponent>(*page, 0)->VgetImage().imageName, "PanelImage_2");
    EXPECT_EQ(vchild<VDrawingPageButtonComponent>(*page, 2)->VgetImage().imageName, "unloaded.png");
    EXPECT_EQ(vchild<VDrawingPageButtonComponent>(*page, 3)->VgetImage().imageName, "PanelImage_3");
    EXPECT_EQ(images.VgetImageCount(), 3);
    EXPECT_EQ(code, 1);
    EXPECT_EQ(message, vgetMessage(84) + "unloaded.png\n");

    // The same page again renames its background: the set counts on.
    ASSERT_TRUE(page->VcollectPanelImages(images, code, message));
    EXPECT_EQ(page->VgetBackgroundImage(), "PanelImage_4");
}

TEST_F(VPanelPageServicesTest, AStaleBackgroundIsLeftOutOfTheDownload)
{
    auto page = vpage(" BG_IMAGE=\"bg.png\" BG_IMAGE_DATA=\"" + vtestGIFText() + "\"");
    ASSERT_TRUE(page->VsetPropertyValue(VControlPanelContainer::vrowBackgroundImage, "new.png"));
    ASSERT_TRUE(page->VisImageDataStale());
    VCastorinPanelImageConfig images;
    int32_t code = 0;
    juce::String message;
    ASSERT_TRUE(page->VcollectPanelImages(images, code, message));
    EXPECT_EQ(images.VgetImageCount(), 0);
    EXPECT_EQ(page->VgetBackgroundImage(), "new.png");
    EXPECT_FALSE(page->VisSystemFlag());
    EXPECT_EQ(code, 0);

    // Nor is it saved: the bytes are the previous picture's, not the new name's.
    juce::MemoryOutputStream text;
    ASSERT_TRUE(page->VwriteXML(text, true, 0, 0));
    EXPECT_TRUE(text.toString().contains(" BG_IMAGE=\"new.png\"")) << text.toString();
    EXPECT_FALSE(text.toString().contains("BG_IMAGE_DATA")) << text.toString();
    EXPECT_GT(page->VgetBackgroundImageData().getSize(), 0u) << "kept to show until the new one loads";
}

TEST_F(VPanelPageServicesTest, ControlsArePointedAtTheDevicesOfThePushInChildOrder)
{
    deviceIDs.set(7, 7007);
    auto page = vpage("", vminiButton(1, "", videntity(7, 1) + videntity(8, 2) + videntity(0, 3))
                              + vitem(112100, 2, " LABEL_TEXT=\"x\"")
                              + vminiButton(3, " TO_ALL_DEVICES=\"TRUE\"", videntity(7, 4)));
    ASSERT_NE(page, nullptr);
    int32_t code = 0;
    juce::String message;
    EXPECT_TRUE(page->VupdateControlParameterTargets(deviceIDs, allDeviceIDs, attributeLists, code, message));
    auto* first = vchild<VControlBaseComponent>(*page, 0);
    EXPECT_EQ(vphysicalIDOf(*first, 0), 7007);
    EXPECT_EQ(vphysicalIDOf(*first, 1), 0) << "a device the map does not hold";
    EXPECT_EQ(vphysicalIDOf(*first, 2), 3) << "no device COMP_ID: left alone";
    // Addressing all devices with none in the map keeps the identity as it was.
    auto* everywhere = vchild<VControlBaseComponent>(*page, 2);
    EXPECT_EQ(vphysicalIDOf(*everywhere, 0), 4);
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(message.isEmpty());

    allDeviceIDs.set(1, 900);
    EXPECT_TRUE(page->VupdateControlParameterTargets(deviceIDs, allDeviceIDs, attributeLists, code, message));
    EXPECT_EQ(vphysicalIDOf(*everywhere, 0), 900);
}

TEST_F(VPanelPageServicesTest, AWallPanelImageListsEachDeviceOnceAndIsAllFFWithoutControls)
{
    auto empty = vpage("", vitem(112100, 1, " LABEL_TEXT=\"x\""), 210003, "MINI_PANEL");
    ASSERT_NE(empty, nullptr);
    auto* mini = dynamic_cast<VControlPanelMiniContainer*>(empty.get());
    ASSERT_NE(mini, nullptr);
    VCastorinMiniPanelConfig image;
    std::memset(image.VgetData(), 0, VCastorinMiniPanelConfig::imageSize);
    image.usedLength = image.secondCounter = 128;
    int32_t code = 0;
    juce::String message;
    ASSERT_TRUE(mini->VgenerateMiniPanelConfig(deviceIDs, allDeviceIDs, attributeLists, &image, code, message));
    EXPECT_EQ(image.usedLength, 0);
    EXPECT_EQ(image.secondCounter, 0);
    for (size_t index = 0; index < VCastorinMiniPanelConfig::imageSize; ++index)
        ASSERT_EQ(image.VgetData()[index], 0xFF) << index;
    EXPECT_EQ(code, 0);

    // Two devices of the map share one physical device: its records are written once.
    for (const auto& [compID, physical] : { std::pair { 1, 100 }, std::pair { 2, 100 }, std::pair { 3, 200 } })
        allDeviceIDs.set(compID, physical);
    auto page = vpage("", vminiButton(1, " TO_ALL_DEVICES=\"TRUE\"", videntity(1, 0)), 210003, "MINI_PANEL");
    ASSERT_TRUE(dynamic_cast<VControlPanelMiniContainer&>(*page).VgenerateMiniPanelConfig(
        deviceIDs, allDeviceIDs, attributeLists, &image, code, message));
    EXPECT_EQ(image.usedLength, 128);
    juce::SortedSet<int64_t> devices;
    devices.add(vrecordDeviceID(image.VgetData()));
    devices.add(vrecordDeviceID(image.VgetData() + 64));
    EXPECT_EQ(devices.size(), 2);
    EXPECT_TRUE(devices.contains(100) && devices.contains(200));
}

TEST_F(VPanelPageServicesTest, OnlyAPageOfADeviceThatTakesControlElementsSaysSo)
{
    EXPECT_FALSE(vpage("")->VisControlElementSupported()) << "no owner";
    const struct
    {
        int32_t deviceID;
        bool supported;
    } cases[] = { { 700110, false }, { 700100, false }, { 700170, true }, { 700172, true } };
    for (const auto& example : cases)
    {
        auto device = vcreateObjectAs<VBaseDevice>(example.deviceID, nullptr);
        ASSERT_NE(device, nullptr) << example.deviceID;
        auto* page = dynamic_cast<VControlPanelContainer*>(device->VcreateDefaultChild());
        ASSERT_NE(page, nullptr) << example.deviceID;
        EXPECT_EQ(page->VisControlElementSupported(), example.supported) << example.deviceID;
    }
}
