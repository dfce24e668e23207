#include "VDanteSetupScreensTestSupport.h"

#include "proxy/VCastorinDeviceProxy.h"
#include "ui/dialogs/setup/VDanteDeviceSetupNetworkScreen.h"
#include "ui/dialogs/setup/VSetupScreenLook.h"
#include "ui/kit/VScreenshotSupport.h"

#include <algorithm>

namespace
{
class VDanteNetworkScreenTest : public VDanteSetupScreensTest
{
protected:
    /** A screen of the dialog's width attached to the object, the console on the devices' subnet. */
    static std::unique_ptr<VDanteDeviceSetupNetworkScreen> vattach(VDanteConnectionDetailDevice* object)
    {
        auto screen = std::make_unique<VDanteDeviceSetupNetworkScreen>();
        screen->VsetConsoleInterfaces(vconsoleInterface("192.168.1.5", "255.255.255.0"));
        screen->setSize(600, 10);
        screen->VsetDanteDevice(object, true);
        return screen;
    }

    /** An own processor whose Dante module was found, with the object of the dialog. */
    struct VOwnUnit
    {
        VCastorinUnit castorin;
        std::unique_ptr<VDanteConnectionDetailDevice> object;
        ~VOwnUnit() { object.reset(); }
    };
    std::unique_ptr<VOwnUnit> vmakeOwn(int interfaces, const juce::String& password = {})
    {
        auto unit = std::make_unique<VOwnUnit>();
        unit->castorin = vmakeCastorin(1, "Hall", "CASTORIN_C0204", true, password);
        unit->castorin.device->VsetDanteProxy(vmakeProxy("hall-dante", 0x41, interfaces));
        unit->object = std::make_unique<VDanteConnectionDetailDevice>(unit->castorin.device.get());
        vdeliverPostedMessages();
        commands.commands.clear();
        return unit;
    }

    static bool visChild(juce::Component& parent, juce::Component& child) { return child.getParentComponent() == &parent; }
};
} // namespace

TEST_F(VDanteNetworkScreenTest, BothInterfacesShowReadOnlyAndStatisticsArePolledWhileAttached)
{
    auto unit = vmakeDante("stagebox");
    auto screen = vattach(unit.object.get());
    EXPECT_EQ(screen->getHeight(), 340);
    EXPECT_EQ(screen->VgetInterfaceCount(), 2);
    EXPECT_EQ(screen->VgetAddressEditor(0).getText(), "192.168.1.30");
    EXPECT_EQ(screen->VgetAddressEditor(1).getText(), "192.168.1.31");
    EXPECT_EQ(screen->VgetMaskEditor(1).getText(), "255.255.255.0");
    EXPECT_EQ(screen->VgetGatewayEditor(1).getText(), "192.168.1.1");
    EXPECT_FALSE(screen->VgetAddressEditor(0).isEnabled());
    EXPECT_FALSE(screen->VgetDHCPToggle(1).isEnabled());
    EXPECT_TRUE(visChild(*screen, screen->VgetChangeButton()));
    EXPECT_TRUE(visChild(*screen, screen->VgetResetButton()));
    EXPECT_FALSE(visChild(*screen, screen->VgetApplyButton()));

    // the device is asked for its statistics every second from the attach to the detach
    EXPECT_TRUE(unit.proxy->VisIfstatPolling());
    commands.commands.clear();
    const auto cleared = juce::Time::getMillisecondCounterHiRes();
    EXPECT_TRUE(vrunMessageLoopUntil([&] { return commands.Vcount("VsendDeviceIfstatQuery stagebox") >= 2; }));
    EXPECT_GE(juce::Time::getMillisecondCounterHiRes() - cleared, 0.9 * VDanteDeviceProxy::ifstatPollMs)
        << "two queries are a second apart";
    screen->VreleaseDanteDevice();
    EXPECT_FALSE(unit.proxy->VisIfstatPolling());
    commands.commands.clear();
    EXPECT_TRUE(vrunMessageLoopUntilTimerFired(VDanteDeviceProxy::ifstatPollMs + 50));
    EXPECT_EQ(commands.Vcount("VsendDeviceIfstatQuery stagebox"), 0);

    // an object destroyed under an attached screen leaves its device polling no more; the screen forgets both
    {
        auto doomed = std::make_unique<VDanteConnectionDetailDevice>(unit.device.get());
        screen->VsetDanteDevice(doomed.get(), true);
        EXPECT_TRUE(unit.proxy->VisIfstatPolling());
        doomed.reset();
        EXPECT_FALSE(unit.proxy->VisIfstatPolling());
        EXPECT_EQ(screen->VgetDanteDevice(), nullptr);
        EXPECT_EQ(screen->VgetPolledDevice(), nullptr);
        screen->VreleaseDanteDevice();
    }

    // a screen that goes while attached stops the polling too
    screen->VsetDanteDevice(unit.object.get(), true);
    EXPECT_TRUE(unit.proxy->VisIfstatPolling());
    screen.reset();
    EXPECT_FALSE(unit.proxy->VisIfstatPolling());

    // the error counters are cleared without a question
    screen = vattach(unit.object.get());
    vclick(screen->VgetResetButton());
    EXPECT_EQ(vsent(), juce::StringArray({ "VsendDeviceIfstatClearError stagebox" }));
    EXPECT_EQ(boxes.getNumAsked(), 0);
}

