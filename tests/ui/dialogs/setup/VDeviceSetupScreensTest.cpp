#include "VSetupScreensTestSupport.h"

#include "ui/dialogs/setup/VDanteDeviceSetupScreen.h"
#include "ui/dialogs/setup/VDeviceSetupForceDanteNetworkScreen.h"
#include "ui/dialogs/setup/VDeviceSetupGeneralScreen.h"
#include "ui/dialogs/setup/VDeviceSetupNetworkScreen.h"
#include "ui/dialogs/setup/VIP232DeviceSetupNetworkScreen.h"
#include "ui/kit/VCaptionProbe.h"
#include "ui/kit/VScreenshotSupport.h"

namespace
{
class VCountingScreen : public VDeviceSetupScreen
{
public:
    void paint(juce::Graphics&) override { ++paints; }
    int paints = 0;
};

using VDeviceSetupScreensTest = VSetupScreensTest;

/** The three network settings screens, each with the device it shows settings for: a processor's own network,
    its primary Dante interface, a serial bridge's network. */
struct VNetworkScreenCase
{
    const char* name;
    std::function<std::unique_ptr<VNetworkSettingsScreen>()> makeScreen;
    bool bridge;              // the screen is shown for a serial bridge, the others for a processor
    const char* shownAddress; // the address the device reports for the screen
    int32_t height;
};

const VNetworkScreenCase vnetworkScreens[] = {
    { "device network", [] { return std::make_unique<VDeviceSetupNetworkScreen>(); }, false, "192.168.1.20", 265 },
    { "forced Dante network", [] { return std::make_unique<VDeviceSetupForceDanteNetworkScreen>(); }, false, "0.0.0.0",
      270 },
    { "bridge network", [] { return std::make_unique<VIP232DeviceSetupNetworkScreen>(); }, true, "192.168.1.50", 175 },
};
} // namespace

TEST_F(VDeviceSetupScreensTest, OneDeviceIsAttachedAtATimeAndTheScreenLeavesItsListsWhenItGoes)
{
    auto a = vmakeCastorin(1, "A");
    auto b = vmakeCastorin(2, "B");
    {
        VCountingScreen screen;
        screen.VsetPhysicalDevice(a.device.get());
        screen.VsetPhysicalDevice(a.device.get());
        EXPECT_EQ(a.device->VgetStatusListenerCount(), 1);
        screen.VsetPhysicalDevice(b.device.get());
        EXPECT_EQ(a.device->VgetStatusListenerCount(), 0);
        EXPECT_EQ(b.device->VgetStatusListenerCount(), 1);

        // a notice that another device goes away is ignored; the attached one's detaches the screen
        screen.VphysicalDeviceDeleted(a.device.get());
        EXPECT_EQ(screen.VgetPhysicalDevice(), b.device.get());
        screen.VphysicalDeviceDeleted(b.device.get());
        EXPECT_EQ(screen.VgetPhysicalDevice(), nullptr);
        EXPECT_EQ(b.device->VgetStatusListenerCount(), 0);
        screen.VreleasePhysicalDevice(); // detached: nothing happens

        screen.VsetPhysicalDevice(a.device.get());
    }
    // the destroyed screen left the device's lists, so a later notice reaches nobody
    EXPECT_EQ(a.device->VgetStatusListenerCount(), 0);
    a.device->sendSynchronousChangeMessage();
}

TEST_F(VDeviceSetupScreensTest, ADanteScreenDetachesWhenItsObjectOrTheScreenGoes)
{
    struct VDanteScreen : VDanteDeviceSetupScreen
    {
    };
    auto object = std::make_unique<VDanteConnectionDetailDevice>();
    {
        VDanteScreen screen;
        screen.VsetDanteDevice(object.get(), true);
        object.reset();
        EXPECT_EQ(screen.VgetDanteDevice(), nullptr);
        object = std::make_unique<VDanteConnectionDetailDevice>();
        screen.VsetDanteDevice(object.get(), false);
    }
    object.reset(); // would call into the destroyed screen if it had stayed registered
}

