// The Dante setup dialog's tabs drawn into build/screenshots for a person to look at, in English, German and
// Chinese, at the dialog's own size with the smallest font and at a large size with the largest; and the Dante tab
// as the setup dialog of an own device shows it (the name fixed, the reset left to the General tab).

#include "VDanteSetupTestSupport.h"

#include "ui/dialogs/setup/VDanteDeviceSetupChannelScreen.h"
#include "ui/dialogs/setup/VDanteDeviceSetupDialog.h"
#include "ui/dialogs/setup/VDanteDeviceSetupGeneralScreen.h"
#include "ui/kit/VScreenshotSupport.h"

namespace
{
using VDanteSetupScreenshotTest = VDanteSetupTest;
} // namespace

TEST_F(VDanteSetupScreenshotTest, TheDanteTabsAreDrawnInThreeLanguagesAtTwoSizes)
{
    VSetupFakeDanteSide side("Stagebox-A", 16, 16);
    side.transmitLabels.set(0, "Kick");
    side.transmitLabels.set(1, juce::String::fromUTF8("\xe4\xb8\xbb\xe5\x94\xb1"));
    side.muteStates.set(2, true);
    side.receiveNames.set(0, "Vocal-Left-Long-Channel-Name-31");
    for (const auto& picture : vscreenshotCases)
    {
        const auto tag = juce::String(picture.code) + (picture.small ? "-small" : "-large");
        SCOPED_TRACE(tag);
        const VScopedScreenLanguage language(picture.language, picture.fontSizeIndex);
        auto* dialog = VDanteDeviceSetupDialog::getInstance();
        dialog->setSize(picture.small ? 600 : 1000, picture.small ? 460 : 760);
        dialog->setCurrentTabIndex(0);
        dialog->VsetPhysicalDevice(&side);
        for (int tab = 0; tab < dialog->VgetScreenCount(); ++tab)
        {
            dialog->setCurrentTabIndex(tab);
            EXPECT_TRUE(vsaveScreenshot(dialog->createComponentSnapshot(dialog->getLocalBounds()),
                                        "dante-device-setup-" + juce::String(tab) + "-" + tag + ".png"));
        }
        // the Dante tab while renaming
        dialog->setCurrentTabIndex(0);
        auto* general = dialog->VfindScreen<VDanteDeviceSetupGeneralScreen>();
        vclick(general->VgetModifyButton());
        EXPECT_TRUE(vsaveScreenshot(dialog->createComponentSnapshot(dialog->getLocalBounds()),
                                    "dante-device-setup-renaming-" + tag + ".png"));
        VDanteDeviceSetupDialog::deleteInstance();

        // an own device's Dante interface: fixed name, reset in the General tab
        auto object = vmakeDanteObject(side);
        VDanteDeviceSetupGeneralScreen screen;
        screen.setSize(picture.small ? 480 : 880, 10);
        screen.VsetDanteDevice(object.get(), false);
        EXPECT_TRUE(vsaveScreenshot(screen.createComponentSnapshot(screen.getLocalBounds()),
                                    "dante-device-setup-own-device-" + tag + ".png"));
        screen.VreleaseDanteDevice();
    }
}