TEST_F(VDanteNetworkScreenTest, ItsButtonsAndTogglesDrawTheirCaptionsWholeAtTheirFontInsideTheFrames)
{
    // The reset button was 20 px high and 150 wide, and "Fehlerzähler zurücksetzen" (as
    // "Netzwerkkonfiguration ändern" on the change button) was made smaller to the rule's minimum; JUCE's DHCP
    // toggles kept one font size at every font size.
    auto unit = vmakeDante("stagebox");
    for (const auto& [languageIndex, code, fontSize, small] : vscreenshotCases)
    {
        SCOPED_TRACE(juce::String(code) + (small ? " small" : " large"));
        const VScopedScreenLanguage language(languageIndex, fontSize);
        const int32_t width = small ? 480 : 880;
        auto screen = vattach(unit.object.get());
        screen->setSize(width, screen->getHeight());
        // every caption as large as a short one on a button of that height
        juce::TextButton shortCaption("OK");
        shortCaption.setSize(200, 25);
        const float fullHeight = VCaptionProbe::VgetDrawnCaptionHeight(shortCaption);
        const auto check = [&](juce::TextButton& button, juce::Rectangle<int32_t> frame) {
            EXPECT_EQ(button.getHeight(), 25) << button.getButtonText();
            EXPECT_TRUE(frame.contains(button.getBounds())) << button.getButtonText() << " " << button.getBounds().toString();
            EXPECT_FLOAT_EQ(VCaptionProbe::VgetDrawnCaptionHeight(button), fullHeight) << button.getButtonText();
        };
        const juce::Rectangle<int32_t> interfaceFrame(50, 10, width - 100, 205), statisticsFrame(50, 225, width - 100, 105);
        check(screen->VgetChangeButton(), interfaceFrame);
        check(screen->VgetResetButton(), statisticsFrame);
        for (const int32_t slot : { 0, 1 })
            EXPECT_FLOAT_EQ(VCaptionProbe::VgetDrawnCaptionHeight(screen->VgetDHCPToggle(slot)),
                            VSetupScreenLook::vlabelFont().getHeight())
                << slot;
        vclick(screen->VgetChangeButton());
        check(screen->VgetApplyButton(), interfaceFrame);
        check(screen->VgetCancelButton(), interfaceFrame);
        EXPECT_EQ(screen->VgetApplyButton().getRight() + 100, screen->VgetCancelButton().getX()) << "100 px apart";
        screen->VreleaseDanteDevice();
    }
}

