// The start-up, region, interface, About, password, document data and control dialogs drawn into build/screenshots for a
// person to look at, in English, German and Chinese, at their own size with the smallest font and widened with
// the largest; the labels whose text must fit are checked too.

#include "ui/dialogs/console/VAboutDialog.h"
#include "support/VTestWait.h"
#include "ui/dialogs/console/VConsole3rdPartyBytePreview.h"
#include "ui/dialogs/console/VConsole3rdPartyControlConfigDialog.h"
#include "ui/dialogs/console/VConsole3rdPartyDialog.h"
#include "ui/dialogs/console/VConsole3rdPartyTestDialog.h"
#include "ui/dialogs/console/VConsoleDeviceIPMappingDialog.h"
#include "ui/dialogs/console/VConsoleDialogs.h"
#include "ui/dialogs/console/VConsoleDocumentDataDialog.h"
#include "ui/dialogs/console/VConsoleGenericControlDialog.h"
#include "ui/dialogs/console/VConsoleNativeControlStringDialog.h"
#include "ui/dialogs/console/VConsoleProjectPasswordDialog.h"
#include "ui/dialogs/console/VConsoleRegionSetupDialog.h"
#include "ui/dialogs/console/VConsoleStartUpDialog.h"
#include "ui/dialogs/console/VNetworkInterfaceSelectionDialog.h"