TEST_F(VDeviceSetupScreensTest, TheGeneralScreenShowsTheSectionsTheModelSupports)
{
    auto full = vmakeCastorin(1, "Hall", "CASTORIN_C0204");
    auto bare = vmakeCastorin(2, "Bare", {});
    auto offline = vmakeCastorin(3, "Away", "CASTORIN_C0204", false);
    VDeviceSetupGeneralScreen screen;
    screen.setSize(576, 10);
    EXPECT_EQ(screen.getNumChildComponents(), 0);

    screen.VsetPhysicalDevice(full.device.get());
    EXPECT_EQ(screen.getHeight(), 320);
    EXPECT_EQ(screen.VgetNameEditor().getText(), "Hall");
    EXPECT_FALSE(screen.VgetNameEditor().isEnabled());
    EXPECT_EQ(screen.VgetChangePasswordButton().getButtonText(), "Add Password");
    EXPECT_FALSE(screen.VgetClearPasswordButton().isEnabled());
    EXPECT_TRUE(screen.VgetRemoteResetButton().isEnabled());

    screen.VsetPhysicalDevice(bare.device.get());
    EXPECT_EQ(screen.getHeight(), 190);
    EXPECT_EQ(screen.VgetRemoteResetButton().getParentComponent(), nullptr);

    screen.VsetPhysicalDevice(offline.device.get());
    EXPECT_FALSE(screen.VgetModifyButton().isEnabled());
    EXPECT_FALSE(screen.VgetChangePasswordButton().isEnabled());
    EXPECT_FALSE(screen.VgetRemoteResetButton().isEnabled());
}

TEST_F(VDeviceSetupScreensTest, RefusedNamesAreAnsweredAndTheCurrentNameShownAgain)
{
    auto unit = vmakeCastorin(1, "Hall");
    VDeviceSetupGeneralScreen screen;
    screen.setSize(576, 10);
    screen.VsetPhysicalDevice(unit.device.get());
    for (const auto& [typed, message] : { std::pair { "Hall", 101 }, { "   ", 51 } })
    {
        vclick(screen.VgetModifyButton());
        ASSERT_TRUE(screen.VisRenaming());
        EXPECT_EQ(screen.VgetModifyButton().getButtonText(), "Apply");
        screen.VgetNameEditor().setText(typed);
        const int asked = boxes.getNumAsked();
        screen.textEditorReturnKeyPressed(screen.VgetNameEditor());
        ASSERT_EQ(boxes.getNumAsked(), asked + 1);
        EXPECT_EQ(boxes.getAsked().back().message, vgetMessage(message));
        EXPECT_FALSE(screen.VisRenaming());
        EXPECT_EQ(screen.VgetNameEditor().getText(), "Hall");
        EXPECT_EQ(screen.VgetModifyButton().getButtonText(), "Modify");
    }
    EXPECT_TRUE(unit.proxy->posted.isEmpty());
}

TEST_F(VDeviceSetupScreensTest, ARenameIsSentAndConfirmedOnlyByTheDevicesNextReport)
{
    auto unit = vmakeCastorin(1, "Hall");
    VDeviceSetupGeneralScreen screen;
    screen.setSize(576, 10);
    screen.VsetPhysicalDevice(unit.device.get());
    vclick(screen.VgetModifyButton());
    screen.VgetNameEditor().setText("Foyer");
    boxes.pressButton("Yes");
    screen.textEditorReturnKeyPressed(screen.VgetNameEditor());
    ASSERT_EQ(unit.proxy->posted.size(), 1);
    EXPECT_EQ(unit.proxy->posted[0].command, VCastorinDeviceProxy::renameCommand);
    EXPECT_EQ(unit.proxy->posted[0].arguments[0].toString(), "Foyer");
    EXPECT_TRUE(screen.VisWaitingForRename());
    EXPECT_FALSE(vaskedNotice(49));

    // a report that still carries the old name confirms nothing
    unit.device->sendSynchronousChangeMessage();
    EXPECT_TRUE(screen.VisWaitingForRename());
    vreport(unit, [](VCastorinDeviceID& record) { record.VsetName("Foyer"); });
    EXPECT_FALSE(screen.VisWaitingForRename());
    EXPECT_TRUE(vaskedNotice(49));
}

