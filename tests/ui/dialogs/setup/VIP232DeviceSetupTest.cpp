#include "VSetupScreensTestSupport.h"

#include "core/lifetime/VSingletonRegistry.h"
#include "ui/dialogs/console/VConsoleDialogs.h"
#include "ui/dialogs/setup/VIP232DeviceSetupDialog.h"
#include "ui/dialogs/setup/VIP232DeviceSetupGeneralScreen.h"
#include "ui/dialogs/setup/VIP232DeviceSetupNetworkScreen.h"
#include "ui/dialogs/setup/VIP232DeviceSetupSerialScreen.h"
#include "ui/dialogs/setup/VSetupScreenLook.h"
#include "ui/kit/VScreenshotSupport.h"

namespace
{
class VIP232DeviceSetupTest : public VSetupScreensTest
{
protected:
    void TearDown() override
    {
        VIP232DeviceSetupDialog::deleteInstance();
        VSetupScreensTest::TearDown();
    }

    /** The record the last posted configuration carried. */
    static const VIP232DeviceID* vsent(const VBridgeUnit& unit)
    {
        if (unit.proxy->posted.isEmpty())
            return nullptr;
        const auto& last = unit.proxy->posted.getReference(unit.proxy->posted.size() - 1);
        EXPECT_EQ(last.command, VIP232PhysicalDevice::configureCommand);
        return dynamic_cast<const VIP232DeviceID*>(last.arguments[0].getObject());
    }
};
} // namespace

TEST_F(VIP232DeviceSetupTest, TheDialogAttachesTheShownTabOnlyAndReleasesOnEveryClose)
{
    auto a = vmakeBridge(1, "A");
    auto b = vmakeBridge(2, "B");
    auto* dialog = VIP232DeviceSetupDialog::getInstance();
    EXPECT_EQ(dialog->getWidth(), 600);
    EXPECT_EQ(dialog->VgetGeneralScreen().getWidth(), 576);

    // switching tabs without a device attaches nothing
    dialog->setCurrentTabIndex(1);
    EXPECT_EQ(dialog->VgetAttachedTabIndex(), -1);
    dialog->setCurrentTabIndex(0);

    dialog->VsetDevice(a.device.get());
    dialog->VattachDeviceToCurrentScreen();
    EXPECT_EQ(a.device->VgetStatusListenerCount(), 1);
    dialog->setCurrentTabIndex(2);
    EXPECT_EQ(dialog->VgetSerialScreen().VgetPhysicalDevice(), a.device.get());
    EXPECT_EQ(dialog->VgetGeneralScreen().VgetPhysicalDevice(), nullptr);
    EXPECT_EQ(a.device->VgetStatusListenerCount(), 1);

    vclick(dialog->VgetDoneButton());
    EXPECT_EQ(a.device->VgetStatusListenerCount(), 0);
    EXPECT_EQ(dialog->VgetAttachedTabIndex(), -1);

    dialog->VsetDevice(b.device.get());
    dialog->VattachDeviceToCurrentScreen();
    EXPECT_EQ(a.device->VgetStatusListenerCount(), 0);
    EXPECT_EQ(b.device->VgetStatusListenerCount(), 1);

    // closed by Escape or the window's button: the window lets go of the dialog, which releases the bridge
    {
        juce::Component window;
        window.addAndMakeVisible(dialog);
        window.removeChildComponent(dialog);
    }
    EXPECT_EQ(b.device->VgetStatusListenerCount(), 0);
    EXPECT_EQ(dialog->VgetDevice(), nullptr);

    dialog->setSize(500, 500);
    EXPECT_EQ(dialog->VgetGeneralScreen().getWidth(), 480);
}

TEST_F(VIP232DeviceSetupTest, ABridgeDeletedWhileShownIsForgottenAndNoTabAttachesItAgain)
{
    auto bridge = vmakeBridge(1, "Bridge");
    auto* dialog = VIP232DeviceSetupDialog::getInstance();
    dialog->VsetDevice(bridge.device.get());
    dialog->VattachDeviceToCurrentScreen();
    bridge.device.reset();
    EXPECT_EQ(dialog->VgetDevice(), nullptr);
    EXPECT_EQ(dialog->VgetAttachedTabIndex(), -1);
    dialog->setCurrentTabIndex(1);
    EXPECT_EQ(dialog->VgetNetworkScreen().VgetPhysicalDevice(), nullptr);
    EXPECT_EQ(dialog->VgetGeneralScreen().VgetPhysicalDevice(), nullptr);

    // a bridge gone during the question of the network tab is sent nothing
    auto other = vmakeBridge(2, "Other");
    dialog->VsetDevice(other.device.get());
    dialog->VattachDeviceToCurrentScreen();
    auto& network = dialog->VgetNetworkScreen();
    vclick(network.VgetChangeButton());
    network.VgetAddressEditor().setText("192.168.1.51");
    boxes.whileNextBoxShown([&other] { other.device.reset(); });
    boxes.pressButton("Ok");
    vclick(network.VgetApplyButton());
    EXPECT_TRUE(other.proxy->posted.isEmpty());
    EXPECT_EQ(dialog->VgetDevice(), nullptr);
    dialog->setCurrentTabIndex(2);
    EXPECT_EQ(dialog->VgetSerialScreen().VgetPhysicalDevice(), nullptr);
}

