#include "panels/VPanelControlTestSupport.h"
#include "panels/VPanelDevicesTestSupport.h"

#include "devices/VDownloadPages.h"
#include "devices/VTenoroControlDevice.h"
#include "model/VControlPanelContainer.h"
#include "model/VDSPDownloadImages.h"
#include "net/VNetRegistration.h"
#include "panels/VControlBaseComponent.h"
#include "proxy/VDSPProxy.h"
#include "proxy/VDSPProxyManager.h"
#include "proxy/VProxyRegistration.h"
#include "support/VTestPictures.h"
#include "support/VTestXml.h"

#include <gtest/gtest.h>

#include <memory>

// A panel download's copies of the pages: the file written at the download takes the device's children as they
// are then, with the copies in place of their pages, and the copies bind to no live parameter.

namespace
{
constexpr int32_t vcontrolDeviceID = 701003;
constexpr int32_t vcontrolPageID = 130020;

/** A child of a device that is no page: it writes one element naming itself. */
class VMarkChild : public VBaseObject
{
public:
    explicit VMarkChild(juce::String markName) : name(std::move(markName)) {}

    bool VwriteXML(juce::OutputStream& stream, bool, int32_t, int32_t) const override
    {
        return stream.writeText("<MARK NAME=\"" + name + "\"/>", false, false, nullptr);
    }

private:
    juce::String name;
};

class VDownloadPagesTest : public VPanelDevicesTest
{
protected:
    void SetUp() override
    {
        VPanelDevicesTest::SetUp();
        vregisterNetClasses(VObjectFactory::VgetInstance());
        vregisterProxyClasses(VObjectFactory::VgetInstance());
        device = vcreateObjectAs<VTenoroControlDevice>(vcontrolDeviceID, nullptr);
        ASSERT_NE(device, nullptr);
    }

    void TearDown() override
    {
        device.reset(); // its controls leave their proxies first
        if (VDSPProxyManager::VhasInstance())
            VDSPProxyManager::VdeleteInstance();
        VPanelDevicesTest::TearDown();
    }

    /** A page of the device read from its attributes and items, added last. */
    VControlPanelContainer* vaddPage(const juce::String& attributes, const juce::String& items = {})
    {
        auto page = vcreateObjectAs<VControlPanelContainer>(vcontrolPageID, device.get());
        const auto element = vparseElement("<TENORO_PANEL" + attributes + ">" + items + "</TENORO_PANEL>");
        if (page == nullptr || element == nullptr || ! page->VloadXML(element.get()) || ! device->VaddChild(page.get()))
            return nullptr;
        return page.release();
    }

    VMarkChild* vaddMark(const juce::String& name)
    {
        auto mark = std::make_unique<VMarkChild>(name);
        return device->VaddChild(mark.get()) ? mark.release() : nullptr;
    }

    /** The device's element as the download writes it with the copies. */
    juce::String vwriteWith(const VDownloadPages& pages)
    {
        juce::MemoryOutputStream text;
        EXPECT_TRUE(pages.VwriteWith(*device, [&] { return device->VwriteXML(text, false, 0, 0); }));
        return text.toString();
    }

    std::unique_ptr<VTenoroControlDevice> device;
};
} // namespace

TEST_F(VDownloadPagesTest, TheFileTakesTheChildrenOfTheDeviceAsTheyAreWhenItIsWritten)
{
    auto* kept = vaddPage(" NAME=\"Kept\" BG_IMAGE=\"stage.png\" BG_IMAGE_DATA=\"" + vtestGIFText() + "\"");
    auto* removedMark = vaddMark("removed");
    auto* removedPage = vaddPage(" NAME=\"Removed\"");
    ASSERT_TRUE(kept && removedMark && removedPage);

    VDownloadPages pages;
    ASSERT_TRUE(pages.VcopyPages(*device));
    VCastorinPanelImageConfig images;
    int32_t code = 0;
    juce::String message;
    ASSERT_TRUE(pages.VcollectPanelImages(images, code, message));
    ASSERT_EQ(images.VgetImageCount(), 1);

    // Between the push and the download children come and go (the removed ones are deleted).
    ASSERT_TRUE(device->VremoveChild(removedMark));
    ASSERT_TRUE(device->VremoveChild(removedPage));
    ASSERT_NE(vaddMark("added"), nullptr);
    ASSERT_NE(vaddPage(" NAME=\"Added\""), nullptr);

    const auto text = vwriteWith(pages);
    const auto copyAt = text.indexOf("BG_IMAGE=\"PanelImage_1\"");
    const auto addedMarkAt = text.indexOf("<MARK NAME=\"added\"/>");
    const auto addedPageAt = text.indexOf("NAME=\"Added\"");
    EXPECT_GE(copyAt, 0) << "the kept page's copy: " << text;
    EXPECT_GT(addedMarkAt, copyAt) << text;
    EXPECT_GT(addedPageAt, addedMarkAt) << "a page added since the copy, as it stands: " << text;
    EXPECT_FALSE(text.contains("removed")) << text;
    EXPECT_FALSE(text.contains("NAME=\"Removed\"")) << text;
    EXPECT_FALSE(text.contains("stage.png")) << text;
    // The project keeps its own names, and its element is the device's own again.
    EXPECT_EQ(kept->VgetBackgroundImage(), "stage.png");
    juce::MemoryOutputStream own;
    ASSERT_TRUE(device->VwriteXML(own, false, 0, 0));
    EXPECT_TRUE(own.toString().contains("BG_IMAGE=\"stage.png\""));
}

TEST_F(VDownloadPagesTest, TheCopiesBindToNoLiveParameter)
{
    // The console's proxy manager, which the controls of a page bind to as they are read.
    auto& manager = VDSPProxyManager::VgetInstance();
    const auto identity = vdspControlText("M", 1, 7, 4001, "MT=\"1\" C=\"0\" A=\"0\" P=\"1\"");
    ASSERT_NE(vaddPage(" NAME=\"Live\"", "<COMPONENT DEF_ID=\"113001\" COMP_ID=\"1\">" + identity + "</COMPONENT>"),
              nullptr);
    const auto proxiesBefore = manager.VgetProxyCount();
    ASSERT_GT(proxiesBefore, 0) << "the page's own dial is bound";
    int32_t index = 0;
    const VControlBaseComponent* live = nullptr;
    while (auto* child = device->VgetNextChild(index))
        if (auto* page = dynamic_cast<VControlPanelContainer*>(child); page != nullptr && page->VgetName() == "Live")
        {
            int32_t item = 0;
            live = dynamic_cast<const VControlBaseComponent*>(page->VgetNextChild(item));
        }
    ASSERT_NE(live, nullptr);
    ASSERT_EQ(live->VgetDSPProxies().size(), 1);
    auto* proxy = live->VgetDSPProxies()[0];
    const auto usersBefore = proxy->VgetProxyUserCount();

    {
        VDownloadPages pages;
        ASSERT_TRUE(pages.VcopyPages(*device));
        EXPECT_EQ(proxy->VgetProxyUserCount(), usersBefore);
        EXPECT_EQ(manager.VgetProxyCount(), proxiesBefore);
        // The copy still writes the dial and its identity.
        EXPECT_TRUE(vwriteWith(pages).contains("DEVICE_PHYSICAL_ID=\"4001\""));
    }
    EXPECT_EQ(proxy->VgetProxyUserCount(), usersBefore);
}
