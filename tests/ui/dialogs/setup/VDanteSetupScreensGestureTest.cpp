// The Dante Config and Dante Network Setup screens in a real window under the real mouse (xdotool on the test
// display): a latency chosen is sent at once; a gateway typed and applied goes to the Dante control.

#include "VDanteSetupScreensTestSupport.h"

#include "support/VTestWindowSystem.h"
#include "ui/dialogs/setup/VDanteDeviceSetupConfigScreen.h"
#include "ui/dialogs/setup/VDanteDeviceSetupNetworkScreen.h"

namespace
{
class VDanteSetupScreensGestureTest : public VDanteSetupScreensTest
{
protected:
    void SetUp() override
    {
        if (! vhasXdotool())
            GTEST_SKIP() << "xdotool is not installed";
        vstartTestWindowSystem();
        VDanteSetupScreensTest::SetUp();
    }
};
} // namespace

TEST_F(VDanteSetupScreensGestureTest, ALatencyChosenIsSentAndAnAppliedGatewayGoesToTheDanteControl)
{
    const VScopedPointer pointer;
    auto unit = vmakeDante("stagebox");
    manager->VdeviceUnicastPerformanceUpdateHandler("stagebox", 1000, 16, 1000);
    vdeliverPostedMessages();
    commands.commands.clear();

    VDanteDeviceSetupConfigScreen config;
    VDanteDeviceSetupNetworkScreen network;
    network.VsetConsoleInterfaces(vconsoleInterface("192.168.1.5", "255.255.255.0"));
    juce::Component window;
    window.addAndMakeVisible(config);
    window.addAndMakeVisible(network);
    config.setSize(600, 10);
    network.setSize(600, 10);
    config.VsetDanteDevice(unit.object.get(), true);
    network.VsetDanteDevice(unit.object.get(), true);
    network.setTopLeftPosition(0, config.getBottom());
    ASSERT_TRUE(vshowAsWindow(window, { 40, 40, 600, network.getBottom() }));

    ASSERT_TRUE(vclickOnScreenUntil(config.VgetLatencyToggle(2), [&] {
        return vsent().contains("VconfigDeviceUnicastPerformance stagebox 500 16");
    })) << vsent().joinIntoString("; ");
    EXPECT_TRUE(config.VgetLatencyToggle(2).getToggleState());
    EXPECT_FALSE(config.VgetLatencyToggle(3).getToggleState());

    commands.commands.clear();
    ASSERT_TRUE(vclickOnScreenUntil(network.VgetChangeButton(), [&] { return network.VisEditing(); }))
        << "the click reached Change";
    ASSERT_TRUE(vclickOnScreenUntil(network.VgetGatewayEditor(0),
                                    [&] { return network.VgetGatewayEditor(0).hasKeyboardFocus(false); }));
    ASSERT_TRUE(vrunXdotool({ "key", "--delay", "40", "ctrl+a", "1", "9", "2", "period", "1", "6", "8", "period", "1",
                              "period", "2", "5", "4", "sleep", "0.1" }));
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return network.VgetGatewayEditor(0).getText() == "192.168.1.254"; }))
        << network.VgetGatewayEditor(0).getText();
    boxes.pressButton("Ok");
    ASSERT_TRUE(vclickOnScreenUntil(network.VgetApplyButton(), [&] { return ! vsent().isEmpty(); }));
    EXPECT_TRUE(vsent()[0].startsWith("VconfigDeviceInterfaceStatic stagebox 0 "
                                      + juce::String(vreportedAddress("192.168.1.30")) + " "
                                      + juce::String(vreportedAddress("255.255.255.0")) + " "
                                      + juce::String(vreportedAddress("192.168.1.254"))))
        << vsent()[0];
    EXPECT_TRUE(network.VisWaitingForDevice());
    config.VreleaseDanteDevice();
    network.VreleaseDanteDevice();
}
