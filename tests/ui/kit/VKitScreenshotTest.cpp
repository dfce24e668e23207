// Every kind of property input box, the turned labels, a clickable label, a work area and a scroll window on
// one sheet, drawn into build/screenshots for a person to look at: in English, German and Chinese, at the
// smallest font size at 1x and at the largest at 2x.

#include "support/VTestConfigHome.h"
#include "support/VTestWindowSystem.h"
#include "ui/kit/VBaseActionButton.h"
#include "ui/kit/VBaseActionList.h"
#include "ui/kit/VBasePercentageBar.h"
#include "ui/kit/VBooleanCheckBox.h"
#include "ui/kit/VBooleanComboBox.h"
#include "ui/kit/VClickableLabel.h"
#include "ui/kit/VColorComboBox.h"
#include "ui/kit/VDateSelectorBox.h"
#include "ui/kit/VFileSelectionBox.h"
#include "ui/kit/VFontHeights.h"
#include "ui/kit/VInt32InputTextBox.h"
#include "ui/kit/VInt64InputTextBox.h"
#include "ui/kit/VMultilineInputTextBox.h"
#include "ui/kit/VNumberComboBox.h"
#include "ui/kit/VPasswordInputTextBox.h"
#include "ui/kit/VRotatableLabelList.h"
#include "ui/kit/VScreenshotSupport.h"
#include "ui/kit/VScrollWindow.h"
#include "ui/kit/VSharedGUIResources.h"
#include "ui/kit/VStringComboBox.h"
#include "ui/kit/VStringInputTextBox.h"
#include "ui/kit/VTimeSelectorBox.h"
#include "ui/kit/VWorkAreaWindow.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
/** The sample texts of one language: the kinds' captions in sheet order, then the sample values. */
struct VSheetLanguage
{
    int32_t index;
    const char* code;
    std::vector<const char*> captions;
    const char* text;
    const char* choices[2];
    const char* channels[4];
};

const VSheetLanguage languages[] {
    { 0, "en",
      { "Name", "Notes", "Password", "Time", "Date", "Count", "Serial", "Colour", "Enabled", "Inputs", "Mode", "Active",
        "Picture", "Action", "Load", "Entries", "Mixed" },
      "Main hall", { "Automatic", "Manual" }, { "Mic 1", "Mic 2", "Piano", "Lectern" } },
    { 3, "de",
      { "Name", "Notizen", "Passwort", "Uhrzeit", "Datum", "Anzahl", "Seriennummer", "Farbe", "Aktiviert",
        "Eing\xc3\xa4nge", "Betriebsart", "Aktiv", "Bild", "Aktion", "Auslastung", "Eintr\xc3\xa4ge", "Gemischt" },
      "Gro\xc3\x9f" "er Saal", { "Automatisch", "Handbetrieb" },
      { "Mikrofon 1", "Mikrofon 2", "Klavier", "Rednerpult" } },
    { 1, "zh",
      { "\xe5\x90\x8d\xe7\xa7\xb0", "\xe5\xa4\x87\xe6\xb3\xa8", "\xe5\xaf\x86\xe7\xa0\x81", "\xe6\x97\xb6\xe9\x97\xb4",
        "\xe6\x97\xa5\xe6\x9c\x9f", "\xe6\x95\xb0\xe9\x87\x8f", "\xe5\xba\x8f\xe5\x88\x97\xe5\x8f\xb7",
        "\xe9\xa2\x9c\xe8\x89\xb2", "\xe5\x90\xaf\xe7\x94\xa8", "\xe8\xbe\x93\xe5\x85\xa5",
        "\xe6\xa8\xa1\xe5\xbc\x8f", "\xe6\xbf\x80\xe6\xb4\xbb", "\xe5\x9b\xbe\xe7\x89\x87", "\xe6\x93\x8d\xe4\xbd\x9c",
        "\xe8\xb4\x9f\xe8\xbd\xbd", "\xe6\x9d\xa1\xe7\x9b\xae", "\xe6\xb7\xb7\xe5\x90\x88" },
      "\xe4\xb8\xbb\xe5\x8e\x85", { "\xe8\x87\xaa\xe5\x8a\xa8", "\xe6\x89\x8b\xe5\x8a\xa8" },
      { "\xe8\xaf\x9d\xe7\xad\x92 1", "\xe8\xaf\x9d\xe7\xad\x92 2", "\xe9\x92\xa2\xe7\x90\xb4",
        "\xe8\xae\xb2\xe5\x8f\xb0" } },
};