TEST_F(VDeviceSetupScreensTest, ARenameTheDeviceNeverReportsEndsAfterFiveSeconds)
{
    auto unit = vmakeCastorin(1, "Hall");
    VDeviceSetupGeneralScreen screen;
    screen.setSize(576, 10);
    screen.VsetPhysicalDevice(unit.device.get());
    vclick(screen.VgetModifyButton());
    screen.VgetNameEditor().setText("Foyer");
    boxes.pressButton("Yes");
    const auto asked = juce::Time::getMillisecondCounterHiRes();
    vclick(screen.VgetModifyButton());
    ASSERT_TRUE(screen.VisWaitingForRename());
    EXPECT_TRUE(vrunMessageLoopUntil([&] { return ! screen.VisWaitingForRename(); }));
    EXPECT_GE(juce::Time::getMillisecondCounterHiRes() - asked, 4500.0) << "the wait ends after five seconds";
    EXPECT_TRUE(vaskedNotice(251));
    EXPECT_EQ(screen.VgetNameEditor().getText(), "Hall");
}

TEST_F(VDeviceSetupScreensTest, PasswordsAreTypedMaskedComparedAndSentUpperCased)
{
    auto unit = vmakeCastorin(1, "Hall");
    VDeviceSetupGeneralScreen screen;
    screen.setSize(576, 10);
    screen.VsetPhysicalDevice(unit.device.get());

    boxes.typeTextAndPress("new one", "Ok");
    boxes.typeTextAndPress("New One", "Ok");
    vclick(screen.VgetChangePasswordButton());
    ASSERT_EQ(unit.proxy->posted.size(), 1);
    EXPECT_EQ(unit.proxy->posted[0].command, VCastorinDeviceProxy::passwordCommand);
    EXPECT_EQ(unit.proxy->posted[0].arguments[0].toString(), "NEW ONE");
    // not yet done: the console logs in once the device reports the new password
    EXPECT_TRUE(screen.VisWaitingForPassword());
    EXPECT_FALSE(vaskedNotice(43));
    vreport(unit, [](VCastorinDeviceID& record) { record.VsetDevicePassword("NEW ONE"); });
    EXPECT_FALSE(screen.VisWaitingForPassword());
    EXPECT_TRUE(vaskedNotice(43));
    EXPECT_TRUE(unit.device->VisLoggedIn());
    for (const auto& asked : boxes.getAsked())
        if (asked.hasTextField)
        {
            EXPECT_TRUE(asked.maskedEntry) << asked.message;
        }

    // different entries: message 46, nothing sent (the device now asks for its current password first)
    boxes.typeTextAndPress("new one", "Ok");
    boxes.typeTextAndPress("a", "Ok");
    boxes.typeTextAndPress("b", "Ok");
    vclick(screen.VgetChangePasswordButton());
    EXPECT_EQ(unit.proxy->posted.size(), 1);
    EXPECT_TRUE(vaskedNotice(46));
}

