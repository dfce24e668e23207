// A console dialog made before the user picks another font size follows it: every text it shows (labels, the
// combo boxes' texts, the text fields' texts, the buttons' captions, the tables' rows and headings) has the size
// a dialog made after the change has.

#include "ui/dialogs/console/VAboutDialog.h"
#include "ui/dialogs/console/VConsole3rdPartyControlConfigDialog.h"
#include "ui/dialogs/console/VConsole3rdPartyControlManagerDialog.h"
#include "ui/dialogs/console/VConsole3rdPartyDialog.h"
#include "ui/dialogs/console/VConsole3rdPartyTestDialog.h"
#include "ui/dialogs/console/VConsoleBOMDialog.h"
#include "ui/dialogs/console/VConsoleDeviceIPMappingDialog.h"
#include "ui/dialogs/console/VConsoleDocumentDataDialog.h"
#include "ui/dialogs/console/VConsoleGenericControlDialog.h"
#include "ui/dialogs/console/VConsoleNativeControlStringDialog.h"
#include "ui/dialogs/console/VConsoleNewPresetDialog.h"
#include "ui/dialogs/console/VConsolePreferenceDialog.h"
#include "ui/dialogs/console/VConsolePresetDetailDialog.h"
#include "ui/dialogs/console/VConsolePresetManagerDialog.h"
#include "ui/dialogs/console/VConsoleProjectPasswordDialog.h"
#include "ui/dialogs/console/VConsoleProjectPrintDialog.h"
#include "ui/dialogs/console/VConsoleRegionSetupDialog.h"
#include "ui/dialogs/console/VConsoleStartUpDialog.h"
#include "ui/dialogs/console/VNetworkInterfaceSelectionDialog.h"

#include "ui/kit/VScreenshotSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace
{
/** The font heights of every label (a combo box's text among them) and text field, the caption fonts of every
    text button and the row and header heights of every table under the component, in child order. */
std::vector<float> vshownFontHeights(juce::Component& component)
{
    std::vector<float> heights;
    std::function<void(juce::Component&)> walk = [&](juce::Component& parent) {
        for (auto* child : parent.getChildren())
        {
            if (auto* label = dynamic_cast<juce::Label*>(child))
                heights.push_back(label->getFont().getHeight());
            else if (auto* editor = dynamic_cast<juce::TextEditor*>(child))
                heights.push_back(editor->getFont().getHeight());
            else if (auto* button = dynamic_cast<juce::TextButton*>(child))
                heights.push_back(button->getLookAndFeel().getTextButtonFont(*button, button->getHeight()).getHeight());
            else if (auto* table = dynamic_cast<juce::TableListBox*>(child))
            {
                heights.push_back(static_cast<float>(table->getRowHeight()));
                heights.push_back(static_cast<float>(table->getHeaderHeight()));
            }
            walk(*child);
        }
    };
    walk(component);
    return heights;
}

struct VDialogCase
{
    const char* name;
    std::function<juce::Component&()> make;
    std::function<void()> remove;
    /** Brings what is compared into view once the font size has changed (a page behind a tab). */
    std::function<void(juce::Component&)> reveal = [](juce::Component&) {};
};

template <typename Dialog>
VDialogCase vcase(const char* name, void (*remove)() = &Dialog::deleteInstance)
{
    return { name, [] () -> juce::Component& { return Dialog::getInstance(); }, remove };
}
} // namespace

