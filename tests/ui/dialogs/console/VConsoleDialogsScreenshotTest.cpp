// The start-up, region, interface, About, password and document data dialogs drawn into build/screenshots for a
// person to look at, in English, German and Chinese, at their own size with the smallest font and widened with
// the largest; the labels whose text must fit are checked too.

#include "ui/dialogs/console/VAboutDialog.h"
#include "ui/dialogs/console/VConsole3rdPartyDialog.h"
#include "ui/dialogs/console/VConsoleDialogs.h"
#include "ui/dialogs/console/VConsoleDocumentDataDialog.h"
#include "ui/dialogs/console/VConsoleProjectPasswordDialog.h"
#include "ui/dialogs/console/VConsoleRegionSetupDialog.h"
#include "ui/dialogs/console/VConsoleStartUpDialog.h"
#include "ui/dialogs/console/VNetworkInterfaceSelectionDialog.h"

#include "core/object/VObjectFactory.h"
#include "core/object/VObjectTypeIDs.h"
#include "core/text/VEditionTables.h"
#include "devices/identities/VDSP3rdPartyParameterID.h"
#include "model/VModelRegistration.h"
#include "model/VProjectContainer.h"
#include "ui/kit/VScreenshotSupport.h"

#include <gtest/gtest.h>

namespace
{
struct VPicture
{
    int32_t language;
    const char* code;
    int32_t fontSizeIndex;
    bool small;
};

const VPicture vpictures[] = {
    { 0, "en", 3, true }, { 0, "en", 0, false }, { 3, "de", 3, true },
    { 3, "de", 0, false }, { 1, "zh", 3, true }, { 1, "zh", 0, false },
};

/** Whether the one-line label's text fits its width in its font. */
bool vfits(const juce::Label& label)
{
    return label.getFont().getStringWidthFloat(label.getText()) <= static_cast<float>(label.getWidth());
}

bool vsave(juce::Component& dialog, const juce::String& name)
{
    return vsaveScreenshot(dialog.createComponentSnapshot(dialog.getLocalBounds()), name);
}
} // namespace

TEST(VConsoleDialogsScreenshotTest, TheDialogsAreDrawnInThreeLanguagesAtTwoSizes)
{
    vregisterModelClasses(VObjectFactory::VgetInstance());
    auto project = vcreateObjectAs<VProjectContainer>(VTypeID::project, nullptr);
    ASSERT_NE(project, nullptr);
    project->VsetCompanyName("Acme Sound");
    project->VsetCompanyAddress("1 Harbour Road\nPort Town");
    project->VsetProjectPassword("s3cret");
    project->VsetDocumentTitle("Main hall");
    for (const auto& picture : vpictures)
    {
        const auto tag = juce::String(picture.code) + (picture.small ? "-small" : "-large") + ".png";
        SCOPED_TRACE(tag);
        const VScopedScreenLanguage language(picture.language, picture.fontSizeIndex);
        deleteAllDialogs(); // made in the picture's language, as at start-up
        const int wider = picture.small ? 0 : 150;
        {
            auto& dialog = VConsoleStartUpDialog::getInstance();
            dialog.VsetBranding(vgetEditionLogoName(), vgetEditionText(2) + vgetText(525));
            dialog.setSize(650 + wider, 430);
            for (int index = 0; index < 4; ++index)
                EXPECT_TRUE(vfits(dialog.VgetDescription(index))) << dialog.VgetDescription(index).getText();
            EXPECT_TRUE(vsave(dialog, "startup-dialog-" + tag));
        }
        {
            auto& dialog = VConsoleRegionSetupDialog::getInstance();
            dialog.VfillRegionList();
            dialog.setSize(500 + wider, 230);
            EXPECT_TRUE(vsave(dialog, "region-dialog-" + tag));
        }
        {
            auto& dialog = VNetworkInterfaceSelectionDialog::getInstance();
            dialog.VsetInterfaceList({ "192.168.1.10", "10.0.0.5" });
            dialog.setSize(460 + wider, 250 + wider);
            EXPECT_TRUE(vsave(dialog, "interface-dialog-" + tag));
        }
        {
            auto& dialog = VAboutDialog::getInstance();
            dialog.VsetApplicationInfo(vgetEditionLogoName(), vgetEditionText(2) + " 1.5.0", vgetEditionText(1));
            dialog.setSize(250 + wider, 300 + wider);
            EXPECT_TRUE(vfits(dialog.VgetScreen().VgetNameLabel()));
            EXPECT_TRUE(vsave(dialog, "about-dialog-" + tag));
        }
        {
            auto& dialog = VConsoleProjectPasswordDialog::getInstance();
            dialog.VsetProject(project.get());
            dialog.setSize(550 + wider, 150);
            EXPECT_TRUE(vsave(dialog, "project-password-dialog-" + tag));
        }
        {
            auto& dialog = VConsoleDocumentDataDialog::getInstance();
            dialog.VsetDocumentData(project.get(), project.get());
            dialog.setSize(630 + wider, 490);
            EXPECT_TRUE(vsave(dialog, "document-data-console-dialog-" + tag));
        }
    }
    deleteAllDialogs();
}

TEST(VConsoleDialogsScreenshotTest, The3rdPartyDeviceDialogIsDrawnInThreeLanguagesAtTwoSizes)
{
    // A framed hex command with a checksum, a value and a reply, so that every mark and list shows.
    juce::XmlElement element("THIRD_PARTY_CONTROL");
    for (const auto& [name, value] : std::initializer_list<std::pair<const char*, const char*>> {
             { "IP", "192.0.2.20" }, { "PORT", "5000" }, { "WRITE_ENABLE", "TRUE" }, { "READ_ENABLE", "TRUE" },
             { "STRING_FORMAT", "1" }, { "START_TYPE", "1" }, { "START_RAW", "2" }, { "END_TYPE", "4" },
             { "END_RAW", "3" }, { "CHECK_SUM", "1" }, { "CHECK_SUM_START", "7" }, { "CHECK_SUM_LENGTH", "1" },
             { "VALUE_FORMAT", "3" }, { "WRITE_RAW", "20 01 00 00 00 00 11 12 13 14 15 16 17 18 19 1a" },
             { "WRITE_VALUE_START", "4" }, { "WRITE_VALUE_LENGTH", "2" }, { "READ_RAW", "10 01 00 00 00 00" },
             { "READ_RESULT_RAW", "90 01 00 00 00 00" }, { "READ_RESULT_VALUE_START", "4" },
             { "READ_RESULT_VALUE_LENGTH", "2" }, { "DSP_MAX", "1000" }, { "DSP_UNIT", "dB" } })
        element.setAttribute(name, value);
    VDSP3rdPartyParameterID record;
    record.VloadXML(element);
    for (const auto& picture : vpictures)
    {
        const auto tag = juce::String(picture.code) + (picture.small ? "-small" : "-large") + ".png";
        SCOPED_TRACE(tag);
        const VScopedScreenLanguage language(picture.language, picture.fontSizeIndex);
        deleteAllDialogs();
        const int wider = picture.small ? 0 : 200;
        {
            auto& dialog = VConsole3rdPartyDialog::getInstance();
            dialog.VsetControlComponent(nullptr, &record, true, true);
            dialog.setSize(845 + wider, 610 + wider);
            EXPECT_TRUE(vsave(dialog, "3rdparty-device-dialog-" + tag));
            auto& screen = dialog.VgetScreen();
            EXPECT_TRUE(vsaveScreenshot(screen.createComponentSnapshot(screen.getLocalBounds()),
                                        "3rdparty-device-screen-" + tag));
        }
    }
    deleteAllDialogs();
}