TEST_F(VDeviceSetupScreensTest, AProtectedDeviceAsksForItsPasswordFirst)
{
    auto unit = vmakeCastorin(1, "Hall", "CASTORIN_C0204", true, "SECRET");
    VDeviceSetupGeneralScreen screen;
    screen.setSize(576, 10);
    screen.VsetPhysicalDevice(unit.device.get());
    EXPECT_EQ(screen.VgetChangePasswordButton().getButtonText(), "Change Password");
    EXPECT_TRUE(screen.VgetClearPasswordButton().isEnabled());

    // a wrong current password stops the action before anything is sent
    boxes.typeTextAndPress("secreT!", "Ok");
    vclick(screen.VgetClearPasswordButton());
    EXPECT_TRUE(unit.proxy->posted.isEmpty());
    EXPECT_EQ(boxes.getAsked().back().message, vgetMessage(47));

    // the current password in lower case matches the device's upper-case one
    boxes.typeTextAndPress("secret", "Ok");
    boxes.pressButton("Yes");
    vclick(screen.VgetClearPasswordButton());
    ASSERT_EQ(unit.proxy->posted.size(), 1);
    EXPECT_EQ(unit.proxy->posted[0].command, VCastorinDeviceProxy::passwordCommand);
    EXPECT_EQ(unit.proxy->posted[0].arguments[0].toString(), "");

    // a reset of a device not logged in asks the login first; a wrong one sends nothing
    auto locked = vmakeCastorin(2, "Locked", "CASTORIN_C0204", true, "SECRET");
    screen.VsetPhysicalDevice(locked.device.get());
    boxes.typeTextAndPress("guess", "Ok");
    vclick(screen.VgetRemoteResetButton());
    EXPECT_TRUE(locked.proxy->posted.isEmpty());
    EXPECT_EQ(boxes.getAsked().back().message, vgetMessage(47));
    boxes.typeTextAndPress("secret", "Ok");
    boxes.pressButton("Ok");
    vclick(screen.VgetRemoteResetButton());
    ASSERT_EQ(locked.proxy->posted.size(), 1);
    EXPECT_EQ(locked.proxy->posted[0].command, VCastorinDeviceProxy::remoteResetCommand);
    EXPECT_TRUE(locked.device->VisLoggedIn());

    // the password typed never reaches Devices.xml in the clear
    VPhysicalDeviceManager::VgetInstance().VsaveDeviceList();
    const auto saved = configHome.getDataFolder().getChildFile(VPhysicalDeviceManager::knownDevicesFileName);
    if (saved.existsAsFile())
    {
        EXPECT_FALSE(saved.loadFileAsString().containsIgnoreCase("secret"));
    }
}

TEST_F(VDeviceSetupScreensTest, TheNetworkScreensRefuseBadFieldsAndSetThemBack)
{
    for (const auto& screenCase : vnetworkScreens)
    {
        SCOPED_TRACE(screenCase.name);
        auto unit = vmakeCastorin(1, "Hall");
        auto bridge = vmakeBridge(2, "Bridge");
        const auto nothingPosted = [&] {
            return screenCase.bridge ? bridge.proxy->posted.isEmpty() : unit.proxy->posted.isEmpty();
        };
        auto screen = screenCase.makeScreen();
        screen->setSize(576, 10);
        screen->VsetPhysicalDevice(screenCase.bridge ? static_cast<VPhysicalDevice*>(bridge.device.get())
                                                     : unit.device.get());
        EXPECT_EQ(screen->getHeight(), screenCase.height);
        EXPECT_EQ(screen->VgetAddressEditor().getText(), screenCase.shownAddress);
        vclick(screen->VgetChangeButton());
        ASSERT_TRUE(screen->VisEditing());
        if (auto* network = dynamic_cast<VDeviceSetupNetworkScreen*>(screen.get()))
        {
            EXPECT_FALSE(network->VgetTCPTestButton().isEnabled());
        }

        for (const char* typed : { "192.168.1.300", "1.2.3", "1.2.3.4.5", "1..3.4", " 1.2.3.4" })
        {
            screen->VgetAddressEditor().setText(typed);
            screen->textEditorReturnKeyPressed(screen->VgetAddressEditor());
            EXPECT_EQ(boxes.getAsked().back().message, vgetMessage(53)) << typed;
            EXPECT_EQ(screen->VgetAddressEditor().getText(), screenCase.shownAddress) << typed;
        }
        const int asked = boxes.getNumAsked();
        screen->VgetAddressEditor().setText("010.000.000.001");
        screen->textEditorReturnKeyPressed(screen->VgetAddressEditor());
        EXPECT_EQ(boxes.getNumAsked(), asked);
        EXPECT_TRUE(nothingPosted());

        // a well-formed address without meaning stops Apply at that field
        struct Case
        {
            const char* address;
            const char* mask;
            const char* gateway;
            int32_t message;
        };
        const Case cases[] = { { "127.0.0.1", "255.255.255.0", "0.0.0.0", 252 },
                               { "192.168.1.30", "255.0.255.0", "0.0.0.0", 253 },
                               { "192.168.1.255", "255.255.255.0", "0.0.0.0", 254 },
                               { "192.168.1.30", "255.255.255.0", "10.0.0.1", 255 } };
        for (const auto& c : cases)
        {
            vclick(screen->VgetChangeButton());
            screen->VgetAddressEditor().setText(c.address);
            screen->VgetMaskEditor().setText(c.mask);
            screen->VgetGatewayEditor().setText(c.gateway);
            vclick(screen->VgetApplyButton());
            EXPECT_EQ(boxes.getAsked().back().message, vgetMessage(c.message)) << c.address;
            EXPECT_FALSE(screen->VisEditing());
        }
        EXPECT_TRUE(nothingPosted());
    }
}

