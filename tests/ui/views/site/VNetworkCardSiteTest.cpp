// The network-view cards' popup actions end to end: a processor that tools/devsim plays in a network namespace,
// found by the console's own service and proxy manager, its card shown by the display. The front panel flashing
// and the mute chosen from the card's menu reach the device, whose heartbeats then show them on the card and turn
// the menu's items over; a firmware upgrade chosen there shows its progress on the card and then the upgrade; a
// real right click (xdotool) opens the menu and the keys choose an item.

#include "core/definitions/VTenoroDeviceDefinition.h"
#include "core/object/VObjectFactory.h"
#include "core/settings/VSystemSettings.h"
#include "model/VDSPDownloadImages.h"
#include "proxy/VCastorinDSPPhysicalDevice.h"
#include "proxy/VDeviceProxyTestSupport.h"
#include "proxy/VPhysicalDeviceManager.h"
#include "proxy/VProxyRegistration.h"
#include "proxy/site/VFoundSite.h"
#include "support/VScriptedMessageBoxes.h"
#include "support/VTestConfigHome.h"
#include "support/VTestWindowSystem.h"
#include "ui/VUIRegistration.h"
#include "ui/kit/VSharedGUIResources.h"
#include "ui/views/VNVCastorinDSPDeviceGUIComponent.h"
#include "ui/views/VNetworkCardPopupItem.h"
#include "ui/views/VNetworkViewDisplay.h"

#include <gtest/gtest.h>

namespace
{
bool vshowsFlashing(VNVDeviceGUIComponent& card)
{
    return card.VgetFlashingLabel() != nullptr && card.VgetFlashingLabel()->getParentComponent() == &card;
}

bool vshowsMute(VNVDeviceGUIComponent& card)
{
    return card.VgetMuteImage() != nullptr && card.VgetMuteImage()->getParentComponent() == &card;
}

/** Whether the card's menu of this moment lists the item enabled. */
bool venabledInMenu(VNVDeviceGUIComponent& card, int32_t itemId)
{
    juce::PopupMenu menu;
    card.VaddPopupItems(menu);
    for (juce::PopupMenu::MenuItemIterator item(menu); item.next();)
        if (item.getItem().itemID == itemId)
            return item.getItem().isEnabled;
    return false;
}

/** How many presses of Down reach the item from a freshly opened menu: one per enabled item up to it. */
int vdownPressesTo(VNVDeviceGUIComponent& card, int32_t itemId)
{
    juce::PopupMenu menu;
    card.VaddPopupItems(menu);
    int presses = 0;
    for (juce::PopupMenu::MenuItemIterator item(menu); item.next();)
    {
        const auto& entry = item.getItem();
        if (entry.isSeparator || ! entry.isEnabled)
            continue;
        ++presses;
        if (entry.itemID == itemId)
            return presses;
    }
    return -1;
}

/** A processor's card whose file chooser answers with the test's file, and which notes the progress it showed. */
class VUpgradeCard : public VNVCastorinDSPDeviceGUIComponent
{
public:
    using VNVCastorinDSPDeviceGUIComponent::VNVCastorinDSPDeviceGUIComponent;
    void VchooseFile(const juce::String&, const juce::String& pattern, bool,
                     std::function<void(const juce::File&)> chosen) override
    {
        patterns.add(pattern);
        chosen(answer);
    }
    void VphysicalDeviceProgressChanged(VDiscoveredDevice* device) override
    {
        VNVCastorinDSPDeviceGUIComponent::VphysicalDeviceProgressChanged(device);
        if (VgetProgressBar() != nullptr && VgetProgressBar()->getParentComponent() == this)
            highestProgress = std::max(highestProgress, VgetProgressValue());
    }
    juce::File answer;
    juce::StringArray patterns;
    double highestProgress = -1.0; // none shown
};

class VNetworkCardSiteTest : public VDeviceProxyTest
{
protected:
    void SetUp() override
    {
        VDeviceProxyTest::SetUp();
        VSystemSettings::getInstance().VinitSettings();
        vloadSharedGUIResources();
        vregisterProxyClasses(VObjectFactory::VgetInstance());
        vregisterUIClasses(VObjectFactory::VgetInstance());
    }