#include "core/definitions/VDefinitionLibraryManager.h"
#include "core/object/VObjectFactory.h"
#include "core/object/VObjectTypeIDs.h"
#include "core/text/VEditionTables.h"
#include "core/util/VDocumentTextParser.h"
#include "identities/VDSP3rdPartyParameterID.h"
#include "model/VModelRegistration.h"
#include "model/VProjectContainer.h"
#include "net/V3rdPartyService.h"
#include "net/VGenericProtocolDefinition.h"
#include "net/VNetRegistration.h"
#include "panels/VControlMiniButtonComponent.h"
#include "panels/VControlMiniDialComponent.h"
#include "panels/VPanelsRegistration.h"
#include "ui/kit/VCaptionProbe.h"
#include "ui/kit/VFontHeights.h"
#include "ui/kit/VScreenshotSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace
{
/** Whether the one-line label's text fits its width in its font. */
bool vfits(const juce::Label& label)
{
    return label.getFont().getStringWidthFloat(label.getText()) <= static_cast<float>(label.getWidth());
}

/** Whether the caption rule drew the text while the probe lived. */
bool vdrewByTheRule(const VCaptionProbe& probe, const juce::String& text)
{
    const auto& records = probe.VgetRecords();
    return std::any_of(records.begin(), records.end(), [&text](const auto& record) { return record.text == text; });
}

/** Saves the dialog's picture; every pixel of it is painted by the dialog (none shows through to the window). */
bool vsave(juce::Component& dialog, const juce::String& name)
{
    const auto picture = dialog.createComponentSnapshot(dialog.getLocalBounds());
    int transparent = 0;
    for (int y = 0; y < picture.getHeight(); ++y)
        for (int x = 0; x < picture.getWidth(); ++x)
            transparent += picture.getPixelAt(x, y).getAlpha() < 255 ? 1 : 0;
    EXPECT_EQ(transparent, 0) << name << ": pixels the dialog leaves unpainted";
    return vsaveScreenshot(picture, name);
}

template <typename Control>
std::unique_ptr<Control> vreadControl(const char* text, int32_t typeID)
{
    const auto element = vparseDocumentText(text);
    auto control = vcreateObjectAs<Control>(typeID, nullptr);
    if (element == nullptr || control == nullptr || ! control->VloadXML(element.get()))
        return nullptr;
    return control;
}
/** Paints the component and expects the text drawn by the caption rule whole on one line at the height. */
void vexpectDrawnWhole(juce::Component& component, const juce::String& text, float height)
{
    const VCaptionProbe probe;
    (void) component.createComponentSnapshot(component.getLocalBounds());
    int32_t drawn = 0;
    for (const auto& record : probe.VgetRecords())
        if (record.text == text)
        {
            ++drawn;
            EXPECT_FLOAT_EQ(record.fit.font.getHeight(), height) << text;
            EXPECT_EQ(record.fit.lines.joinIntoString("|"), text);
        }
    EXPECT_GT(drawn, 0) << "\"" << text << "\" is not drawn by the caption rule";
}

/** A section title's height: 12 px of the font size, never below the caption rule's minimum. */
float vsectionTitleHeight()
{
    return std::max(VLookAndFeel::minimumCaptionHeight, VFontHeight12());
}

/** The height "OK" is drawn at on a button of this height: a caption at full size. */
float vfullCaptionHeight(int32_t buttonHeight)
{
    juce::TextButton ok("OK");
    ok.setSize(100, buttonHeight);
    return VCaptionProbe::VgetDrawnCaptionHeight(ok);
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
    for (const auto& picture : vscreenshotCases)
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
            // The choice buttons' captions whole at full size, on two lines where one is too long, or within a
            // tenth of it where a word is longer than the room leaves ("Start mit "Netzwerkansicht"" was squeezed
            // to 11 px in 150 px at the largest size): the buttons one size, each on its row between the lines 75 px
            // apart, left of the descriptions.
            const auto& first = dialog.VgetChoiceButton(0);
            const float fullChoiceCaption = vfullCaptionHeight(30);
            for (int index = 0; index < 4; ++index)
            {
                auto& choice = dialog.VgetChoiceButton(index);
                const VCaptionProbe probe;
                (void) choice.createComponentSnapshot(choice.getLocalBounds());
                const auto* record = probe.VfindRecord(choice.getButtonText());
                ASSERT_NE(record, nullptr) << choice.getButtonText();
                EXPECT_GE(record->fit.font.getHeight(), fullChoiceCaption * 0.9f) << choice.getButtonText();
                EXPECT_FALSE(record->fit.cut) << choice.getButtonText();
                EXPECT_EQ(choice.getWidth(), first.getWidth());
                EXPECT_EQ(choice.getHeight(), first.getHeight());
                EXPECT_EQ(choice.getBounds().getCentreY(), dialog.VgetDescription(index).getBounds().getCentreY());
                EXPECT_GT(choice.getY(), 80 + 75 * index);
                EXPECT_LT(choice.getBottom(), 145 + 75 * index);
                EXPECT_LE(choice.getRight() + 20, dialog.VgetDescription(index).getX());
            }
            // "Konsole beenden" whole at full size beside the option ("Exit Console" was squeezed into 80 px, to
            // micro text in German and at the largest size).
            auto& exit = dialog.VgetExitButton();
            EXPECT_FLOAT_EQ(VCaptionProbe::VgetDrawnCaptionHeight(exit), vfullCaptionHeight(25)) << exit.getButtonText();
            EXPECT_GE(exit.getX(), dialog.VgetOptionLabel().getX() + vgetOneLineWidth(dialog.VgetOptionLabel()));
            EXPECT_EQ(exit.getRight(), dialog.getWidth() - 10);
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
            // The section's title and the state by the caption rule at their fonts ("Gerätesicherheit" was drawn
            // outside it at 9.6 px at the smallest size); the buttons side by side with their captions at full size
            // or within the rule's first step of it ("Passwort löschen" was squeezed into 90 px, 11 px beside the
            // state's 19.5 at the largest size).
            auto& screen = dialog.VgetScreen();
            vexpectDrawnWhole(screen, vgetText(217), vsectionTitleHeight());
            vexpectDrawnWhole(screen, screen.VgetStatusText(), VFontHeight15());
            for (auto* button : { &screen.VgetClearButton(), &screen.VgetChangeButton() })
                EXPECT_GE(VCaptionProbe::VgetDrawnCaptionHeight(*button), vfullCaptionHeight(25) - 0.5f)
                    << button->getButtonText();
            EXPECT_LE(screen.VgetClearButton().getRight(), screen.VgetChangeButton().getX());
            EXPECT_LE(screen.VgetChangeButton().getRight(), screen.getWidth() - 70);
        }
        {
            auto& dialog = VConsoleDocumentDataDialog::getInstance();
            dialog.VsetDocumentData(project.get(), project.get());
            dialog.setSize(630 + wider, 490);
            // every caption whole at its font ("Dokumentnummer:" was shrunk in 120 px)
            for (int32_t field = 0; field < VConsoleDocumentDataScreen::fieldCount; ++field)
            {
                const auto& label = dialog.VgetScreen().VgetLabel(static_cast<VConsoleDocumentDataScreen::Field>(field));
                EXPECT_TRUE(vfits(label)) << label.getText();
            }
            EXPECT_TRUE(vsave(dialog, "document-data-console-dialog-" + tag));
            // the section titles by the caption rule at their font ("Projektdaten" was 9.6 px at the smallest size)
            for (const int32_t titleID : { 410, 394 })
                vexpectDrawnWhole(dialog.VgetScreen(), vgetText(titleID), vsectionTitleHeight());
        }
    }
    deleteAllDialogs();
}