TEST_F(VDanteNetworkScreenTest, TheColumnHeadingsAreDrawnByTheCaptionRule)
{
    // "Schnittstelle 1" and "2" were drawn past the rule (a long translation cut with an ellipsis while room was
    // left); drawn by it, the scoped language holds them to it.
    auto unit = vmakeDante("stagebox");
    for (const auto& [languageIndex, code, fontSize, small] : vscreenshotCases)
    {
        SCOPED_TRACE(juce::String(code) + (small ? " small" : " large"));
        const VScopedScreenLanguage language(languageIndex, fontSize);
        auto screen = vattach(unit.object.get());
        screen->setSize(small ? 480 : 880, screen->getHeight());
        const VCaptionProbe probe;
        (void) screen->createComponentSnapshot(screen->getLocalBounds());
        const auto& records = probe.VgetRecords();
        for (const int32_t n : { 1, 2 })
        {
            const auto heading = vgetText(168) + juce::String(n);
            EXPECT_TRUE(std::any_of(records.begin(), records.end(), [&heading](const auto& record) { return record.text == heading; }))
                << heading;
        }
        screen->VreleaseDanteDevice();
    }
}

TEST_F(VDanteNetworkScreenTest, ADeviceWithOneInterfaceGetsOneColumnAndDHCPClosesItsFields)
{
    auto unit = vmakeDante("stagebox", 1);
    auto screen = vattach(unit.object.get());
    EXPECT_EQ(screen->VgetInterfaceCount(), 1);
    EXPECT_TRUE(visChild(*screen, screen->VgetAddressEditor(0)));
    for (juce::Component* widget : std::initializer_list<juce::Component*> {
             &screen->VgetAddressEditor(1), &screen->VgetMaskEditor(1), &screen->VgetGatewayEditor(1),
             &screen->VgetDHCPToggle(1) })
        EXPECT_FALSE(visChild(*screen, *widget));

    vclick(screen->VgetChangeButton());
    EXPECT_TRUE(screen->VgetAddressEditor(0).isEnabled());
    vclick(screen->VgetDHCPToggle(0));
    EXPECT_FALSE(screen->VgetAddressEditor(0).isEnabled());
    EXPECT_FALSE(screen->VgetGatewayEditor(0).isEnabled());
    EXPECT_TRUE(screen->VgetDHCPToggle(0).isEnabled());
    EXPECT_EQ(screen->VgetDHCPToggle(0).getButtonText(), vgetText(234));
    vclick(screen->VgetDHCPToggle(0));
    EXPECT_TRUE(screen->VgetAddressEditor(0).isEnabled());
    EXPECT_EQ(screen->VgetDHCPToggle(0).getButtonText(), vgetText(235));

    // Return on a text that is no address: message 53 and the device's value again; nothing sent
    screen->VgetAddressEditor(0).setText("192.168.1");
    screen->textEditorReturnKeyPressed(screen->VgetAddressEditor(0));
    EXPECT_EQ(boxes.getAsked().back().message, vgetMessage(53));
    EXPECT_EQ(screen->VgetAddressEditor(0).getText(), "192.168.1.30");
    vclick(screen->VgetCancelButton());
    EXPECT_FALSE(screen->VisEditing());
    EXPECT_TRUE(vsent().isEmpty());
}

