#include "core/text/VJuceTranslations.h"

#include "core/text/VLocalisedText.h"

#include <gtest/gtest.h>

namespace
{
constexpr int32_t english = 0;

// Every test leaves the texts and JUCE's mappings in English, as the console starts.
class VJuceTranslations : public ::testing::Test
{
protected:
    void TearDown() override
    {
        vsetTextLanguage(english);
        vinstallJuceTranslations();
    }
};

juce::String vjuceTextOf(const VJuceText& text)
{
    return { text.juceText.data(), text.juceText.size() };
}
} // namespace

TEST_F(VJuceTranslations, EachJuceTextIsItsTextIdInEnglish)
{
    for (const auto& text : vjuceTexts)
    {
        EXPECT_EQ(vgetTextTable().vgetText(text.textId, english), vjuceTextOf(text)) << text.textId;
    }
}

TEST_F(VJuceTranslations, JuceShowsItsTextsInTheChosenLanguage)
{
    struct Case
    {
        int32_t language;
        const char* name;
    };
    const Case cases[] = { { 1, "Simplified Chinese" }, { 2, "Traditional Chinese" }, { 3, "German" } };
    for (const auto& c : cases)
    {
        vsetTextLanguage(c.language);
        vinstallJuceTranslations();
        for (const auto& text : vjuceTexts)
        {
            const auto shown = TRANS(vjuceTextOf(text));
            EXPECT_EQ(shown, vgetText(text.textId)) << c.name << ": " << vjuceTextOf(text);
            EXPECT_NE(shown, vjuceTextOf(text)) << c.name << " shows English: " << vjuceTextOf(text);
        }
        // JUCE puts the file's name where its text has FLNM: the translations keep the place.
        EXPECT_TRUE(TRANS("There's already a file called: FLNM").contains("FLNM")) << c.name;
    }

    vsetTextLanguage(english);
    vinstallJuceTranslations();
    EXPECT_EQ(juce::LocalisedStrings::getCurrentMappings(), nullptr);
    EXPECT_EQ(TRANS("Overwrite"), "Overwrite");
}

TEST_F(VJuceTranslations, EveryTextOfJucesFileChooserAndTableMenuIsInTheTable)
{
    // The texts JUCE's file chooser dialog and browser and a table's column menu hand to TRANS, read from the
    // JUCE in use, so that a text JUCE adds or rewords is found at once.
    const juce::File modules(TENORO_JUCE_MODULES_DIR);
    const juce::File sources[] = {
        modules.getChildFile("juce_gui_basics/filebrowser/juce_FileChooserDialogBox.cpp"),
        modules.getChildFile("juce_gui_basics/filebrowser/juce_FileBrowserComponent.cpp"),
        modules.getChildFile("juce_gui_basics/widgets/juce_TableListBox.cpp"),
    };
    juce::StringArray known;
    for (const auto& text : vjuceTexts)
        known.add(vjuceTextOf(text));
    int32_t found = 0;
    for (const auto& source : sources)
    {
        ASSERT_TRUE(source.existsAsFile()) << source.getFullPathName();
        auto rest = source.loadFileAsString();
        for (auto at = rest.indexOf("TRANS"); at >= 0; at = rest.indexOf("TRANS"))
        {
            rest = rest.substring(at + 5).trimStart();
            if (! rest.startsWithChar('(') || ! rest.substring(1).trimStart().startsWithChar('"'))
                continue;
            const auto quoted = rest.substring(1).trimStart().substring(1).upToFirstOccurrenceOf("\"", false, false);
            ++found;
            EXPECT_TRUE(known.contains(quoted)) << source.getFileName() << ": \"" << quoted << "\"";
        }
    }
    EXPECT_GE(found, 20);
}