TEST_F(VDeviceSetupScreensTest, ANetworkChangeIsAskedSentAndConfirmedWhenTheDeviceReappears)
{
    auto unit = vmakeCastorin(1, "Hall");
    VDeviceSetupNetworkScreen screen;
    screen.VsetConsoleInterfaces(vconsoleInterface("192.168.1.5", "255.255.255.0"));
    screen.setSize(576, 10);
    screen.VsetPhysicalDevice(unit.device.get());

    // declined: nothing sent; the question warns that the address leaves the console's subnet
    vclick(screen.VgetChangeButton());
    screen.VgetAddressEditor().setText("10.0.0.9");
    screen.VgetMaskEditor().setText("255.0.0.0");
    screen.VgetGatewayEditor().setText("0.0.0.0");
    boxes.pressButton("Cancel");
    vclick(screen.VgetApplyButton());
    EXPECT_TRUE(boxes.getAsked().back().message.contains(vgetMessage(258)));
    EXPECT_TRUE(unit.proxy->posted.isEmpty());
    // what was not sent is not left on the screen as the device's
    EXPECT_EQ(screen.VgetAddressEditor().getText(), "192.168.1.20");
    EXPECT_EQ(screen.VgetMaskEditor().getText(), "255.255.255.0");

    vclick(screen.VgetChangeButton());
    screen.VgetAddressEditor().setText("192.168.1.40");
    screen.VgetMaskEditor().setText("255.255.255.0");
    screen.VgetGatewayEditor().setText("192.168.1.1");
    boxes.pressButton("Ok");
    vclick(screen.VgetApplyButton());
    EXPECT_FALSE(boxes.getAsked().back().message.contains(vgetMessage(258)));
    ASSERT_EQ(unit.proxy->posted.size(), 1);
    EXPECT_EQ(unit.proxy->posted[0].command, VCastorinDeviceProxy::networkSetupCommand);
    EXPECT_TRUE(screen.VisWaitingForDevice());
    EXPECT_FALSE(vaskedNotice(54));

    vreport(unit, [](VCastorinDeviceID& record) { record.VsetIP(vipBytes("192.168.1.40").data()); });
    EXPECT_FALSE(screen.VisWaitingForDevice());
    EXPECT_TRUE(vaskedNotice(54));
    EXPECT_EQ(screen.VgetAddressEditor().getText(), "192.168.1.40");
}