juce::String vutf8(const char* text)
{
    return juce::String(juce::CharPointer_UTF8(text));
}

/** The sheet: a caption and a box per row, as the property sheet lays them out, and the labels and windows. */
class VKitSheet : public juce::Component
{
public:
    explicit VKitSheet(const VSheetLanguage& language)
    {
        auto* text = vadd<VStringInputTextBox>(18);
        text->VsetValue(vutf8(language.text));
        vadd<VMultilineInputTextBox>(36)->VsetValue(vutf8(language.text) + "\n" + vutf8(language.choices[0]));
        vadd<VPasswordInputTextBox>(18)->VsetValue("s3cret");
        auto* time = vadd<VTimeSelectorBox>(18);
        time->VsetFormat("hh:mm");
        time->VsetValue("18:30");
        vadd<VDateSelectorBox>(18)->VsetValue("2026-12-28");
        vadd<VInt32InputTextBox>(18)->VsetValue(-2147483647 + 1);
        vadd<VInt64InputTextBox>(18)->VsetValue(1152921504606846975LL);
        vadd<VColorComboBox>(18)->VsetValue("LightSkyBlue");
        vadd<VBooleanComboBox>(18)->VsetValue(true);
        auto* number = vadd<VNumberComboBox>(18);
        number->VsetItems({ "8", "16" }, { 8, 16 });
        number->VsetValue(16);
        auto* choice = vadd<VStringComboBox>(18);
        choice->VsetItems({ vutf8(language.choices[0]), vutf8(language.choices[1]) }, { 1, 2 });
        choice->VsetValue(vutf8(language.choices[1]));
        vadd<VBooleanCheckBox>(18)->VsetValue(true);
        vadd<VFileSelectionBox>(VFileSelectionBox::VgetNeededHeight(36))->VsetValue("/home/user/Pictures/logo.png");
        vadd<VBaseActionButton>(18)->VsetText(vutf8(language.choices[0]));
        auto* load = vadd<VBasePercentageBar>(18);
        load->VsetLevels(0.9, 0.999);
        load->VsetValue(95.0);
        for (const auto* channel : language.channels)
            entries.add(vutf8(channel));
        auto* list = vadd<VBaseActionList>(35 * 3 + 18);
        entries.removeRange(3, 1);
        list->VsetItems(&entries);
        auto* mixed = vadd<VStringInputTextBox>(18);
        mixed->VsetMultipleSelection(true, false);
        mixed->VsetValue("any");
        for (size_t row = 0; row < boxes.size(); ++row)
        {
            auto caption = std::make_unique<VRotatableLabel>(juce::Colour(0xFFBFC6CD), juce::Colour(0xFF4D4D4D));
            caption->VsetText(vutf8(language.captions[row]));
            caption->VsetOrientation(0, 2);
            caption->VsetFontHeight(VFontHeight12());
            caption->setBounds(5, boxes[row]->VgetBounds().getY(), 100, 18);
            addAndMakeVisible(*caption);
            captions.push_back(std::move(caption));
        }

        // The labels and windows, below the boxes: a turned column of channel names, a turned label,
        // a clickable label on a work area, and a scroll window with its bar.
        const int top = y + 10;
        for (const auto* channel : language.channels)
            channelNames.add(vutf8(channel));
        channelList = std::make_unique<VRotatableLabelList>(juce::Colour(0xFF2F4F4F), juce::Colours::white);
        channelList->VsetItemSize(static_cast<int32_t>(VFontHeight15() + 5));
        channelList->VsetNames(channelNames.begin(), channelNames.size());
        // A label turns about its parent's origin, so each turned one sits at (0, 0) of a holder of its own.
        const int pitch = static_cast<int>(VFontHeight15() + 5);
        channelList->setBounds(0, 0, 150, 4 * pitch);
        channelList->VsetOrientation(3, 1);
        channelHolder.setBounds(-40, top, 150, 150); // turned downwards it stands at the right of its width
        channelHolder.addAndMakeVisible(*channelList);
        addAndMakeVisible(channelHolder);
        upwards = std::make_unique<VRotatableLabel>(juce::Colour(0xFFFFD700), juce::Colours::black);
        upwards->VsetText(vutf8(language.text));
        upwards->VsetFontHeight(VFontHeight15());
        upwards->setBounds(0, 0, 100, static_cast<int>(VFontHeight15() + 6));
        upwards->VsetOrientation(1, 0);
        upwardsHolder.setBounds(125, top, upwards->getHeight(), 100);
        upwardsHolder.addAndMakeVisible(*upwards);
        addAndMakeVisible(upwardsHolder);
        workArea.setBounds(180, top, 160, 100);
        workArea.VsetBackgroundColour(juce::Colour(0xFFEAEAEA));
        addAndMakeVisible(workArea);
        clickable.setText(vutf8(language.captions[0]) + ": " + vutf8(language.text), juce::dontSendNotification);
        clickable.setFont(juce::Font(VFontHeight15()));
        clickable.setBounds(10, 10, 140, 24);
        workArea.addAndMakeVisible(clickable);
        scrollContent.setSize(400, 400);
        scroll.setViewedComponent(&scrollContent, false);
        scroll.VshowVerticalScrollBarOnly();
        scroll.VsetBackgroundColour(juce::Colours::white);
        scroll.setBounds(180, top + 110, 160, 60);
        addAndMakeVisible(scroll);
        setSize(350, top + 190);
    }