TEST_F(VIP232DeviceSetupTest, TheDialogIsDeletedWithTheOtherDialogs)
{
    VIP232DeviceSetupDialog::getInstance();
    EXPECT_TRUE(VSingletonRegistry::VgetLiveInstanceNames().contains("VIP232DeviceSetupDialog"));
    deleteAllDialogs();
    EXPECT_FALSE(VSingletonRegistry::VgetLiveInstanceNames().contains("VIP232DeviceSetupDialog"));
}

TEST_F(VIP232DeviceSetupTest, TheGeneralScreenRenamesOnlyAfterTheChecksAndTheQuestion)
{
    auto bridge = vmakeBridge(1, "Bridge");
    VIP232DeviceSetupGeneralScreen screen;
    screen.setSize(576, 10);
    EXPECT_EQ(screen.getNumChildComponents(), 0);
    screen.VsetPhysicalDevice(bridge.device.get());
    EXPECT_EQ(screen.getHeight(), 190);

    for (const auto& [typed, message] : { std::pair { "Bridge", 101 }, { " \t", 51 } })
    {
        vclick(screen.VgetModifyButton());
        screen.VgetNameEditor().setText(typed);
        vclick(screen.VgetModifyButton());
        EXPECT_EQ(boxes.getAsked().back().message, vgetMessage(message));
        EXPECT_EQ(screen.VgetNameEditor().getText(), "Bridge");
    }
    vclick(screen.VgetModifyButton());
    screen.VgetNameEditor().setText("Stage left");
    boxes.pressButton("No");
    vclick(screen.VgetModifyButton());
    EXPECT_EQ(screen.VgetNameEditor().getText(), "Bridge");

    vclick(screen.VgetModifyButton());
    screen.VgetNameEditor().setText("Stage left");
    boxes.pressButton("Yes");
    vclick(screen.VgetModifyButton());
    EXPECT_EQ(screen.VgetNameEditor().getText(), "Stage left");
    EXPECT_FALSE(screen.VgetNameEditor().isEnabled());
    EXPECT_TRUE(bridge.proxy->posted.isEmpty()); // the bridge's requests carry no name
    // The name is the console's: shown for the bridge, said so, and kept over the bridge's own name in its answers.
    EXPECT_EQ(bridge.device->VgetDeviceName(), "Stage left");
    EXPECT_TRUE(vaskedNotice(285));
    vreport(bridge, [](VIP232DeviceID& record) { record.VsetName("IP232-0001"); });
    EXPECT_EQ(bridge.device->VgetDeviceName(), "Stage left");
}

TEST_F(VIP232DeviceSetupTest, TheGeneralScreensNameRowIsTheOneOfEveryGeneralScreen)
{
    // "Ändern" was squeezed into the 50 px of the bridge's own copy of the name row.
    auto bridge = vmakeBridge(1, "Bridge");
    for (const auto& [languageIndex, code, fontSize, small] : vscreenshotCases)
    {
        SCOPED_TRACE(juce::String(code) + (small ? " small" : " large"));
        const VScopedScreenLanguage language(languageIndex, fontSize);
        VIP232DeviceSetupGeneralScreen screen;
        screen.setSize(small ? 576 : 880, 10);
        screen.VsetPhysicalDevice(bridge.device.get());
        juce::TextEditor editor;
        juce::TextButton modify(screen.VgetModifyButton().getButtonText()), cancel(vgetText(80));
        VSetupScreenLook::vlayOutNameRow(screen.getWidth(), 30, editor, modify, cancel);
        EXPECT_EQ(screen.VgetModifyButton().getBounds(), modify.getBounds());
        EXPECT_EQ(screen.VgetNameEditor().getBounds(), editor.getBounds());
        juce::TextButton ok("OK");
        ok.setSize(100, 25);
        EXPECT_FLOAT_EQ(VCaptionProbe::VgetDrawnCaptionHeight(screen.VgetModifyButton()),
                        VCaptionProbe::VgetDrawnCaptionHeight(ok));
        screen.VreleasePhysicalDevice();
    }
}

