#include "ui/kit/VOwnedFileChooser.h"

#include "core/text/VLocalisedText.h"
#include "support/VScriptedMessageBoxes.h"
#include "support/VTestFileSupport.h"

#include <gtest/gtest.h>

// What a save chooser's answer stands for: the typed name completed with the pattern's extension, and the replace
// question for a completed name that is taken, which the chooser could not ask about.

TEST(VOwnedFileChooser, ANameTypedWithoutTheExtensionGetsItAndATakenCompletedNameIsReplacedOnlyAfterYes)
{
    VScopedTemporaryFolder folder("tenoro-chooser-test-");
    ASSERT_TRUE(folder.VwasCreated());
    ASSERT_TRUE(folder.VgetFolder().getChildFile("bom1.xlsx").replaceWithText("old"));
    ASSERT_TRUE(folder.VgetFolder().getChildFile("Rack.XLSX").replaceWithText("old"));
    const struct
    {
        const char* typed;
        const char* pattern;
        const char* answer;   // the replace question's button; null: no question
        const char* expected; // the file handed on; empty: none
    } cases[] = {
        { "bom1", "*.xlsx", "Yes", "bom1.xlsx" },      // taken: asked, Yes replaces
        { "bom1", "*.xlsx", "No", "" },                // taken: asked, No hands nothing on
        { "bom2", "*.xlsx", nullptr, "bom2.xlsx" },    // free: nothing to ask
        { "rack.v2", "*.xlsx", nullptr, "rack.v2.xlsx" },
        { "Rack.XLSX", "*.xlsx", nullptr, "Rack.XLSX" }, // typed whole: the chooser asked already
        { "bom1", "*.xlsx;*.xls", nullptr, "bom1" },     // several kinds: the typed name stands
        { "bom1", "*", nullptr, "bom1" },
        { "bom1", "", nullptr, "bom1" },
    };
    for (const auto& c : cases)
    {
        VScriptedMessageBoxes boxes;
        if (c.answer != nullptr)
            boxes.pressButton(c.answer);
        const auto typed = folder.VgetFolder().getChildFile(c.typed);
        const auto handed = vcompleteSavedFile(typed, c.pattern);
        const auto expected = juce::String(c.expected).isEmpty() ? juce::File() : folder.VgetFolder().getChildFile(c.expected);
        EXPECT_EQ(handed, expected) << c.typed << " " << c.pattern << " " << (c.answer != nullptr ? c.answer : "");
        if (c.answer == nullptr)
        {
            EXPECT_EQ(boxes.getNumAsked(), 0) << c.typed << " " << c.pattern;
            continue;
        }
        ASSERT_EQ(boxes.getNumAsked(), 1) << c.typed;
        EXPECT_EQ(boxes.getAsked()[0].message, vgetMessage(208) + "\"bom1.xlsx\"\n" + vgetMessage(199));
        EXPECT_EQ(VScriptedMessageBoxes::getCaptions(boxes.getAsked()[0]), juce::StringArray({ "Yes", "No" }));
        EXPECT_EQ(boxes.getNumAnswersLeft(), 0);
    }
    // Asking changed no file: the replacing is the save's.
    EXPECT_EQ(folder.VgetFolder().getChildFile("bom1.xlsx").loadFileAsString(), "old");
}
