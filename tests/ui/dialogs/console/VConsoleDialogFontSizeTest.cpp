// A console dialog made before the user picks another font size follows it: every text it shows (labels, the
// combo boxes' texts, the buttons' captions) has the size a dialog made after the change has.

#include "ui/dialogs/console/VAboutDialog.h"
#include "ui/dialogs/console/VConsoleRegionSetupDialog.h"
#include "ui/dialogs/console/VConsoleStartUpDialog.h"
#include "ui/dialogs/console/VNetworkInterfaceSelectionDialog.h"

#include "ui/kit/VScreenshotSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace
{
/** The font heights of every label (a combo box's text among them) and the caption fonts of every text button
    under the component, in child order. */
std::vector<float> vshownFontHeights(juce::Component& component)
{
    std::vector<float> heights;
    std::function<void(juce::Component&)> walk = [&](juce::Component& parent) {
        for (auto* child : parent.getChildren())
        {
            if (auto* label = dynamic_cast<juce::Label*>(child))
                heights.push_back(label->getFont().getHeight());
            else if (auto* button = dynamic_cast<juce::TextButton*>(child))
                heights.push_back(button->getLookAndFeel().getTextButtonFont(*button, button->getHeight()).getHeight());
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
};

template <typename Dialog>
VDialogCase vcase(const char* name)
{
    return { name, [] () -> juce::Component& { return Dialog::getInstance(); }, [] { Dialog::deleteInstance(); } };
}
} // namespace

TEST(VConsoleDialogFontSizeTest, ADialogMadeBeforeAFontSizeChangeFollowsIt)
{
    const VDialogCase cases[] = {
        vcase<VConsoleRegionSetupDialog>("region"),
        vcase<VConsoleStartUpDialog>("start-up"),
        vcase<VNetworkInterfaceSelectionDialog>("network interface"),
        vcase<VAboutDialog>("About"),
    };
    for (const auto& [from, to] : { std::pair { 3, 0 }, std::pair { 0, 3 } })
    {
        const VScopedScreenLanguage language(0, from);
        for (const auto& c : cases)
        {
            c.remove();
            auto& early = c.make();
            early.setSize(600, 400);
            language.VgetLookAndFeel().VsetFontSize(to);
            const auto followed = vshownFontHeights(early);
            c.remove();
            auto& late = c.make();
            late.setSize(600, 400);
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