TEST_F(VIP232DeviceSetupTest, TheConsolesNameForABridgeIsSavedAndReadBackWithTheKnownDevices)
{
    VIP232DeviceID named;
    named.VsetName("IP232-0001");
    named.VsetConsoleName("Stage left");
    juce::MemoryOutputStream written;
    ASSERT_TRUE(named.VwriteXMLAttribute(written));
    const auto element = juce::parseXML("<DEVICE_IP232 " + written.toString() + "/>");
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->getStringAttribute("CONSOLE_NAME"), "Stage left");

    VIP232DeviceID read;
    read.VloadXMLAttribute(*element);
    EXPECT_EQ(read.VgetName(), "Stage left");
    // The bridge's answer differs only in its own name: nothing shown changes, and the name stays.
    VIP232DeviceID answer;
    answer.VcopyFrom(read, false);
    answer.VsetConsoleName({});
    answer.VsetName("IP232-0001");
    EXPECT_TRUE(read.VisEqual(answer));
    read.VcopyFrom(answer, true);
    EXPECT_EQ(read.VgetName(), "Stage left");

    // Without a console name the bridge's own name is shown and none is written.
    VIP232DeviceID plain;
    plain.VsetName("IP232-0002");
    juce::MemoryOutputStream plainWritten;
    ASSERT_TRUE(plain.VwriteXMLAttribute(plainWritten));
    EXPECT_FALSE(plainWritten.toString().contains("CONSOLE_NAME"));
}

TEST_F(VIP232DeviceSetupTest, ARefusedOrFailedApplyShowsAndKeepsOnlyWhatTheBridgeReported)
{
    auto bridge = vmakeBridge(1, "Bridge");
    VIP232DeviceSetupNetworkScreen network;
    network.VsetConsoleInterfaces(vconsoleInterface("192.168.1.5", "255.255.255.0"));
    network.setSize(576, 10);
    network.VsetPhysicalDevice(bridge.device.get());

    // The question answered with Cancel: the typed address and port are not shown as the bridge's.
    vclick(network.VgetChangeButton());
    network.VgetAddressEditor().setText("192.168.1.51");
    network.VgetPortEditor().setText("8000");
    boxes.pressButton("Cancel");
    vclick(network.VgetApplyButton());
    EXPECT_EQ(network.VgetAddressEditor().getText(), "192.168.1.50");
    EXPECT_EQ(network.VgetPortEditor().getText(), "4001");
    EXPECT_TRUE(bridge.proxy->posted.isEmpty());

    // A send no worker takes: the fields and the working copy are the bridge's again.
    bridge.proxy->workerFree = false;
    vclick(network.VgetChangeButton());
    network.VgetPortEditor().setText("8000");
    boxes.pressButton("Ok");
    vclick(network.VgetApplyButton());
    EXPECT_TRUE(vaskedNotice(55));
    EXPECT_EQ(network.VgetPortEditor().getText(), "4001");

    VIP232DeviceSetupSerialScreen serial;
    serial.setSize(576, 10);
    serial.VsetPhysicalDevice(bridge.device.get());
    ASSERT_NE(serial.VgetWorkingCopy(), nullptr);
    EXPECT_EQ(serial.VgetWorkingCopy()->VgetDevicePort(), 4001);
    EXPECT_EQ(network.VgetWorkingCopy()->VgetDevicePort(), 4001); // the unsent port was dropped

    vclick(serial.VgetModifyButton());
    serial.VgetBaudRateBox().setSelectedId(115200 + 1);
    boxes.pressButton("Ok");
    vclick(serial.VgetApplyButton());
    EXPECT_EQ(serial.VgetBaudRateBox().getSelectedId(), 9600 + 1);
    EXPECT_EQ(serial.VgetWorkingCopy()->VgetBaudRate(), 9600);

    // A refused target address in the TCP-client mode: the reported line is shown again.
    bridge.proxy->workerFree = true;
    bridge.proxy->posted.clear();
    vclick(serial.VgetModifyButton());
    serial.VgetModeBox().setSelectedId(VIP232DeviceID::modeTCPClient + 1, juce::sendNotificationSync);
    serial.VgetBaudRateBox().setSelectedId(115200 + 1);
    serial.VgetTargetIPEditor().setText("1.2.3");
    vclick(serial.VgetApplyButton());
    EXPECT_EQ(boxes.getAsked().back().message, vgetMessage(53));
    EXPECT_TRUE(bridge.proxy->posted.isEmpty());
    EXPECT_EQ(serial.VgetBaudRateBox().getSelectedId(), 9600 + 1);
    EXPECT_EQ(serial.VgetModeBox().getSelectedId(), VIP232DeviceID::modeTCPServer + 1);
}

