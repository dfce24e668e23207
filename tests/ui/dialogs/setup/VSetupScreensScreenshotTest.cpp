// The setup screens and the serial bridge's dialog drawn into build/screenshots for a person to look at, in
// English, German and Chinese, at the dialog's own size with the smallest font and at a large size with the
// largest.

#include "VSetupScreensTestSupport.h"

#include "ui/dialogs/setup/VDeviceSetupForceDanteNetworkScreen.h"
#include "ui/dialogs/setup/VDeviceSetupGeneralScreen.h"
#include "ui/dialogs/setup/VDeviceSetupNetworkScreen.h"
#include "ui/dialogs/setup/VIP232DeviceSetupDialog.h"
#include "ui/dialogs/setup/VIP232DeviceSetupSerialScreen.h"
#include "ui/kit/VScreenshotSupport.h"

#include <algorithm>

namespace
{
using VSetupScreensScreenshotTest = VSetupScreensTest;

template <typename Screen>
void vsnap(Screen& screen, VPhysicalDevice* device, int32_t width, const juce::String& name)
{
    screen.setSize(width, 10);
    screen.VsetPhysicalDevice(device);
    EXPECT_TRUE(vsaveScreenshot(screen.createComponentSnapshot(screen.getLocalBounds()), name));
    screen.VreleasePhysicalDevice();
}
} // namespace

TEST_F(VSetupScreensScreenshotTest, TheSetupScreensAreDrawnInThreeLanguagesAtTwoSizes)
{
    auto unit = vmakeCastorin(1, "Hall");
    auto bridge = vmakeBridge(2, "Bridge", true, [](VIP232DeviceID& record) {
        record.VsetIP232Mode(VIP232DeviceID::modeTCPClient);
    });
    for (const auto& picture : vscreenshotCases)
    {
        const auto tag = juce::String(picture.code) + (picture.small ? "-small" : "-large");
        SCOPED_TRACE(tag);
        const VScopedScreenLanguage language(picture.language, picture.fontSizeIndex);
        const int32_t screenWidth = picture.small ? 480 : 880;
        {
            VDeviceSetupGeneralScreen screen;
            vsnap(screen, unit.device.get(), screenWidth, "device-setup-general-" + tag + ".png");
            // The password and reset buttons draw their captions as large as "OK" on a button of their height where
            // the wide screen has the room, side by side inside the frame ("Passwort hinzufügen" and "Gerät per
            // Fern-Reset zurücksetzen" were squeezed to micro text); on the narrow one at the rule's minimum or more.
            screen.VsetPhysicalDevice(unit.device.get());
            juce::TextButton ok("OK");
            ok.setSize(100, 25);
            const float full = VCaptionProbe::VgetDrawnCaptionHeight(ok);
            for (auto* button : { &screen.VgetClearPasswordButton(), &screen.VgetChangePasswordButton(),
                                  &screen.VgetRemoteResetButton() })
            {
                if (picture.small)
                {
                    EXPECT_GE(VCaptionProbe::VgetDrawnCaptionHeight(*button), VLookAndFeel::minimumCaptionHeight)
                        << button->getButtonText();
                }
                else
                {
                    EXPECT_FLOAT_EQ(VCaptionProbe::VgetDrawnCaptionHeight(*button), full) << button->getButtonText();
                }
                EXPECT_GT(button->getX(), 50) << button->getButtonText();
                EXPECT_LT(button->getRight(), screenWidth - 50) << button->getButtonText();
            }
            EXPECT_LE(screen.VgetClearPasswordButton().getRight(), screen.VgetChangePasswordButton().getX());
            screen.VreleasePhysicalDevice();
        }
        {
            VDeviceSetupNetworkScreen screen;
            screen.setSize(screenWidth, 10);
            screen.VsetPhysicalDevice(unit.device.get());
            vclick(screen.VgetChangeButton());
            EXPECT_TRUE(vsaveScreenshot(screen.createComponentSnapshot(screen.getLocalBounds()),
                                        "device-setup-network-" + tag + ".png"));
            screen.VreleasePhysicalDevice();
        }
        {
            VDeviceSetupForceDanteNetworkScreen screen;
            const VCaptionProbe probe;
            vsnap(screen, unit.device.get(), screenWidth, "device-setup-forced-dante-" + tag + ".png");
            // the interface's heading by the caption rule (it was drawn past it)
            const auto& records = probe.VgetRecords();
            EXPECT_TRUE(std::any_of(records.begin(), records.end(),
                                    [](const auto& record) { return record.text == vgetText(168) + "1"; }));
        }
        {
            auto* dialog = VIP232DeviceSetupDialog::getInstance();
            dialog->setSize(picture.small ? 600 : 900, picture.small ? 500 : 700);
            dialog->VsetDevice(bridge.device.get());
            dialog->VattachDeviceToCurrentScreen();
            for (int tab = 0; tab < 3; ++tab)
            {
                dialog->setCurrentTabIndex(tab);
                EXPECT_TRUE(vsaveScreenshot(dialog->createComponentSnapshot(dialog->getLocalBounds()),
                                            "serial-bridge-setup-" + juce::String(tab) + "-" + tag + ".png"));
            }
            VIP232DeviceSetupDialog::deleteInstance();
        }
    }
}