TEST(VConsoleDialogFontSizeTest, ADialogMadeBeforeAFontSizeChangeFollowsIt)
{
    const VDialogCase cases[] = {
        vcase<VConsoleRegionSetupDialog>("region"),
        vcase<VConsoleStartUpDialog>("start-up"),
        vcase<VNetworkInterfaceSelectionDialog>("network interface"),
        vcase<VAboutDialog>("About"),
        vcase<VConsole3rdPartyDialog>("3rd-party device control"),
        vcase<VConsole3rdPartyTestDialog>("3rd-party command test"),
        vcase<VConsole3rdPartyControlConfigDialog>("3rd-party element name"),
        vcase<VConsole3rdPartyControlManagerDialog>("3rd-party control elements"),
        vcase<VConsoleBOMDialog>("bill of materials"),
        vcase<VConsoleDeviceIPMappingDialog>("device control IP"),
        vcase<VConsoleDocumentDataDialog>("document data", &VConsoleDocumentDataDialog::VdeleteInstance),
        vcase<VConsoleGenericControlDialog>("generic-protocol control"),
        vcase<VConsoleNativeControlStringDialog>("native control string"),
        vcase<VConsoleNewPresetDialog>("new preset", &VConsoleNewPresetDialog::VdeleteInstance),
        vcase<VConsolePreferenceDialog>("preferences", &VConsolePreferenceDialog::VdeleteInstance),
        vcase<VConsolePresetDetailDialog>("preset details", &VConsolePresetDetailDialog::VdeleteInstance),
        vcase<VConsolePresetManagerDialog>("preset manager", &VConsolePresetManagerDialog::VdeleteInstance),
        vcase<VConsoleProjectPasswordDialog>("project password"),
        vcase<VConsoleProjectPrintDialog>("design drawing export"),
    };
    std::vector<VDialogCase> all(std::begin(cases), std::end(cases));
    // The preferences' tabs hold only the page shown: the pages behind them follow too.
    for (const int tab : { 1, 2 })
    {
        auto page = vcase<VConsolePreferenceDialog>("preferences, a page behind its tab",
                                                    &VConsolePreferenceDialog::VdeleteInstance);
        page.reveal = [tab](juce::Component& dialog) {
            dynamic_cast<VConsolePreferenceDialog&>(dialog).setCurrentTabIndex(tab);
        };
        all.push_back(page);
    }
    for (const auto& [from, to] : { std::pair { 3, 0 }, std::pair { 0, 3 } })
    {
        const VScopedScreenLanguage language(0, from);
        for (const auto& c : all)
        {
            c.remove();
            auto& early = c.make();
            early.setSize(600, 400);
            c.reveal(early);
            const auto before = vshownFontHeights(early);
            language.VgetLookAndFeel().VsetFontSize(to);
            c.reveal(early);
            const auto followed = vshownFontHeights(early);
            // the texts set at one size for good would pass the comparison below
            EXPECT_NE(before, followed) << c.name << ", font size " << from << " to " << to;
            c.remove();
            auto& late = c.make();
            late.setSize(600, 400);
            c.reveal(late);
            EXPECT_EQ(followed, vshownFontHeights(late)) << c.name << ", font size " << from << " to " << to;
            c.remove();
            language.VgetLookAndFeel().VsetFontSize(from);
        }
    }
}

TEST(VConsoleDialogFontSizeTest, ButtonCaptionsGrowWithTheFontSize)
{
    // JUCE caps a button's caption height; the font size scales the capped height too, so that a caption is never
    // smaller at a larger font size (it was 15 px from the middle sizes up and 14.4 px at the smallest).
    juce::TextButton button("Ok");
    std::vector<float> heights;
    for (const int32_t fontSize : { 3, 2, 1, 0 })
    {
        const VScopedScreenLanguage language(0, fontSize);
        heights.push_back(language.VgetLookAndFeel().getTextButtonFont(button, 30).getHeight());
        EXPECT_FLOAT_EQ(heights.back(), 15.0f * VLookAndFeel::VgetFontScale()) << fontSize;
    }
    EXPECT_TRUE(std::is_sorted(heights.begin(), heights.end()));
}

TEST(VConsoleDialogFontSizeTest, OkAndCancelAreDrawnAtOneSizeWhereTheDialogHasRoom)
{
    // Cancel was sized for the smallest step the caption rule allows: "Abbrechen" was drawn a step smaller than
    // "OK" beside it at the large font size.
    const VDialogCase cases[] = {
        vcase<VConsole3rdPartyDialog>("3rd-party device control"),
        vcase<VConsole3rdPartyControlConfigDialog>("3rd-party element name"),
        vcase<VConsoleDeviceIPMappingDialog>("device control IP"),
        vcase<VConsoleDocumentDataDialog>("document data", &VConsoleDocumentDataDialog::VdeleteInstance),
        vcase<VConsoleGenericControlDialog>("generic-protocol control"),
        vcase<VConsoleNewPresetDialog>("new preset", &VConsoleNewPresetDialog::VdeleteInstance),
    };
    for (const int32_t languageIndex : { 0, 1, 3 })
        for (const int32_t fontSize : { 0, 3 })
            for (const auto& c : cases)
            {
                SCOPED_TRACE(juce::String(c.name) + ", language " + juce::String(languageIndex) + ", font size "
                             + juce::String(fontSize));
                const VScopedScreenLanguage language(languageIndex, fontSize);
                c.remove();
                auto& dialog = c.make();
                dialog.setSize(600, 400);
                std::vector<juce::TextButton*> buttons; // Ok and Cancel
                for (auto* child : dialog.getChildren())
                    if (auto* button = dynamic_cast<juce::TextButton*>(child); button != nullptr && button->isVisible())
                        buttons.push_back(button);
                ASSERT_EQ(buttons.size(), 2u);
                const float full = language.VgetLookAndFeel().getTextButtonFont(*buttons[0], 30).getHeight();
                for (auto* button : buttons)
                    EXPECT_FLOAT_EQ(VCaptionProbe::VgetDrawnCaptionHeight(*button), full) << button->getButtonText();

                // Too narrow for the whole captions at full size: the buttons keep inside the dialog, and their
                // captions keep to the rule (the language's scope checks them).
                dialog.setSize(240, 400);
                for (auto* button : buttons)
                {
                    EXPECT_TRUE(dialog.getLocalBounds().contains(button->getBounds())) << button->getButtonText();
                    EXPECT_GE(VCaptionProbe::VgetDrawnCaptionHeight(*button), VLookAndFeel::minimumCaptionHeight) << button->getButtonText();
                }
                c.remove();
            }
}