TEST_F(VIP232DeviceSetupTest, ABridgeThatComesOnlineAfterAttachingCanBeChanged)
{
    auto bridge = vmakeBridge(1, "Bridge", false); // known from the file, not answering yet
    VIP232DeviceSetupGeneralScreen general;
    VIP232DeviceSetupNetworkScreen network;
    VIP232DeviceSetupSerialScreen serial;
    general.VsetPhysicalDevice(bridge.device.get());
    network.VsetPhysicalDevice(bridge.device.get());
    serial.VsetPhysicalDevice(bridge.device.get());
    EXPECT_FALSE(general.VgetModifyButton().isEnabled());
    EXPECT_FALSE(network.VgetChangeButton().isEnabled());
    EXPECT_FALSE(serial.VgetModifyButton().isEnabled());

    bridge.proxy->VsetProxyOnline(true);
    EXPECT_TRUE(vrunMessageLoopUntil([&] { return serial.VgetModifyButton().isEnabled(); }));
    EXPECT_TRUE(general.VgetModifyButton().isEnabled());
    EXPECT_TRUE(network.VgetChangeButton().isEnabled());
}

TEST_F(VIP232DeviceSetupTest, TheNetworkScreenChecksPortsAndAddressesBeforeSending)
{
    auto bridge = vmakeBridge(1, "Bridge");
    VIP232DeviceSetupNetworkScreen screen;
    screen.VsetConsoleInterfaces(vconsoleInterface("192.168.1.5", "255.255.255.0"));
    screen.setSize(576, 10);
    screen.VsetPhysicalDevice(bridge.device.get());
    EXPECT_EQ(screen.getHeight(), 175);
    EXPECT_EQ(screen.VgetPortEditor().getText(), "4001");
    vclick(screen.VgetChangeButton());

    for (const char* typed : { "0", "65536", "", "80x", " 80" })
    {
        screen.VgetPortEditor().setText(typed);
        screen.textEditorReturnKeyPressed(screen.VgetPortEditor());
        EXPECT_EQ(boxes.getAsked().back().message, vgetMessage(256)) << typed;
        EXPECT_EQ(screen.VgetPortEditor().getText(), "4001") << typed;
    }
    const int asked = boxes.getNumAsked();
    screen.VgetPortEditor().setText("8000");
    screen.textEditorReturnKeyPressed(screen.VgetPortEditor());
    EXPECT_EQ(boxes.getNumAsked(), asked);

    // a bad mask at Apply: refused, restored, nothing sent, read-only again
    screen.VgetMaskEditor().setText("255.255.0.255");
    vclick(screen.VgetApplyButton());
    EXPECT_EQ(boxes.getAsked().back().message, vgetMessage(253));
    EXPECT_EQ(screen.VgetMaskEditor().getText(), "255.255.255.0");
    EXPECT_FALSE(screen.VisEditing());
    EXPECT_TRUE(bridge.proxy->posted.isEmpty());

    vclick(screen.VgetChangeButton());
    screen.VgetAddressEditor().setText("192.168.1.51");
    screen.VgetPortEditor().setText("8000");
    boxes.pressButton("Ok");
    vclick(screen.VgetApplyButton());
    const auto* sent = vsent(bridge);
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(sent->VgetIPText(), "192.168.1.51");
    EXPECT_EQ(sent->VgetDevicePort(), 8000);
    EXPECT_EQ(sent->VgetBaudRate(), 9600); // every other field as the bridge reported it
    EXPECT_TRUE(screen.VisWaitingForDevice());
    vreport(bridge, [](VIP232DeviceID& record) {
        record.VsetIP(vipBytes("192.168.1.51").data());
        record.VsetDevicePort(8000);
    });
    EXPECT_FALSE(screen.VisWaitingForDevice());
    EXPECT_TRUE(vaskedNotice(54));
}

