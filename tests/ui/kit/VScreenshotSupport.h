#pragma once

#include "core/settings/VSystemSettings.h"
#include "core/text/VLocalisedText.h"
#include "ui/kit/VCaptionProbe.h"
#include "ui/kit/VLookAndFeel.h"

#include <gtest/gtest.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>

// What the screenshot tests share: the console's language and font size for one picture, and the picture's
// file in build/screenshots.

/** For its lifetime the console speaks the language (texts and messages) and draws with the installed
    look-and-feel at the font size index; afterwards English, no look-and-feel and the scale of process start.
    Every caption drawn meanwhile is held to the caption rule (VCaptionProbe): a fault fails the test. */
class VScopedScreenLanguage
{
public:
    VScopedScreenLanguage(int32_t screenLanguage, int32_t fontSizeIndex)
        : language(screenLanguage), fontSize(fontSizeIndex)
    {
        auto& settings = VSystemSettings::getInstance();
        settings.VinitDefaults();
        settings.VsetLanguage(language);
        vsetTextLanguage(language);
        vsetMessageLanguage(language);
        lookAndFeel = &VLookAndFeel::VinstallDefault();
        lookAndFeel->VsetFontSize(fontSize);
    }

    ~VScopedScreenLanguage()
    {
        // Every caption drawn meanwhile kept to the caption rule.
        for (const auto& fault : probe.VgetFaults())
            ADD_FAILURE() << "caption rule, language " << language << ", font size " << fontSize << ": " << fault;
        VLookAndFeel::VremoveDefault();
        auto& settings = VSystemSettings::getInstance();
        settings.VattachLookAndFeel(nullptr);
        settings.VinitDefaults();
        vsetTextLanguage(0);
        vsetMessageLanguage(0);
        VLookAndFeel scaleSetter { juce::StringArray() };
        scaleSetter.VsetFontSize(1);
    }

    VLookAndFeel& VgetLookAndFeel() const noexcept { return *lookAndFeel; }

    const VCaptionProbe& VgetCaptionProbe() const noexcept { return probe; }

private:
    int32_t language;
    int32_t fontSize;
    VLookAndFeel* lookAndFeel = nullptr;
    VCaptionProbe probe;
};

/** Paints the tabbed dialog and holds its tab captions to the caption rule at the font size the user picked: each
    tab's caption drawn whole on one line at the tab font (not at a size taken from the bar's depth), the bar as
    deep as that font needs (VLookAndFeel::VgetTabBarDepth of the usual 25 px). */
inline void vexpectTabCaptionsAtTheFontSize(juce::TabbedComponent& tabs, const juce::String& tag)
{
    EXPECT_EQ(tabs.getTabBarDepth(), VLookAndFeel::VgetTabBarDepth(25)) << tag;
    // The bar alone is painted: a page's own caption may read as a tab's ("Allgemein" heads the General page too).
    auto& bar = tabs.getTabbedButtonBar();
    const VCaptionProbe probe;
    (void) bar.createComponentSnapshot(bar.getLocalBounds());
    for (int index = 0; index < bar.getNumTabs(); ++index)
    {
        auto* button = bar.getTabButton(index);
        const auto expected = tabs.getLookAndFeel().getTabButtonFont(*button, static_cast<float>(bar.getHeight()));
        int drawn = 0;
        for (const auto& record : probe.VgetRecords())
            if (record.text == button->getButtonText())
            {
                ++drawn;
                EXPECT_FLOAT_EQ(record.fit.font.getHeight(), expected.getHeight()) << tag << ": " << record.text;
                EXPECT_EQ(record.fit.lines.joinIntoString("|"), record.text) << tag;
            }
        EXPECT_GT(drawn, 0) << tag << ": " << button->getButtonText();
    }
}

/** One picture of a screen: its language, the language's code for the file name, the look-and-feel's font size
    index, and whether it is the small picture (a small window, font size index 3) or the large one (a large
    window, index 0). */
struct VScreenshotCase
{
    int32_t language;
    const char* code;
    int32_t fontSizeIndex;
    bool small;
};

/** The pictures a screen is drawn in for a person to look at: English, German and Chinese, each small and large. */
inline constexpr VScreenshotCase vscreenshotCases[] = {
    { 0, "en", 3, true }, { 0, "en", 0, false }, { 3, "de", 3, true },
    { 3, "de", 0, false }, { 1, "zh", 3, true }, { 1, "zh", 0, false },
};

/** Writes the image as build/screenshots/<name>, replacing an older one; false when it cannot. */
inline bool vsaveScreenshot(const juce::Image& image, const juce::String& name)
{
    const auto folder = juce::File(TENORO_BINARY_DIR).getChildFile("screenshots");
    if (! folder.createDirectory())
        return false;
    const auto file = folder.getChildFile(name);
    file.deleteFile();
    juce::FileOutputStream stream(file);
    return stream.openedOk() && juce::PNGImageFormat().writeImageToStream(image, stream);
}