TEST(VControlDialogsScreenshotTest, TheControlDialogsAreDrawnInThreeLanguagesAtTwoSizes)
{
    auto& factory = VObjectFactory::VgetInstance();
    vregisterModelClasses(factory);
    vregisterPanelsClasses(factory);
    vregisterNetClasses(factory);
    auto& libraries = VDefinitionLibraryManager::VgetInstance();
    libraries.VunloadAllLibraries();
    ASSERT_TRUE(libraries.VloadAllLibraries());

    std::vector<VGenericParameterDeclaration> definitions { { 1, 1, "Key", "" }, { 2, 3, "Port", "" },
                                                            { 3, 12, "Label", "" } };
    VDeviceGenericParameterID parameters;
    const uint8_t key[] = { 0x01, 0xA2, 0xFF };
    parameters.VaddDevAttrBytes(key, 3);
    parameters.VaddDevAttrUInt16(5000);
    parameters.VaddDevAttrString("Hall");
    auto generic = vreadControl<VControlMiniButtonComponent>(
        "<COMPONENT DEF_ID=\"113000\" GENERIC=\"TRUE\"><GENERIC_CONTROL IP=\"192.168.1.40\" PROTOCOL=\"2000001\" "
        "WRITE_MSG_ID=\"1\" READ_MSG_ID=\"2\" READ_REPLY_ID=\"3\" DSP_MAX=\"4\" DSP_MIN=\"0\"><KEY_ATTR T=\"2\" "
        "V=\"1\"/><KEY_ATTR T=\"2\" V=\"2\"/></GENERIC_CONTROL></COMPONENT>",
        113000);
    auto dial = vreadControl<VControlMiniDialComponent>(
        "<COMPONENT DEF_ID=\"113001\" MAX=\"80\" MIN=\"-20\"><DSP_CONTROL MN=\"Gain 1\" MID=\"4\" DEVICE_PERM_ID=\"7\" "
        "MT=\"3\" C=\"1\" A=\"0\" P=\"2\"/></COMPONENT>",
        113001);
    ASSERT_TRUE(generic != nullptr && dial != nullptr);
    auto* identity = dynamic_cast<VDSPGenericParameterID*>(generic->VgetFirstParameterID());
    ASSERT_NE(identity, nullptr);

    for (const auto& picture : vscreenshotCases)
    {
        const auto tag = juce::String(picture.code) + (picture.small ? "-small" : "-large") + ".png";
        SCOPED_TRACE(tag);
        const VScopedScreenLanguage language(picture.language, picture.fontSizeIndex);
        deleteAllDialogs(); // made in the picture's language, as at start-up
        const int wider = picture.small ? 0 : 200;
        {
            auto& dialog = VConsoleDeviceIPMappingDialog::getInstance();
            dialog.VsetMappingData("192.168.1.20", &parameters, &definitions);
            dialog.setSize(640 + wider, 255);
            const VCaptionProbe probe;
            EXPECT_TRUE(vsave(dialog, "control-ip-dialog-" + tag));
            // both headings by the caption rule (they were drawn past it, at 9.6 px at the smallest size)
            for (const int32_t textId : { 641, 656 })
            {
                EXPECT_TRUE(vdrewByTheRule(probe, vgetText(textId))) << vgetText(textId);
            }
        }
        {
            auto& dialog = VConsoleGenericControlDialog::getInstance();
            dialog.VsetControlComponent(generic.get(), identity);
            dialog.setSize(845 + wider, 610);
            EXPECT_TRUE(vsave(dialog, "generic-control-dialog-" + tag));
        }
        {
            auto& dialog = VConsole3rdPartyControlConfigDialog::getInstance();
            dialog.VsetControlComponent(dial.get());
            dialog.VgetScreen().VgetField(VConsole3rdPartyControlConfigScreen::controlName).setText("Lobby_level", false);
            dialog.setSize(600 + wider, 380);
            // every caption whole at its font ("Umschalten unterstützt" was shrunk to micro text in 100 px)
            for (int32_t field = 0; field < VConsole3rdPartyControlConfigScreen::fieldCount; ++field)
            {
                const auto& label = dialog.VgetScreen().VgetLabel(static_cast<VConsole3rdPartyControlConfigScreen::Field>(field));
                EXPECT_TRUE(vfits(label)) << label.getText();
            }
            EXPECT_TRUE(vsave(dialog, "control-element-dialog-" + tag));
        }
        {
            auto& dialog = VConsoleNativeControlStringDialog::getInstance();
            dialog.VsetControlComponent(dial.get());
            dialog.VgetScreen().VgetWriteField().setText("a5 5a 00 0a 00 04 00 03 00 12 01 02 00 03 00 00 04 00 10 58 ",
                                                         false);
            dialog.VgetScreen().VgetReadField().setText("a5 5a 00 06 00 05 00 04 00 12 01 02 00 03 07 77 ", false);
            dialog.setSize(600 + wider, 340);
            EXPECT_TRUE(vsave(dialog, "native-control-string-dialog-" + tag));
        }
    }
    deleteAllDialogs();
    libraries.VunloadAllLibraries();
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
    for (const auto& picture : vscreenshotCases)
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
            // "TCP-Verbindungstest" was drawn at 12 px at every size in its 140 x 20 button: its caption is as large
            // as a 20 px button's font, with the state beside it inside the frame.
            auto& test = screen.VgetConnectionTestButton();
            ASSERT_TRUE(test.isVisible());
            EXPECT_GE(VCaptionProbe::VgetDrawnCaptionHeight(test),
                      std::max(VLookAndFeel::minimumCaptionHeight, test.getLookAndFeel().getTextButtonFont(test, 20).getHeight()));
            EXPECT_GE(test.getWidth(), 140);
            EXPECT_LE(test.getHeight(), 24) << "clear of the next row";
            EXPECT_LE(test.getRight() + 10, screen.VgetConnectionStatus().getX());
            EXPECT_LE(screen.VgetConnectionStatus().getRight(), screen.getWidth() - 55);
            // The section headings and the start and end byte captions are drawn by the caption rule (they were drawn
            // past it, the headings at 9.6 px at the smallest size).
            {
                const VCaptionProbe probe;
                (void) screen.createComponentSnapshot(screen.getLocalBounds());
                for (const int32_t textId : { 427, 428, 476, 442, 444 })
                {
                    EXPECT_TRUE(vdrewByTheRule(probe, vgetText(textId))) << vgetText(textId);
                }
            }
            // "Eingegebener Befehl" and "Hex" were drawn below their font in the 14 px rows of the cells: each
            // caption is drawn at its font, beside its row.
            for (int32_t index = 0; index < 6; ++index)
            {
                auto& caption = screen.VgetPreviewLabel(index);
                ASSERT_TRUE(caption.isVisible()) << index;
                const float font = std::max(caption.getFont().getHeight(), VLookAndFeel::minimumCaptionHeight);
                EXPECT_GE(VCaptionProbe::VgetDrawnCaptionHeight(caption), font - 0.01f) << caption.getText();
                const int32_t hexTop = screen.VgetPreviewHexTop(index / 2);
                if (index % 2 == 0)
                {
                    EXPECT_EQ(caption.getBottom(), hexTop) << caption.getText();
                }
                else
                {
                    EXPECT_EQ(caption.getY(), hexTop) << caption.getText();
                }
            }
            EXPECT_TRUE(vsaveScreenshot(screen.createComponentSnapshot(screen.getLocalBounds()),
                                        "3rdparty-device-screen-" + tag));
        }
    }
    deleteAllDialogs();
}