TEST_F(VDanteNetworkScreenTest, TheDanteRouteSendsOnlyChangedInterfacesAndWaitsForTheDevice)
{
    auto unit = vmakeDante("stagebox");
    auto screen = vattach(unit.object.get());

    // nothing changed: no request and no message, read-only again, and the statistics keep coming
    vclick(screen->VgetChangeButton());
    boxes.pressButton("Ok");
    vclick(screen->VgetApplyButton());
    EXPECT_TRUE(vsent().isEmpty());
    EXPECT_EQ(boxes.getNumAsked(), 1);
    EXPECT_FALSE(screen->VisEditing());
    EXPECT_TRUE(visChild(*screen, screen->VgetChangeButton()));
    EXPECT_TRUE(unit.proxy->VisIfstatPolling()) << "an Apply that sends nothing keeps the polling";

    // declined: nothing sent, the typed text stays until the next reload
    vclick(screen->VgetChangeButton());
    screen->VgetAddressEditor(1).setText("192.168.1.77");
    boxes.pressButton("Cancel");
    vclick(screen->VgetApplyButton());
    EXPECT_TRUE(vsent().isEmpty());
    EXPECT_EQ(screen->VgetAddressEditor(1).getText(), "192.168.1.77");

    // a static address the subnet cannot have is refused before the question
    vclick(screen->VgetChangeButton());
    screen->VgetAddressEditor(1).setText("192.168.1.255");
    const int asked = boxes.getNumAsked();
    vclick(screen->VgetApplyButton());
    EXPECT_EQ(boxes.getNumAsked(), asked + 1);
    EXPECT_EQ(boxes.getAsked().back().message, vgetMessage(vmessageForAddressProblem(VAddressProblem::networkOrBroadcast)));
    EXPECT_TRUE(vsent().isEmpty());

    // only interface 2 differs: only it is sent, its DNS kept, the addresses in the facade's byte order
    vclick(screen->VgetChangeButton());
    screen->VgetAddressEditor(1).setText("192.168.1.77");
    boxes.pressButton("Ok");
    vclick(screen->VgetApplyButton());
    EXPECT_TRUE(boxes.getAsked().back().message.startsWith(vgetMessage(108) + "stagebox"));
    EXPECT_EQ(vsent(), juce::StringArray({ "VconfigDeviceInterfaceStatic stagebox 1 "
                                           + juce::String(vreportedAddress("192.168.1.77")) + " "
                                           + juce::String(vreportedAddress("255.255.255.0")) + " "
                                           + juce::String(vreportedAddress("192.168.1.1")) + " "
                                           + juce::String(vreportedAddress("192.168.1.2")) }));
    EXPECT_FALSE(unit.proxy->VisIfstatPolling()) << "a confirmed change stops the polling";
    EXPECT_TRUE(screen->VisWaitingForDevice());
    EXPECT_FALSE(vaskedNotice(231)) << "the request is only sent";

    const uint8_t mac[6] { 0x00, 0x1d, 0xc1, 0x01, 1, 0x40 };
    manager->VdeviceInterfaceUpdateHandler("stagebox", 0x40, 2, 1, mac, vreportedAddress("192.168.1.77"));
    vdeliverPostedMessages();
    EXPECT_FALSE(screen->VisWaitingForDevice());
    EXPECT_TRUE(vaskedNotice(231));
    EXPECT_EQ(screen->VgetAddressEditor(1).getText(), "192.168.1.77");

    // DHCP for interface 1 switches it to dynamic addressing
    commands.commands.clear();
    vclick(screen->VgetChangeButton());
    vclick(screen->VgetDHCPToggle(0));
    boxes.pressButton("Ok");
    vclick(screen->VgetApplyButton());
    EXPECT_EQ(vsent(), juce::StringArray({ "VconfigDeviceInterfaceDynamic stagebox 0" }));

    // polling comes back with the next attach
    screen->VreleaseDanteDevice();
    screen->VsetDanteDevice(unit.object.get(), true);
    EXPECT_TRUE(unit.proxy->VisIfstatPolling());
}

TEST_F(VDanteNetworkScreenTest, ARequestTheDeviceNeverReportsEndsAfterFiveSeconds)
{
    auto unit = vmakeDante("stagebox");
    auto screen = vattach(unit.object.get());
    vclick(screen->VgetChangeButton());
    screen->VgetGatewayEditor(0).setText("192.168.1.254");
    boxes.pressButton("Ok");
    vclick(screen->VgetApplyButton());
    ASSERT_TRUE(screen->VisWaitingForDevice());
    EXPECT_TRUE(vrunMessageLoopUntil([&] { return ! screen->VisWaitingForDevice(); }));
    EXPECT_TRUE(vaskedNotice(251));
    EXPECT_FALSE(vaskedNotice(231));
    EXPECT_EQ(screen->VgetGatewayEditor(0).getText(), "192.168.1.1") << "the device's value again";
}

