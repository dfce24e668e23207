// The setup screens and the serial bridge's dialog drawn into build/screenshots for a person to look at, in
// English, German and Chinese, at the dialog's own size with the smallest font and at a large size with the
// largest.

#include "VSetupScreensTestSupport.h"

#include "ui/dialogs/setup/VDeviceSetupForceDanteNetworkScreen.h"
#include "ui/dialogs/setup/VDeviceSetupGeneralScreen.h"
#include "ui/dialogs/setup/VDeviceSetupNetworkScreen.h"
#include "ui/dialogs/setup/VIP232DeviceSetupDialog.h"
#include "ui/dialogs/setup/VIP232DeviceSetupGeneralScreen.h"
#include "ui/dialogs/setup/VIP232DeviceSetupSerialScreen.h"
#include "ui/kit/VScreenshotSupport.h"
#include "ui/kit/VViewTestSupport.h"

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

/** The identity section's labels read whole on one line at the label font ("Firmwareversion:" was drawn small into
    the 120 px column at the largest size), each value beside its label and clear of it. */
void vexpectIdentityLabelsWhole(const VCaptionProbe& probe, const juce::String& tag)
{
    const float labelFont = 15.0f * VLookAndFeel::VgetFontScale();
    for (const int32_t textId : { 21, 23, 192 })
    {
        const auto* record = probe.VfindRecord(vgetText(textId));
        ASSERT_NE(record, nullptr) << tag << ": " << textId;
        EXPECT_FLOAT_EQ(record->fit.font.getHeight(), labelFont) << tag << ": " << record->text;
        EXPECT_FLOAT_EQ(record->fit.font.getHorizontalScale(), 1.0f) << tag << ": " << record->text;
        EXPECT_EQ(record->fit.lines.size(), 1) << tag << ": " << record->text;
        for (const auto& value : probe.VgetRecords())
            if (value.box.getY() == record->box.getY() && value.box.getX() > record->box.getX())
            {
                EXPECT_GE(value.box.getX(), record->box.getRight()) << tag << ": " << value.text;
            }
    }
}

/** A General screen's name editor holds its text whole: the font with the editor's indent and border inside its
    height (a name's descenders fell below the 20 px editor at the largest size), at the label font or nearly. */
void vexpectNameEditorHoldsItsText(juce::TextEditor& editor, const juce::String& tag)
{
    const float labelFont = 15.0f * VLookAndFeel::VgetFontScale();
    const float font = editor.getFont().getHeight();
    EXPECT_LE(font + static_cast<float>(editor.getTopIndent() + editor.getBorder().getTopAndBottom()),
              static_cast<float>(editor.getHeight()))
        << tag;
    EXPECT_GE(font, labelFont * 0.95f) << tag;
    EXPECT_LE(editor.getHeight(), 25) << tag;
}
} // namespace

TEST_F(VSetupScreensScreenshotTest, TheSetupScreensAreDrawnInThreeLanguagesAtTwoSizes)
{
    auto unit = vmakeCastorin(1, "Hall");
    auto bridge = vmakeBridge(2, "Bridge", true, [](VIP232DeviceID& record) {
        record.VsetIP232Mode(VIP232DeviceID::modeTCPClient);
        record.VsetVersion("1.0.3"); // the identity section shows a firmware version, as a reporting bridge's
    });
    for (const auto& picture : vscreenshotCases)
    {
        const auto tag = juce::String(picture.code) + (picture.small ? "-small" : "-large");
        SCOPED_TRACE(tag);
        const VScopedScreenLanguage language(picture.language, picture.fontSizeIndex);
        const int32_t screenWidth = picture.small ? 480 : 880;
        {
            VDeviceSetupGeneralScreen screen;
            {
                const VCaptionProbe probe;
                vsnap(screen, unit.device.get(), screenWidth, "device-setup-general-" + tag + ".png");
                vexpectIdentityLabelsWhole(probe, tag);
            }
            vexpectNameEditorHoldsItsText(screen.VgetNameEditor(), tag);
            // The password and reset buttons draw their captions as large as "OK" on a button of their height where
            // the wide screen has the room, side by side inside the frame ("Passwort hinzufügen" and "Gerät per
            // Fern-Reset zurücksetzen" were squeezed to micro text); on the narrow one at the rule's minimum or more.
            screen.VsetPhysicalDevice(unit.device.get());
            // "Clear Password", disabled without a password, reads greyed on the screen but no lower than the
            // contrast floor (JUCE's half alpha gave 3.4:1 on the setup background).
            {
                const auto& clear = screen.VgetClearPasswordButton();
                EXPECT_FALSE(clear.isEnabled());
                // The kit holds the greyed colour at the floor against the face; the ink measured in the pixels
                // of thin glyphs at the smallest size stays a little under their colour.
                constexpr float inkOfAGreyedCaption = 3.9f;
                juce::Colour face;
                const auto shot = screen.createComponentSnapshot(screen.getLocalBounds(), false);
                EXPECT_GE(vinkContrast(shot, clear.getBounds().reduced(4), face),
                          inkOfAGreyedCaption)
                    << "on " << face.toDisplayString(true);
            }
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

            // While a rename waits for the device's report, the state text takes the title row's free width by the
            // caption rule: whole, at the minimum or more, between the title and the frame's right side (it was
            // drawn at 9.6 px into 170 px from x 255 and cut, past the rule, at the smallest size).
            vclick(screen.VgetModifyButton());
            screen.VgetNameEditor().setText("Foyer");
            boxes.pressButton(vgetText(81));
            screen.textEditorReturnKeyPressed(screen.VgetNameEditor());
            ASSERT_TRUE(screen.VisWaitingForRename());
            {
                const VCaptionProbe probe;
                EXPECT_TRUE(vsaveScreenshot(screen.createComponentSnapshot(screen.getLocalBounds()),
                                            "device-setup-general-waiting-" + tag + ".png"));
                const auto* state = probe.VfindRecord(vgetMessage(250));
                const auto* title = probe.VfindRecord(vgetText(131));
                ASSERT_NE(state, nullptr) << "drawn by the caption rule";
                ASSERT_NE(title, nullptr);
                EXPECT_FALSE(state->fit.cut) << state->fit.lines.joinIntoString("|");
                EXPECT_EQ(state->fit.lines.size(), 1);
                EXPECT_GE(state->fit.font.getHeight(), VLookAndFeel::minimumCaptionHeight);
                EXPECT_GT(state->box.getX(), title->box.getX() + title->fit.font.getStringWidth(title->text));
                EXPECT_LE(state->box.getRight(), screenWidth - 50);
                EXPECT_EQ(state->box.getY(), title->box.getY()) << "in the title row";
            }
            screen.VcancelRename();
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
                const VCaptionProbe probe;
                EXPECT_TRUE(vsaveScreenshot(dialog->createComponentSnapshot(dialog->getLocalBounds()),
                                            "serial-bridge-setup-" + juce::String(tab) + "-" + tag + ".png"));
                if (tab == 0)
                {
                    vexpectIdentityLabelsWhole(probe, tag);
                    vexpectNameEditorHoldsItsText(dialog->VgetGeneralScreen().VgetNameEditor(), tag);
                }
            }
            VIP232DeviceSetupDialog::deleteInstance();
        }
    }
}