TEST_F(VIP232DeviceSetupTest, TheSerialScreenShowsWhatTheBridgeReported)
{
    auto bridge = vmakeBridge(1, "Bridge");
    VIP232DeviceSetupSerialScreen screen;
    screen.setSize(576, 10);
    screen.VsetPhysicalDevice(bridge.device.get());
    EXPECT_EQ(screen.getHeight(), 420);
    EXPECT_EQ(screen.VgetModeBox().getText(), "Controlling equipment with RS232/RS485");
    EXPECT_EQ(screen.VgetBaudRateBox().getText(), "9600");
    EXPECT_EQ(screen.VgetDataSizeBox().getText(), "8 bits");
    EXPECT_EQ(screen.VgetStopBitsBox().getText(), "1 stop bit");
    EXPECT_EQ(screen.VgetParityBox().getText(), "Even");
    EXPECT_FALSE(screen.VisTargetSectionShown());
    EXPECT_EQ(screen.VgetButtonRowTop(), 265);
    EXPECT_FALSE(screen.VgetModeBox().isEnabled());

    vclick(screen.VgetModifyButton());
    screen.VgetModeBox().setSelectedId(VIP232DeviceID::modeTCPClient + 1, juce::sendNotificationSync);
    EXPECT_TRUE(screen.VisTargetSectionShown());
    EXPECT_EQ(screen.VgetButtonRowTop(), 355);
    EXPECT_EQ(screen.VgetTargetIPEditor().getText(), "192.168.1.60");

    // a target port out of range: refused, the stored port back, nothing sent
    screen.VgetTargetPortEditor().setText("70000");
    vclick(screen.VgetApplyButton());
    EXPECT_EQ(boxes.getAsked().back().message, vgetMessage(256));
    EXPECT_EQ(screen.VgetTargetPortEditor().getText(), "5000");
    EXPECT_FALSE(screen.VisEditing());
    EXPECT_TRUE(bridge.proxy->posted.isEmpty());

    // Cancel brings the bridge's mode back with its section
    vclick(screen.VgetModifyButton());
    screen.VgetModeBox().setSelectedId(VIP232DeviceID::modeTCPClient + 1, juce::sendNotificationSync);
    vclick(screen.VgetCancelButton());
    EXPECT_FALSE(screen.VisTargetSectionShown());
    EXPECT_EQ(screen.VgetButtonRowTop(), 265);
}

TEST_F(VIP232DeviceSetupTest, ApplySendsTheChosenLineAndKeepsWhatTheListsCannotShow)
{
    struct Case
    {
        const char* name;
        uint8_t mode;
        int32_t baudRate;
        uint8_t line;
    };
    // the factory mode 2 and a rate outside the list show no selection and are sent back unchanged
    for (const auto& c : { Case { "factory", VIP232DeviceID::modeFactory, 4800, 0x13 }, Case { "server", 3, 9600, 27 } })
    {
        auto bridge = vmakeBridge(1, "Bridge", true, [&](VIP232DeviceID& record) {
            record.VsetIP232Mode(c.mode);
            record.VsetBaudRate(c.baudRate);
            record.VsetIP232Param(c.line);
        });
        VIP232DeviceSetupSerialScreen screen;
        screen.setSize(576, 10);
        screen.VsetPhysicalDevice(bridge.device.get());
        vclick(screen.VgetModifyButton());
        screen.VgetDataSizeBox().setSelectedId(3);
        screen.VgetStopBitsBox().setSelectedId(5);
        screen.VgetParityBox().setSelectedId(9);
        vclick(screen.VgetApplyButton());
        const auto* sent = vsent(bridge);
        ASSERT_NE(sent, nullptr) << c.name;
        EXPECT_EQ(sent->VgetIP232Mode(), c.mode) << c.name;
        EXPECT_EQ(sent->VgetBaudRate(), c.baudRate) << c.name;
        EXPECT_EQ(sent->VgetIP232Param(), 14) << c.name;
        EXPECT_EQ(sent->VgetTargetPort(), 0) << c.name; // no target outside the client mode
        EXPECT_EQ(sent->VgetTargetIPText(), "0.0.0.0") << c.name;
        EXPECT_TRUE(screen.VisWaitingForDevice());
    }
}

TEST_F(VIP232DeviceSetupTest, NothingCanBeChangedBeforeTheBridgeHasReported)
{
    VBridgeUnit silent;
    silent.proxy = std::make_unique<VRecordingProxy<VIP232DeviceProxy>>(nullptr);
    silent.proxy->VsetProxyOnline(true);
    silent.device = std::make_unique<VIP232PhysicalDevice>(silent.proxy.get());
    VIP232DeviceSetupSerialScreen serial;
    VIP232DeviceSetupNetworkScreen network;
    serial.VsetPhysicalDevice(silent.device.get());
    network.VsetPhysicalDevice(silent.device.get());
    EXPECT_EQ(serial.VgetWorkingCopy(), nullptr);
    EXPECT_FALSE(serial.VgetModifyButton().isEnabled());
    EXPECT_FALSE(network.VgetChangeButton().isEnabled());
}