    /** The found processor handed to the manager, and its card in the display. */
    VNVCastorinDSPDeviceGUIComponent* vshowProcessor(VFoundSite& found, VNetworkViewDisplay& display)
    {
        auto* proxy = found.proxyOf<VCastorinDSPDeviceProxy>(0);
        if (proxy == nullptr)
            return nullptr;
        auto device = std::make_unique<VCastorinDSPPhysicalDevice>(proxy);
        device->VobjectInitialize();
        auto* shown = device.get();
        if (! VPhysicalDeviceManager::VgetInstance().VaddDevice(VSimulatedSite::deviceIDOf(0), std::move(device)))
            return nullptr;
        display.VupdateNow();
        return dynamic_cast<VNVCastorinDSPDeviceGUIComponent*>(display.VgetCardOf(shown));
    }

    void vend()
    {
        VwaitForPooledCommands();
        VPhysicalDeviceManager::VdeleteInstance(); // before the proxies its devices read
    }

    VTestConfigHome home;
};
} // namespace

TEST_F(VNetworkCardSiteTest, FlashingAndMuteChosenFromTheMenuReachTheDeviceAndComeBackOnTheCard)
{
    VFoundSite found({ "kind=processor,model=CASTORIN_C0204,name=Hall rack" });
    ASSERT_TRUE(found.site.isReady());
    VNetworkViewDisplay display;
    display.setSize(1000, 600);
    auto* card = vshowProcessor(found, display);
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return card->VisDeviceOnline(); }, 5000));
    EXPECT_TRUE(venabledInMenu(*card, flashFrontPanelItem));
    EXPECT_FALSE(venabledInMenu(*card, stopFlashingItem));

    VScriptedMessageBoxes boxes;
    // Cancel sends nothing: no flashing comes back within a few heartbeats.
    boxes.pressButton("Cancel");
    card->VperformPopupAction(flashFrontPanelItem);
    vrunMessageLoopUntil([] { return false; }, 2500);
    EXPECT_FALSE(vshowsFlashing(*card));

    boxes.pressButton("Ok");
    card->VperformPopupAction(flashFrontPanelItem);
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return vshowsFlashing(*card); }, 5000)) << "the device's heartbeat says flashing";
    EXPECT_FALSE(venabledInMenu(*card, flashFrontPanelItem));
    EXPECT_TRUE(venabledInMenu(*card, stopFlashingItem));

    boxes.pressButton("Ok");
    card->VperformPopupAction(muteDeviceItem);
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return vshowsMute(*card); }, 5000)) << "the device's heartbeat says muted";
    EXPECT_TRUE(venabledInMenu(*card, unmuteDeviceItem));
    EXPECT_TRUE(vshowsFlashing(*card)); // the mute did not touch the flashing

    boxes.pressButton("Ok");
    card->VperformPopupAction(stopFlashingItem);
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return ! vshowsFlashing(*card); }, 5000));
    EXPECT_TRUE(vshowsMute(*card));
    EXPECT_EQ(boxes.getNumAnswersLeft(), 0);
    vend();
}

