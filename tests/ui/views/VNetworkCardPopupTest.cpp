// The network-view cards' popup menus: which items each card lists and enables for its device's state, and what
// the chosen items do: a question before anything is posted, nothing posted on Cancel or once the card is gone,
// file choosers that do not wait, the setup dialogs reached through the installed opener.

#include "core/definitions/VDefinitionLibraryManager.h"
#include "core/definitions/VTenoroDeviceDefinition.h"
#include "core/object/VObjectFactory.h"
#include "core/settings/VSystemSettings.h"
#include "core/text/VLocalisedText.h"
#include "proxy/VCastorinDSPPhysicalDevice.h"
#include "proxy/VDeviceProxyTestSupport.h"
#include "proxy/VProxyRegistration.h"
#include "proxy/VRecordingCastorinProxy.h"
#include "proxy/VTenoroControlPhysicalDevice.h"
#include "support/VScriptedMessageBoxes.h"
#include "support/VTestConfigHome.h"
#include "support/VTestWindowSystem.h"
#include "ui/VUIRegistration.h"
#include "ui/dialogs/console/VConsoleDialogs.h"
#include "ui/dialogs/setup/VDeviceSetupTabbedDialog.h"
#include "ui/kit/VSharedGUIResources.h"
#include "ui/views/VNVCastorinDSPDeviceGUIComponent.h"
#include "ui/views/VNVFamilyDeviceGUIComponents.h"
#include "ui/views/VNetworkCardPopupItem.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using Entries = std::vector<VNetworkCardMenuEntry>;
constexpr VNetworkCardMenuEntry sep {};
constexpr VNetworkCardMenuEntry on(int32_t id) { return { id, true }; }
constexpr VNetworkCardMenuEntry off(int32_t id) { return { id, false }; }

juce::String vdescribe(const Entries& entries)
{
    juce::StringArray parts;
    for (const auto& entry : entries)
        parts.add(entry.itemId == 0 ? juce::String("sep") : juce::String(entry.itemId) + (entry.enabled ? "" : "-"));
    return parts.joinIntoString(" ");
}

Entries vmenuOf(const juce::PopupMenu& menu)
{
    Entries entries;
    for (juce::PopupMenu::MenuItemIterator item(menu); item.next();)
    {
        const auto& shown = item.getItem();
        EXPECT_FALSE(shown.isTicked);
        entries.push_back(shown.isSeparator ? sep : VNetworkCardMenuEntry { shown.itemID, shown.isEnabled });
    }
    return entries;
}
} // namespace