    ~VKitSheet() override { scroll.setViewedComponent(nullptr, false); }

    void paint(juce::Graphics& g) override { g.fillAll(juce::Colour(0xFFBFC6CD)); }

private:
    template <typename Box>
    Box* vadd(int height)
    {
        auto box = std::make_unique<Box>();
        auto* added = box.get();
        box->VsetRowId(static_cast<int32_t>(boxes.size()));
        addAndMakeVisible(box->VgetComponent());
        box->VsetBounds(115, y, 225, height);
        box->VsetVisible(true);
        box->VsetEnabled(true);
        y += height + 2;
        boxes.push_back(std::move(box));
        return added;
    }

    std::vector<std::unique_ptr<VPropertyInputBox>> boxes;
    std::vector<std::unique_ptr<VRotatableLabel>> captions;
    juce::StringArray entries;
    juce::StringArray channelNames;
    std::unique_ptr<VRotatableLabelList> channelList;
    std::unique_ptr<VRotatableLabel> upwards;
    juce::Component channelHolder;
    juce::Component upwardsHolder;
    VWorkAreaWindow workArea;
    VClickableLabel clickable;
    VScrollWindow scroll;
    juce::Component scrollContent;
    int y = 10;
};
} // namespace

TEST(VKitScreenshotTest, EveryBoxKindAndTheLabelsAreDrawnForInspection)
{
    vstartTestWindowSystem();
    vloadSharedGUIResources();
    VTestConfigHome configHome;
    for (const auto& language : languages)
    {
        for (const auto& [sizeName, fontSize, scale] : { std::tuple { "small", 3, 1.0f }, { "large", 0, 2.0f } })
        {
            SCOPED_TRACE(juce::String(language.code) + " " + sizeName);
            const VScopedScreenLanguage scoped(language.index, fontSize);
            VKitSheet sheet(language);
            ASSERT_TRUE(vdeliverPostedMessages()); // the combos' posted selections
            juce::Image image(juce::Image::ARGB, juce::roundToInt(static_cast<float>(sheet.getWidth()) * scale),
                              juce::roundToInt(static_cast<float>(sheet.getHeight()) * scale), true);
            {
                juce::Graphics g(image);
                g.addTransform(juce::AffineTransform::scale(scale));
                sheet.paintEntireComponent(g, false);
            }
            EXPECT_TRUE(vsaveScreenshot(image, "kit-boxes-" + juce::String(language.code) + "-" + sizeName + ".png"));
        }
    }
}