TEST_F(VDeviceSetupScreensTest, DHCPClosesTheAddressFieldsAndOtherDevicesGetAnEmptyScreen)
{
    auto unit = vmakeCastorin(1, "Hall");
    auto bare = vmakeCastorin(2, "Bare", {});
    auto bridge = vmakeBridge(3, "Bridge");
    VDeviceSetupNetworkScreen screen;
    screen.setSize(576, 10);
    screen.VsetPhysicalDevice(unit.device.get());
    vclick(screen.VgetChangeButton());
    EXPECT_TRUE(screen.VgetAddressEditor().isEnabled());
    vclick(screen.VgetDHCPToggle());
    EXPECT_FALSE(screen.VgetAddressEditor().isEnabled());
    EXPECT_EQ(screen.VgetDHCPToggle().getButtonText(), "DHCP ON");
    vclick(screen.VgetDHCPToggle());
    EXPECT_TRUE(screen.VgetMaskEditor().isEnabled());
    vclick(screen.VgetCancelButton());

    screen.VsetPhysicalDevice(bare.device.get());
    EXPECT_EQ(screen.getHeight(), 175);
    screen.VsetPhysicalDevice(bridge.device.get());
    EXPECT_EQ(screen.getHeight(), 10);
    EXPECT_EQ(screen.getNumChildComponents(), 0);
}

TEST_F(VDeviceSetupScreensTest, TheForcedDanteScreenSendsThePrimaryInterfaceAndSecondaryDHCP)
{
    auto unit = vmakeCastorin(1, "Hall");
    VDeviceSetupForceDanteNetworkScreen screen;
    screen.VsetConsoleInterfaces({});
    screen.setSize(576, 10);
    EXPECT_EQ(screen.getHeight(), 10);
    screen.VsetPhysicalDevice(nullptr);
    EXPECT_EQ(screen.getHeight(), 80);
    screen.VsetPhysicalDevice(unit.device.get());
    EXPECT_EQ(screen.getHeight(), 270);
    EXPECT_TRUE(screen.VgetChangeButton().isEnabled());
    EXPECT_FALSE(screen.VgetAddressEditor().isEnabled());

    // an unparsable gateway: message 53, restored, nothing sent, read-only again
    vclick(screen.VgetChangeButton());
    screen.VgetAddressEditor().setText("172.16.0.10");
    screen.VgetMaskEditor().setText("255.255.0.0");
    screen.VgetGatewayEditor().setText("172.16.0");
    vclick(screen.VgetApplyButton());
    EXPECT_EQ(boxes.getAsked().back().message, vgetMessage(53));
    EXPECT_EQ(screen.VgetGatewayEditor().getText(), "0.0.0.0");
    EXPECT_FALSE(screen.VisEditing());
    EXPECT_TRUE(unit.proxy->posted.isEmpty());
    // the refused Apply shows the device's interface again, not the unsent address
    EXPECT_EQ(screen.VgetAddressEditor().getText(), "0.0.0.0");

    vclick(screen.VgetChangeButton());
    screen.VgetAddressEditor().setText("172.16.0.10");
    screen.VgetMaskEditor().setText("255.255.0.0");
    screen.VgetGatewayEditor().setText("172.16.0.1");
    boxes.pressButton("Ok");
    vclick(screen.VgetApplyButton());
    EXPECT_TRUE(boxes.getAsked().back().message.startsWith(vgetMessage(108) + vgetMessage(36)));
    ASSERT_EQ(unit.proxy->posted.size(), 1);
    EXPECT_EQ(unit.proxy->posted[0].command, VCastorinDeviceProxy::networkSetupCommand);
    const auto& config = unit.device->VgetNetworkConfig();
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->dante[0].address, vipBytes("172.16.0.10"));
    EXPECT_EQ(config->dante[0].gateway, vipBytes("172.16.0.1"));
    EXPECT_FALSE(config->dante[0].dhcp);
    EXPECT_EQ(config->dante[1].address, vipBytes("0.0.0.0"));
    EXPECT_EQ(config->dante[1].mask, vipBytes("0.0.0.0"));
    EXPECT_TRUE(config->dante[1].dhcp);
    EXPECT_TRUE(screen.VisWaitingForDevice());
}

