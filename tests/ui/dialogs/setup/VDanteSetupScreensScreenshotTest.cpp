// The Dante Config and Dante Network Setup screens drawn into build/screenshots for a person to look at, in
// English, German and Chinese, at the dialog's own size with the smallest font and at a large size with the
// largest: a device with two interfaces, its rate and encoding choices, its clock and its statistics.

#include "VDanteSetupScreensTestSupport.h"

#include "ui/dialogs/setup/VDanteDeviceSetupConfigScreen.h"
#include "ui/dialogs/setup/VDanteDeviceSetupNetworkScreen.h"
#include "ui/kit/VScreenshotSupport.h"

namespace
{
using VDanteSetupScreensScreenshotTest = VDanteSetupScreensTest;
} // namespace

TEST_F(VDanteSetupScreensScreenshotTest, TheDanteScreensAreDrawnInThreeLanguagesAtTwoSizes)
{
    auto unit = vmakeDante("Stagebox-Left-Rack-01");
    manager->VdeviceSampleRateUpdateHandler(unit.proxy->VgetDanteDeviceName(), 48000, { 44100, 48000, 96000 });
    manager->VdeviceEncodingUpdateHandler(unit.proxy->VgetDanteDeviceName(), 24, { 16, 24, 32 });
    manager->VdeviceClockingUpdateHandler(unit.proxy->VgetDanteDeviceName(), 2, true, 0, 0, 0);
    manager->VdeviceClockingStateUpdateHandler(unit.proxy->VgetDanteDeviceName(), 0, 9);
    manager->VdeviceClockingStateUpdateHandler(unit.proxy->VgetDanteDeviceName(), 1, 6);
    manager->VdeviceUnicastPerformanceUpdateHandler(unit.proxy->VgetDanteDeviceName(), 1000, 16, 1000);
    manager->VdeviceIfstatUpdateHandler(unit.proxy->VgetDanteDeviceName(), 0, 0, 12500, 3, 999, 0);
    manager->VdeviceIfstatUpdateHandler(unit.proxy->VgetDanteDeviceName(), 1, 0, 0, 0, 0, 0);
    vdeliverPostedMessages();
    for (const auto& picture : vscreenshotCases)
    {
        const auto tag = juce::String(picture.code) + (picture.small ? "-small" : "-large");
        SCOPED_TRACE(tag);
        const VScopedScreenLanguage language(picture.language, picture.fontSizeIndex);
        const int32_t screenWidth = picture.small ? 480 : 880;
        {
            VDanteDeviceSetupConfigScreen screen;
            screen.setSize(screenWidth, 10);
            screen.VsetDanteDevice(unit.object.get(), true);
            EXPECT_TRUE(vsaveScreenshot(screen.createComponentSnapshot(screen.getLocalBounds()),
                                        "dante-setup-config-" + tag + ".png"));
            screen.VreleaseDanteDevice();
        }
        {
            VDanteDeviceSetupNetworkScreen screen;
            screen.setSize(screenWidth, 10);
            screen.VsetDanteDevice(unit.object.get(), true);
            const auto snapshot = screen.createComponentSnapshot(screen.getLocalBounds());
            EXPECT_TRUE(vsaveScreenshot(snapshot, "dante-setup-network-" + tag + ".png"));
            // however long the caption, the last pixels before the fields at x 195 stay background
            for (int32_t row = 0; row < 5; ++row)
                for (int32_t y = 10 + 40 + 25 * row; y < 10 + 60 + 25 * row; ++y)
                    for (int32_t x = 192; x < 195; ++x)
                        ASSERT_EQ(snapshot.getPixelAt(x, y).getARGB(), 0xFFBFC6CDu) << "caption row " << row << " at " << x << ", " << y;
            vclick(screen.VgetChangeButton());
            vclick(screen.VgetDHCPToggle(1));
            EXPECT_TRUE(vsaveScreenshot(screen.createComponentSnapshot(screen.getLocalBounds()),
                                        "dante-setup-network-editing-" + tag + ".png"));
            screen.VreleaseDanteDevice();
        }
    }
}