TEST_F(VDanteNetworkScreenTest, TheOwnDeviceRouteSendsBothInterfacesThroughTheDeviceProtocol)
{
    auto unit = vmakeOwn(1);
    auto screen = vattach(unit->object.get());
    EXPECT_EQ(screen->VgetInterfaceCount(), 1);
    vclick(screen->VgetChangeButton());
    screen->VgetAddressEditor(0).setText("192.168.1.44");
    boxes.pressButton("Ok");
    vclick(screen->VgetApplyButton());
    ASSERT_EQ(unit->castorin.proxy->posted.size(), 1);
    EXPECT_EQ(unit->castorin.proxy->posted[0].command, VCastorinDeviceProxy::networkSetupCommand);
    const auto& config = unit->castorin.device->VgetNetworkConfig();
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->dante[0].address, vipBytes("192.168.1.44"));
    EXPECT_EQ(config->dante[0].mask, vipBytes("255.255.255.0"));
    EXPECT_FALSE(config->dante[0].dhcp);
    // the interface the device does not report goes as 0.0.0.0 on DHCP
    EXPECT_EQ(config->dante[1].address, vipBytes("0.0.0.0"));
    EXPECT_EQ(config->dante[1].gateway, vipBytes("0.0.0.0"));
    EXPECT_TRUE(config->dante[1].dhcp);
    EXPECT_TRUE(vaskedNotice(231));
    EXPECT_EQ(vsent(), juce::StringArray({ "vcheckForRemoveDevice hall-dante" }));
    EXPECT_FALSE(screen->VisEditing());
    screen->VreleaseDanteDevice();
}

TEST_F(VDanteNetworkScreenTest, AProtectedOwnDeviceAsksForItsPasswordFirst)
{
    auto unit = vmakeOwn(2, "SECRET");
    auto screen = vattach(unit->object.get());
    vclick(screen->VgetChangeButton());
    screen->VgetAddressEditor(1).setText("192.168.1.45");
    boxes.pressButton("Ok");
    boxes.typeTextAndPress("wrong", "Ok");
    vclick(screen->VgetApplyButton());
    EXPECT_TRUE(vaskedNotice(47));
    EXPECT_TRUE(unit->castorin.proxy->posted.isEmpty());
    EXPECT_TRUE(vsent().isEmpty());
    screen->VreleaseDanteDevice();
}

TEST_F(VDanteNetworkScreenTest, ADeviceDeletedWhileAttachedOrWhileTheQuestionIsUpReceivesNothing)
{
    auto unit = vmakeDante("stagebox");
    auto screen = vattach(unit.object.get());
    vclick(screen->VgetChangeButton());
    screen->VgetAddressEditor(0).setText("192.168.1.66");
    boxes.pressButton("Ok");
    boxes.whileNextBoxShown([&unit] { unit.device.reset(); });
    vclick(screen->VgetApplyButton());
    EXPECT_TRUE(vsent().isEmpty());
    EXPECT_FALSE(screen->VisEditing());

    // the unmapped object leaves no interface to show; paint, Apply and detach touch nothing
    EXPECT_EQ(screen->VgetDanteDevice(), unit.object.get());
    (void) screen->createComponentSnapshot(screen->getLocalBounds(), true, 1.0f);
    screen->VreleaseDanteDevice();
    screen->VsetDanteDevice(unit.object.get(), true);
    EXPECT_EQ(screen->VgetInterfaceCount(), 0);
    vclick(screen->VgetChangeButton());
    vclick(screen->VgetApplyButton());
    EXPECT_TRUE(vsent().isEmpty());

    // the object goes: detached
    unit.object.reset();
    EXPECT_EQ(screen->VgetDanteDevice(), nullptr);
    (void) screen->createComponentSnapshot(screen->getLocalBounds(), true, 1.0f);
}