TEST(VNetworkCardPopupMenuTest, EachCardListsAndEnablesTheItemsOfItsDeviceState)
{
    VNetworkCardMenuState online;
    online.online = true;
    VNetworkCardMenuState lockedOut = online;
    lockedOut.passwordProtected = true;
    VNetworkCardMenuState everything = online;
    everything.passwordProtected = everything.loggedIn = everything.muted = everything.flashing = true;
    everything.ready = true;
    everything.supportMute = everything.supportFlash = everything.supportClearAllUserData = true;
    everything.supportFirmwareUpgrade = everything.supportRemoteReset = true;
    VNetworkCardMenuState everythingOffline = everything;
    everythingOffline.online = false;
    VNetworkCardMenuState upgradeOnly = online;
    upgradeOnly.supportFirmwareUpgrade = true;
    VNetworkCardMenuState clearOnly = online;
    clearOnly.supportClearAllUserData = true;
    VNetworkCardMenuState notReady = everything;
    notReady.ready = false;

    using K = VNetworkCardMenuKind;
    const struct
    {
        const char* what;
        K kind;
        VNetworkCardMenuState state;
        Entries expected;
    } cases[] = {
        { "base, online: nothing", K::removalOnly, online, {} },
        { "base, offline: removal", K::removalOnly, {}, { sep, on(14) } },
        { "Dante or bridge, online", K::setupFirst, online, { on(3), sep } },
        { "Dante or bridge, offline", K::setupFirst, {}, { on(3), sep, sep, on(14) } },
        { "processor without options", K::processorFamily, online, { on(3), sep } },
        { "processor without options, offline", K::processorFamily, {}, { on(3), sep, sep, on(14) } },
        { "protected, password not entered", K::processorFamily, lockedOut, { on(1), off(2), sep, on(3), sep } },
        { "every option, logged in, muted, flashing", K::processorFamily, everything,
          { off(1), on(2), sep, on(3), sep, off(7), on(8), sep, off(9), on(10), sep, on(12), on(4), sep, on(13),
            sep } },
        { "every option, offline", K::processorFamily, everythingOffline,
          { off(1), off(2), sep, on(3), sep, off(7), off(8), sep, off(9), off(10), sep, off(12), off(4), sep, off(13),
            sep, sep, on(14) } },
        { "upgrade alone is followed by its separator", K::processorFamily, upgradeOnly, { on(3), sep, on(4), sep } },
        { "clearing alone is followed by its separator", K::processorFamily, clearOnly, { on(3), sep, on(12), sep } },
        { "DSP processor, ready", K::dspProcessor, everything,
          { on(11), sep, off(1), on(2), sep, on(3), sep, off(7), on(8), sep, off(9), on(10), sep, on(12), on(4), sep,
            on(13), sep } },
        { "DSP processor, not ready: no export", K::dspProcessor, notReady,
          { off(11), sep, off(1), on(2), sep, on(3), sep, off(7), on(8), sep, off(9), on(10), sep, on(12), on(4), sep,
            on(13), sep } },
        { "control device: upgrade listed, never enabled", K::controlDevice, upgradeOnly,
          { on(3), sep, off(4), sep } },
    };
    for (const auto& c : cases)
        EXPECT_EQ(vdescribe(vnetworkCardMenu(c.kind, c.state)), vdescribe(c.expected)) << c.what;

    // The texts are the items' own, and an id that is no item has none.
    EXPECT_EQ(vnetworkCardItemText(loginItem), "Login to Device");
    EXPECT_EQ(vnetworkCardItemText(muteDeviceItem), "Mute Device");
    EXPECT_EQ(vnetworkCardItemText(stopFlashingItem), "Stop Front Panel Flashing");
    EXPECT_EQ(vnetworkCardItemText(exportDesignItem), "Export Device Design to File ...");
    EXPECT_EQ(vnetworkCardItemText(removeFromConsoleItem), "Remove Device From Console");
    EXPECT_TRUE(vnetworkCardItemText(5).isEmpty());
}

namespace
{
/** A DSP processor's card whose file chooser is scripted: it records what it was asked and answers with the
    file the test gives (none: cancelled). */
class VScriptedChooserCard : public VNVCastorinDSPDeviceGUIComponent
{
public:
    using VNVCastorinDSPDeviceGUIComponent::VNVCastorinDSPDeviceGUIComponent;
    void VchooseFile(const juce::String& title, const juce::String& pattern, bool saving,
                     std::function<void(const juce::File&)> chosen) override
    {
        asked.add(title + "|" + pattern + (saving ? "|save" : "|open"));
        if (answer != juce::File())
            chosen(answer);
    }
    juce::StringArray asked;
    juce::File answer;
};

class VNetworkCardActionTest : public VDeviceProxyTest
{
protected:
    void SetUp() override
    {
        VDeviceProxyTest::SetUp();
        vloadSharedGUIResources();
        VSystemSettings::getInstance().VinitDefaults();
        vregisterProxyClasses(VObjectFactory::VgetInstance());
        vregisterUIClasses(VObjectFactory::VgetInstance());
        vbuild({});
    }
    /** The card over a processor whose record holds this password (none: not protected). */
    void vbuild(const juce::String& password)
    {
        card.reset();
        device.reset();
        auto record = vmakeFamilyRecord(0x42, "Hall rack", "CASTORIN_C0204");
        record->VsetDevicePassword(password);
        proxy = std::make_unique<VRecordingCastorinProxy>(std::move(record));
        proxy->VsetDeviceDefinition(dynamic_cast<const VTenoroDeviceDefinition*>(
            VDefinitionLibraryManager::VgetInstance().VgetDefinition("CASTORIN_C0204")));
        proxy->VsetProxyOnline(true);
        device = std::make_unique<VCastorinDSPPhysicalDevice>(proxy.get());
        device->VobjectInitialize();
        card = std::make_unique<VScriptedChooserCard>(device.get());
    }
    void TearDown() override
    {
        card.reset();
        device.reset();
        VNVDeviceGUIComponent::VsetSetupOpener({});
    }