TEST_F(VDeviceSetupScreensTest, ADeviceDeletedWhileABoxIsUpEndsTheActionThere)
{
    // each action is held up by one box, during which the device goes; nothing may reach it afterwards
    struct Case
    {
        const char* name;
        const char* password;
        bool networkScreen;
        std::function<void(juce::Component&)> act;
    };
    const auto general = [](juce::Component& screen) -> VDeviceSetupGeneralScreen& {
        return dynamic_cast<VDeviceSetupGeneralScreen&>(screen);
    };
    const auto network = [](juce::Component& screen) -> VDeviceSetupNetworkScreen& {
        return dynamic_cast<VDeviceSetupNetworkScreen&>(screen);
    };
    const Case cases[] = {
        { "reset", "", false,
          [&](juce::Component& screen) {
              boxes.pressButton("Ok");
              vclick(general(screen).VgetRemoteResetButton());
          } },
        { "rename", "", false,
          [&](juce::Component& screen) {
              vclick(general(screen).VgetModifyButton());
              general(screen).VgetNameEditor().setText("Foyer");
              boxes.pressButton("Yes");
              vclick(general(screen).VgetModifyButton());
          } },
        { "current password", "SECRET", false,
          [&](juce::Component& screen) {
              boxes.typeTextAndPress("secret", "Ok");
              vclick(general(screen).VgetClearPasswordButton());
          } },
        { "new password", "", false,
          [&](juce::Component& screen) {
              boxes.typeTextAndPress("new", "Ok");
              vclick(general(screen).VgetChangePasswordButton());
          } },
        { "network change", "", true,
          [&](juce::Component& screen) {
              vclick(network(screen).VgetChangeButton());
              network(screen).VgetAddressEditor().setText("192.168.1.40");
              boxes.pressButton("Ok");
              vclick(network(screen).VgetApplyButton());
          } },
        { "login before a test", "SECRET", true,
          [&](juce::Component& screen) {
              boxes.typeTextAndPress("secret", "Ok");
              vclick(network(screen).VgetUDPTestButton());
          } },
    };
    for (const auto& c : cases)
    {
        auto unit = vmakeCastorin(1, "Hall", "CASTORIN_C0204", true, c.password);
        std::unique_ptr<VDeviceSetupScreen> screen;
        if (c.networkScreen)
            screen = std::make_unique<VDeviceSetupNetworkScreen>();
        else
            screen = std::make_unique<VDeviceSetupGeneralScreen>();
        screen->setSize(576, 10);
        screen->VsetPhysicalDevice(unit.device.get());
        boxes.whileNextBoxShown([&unit] { unit.device.reset(); });
        const int asked = boxes.getNumAsked();
        c.act(*screen);
        EXPECT_TRUE(unit.device == nullptr) << c.name;
        EXPECT_EQ(screen->VgetPhysicalDevice(), nullptr) << c.name;
        EXPECT_TRUE(unit.proxy->posted.isEmpty()) << c.name;
        EXPECT_EQ(boxes.getNumAsked(), asked + 1) << c.name;
        EXPECT_EQ(boxes.getNumAnswersLeft(), 0) << c.name;
    }
}

