// The serial bridge's setup dialog in a real modal window under the real keyboard and mouse (xdotool on the test
// display): an address typed into the Network tab and applied, then Escape closes the window and the dialog
// lets go of the bridge.

#include "VSetupScreensTestSupport.h"

#include "ui/dialogs/setup/VDialogTestSupport.h"
#include "ui/dialogs/setup/VIP232DeviceSetupDialog.h"
#include "ui/dialogs/setup/VIP232DeviceSetupNetworkScreen.h"

namespace
{
class VIP232DeviceSetupGestureTest : public VSetupScreensTest
{
protected:
    void SetUp() override
    {
        if (! vhasXdotool())
            GTEST_SKIP() << "xdotool is not installed";
        vstartTestWindowSystem();
    }
    void TearDown() override
    {
        if (auto* window = vtopModalDialogWindow())
            window->exitModalState(0);
        EXPECT_TRUE(vrunMessageLoopUntil(vnoModalWindowLeft)) << "a dialog was left open";
        VIP232DeviceSetupDialog::deleteInstance();
        VSetupScreensTest::TearDown();
    }
};
} // namespace

TEST_F(VIP232DeviceSetupGestureTest, AnAddressTypedAndAppliedIsSentAndEscapeClosesAndReleases)
{
    const VScopedPointer pointer;
    auto bridge = vmakeBridge(1, "Bridge");
    auto* dialog = VIP232DeviceSetupDialog::getInstance();
    dialog->setCurrentTabIndex(1);
    dialog->VsetDevice(bridge.device.get());
    dialog->VattachDeviceToCurrentScreen();
    dialog->VshowModal(vgetText(216), true, true, 0);
    auto* window = vtopModalDialogWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(vwaitForWindowOnScreen(*window));

    auto& screen = dialog->VgetNetworkScreen();
    ASSERT_TRUE(vclickOnScreenUntil(screen.VgetChangeButton(), [&] { return screen.VisEditing(); }));
    auto& address = screen.VgetAddressEditor();
    ASSERT_TRUE(vclickOnScreenUntil(address, [&] { return address.hasKeyboardFocus(true); }));
    ASSERT_TRUE(vrunXdotool({ "key", "--delay", "40", "ctrl+a", "1", "9", "2", "period", "1", "6", "8", "period", "1",
                              "period", "7", "7" }));
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return screen.VgetAddressEditor().getText() == "192.168.1.77"; }))
        << screen.VgetAddressEditor().getText();
    boxes.pressButton("Ok");
    ASSERT_TRUE(vclickOnScreenUntil(screen.VgetApplyButton(), [&] { return ! bridge.proxy->posted.isEmpty(); }));
    const auto* sent = dynamic_cast<const VIP232DeviceID*>(bridge.proxy->posted[0].arguments[0].getObject());
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(sent->VgetIPText(), "192.168.1.77");
    EXPECT_TRUE(screen.VisWaitingForDevice());

    // Escape closes the window (no Done): the bridge is released all the same
    ASSERT_TRUE(vrunXdotool({ "key", "Escape" }));
    ASSERT_TRUE(vrunMessageLoopUntil(vnoModalWindowLeft));
    EXPECT_TRUE(vrunMessageLoopUntil([&] { return bridge.device->VgetStatusListenerCount() == 0; }));
    EXPECT_EQ(dialog->VgetDevice(), nullptr);
    EXPECT_FALSE(screen.VisWaitingForDevice());
}