    juce::Array<int32_t> vposted() const
    {
        juce::Array<int32_t> commands;
        for (const auto& post : proxy->posted)
            commands.add(post.command);
        return commands;
    }

    VTestConfigHome home;
    std::unique_ptr<VRecordingCastorinProxy> proxy;
    std::unique_ptr<VCastorinDSPPhysicalDevice> device;
    std::unique_ptr<VScriptedChooserCard> card;
};
} // namespace

TEST_F(VNetworkCardActionTest, TheCardReadsItsDeviceForTheMenu)
{
    juce::PopupMenu menu;
    EXPECT_TRUE(card->VaddPopupItems(menu));
    // Online, not ready (no report yet), not protected; the model supports every option; nothing muted or flashing.
    EXPECT_EQ(vdescribe(vmenuOf(menu)),
              vdescribe({ off(11), sep, on(3), sep, on(7), off(8), sep, on(9), off(10), sep, on(12), on(4), sep, on(13),
                          sep }));

    proxy->VsetProxyOnline(false);
    juce::PopupMenu offline;
    card->VaddPopupItems(offline);
    EXPECT_EQ(vmenuOf(offline).back(), on(removeFromConsoleItem));
}

TEST_F(VNetworkCardActionTest, EveryDeviceChangeIsConfirmedFirstAndCancelSendsNothing)
{
    const struct
    {
        int32_t item;
        juce::String question;
        int32_t command;
    } cases[] = {
        { remoteResetItem, "Will remote reset device: Hall rack\nDo you want to proceed?",
          VCastorinDeviceProxy::remoteResetCommand },
        { muteDeviceItem, "Will mute device: Hall rack\nDo you want to proceed?", VCastorinDeviceProxy::muteCommand },
        { unmuteDeviceItem, "Will unmute device: Hall rack\nDo you want to proceed?",
          VCastorinDeviceProxy::muteCommand },
        { flashFrontPanelItem, "Will flash the panel of device: Hall rack\nDo you want to proceed?",
          VCastorinDeviceProxy::flashCommand },
        { stopFlashingItem, "Will stop panel flashing for device: Hall rack\nDo you want to proceed?",
          VCastorinDeviceProxy::flashCommand },
        { clearUserDataItem, "Will clear all user data for device: Hall rack\nDo you want to proceed?",
          VCastorinDeviceProxy::clearUserDataCommand },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.item);
        proxy->posted.clear();
        VScriptedMessageBoxes boxes;
        boxes.pressButton("Cancel");
        card->VperformPopupAction(c.item);
        ASSERT_EQ(boxes.getNumAsked(), 1);
        EXPECT_EQ(boxes.getAsked()[0].message, c.question);
        EXPECT_TRUE(proxy->posted.isEmpty());

        boxes.pressButton("Ok");
        card->VperformPopupAction(c.item);
        ASSERT_EQ(vposted(), juce::Array<int32_t> { c.command });
        if (c.item == muteDeviceItem || c.item == flashFrontPanelItem)
        {
            EXPECT_TRUE(static_cast<bool>(proxy->posted[0].arguments[0]));
        }
        if (c.item == unmuteDeviceItem || c.item == stopFlashingItem)
        {
            EXPECT_FALSE(static_cast<bool>(proxy->posted[0].arguments[0]));
        }
    }
}