TEST_F(VDeviceSetupScreensTest, ARefusedAddressIsRestoredFromTheDeviceStillAttached)
{
    // the device goes while the refusal is shown: the field shows what is left of it, nothing
    const struct
    {
        const VNetworkScreenCase& screen;
        bool gateway; // the gateway refused, else the mask
        const char* typed;
    } cases[] = { { vnetworkScreens[0], false, "255.255" },
                  { vnetworkScreens[1], true, "1.2" },
                  { vnetworkScreens[2], false, "255.255" } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.screen.name);
        auto unit = vmakeCastorin(1, "Hall");
        auto bridge = vmakeBridge(2, "Bridge");
        auto screen = c.screen.makeScreen();
        screen->setSize(576, 10);
        screen->VsetPhysicalDevice(c.screen.bridge ? static_cast<VPhysicalDevice*>(bridge.device.get())
                                                   : unit.device.get());
        vclick(screen->VgetChangeButton());
        auto& field = c.gateway ? screen->VgetGatewayEditor() : screen->VgetMaskEditor();
        field.setText(c.typed);
        boxes.whileNextBoxShown([&] {
            if (c.screen.bridge)
                bridge.device.reset();
            else
                unit.device.reset();
        });
        screen->textEditorReturnKeyPressed(field);
        EXPECT_EQ(boxes.getAsked().back().message, vgetMessage(53));
        EXPECT_EQ(field.getText(), "0.0.0.0");
    }
}

TEST_F(VDeviceSetupScreensTest, LeavingEditingKeepsTheTestsClosedForADeviceGoneOffline)
{
    auto unit = vmakeCastorin(1, "Hall");
    VDeviceSetupNetworkScreen screen;
    screen.setSize(576, 10);
    screen.VsetPhysicalDevice(unit.device.get());
    vclick(screen.VgetChangeButton());
    unit.proxy->VsetProxyOnline(false);
    ASSERT_FALSE(unit.device->VisOnline());
    vclick(screen.VgetCancelButton());
    EXPECT_FALSE(screen.VgetTCPTestButton().isEnabled());
    EXPECT_FALSE(screen.VgetUDPTestButton().isEnabled());

    unit.proxy->VsetProxyOnline(true);
    vclick(screen.VgetChangeButton());
    vclick(screen.VgetCancelButton());
    EXPECT_TRUE(screen.VgetTCPTestButton().isEnabled());
}

TEST_F(VDeviceSetupScreensTest, TheConnectionTestButtonsDrawTheirCaptionsAtFullSizeBesideTheirStates)
{
    // "TCP-Test" and "UDP-Test" were drawn at 12 px at every size in their 100 x 20 buttons.
    auto unit = vmakeCastorin(1, "Hall");
    for (const auto& [languageIndex, fontSize] : { std::pair { 3, 0 }, { 1, 0 }, { 3, 3 } })
    {
        SCOPED_TRACE(juce::String(languageIndex) + " size " + juce::String(fontSize));
        const VScopedScreenLanguage language(languageIndex, fontSize);
        VDeviceSetupNetworkScreen screen;
        screen.setSize(880, 10);
        screen.VsetPhysicalDevice(unit.device.get());
        auto& tcp = screen.VgetTCPTestButton();
        auto& udp = screen.VgetUDPTestButton();
        ASSERT_TRUE(tcp.isVisible() && udp.isVisible());
        EXPECT_LT(tcp.getBottom(), udp.getY()) << "one row each";
        for (auto* button : { &tcp, &udp })
        {
            const auto bounds = button->getBounds();
            EXPECT_GE(bounds.getWidth(), 100);
            EXPECT_GE(bounds.getHeight(), 20);
            EXPECT_LE(bounds.getRight(), 195 - 5) << "clear of the state text";
            const float fullSize = button->getLookAndFeel().getTextButtonFont(*button, 20).getHeight();
            EXPECT_GE(VCaptionProbe::VgetDrawnCaptionHeight(*button), std::max(fullSize, VLookAndFeel::minimumCaptionHeight))
                << button->getButtonText();
            if (fontSize == 3)
            {
                EXPECT_EQ(bounds.getHeight(), 20) << "the usual geometry where the caption fits";
            }
        }
        screen.VreleasePhysicalDevice();
    }
}
