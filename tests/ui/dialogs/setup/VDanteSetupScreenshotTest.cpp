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

/** The channel screen's captions read at their sizes: each column's row captions at one size ("Input 10" as
    "Input 1"), each mute button's caption on one line at its font (or as high as its caption box, where that is
    lower), and a receive name longer than its field shown from its start. */
void vexpectChannelCaptionsWhole(VDanteDeviceSetupChannelScreen& screen, const juce::String& tag)
{
    const VCaptionProbe probe;
    (void) screen.createComponentSnapshot(screen.getLocalBounds());
    for (const int32_t textId : { 284, 285 })
    {
        juce::Array<float> heights;
        for (const auto& record : probe.VgetRecords())
            if (record.text.startsWith(vgetText(textId)) && record.text.substring(vgetText(textId).length()).containsOnly("0123456789"))
                heights.addIfNotAlreadyThere(record.fit.font.getHeight());
        EXPECT_EQ(heights.size(), 1) << tag << ": the captions of " << vgetText(textId);
    }
    for (int32_t channel = 0; channel < screen.VgetTransmitRowsShown(); ++channel)
    {
        auto& button = screen.VgetMuteButton(channel);
        const float font = button.getLookAndFeel().getTextButtonFont(button, button.getHeight()).getHeight();
        const float box = static_cast<float>(button.getHeight() - 2 * std::min(4, button.proportionOfHeight(0.3f)));
        // the rule's first step (of half a pixel) from the font that fits the box
        const float whole = std::max(VLookAndFeel::minimumCaptionHeight, std::min(font, box));
        const float drawn = VCaptionProbe::VgetDrawnCaptionHeight(button);
        EXPECT_LE(drawn, whole) << tag << ": " << button.getButtonText();
        EXPECT_GT(drawn, whole - 0.5f) << tag << ": " << button.getButtonText();
        // As large as the caption of a 20 px button, as the mute-all buttons above draw theirs (at the largest size
        // it was squeezed to 14 px into the 22 px the 23 px rows left it); clear of the next row's button.
        juce::TextButton lowButton(button.getButtonText());
        const float lowFont = std::max(VLookAndFeel::minimumCaptionHeight,
                                       button.getLookAndFeel().getTextButtonFont(lowButton, 20).getHeight());
        EXPECT_GE(drawn, lowFont) << tag << ": " << button.getButtonText();
        if (channel + 1 < screen.VgetTransmitRowsShown())
        {
            EXPECT_LT(button.getBottom(), screen.VgetMuteButton(channel + 1).getY()) << tag;
        }
        EXPECT_LE(button.getHeight(), 30) << tag;
    }
    // The first character is the one at the field's left.
    auto& editor = screen.VgetReceiveNameBox(0).VgetEditor();
    ASSERT_GT(editor.getTotalNumChars(), 20);
    EXPECT_EQ(editor.getTextIndexAt(editor.getLeftIndent() + 2, editor.getHeight() / 2), 0) << tag;
}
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
        vexpectTabCaptionsAtTheFontSize(*dialog, tag);
        for (int tab = 0; tab < dialog->VgetScreenCount(); ++tab)
        {
            dialog->setCurrentTabIndex(tab);
            if (auto* channels = dynamic_cast<VDanteDeviceSetupChannelScreen*>(dialog->VgetScreen(tab)))
                vexpectChannelCaptionsWhole(*channels, tag);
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
        const VCaptionProbe probe;
        EXPECT_TRUE(vsaveScreenshot(screen.createComponentSnapshot(screen.getLocalBounds()),
                                    "dante-device-setup-own-device-" + tag + ".png"));
        // The reset note's lines stand inside the reset frame (x 50 to the width less 50), clear of its sides.
        int32_t notes = 0;
        for (const auto& record : probe.VgetRecords())
            if (record.text == vgetMessage(109))
            {
                ++notes;
                EXPECT_GE(record.box.getX(), 50 + 10) << tag;
                EXPECT_LE(record.box.getRight(), screen.getWidth() - 50 - 10) << tag;
            }
        EXPECT_EQ(notes, 1) << tag;
        screen.VreleaseDanteDevice();
    }
}