TEST_F(VNetworkCardActionTest, ACardDeletedWhileItsQuestionIsUpPostsNothing)
{
    VScriptedMessageBoxes boxes;
    boxes.whileNextBoxShown([this] { card.reset(); });
    boxes.pressButton("Ok");
    card->VperformPopupAction(remoteResetItem);
    EXPECT_EQ(card, nullptr);
    EXPECT_TRUE(proxy->posted.isEmpty());
}

TEST_F(VNetworkCardActionTest, FirmwareUpgradeAsksThenChoosesAnImageWithoutWaiting)
{
    VScriptedMessageBoxes boxes;
    boxes.pressButton("Cancel");
    card->VperformPopupAction(firmwareUpgradeItem);
    EXPECT_TRUE(boxes.getAsked()[0].message.startsWith("WARNING!!!"));
    EXPECT_TRUE(card->asked.isEmpty()); // no chooser after Cancel
    EXPECT_TRUE(proxy->posted.isEmpty());

    // The model's firmware is an image: the chooser offers *.img; a chosen name that is no file sends nothing.
    boxes.pressButton("Ok");
    card->answer = home.getFolder().getChildFile("missing.img");
    card->VperformPopupAction(firmwareUpgradeItem);
    EXPECT_EQ(card->asked, juce::StringArray { "Please select the firmware file|*.img|open" });
    EXPECT_TRUE(proxy->posted.isEmpty());

    // An empty file is refused by the device's loader: a warning with its reason, nothing posted. The file is
    // read on a thread of its own: the refusal comes once the message loop runs again.
    auto empty = home.getFolder().getChildFile("empty.img");
    ASSERT_TRUE(empty.create());
    boxes.pressButton("Ok");
    card->answer = empty;
    card->VperformPopupAction(firmwareUpgradeItem);
    EXPECT_EQ(boxes.getNumAsked(), 3) << "the file was read on the message thread";
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return boxes.getNumAsked() == 4; }));
    EXPECT_FALSE(card->VisReadingFirmwareFile());
    ASSERT_EQ(boxes.getNumAsked(), 4); // the two warnings before the choosers, then the refusal
    EXPECT_EQ(boxes.getAsked()[3].kind, VMessageBoxKind::warning);
    EXPECT_TRUE(boxes.getAsked()[3].message.isNotEmpty());
    EXPECT_TRUE(proxy->posted.isEmpty());

    // A card deleted while its file is read hears nothing of it.
    boxes.pressButton("Ok");
    card->VperformPopupAction(firmwareUpgradeItem);
    card.reset();
    // The reader has stopped with the card: whatever it sent is posted by now.
    ASSERT_TRUE(vdeliverPostedMessages());
    EXPECT_EQ(boxes.getNumAsked(), 5);
}