TEST_F(VNetworkCardSiteTest, AFirmwareUpgradeShowsItsProgressOnTheCardAndThenTheUpgrade)
{
    VFoundSite found({ "kind=processor,model=CASTORIN_C0204,name=Hall rack" });
    ASSERT_TRUE(found.site.isReady());
    auto* proxy = found.proxyOf<VCastorinDSPDeviceProxy>(0);
    ASSERT_NE(proxy, nullptr);
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return proxy->VisProxyOnline(); }, 5000));
    VCastorinDSPPhysicalDevice device(proxy);
    device.VobjectInitialize();
    ASSERT_NE(device.VgetDeviceDefinition(), nullptr);
    const auto bootID = static_cast<uint16_t>(device.VgetDeviceDefinition()->VgetBootID());

    // An image of the model: its id in the first two bytes, in the order the firmware check reads.
    juce::MemoryBlock image(48 * 1024, true);
    auto* bytes = static_cast<uint8_t*>(image.getData());
    for (size_t index = 2; index < image.getSize(); ++index)
        bytes[index] = static_cast<uint8_t>(index * 7);
    const auto file = home.getFolder().getChildFile("upgrade.img");
    for (const bool bigEndian : { true, false })
    {
        bytes[0] = static_cast<uint8_t>(bigEndian ? bootID >> 8 : bootID & 0xff);
        bytes[1] = static_cast<uint8_t>(bigEndian ? bootID & 0xff : bootID >> 8);
        ASSERT_TRUE(file.replaceWithData(image.getData(), image.getSize()));
        VCastorinFirmware probe;
        juce::String ignored;
        if (probe.VloadFirmwareFile(1, file, ignored)
            && probe.VcheckFirmwareModel(static_cast<int16_t>(bootID), ignored))
            break;
    }

    VUpgradeCard card(&device);
    card.VsetComponentSize(320, 160);
    card.answer = file;
    VScriptedMessageBoxes boxes;
    boxes.pressButton("Ok");
    card.VperformPopupAction(firmwareUpgradeItem);
    EXPECT_EQ(card.patterns, juce::StringArray { "*.img" });
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return card.VisUpgrading(); }, 30000)) << "the device took the image";
    EXPECT_GE(card.highestProgress, 0.0) << "the card showed the upload's progress";
    EXPECT_EQ(boxes.getNumAsked(), 1); // the warning only: no refusal, no notice for an image
    vend();
}

TEST_F(VNetworkCardSiteTest, ARightClickOnTheCardOpensItsMenuAndTheKeysChooseFlashing)
{
    if (! vhasXdotool())
        GTEST_SKIP() << "xdotool is not installed";
    vstartTestWindowSystem();
    VFoundSite found({ "kind=processor,model=CASTORIN_C0204,name=Hall rack" });
    ASSERT_TRUE(found.site.isReady());
    VScopedPointer pointer;
    VNetworkViewDisplay display;
    auto* card = vshowProcessor(found, display);
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return card->VisDeviceOnline(); }, 5000));
    ASSERT_TRUE(vshowAsWindow(display, { 100, 100, 800, 500 }));
    display.resized();
    ASSERT_TRUE(vmovePointerInto(*card)) << "the window takes the pointer";

    const int presses = vdownPressesTo(*card, flashFrontPanelItem);
    ASSERT_GT(presses, 0);
    VScriptedMessageBoxes boxes;
    boxes.pressButton("Ok");
    const auto centre = card->getScreenBounds().getCentre();
    ASSERT_TRUE(vrunXdotool({ "mousemove", juce::String(centre.x), juce::String(centre.y), "sleep", "0.2", "click",
                              "3" }));
    ASSERT_TRUE(vrunMessageLoopUntil([] { return vopenMenuWindow() != nullptr; }, 3000)) << "the popup opened";
    EXPECT_TRUE(card->VisSelected()); // the right click selected the card alone
    juce::StringArray keys { "sleep", "0.3" };
    for (int press = 0; press < presses; ++press)
        keys.addArray({ "key", "Down", "sleep", "0.1" });
    keys.addArray({ "sleep", "0.2", "key", "Return" });
    ASSERT_TRUE(vrunXdotool(keys));
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return vshowsFlashing(*card); }, 5000)) << "the chosen item reached the device";
    EXPECT_EQ(boxes.getNumAsked(), 1);
    EXPECT_TRUE(boxes.getAsked()[0].message.startsWith("Will flash the panel of device: "));

    if (vopenMenuWindow() != nullptr)
        juce::PopupMenu::dismissAllActiveMenus();
    display.removeFromDesktop();
    vend();
}