TEST(VConsoleDialogsScreenshotTest, The3rdPartyDialogsMakeRoomForA100ByteCommand)
{
    juce::StringArray items;
    for (int index = 0; index < 100; ++index)
        items.add(juce::String::toHexString(0x30 + index % 40));
    const auto command = items.joinIntoString(" ");
    juce::XmlElement element("THIRD_PARTY_CONTROL");
    for (const auto& [name, value] : std::initializer_list<std::pair<const char*, juce::String>> {
             { "IP", "127.0.0.1" }, { "PORT", "9" }, { "WRITE_ENABLE", "TRUE" }, { "READ_ENABLE", "TRUE" },
             { "STRING_FORMAT", "1" }, { "START_TYPE", "1" }, { "START_RAW", "2" }, { "END_TYPE", "4" },
             { "END_RAW", "3" }, { "VALUE_FORMAT", "3" }, { "WRITE_RAW", command }, { "WRITE_VALUE_START", "4" },
             { "WRITE_VALUE_LENGTH", "2" }, { "READ_RAW", "10 01 00 00 00 00" }, { "READ_RESULT_RAW", command },
             { "READ_RESULT_VALUE_START", "4" }, { "READ_RESULT_VALUE_LENGTH", "2" } })
        element.setAttribute(name, value);
    VDSP3rdPartyParameterID record;
    record.VloadXML(element);
    juce::MemoryBlock sent(100);
    for (size_t index = 0; index < sent.getSize(); ++index)
        static_cast<uint8_t*>(sent.getData())[index] = static_cast<uint8_t>(0x30 + index % 40);
    juce::MemoryBlock received(sent.getData(), 99);
    for (const auto& picture : vscreenshotCases)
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
            auto& screen = dialog.VgetScreen();
            EXPECT_GT(screen.getHeight(), VConsole3rdPartyScreen::boundHeight);
            // A command longer than its box shows from its first byte (it showed only its end).
            for (auto* box : { &screen.VgetWriteBox(), &screen.VgetReplyBox() })
            {
                ASSERT_GT(box->getTextWidth(), box->getWidth());
                EXPECT_EQ(box->getTextIndexAt(box->getLeftIndent() + 2, box->getHeight() / 2), 0) << box->getText();
            }
            EXPECT_TRUE(vsaveScreenshot(screen.createComponentSnapshot(screen.getLocalBounds()),
                                        "3rdparty-long-command-screen-" + tag));
            dialog.VgetScrollWindow().setViewPosition(0, screen.getHeight());
            EXPECT_TRUE(vsave(dialog, "3rdparty-long-command-dialog-" + tag));
        }
        {
            // Over TCP with no network client the test ends at once; the bytes go where its thread puts them.
            auto& dialog = VConsole3rdPartyTestDialog::getInstance();
            auto& screen = dialog.VgetScreen();
            dialog.VstartTest(&record, true);
            ASSERT_TRUE(vwaitUntil([&] { return ! screen.VisTestRunning(); }));
            auto* tested = const_cast<VDSP3rdPartyParameterID*>(screen.VgetTestedIdentity());
            ASSERT_NE(tested, nullptr);
            tested->VsetLastSentBytes(sent);
            tested->VsetLastReceivedBytes(received);
            screen.VrefreshFromTest();
            dialog.setSize(700 + wider, 430 + wider);
            // "ASCII-String" and "Hex" stood 3 px below their rows: each row caption is drawn at the cells' size up to
            // the 14 px the rows are apart, on the middle of its row and clear of the cells at x 180.
            for (const int32_t index : { 1, 2, 4, 5 })
            {
                auto& caption = screen.VgetLabel(index);
                ASSERT_TRUE(caption.isVisible()) << index;
                EXPECT_GE(VCaptionProbe::VgetDrawnCaptionHeight(caption),
                          std::min(VFontHeight15(), static_cast<float>(v3rdPartyCellHeight)) - 0.01f)
                    << caption.getText();
                const int32_t rowTop = screen.VgetGridHexTop(index > 3) - (index % 3 == 1 ? v3rdPartyCellHeight : 0);
                EXPECT_LE(std::abs(caption.getBounds().getCentreY() - (rowTop + v3rdPartyCellHeight / 2)), 1)
                    << caption.getText();
                EXPECT_LE(caption.getRight(), 175) << caption.getText();
            }
            const VCaptionProbe probe;
            EXPECT_TRUE(vsaveScreenshot(screen.createComponentSnapshot(screen.getLocalBounds()),
                                        "3rdparty-long-test-screen-" + tag));
            EXPECT_TRUE(vdrewByTheRule(probe, vgetText(481))) << "the heading by the caption rule";
            EXPECT_TRUE(vsave(dialog, "3rdparty-long-test-dialog-" + tag));
        }
    }
    deleteAllDialogs();
    V3rdPartyService::VdeleteInstance();
}