TEST_F(VNetworkCardActionTest, AFirmwareFileChosenAgainReplacesTheResultOfTheEarlierRead)
{
    // The first choice is an empty file; its refusal is on its way to the message thread when a good image is
    // chosen. Only the image counts: no refusal is shown, the image is posted.
    const auto waitForTheRead = [this] { return vwaitUntil([this] { return ! card->VisReadingFirmwareFile(); }); };
    auto empty = home.getFolder().getChildFile("empty.img");
    ASSERT_TRUE(empty.create());
    const auto bootID = proxy->VgetDeviceDefinition()->VgetBootID();
    ASSERT_NE(bootID, 0);
    const uint8_t bytes[] = { static_cast<uint8_t>(bootID >> 8), static_cast<uint8_t>(bootID), 0x55, 0xAA };
    auto image = home.getFolder().getChildFile("good.img");
    ASSERT_TRUE(image.replaceWithData(bytes, sizeof(bytes)));

    VScriptedMessageBoxes boxes;
    boxes.pressButton("Ok");
    card->answer = empty;
    card->VperformPopupAction(firmwareUpgradeItem);
    ASSERT_TRUE(waitForTheRead());
    boxes.pressButton("Ok");
    card->answer = image;
    card->VperformPopupAction(firmwareUpgradeItem);
    ASSERT_TRUE(waitForTheRead());

    EXPECT_TRUE(vrunMessageLoopUntil([this] { return ! proxy->posted.isEmpty(); }));
    // Both reads have ended: the first one's refusal, had it been kept, was posted before the image's result.
    ASSERT_TRUE(vdeliverPostedMessages());
    EXPECT_EQ(vposted(), juce::Array<int32_t> { VCastorinDeviceProxy::firmwareCommand });
    ASSERT_EQ(boxes.getNumAsked(), 2) << boxes.getAsked().back().message;
}

TEST_F(VNetworkCardActionTest, ACardDeletedWhileItReadsALargeFirmwareFileGoesAtOnce)
{
    // A file far larger than one chunk of the reader (sparse: it takes no disk space).
    auto large = home.getFolder().getChildFile("large.img");
    ASSERT_TRUE(large.create());
    {
        juce::FileOutputStream out(large);
        ASSERT_TRUE(out.openedOk());
        ASSERT_TRUE(out.setPosition(256 * 1024 * 1024 - 1));
        out.writeByte(1);
    }
    VScriptedMessageBoxes boxes;
    card->answer = large;

    // How long the whole file takes to read, on this machine at this moment.
    boxes.pressButton("Ok");
    auto start = juce::Time::getMillisecondCounterHiRes();
    card->VperformPopupAction(firmwareUpgradeItem);
    ASSERT_TRUE(vrunMessageLoopUntil([this] { return ! card->VisReadingFirmwareFile(); }, 60000));
    const double wholeRead = juce::Time::getMillisecondCounterHiRes() - start;
    // The upgrade's question, then the model's warning for a foreign image.
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return boxes.getNumAsked() == 2; })) << boxes.getNumAsked();

    boxes.pressButton("Ok");
    card->VperformPopupAction(firmwareUpgradeItem);
    ASSERT_TRUE(card->VisReadingFirmwareFile());
    const auto asked = boxes.getNumAsked();
    start = juce::Time::getMillisecondCounterHiRes();
    card.reset();
    const double stopping = juce::Time::getMillisecondCounterHiRes() - start;
    EXPECT_LT(stopping, wholeRead / 4) << "whole read " << wholeRead << " ms";
    ASSERT_TRUE(vdeliverPostedMessages());
    EXPECT_EQ(boxes.getNumAsked(), asked);
    EXPECT_TRUE(proxy->posted.isEmpty());
}

TEST_F(VNetworkCardActionTest, ExportSavesToAChosenDesignFileAndSaysWhenItFails)
{
    VScriptedMessageBoxes boxes;
    card->VperformPopupAction(exportDesignItem); // cancelled chooser
    EXPECT_EQ(card->asked, juce::StringArray { "Please select the file to save design to.|*.sxml|save" });
    EXPECT_EQ(boxes.getNumAsked(), 0);

    card->answer = home.getFolder().getChildFile("design.sxml");
    card->VperformPopupAction(exportDesignItem); // the device holds no design yet
    ASSERT_EQ(boxes.getNumAsked(), 1);
    EXPECT_EQ(boxes.getAsked()[0].message, "Error saving device design to file! Please retry!");
}

