#include "VPanelControlTestSupport.h"

#include "panels/VDrawingLabelComponent.h"

#include <gtest/gtest.h>

// The label's text from a panel template: the placeholders of its template replaced for one copy.

namespace
{
class VDrawingLabelComponentTest : public VPanelControlTest, public juce::ChangeListener
{
protected:
    std::unique_ptr<VDrawingLabelComponent> vlabel(const juce::String& attributes)
    {
        return vreadControl<VDrawingLabelComponent>("<COMPONENT DEF_ID=\"112100\"" + attributes + "/>", 112100);
    }

    void changeListenerCallback(juce::ChangeBroadcaster*) override { ++changes; }

    int changes = 0;
};
} // namespace

TEST_F(VDrawingLabelComponentTest, ALabelWithoutLabelTextShowsItsName)
{
    EXPECT_EQ(vlabel(" NAME=\"Gain\"")->VgetLabelText(), "Gain");
    EXPECT_EQ(vlabel(" NAME=\"Gain\" LABEL_TEXT=\"Level\"")->VgetLabelText(), "Level");
    EXPECT_EQ(vlabel("")->VgetLabelText(), "");
}

TEST_F(VDrawingLabelComponentTest, EachPlaceholderBecomesANameOrANumberFromTheTemplate)
{
    const juce::StringArray inputs { "Mic L", "Mic R", "" };
    const juce::StringArray outputs { "Zone A" };
    const struct
    {
        const char* pattern;
        int32_t bands, input, output;
        const juce::StringArray* inputNames;
        const juce::StringArray* outputNames;
        const char* expected;
    } cases[] = {
        { "Input #i", 0, 2, 0, nullptr, nullptr, "Input 3" },
        { "Input #i", 0, 1, 0, &inputs, nullptr, "Mic R" },
        { "Input #i", 0, 2, 0, &inputs, nullptr, "Input 3" },   // an empty name gives the number
        { "Input #i", 0, 5, 0, &inputs, nullptr, "Input 6" },   // beyond the list as well
        { "Out #o", 0, 0, 0, nullptr, &outputs, "Zone A" },
        { "Out #o", 0, 0, 3, nullptr, &outputs, "Out 4" },
        { "Band #f", 0, 0, 4, nullptr, nullptr, "Band 5" },
        { "In #i Out #o", 0, 0, 2, nullptr, nullptr, "In #i Out 3" }, // the later rule wins
        { "Ch#i to #i", 0, 1, 0, nullptr, nullptr, "Ch#i to 2" },     // the whole word first
        { "Ch#i", 0, 1, 0, nullptr, nullptr, "Ch2" },                 // else the first place it stands
        { "#GEQFrequency", 31, 0, 30, nullptr, nullptr, "20K" },
        { "#GEQFrequency", 31, 0, 0, nullptr, nullptr, "20Hz" },
        { "#GEQFrequency", 15, 0, 0, nullptr, nullptr, "25Hz" },
        { "#GEQFrequency", 15, 0, 14, nullptr, nullptr, "16K" },
        { "#GEQFrequency", 10, 0, 0, nullptr, nullptr, "31.5Hz" },
        { "#GEQFrequency", 10, 0, 9, nullptr, nullptr, "16K" },
        { "#GEQFrequency", 8, 0, 5, nullptr, nullptr, "20Hz" },
        // A band beyond the equaliser still names a frequency of the table.
        { "#GEQFrequency", 31, 0, 40, nullptr, nullptr, "20K" },
        { "#GEQFrequency", 10, 0, 12, nullptr, nullptr, "20K" },
        { "#GEQFrequency", 31, 0, -3, nullptr, nullptr, "20Hz" },
    };
    for (const auto& example : cases)
    {
        auto label = vlabel(" LABEL_TEXT=\"old\" DYNAMIC_LABEL_TEXT=\"" + juce::String(example.pattern) + "\"");
        label->VexpandDynamicLabelText(example.bands, example.input, example.output, example.inputNames,
                                       example.outputNames);
        EXPECT_EQ(label->VgetLabelText(), example.expected) << example.pattern << " " << example.output;
        EXPECT_EQ(label->VgetDynamicLabelText(), example.pattern) << "the template stays for the next expansion";
        EXPECT_FALSE(label->VisModified()) << example.pattern;
    }
}

TEST_F(VDrawingLabelComponentTest, OnlyAnAppliedRuleTellsTheViews)
{
    for (const auto& [pattern, told] : { std::pair { "", false }, std::pair { "Plain", false },
                                         std::pair { "#GEQFrequencyX", false }, std::pair { "Band #f", true } })
    {
        auto label = vlabel(" LABEL_TEXT=\"old\" DYNAMIC_LABEL_TEXT=\"" + juce::String(pattern) + "\"");
        label->addChangeListener(this);
        changes = 0;
        label->VexpandDynamicLabelText(31, 0, 0, nullptr, nullptr);
        juce::MessageManager::getInstance()->runDispatchLoopUntil(20);
        EXPECT_EQ(changes > 0, told) << pattern;
        EXPECT_EQ(label->VgetLabelText(), told ? "Band 1" : "old") << pattern;
        label->removeChangeListener(this);
    }
}