TEST_F(VNetworkCardActionTest, LoginAsksForTheMaskedPasswordAndWarnsWhenItIsWrong)
{
    vbuild("stored-hash");
    juce::PopupMenu menu;
    card->VaddPopupItems(menu);
    const auto entries = vmenuOf(menu);
    EXPECT_EQ(entries[2], on(loginItem));
    EXPECT_EQ(entries[3], off(logoutItem));

    VScriptedMessageBoxes boxes;
    boxes.pressButton("Cancel");
    card->VperformPopupAction(loginItem);
    ASSERT_EQ(boxes.getNumAsked(), 1);
    EXPECT_TRUE(boxes.getAsked()[0].maskedEntry);
    EXPECT_EQ(boxes.getAsked()[0].message, "Please enter the device password.");

    boxes.typeTextAndPress("wrong", "Ok");
    card->VperformPopupAction(loginItem);
    ASSERT_EQ(boxes.getNumAsked(), 3);
    EXPECT_EQ(boxes.getAsked()[2].message, "Invalid Password! Please retry!");
    EXPECT_FALSE(device->VisLoggedIn());
}

TEST_F(VNetworkCardActionTest, DeviceSetupGoesToTheDialogThatFitsTheDevice)
{
    std::vector<VNVDeviceGUIComponent::SetupKind> opened;
    std::vector<VPhysicalDevice*> shownDevices;
    card->VperformPopupAction(deviceSetupItem); // no opener installed yet: nothing, no crash
    VNVDeviceGUIComponent::VsetSetupOpener([&](VPhysicalDevice& shown, VNVDeviceGUIComponent::SetupKind kind) {
        shownDevices.push_back(&shown);
        opened.push_back(kind);
    });
    card->VperformPopupAction(deviceSetupItem);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(shownDevices[0], device.get());
    EXPECT_EQ(opened[0], device->VisDanteSupported() ? VNVDeviceGUIComponent::SetupKind::forceDante
                                                     : VNVDeviceGUIComponent::SetupKind::plain);

    // A control device always gets the plain setup; a Dante card the Dante setup only over a Dante device.
    VTenoroControlPhysicalDevice control(proxy.get());
    VNVTenoroControlDeviceGUIComponent controlCard(&control);
    controlCard.VperformPopupAction(deviceSetupItem);
    VNVDanteDeviceGUIComponent danteCard(device.get());
    danteCard.VperformPopupAction(deviceSetupItem);
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1], VNVDeviceGUIComponent::SetupKind::plain);
    EXPECT_EQ(shownDevices[1], &control);
}

TEST_F(VNetworkCardActionTest, TheConsolesRegistrationLetsDeviceSetupOpenTheDevicesDialog)
{
    vstartTestWindowSystem();
    vregisterUIClasses(VObjectFactory::VgetInstance());
    card->VperformPopupAction(deviceSetupItem);
    auto* window = dynamic_cast<juce::DialogWindow*>(juce::ModalComponentManager::getInstance()->getModalComponent(0));
    ASSERT_NE(window, nullptr) << "the card's setup item showed no dialog";
    auto* shown = dynamic_cast<VDeviceSetupTabbedDialog*>(window->getContentComponent());
    ASSERT_NE(shown, nullptr) << "not a device setup dialog";
    window->exitModalState(0);
    EXPECT_TRUE(vrunMessageLoopUntil([&] { return shown->getParentComponent() == nullptr; }));
    deleteAllDialogs();
}

TEST_F(VNetworkCardActionTest, LogoutForgetsTheLoginOfAProtectedDevice)
{
    vbuild("PW1");
    ASSERT_TRUE(device->VloginDevice("PW1", false));
    ASSERT_TRUE(device->VisLoggedIn());

    VScriptedMessageBoxes boxes;
    boxes.pressButton("Ok");
    card->VperformPopupAction(logoutItem);
    EXPECT_FALSE(device->VisLoggedIn()) << "an empty text logged nobody out";
    juce::PopupMenu menu;
    card->VaddPopupItems(menu);
    const auto entries = vmenuOf(menu);
    EXPECT_EQ(entries[2], on(loginItem));
    EXPECT_EQ(entries[3], off(logoutItem));
}
