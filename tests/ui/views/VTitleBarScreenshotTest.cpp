// The project title bar in design mode and ONLINE, and a parent panel with four tiled child panels, drawn into
// build/screenshots for a person to look at: in English, German and Chinese, at the smallest font size at 1x and
// at the largest at 2x. Pixel probes check the colours that tell the modes apart.

#include "support/VTestConfigHome.h"
#include "core/text/VLocalisedText.h"
#include "ui/kit/VCaptionProbe.h"
#include "ui/kit/VFontHeights.h"
#include "ui/kit/VLookAndFeel.h"
#include "support/VTestWindowSystem.h"
#include "ui/kit/VProjectTitleBar.h"
#include "ui/kit/VScreenshotSupport.h"
#include "ui/kit/VSharedGUIResources.h"
#include "ui/views/VBaseTitleBarPanel.h"

#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <vector>

namespace
{
/** Two project bars (design mode with no presets, ONLINE with a chosen preset and the zoom) over a parent panel
    whose four child panels are tiled. */
struct VTitleBarSheet : juce::Component
{
    explicit VTitleBarSheet(int width)
    {
        for (auto* bar : { &design, &online })
        {
            bar->VsetTitle(bar == &design ? "Conference centre, main hall and the two foyers on the ground floor"
                                          : "Main hall");
            bar->VshowButton(VTitleBarButtonType::save);
            bar->VshowButton(VTitleBarButtonType::tile);
            addAndMakeVisible(*bar);
        }
        design.VsetOnlineMode(false);
        design.VshowButton(VTitleBarButtonType::mute);
        online.VsetOnlineMode(true);
        online.VshowButton(VTitleBarButtonType::unmute);
        online.VshowZoomSlider();
        const juce::String speech("Speech"), music("Music");
        std::vector<const juce::String*> slots(VProjectTitleBar::presetSlotCount, nullptr);
        slots[0] = &speech;
        slots[4] = &music;
        online.VfillPresetComboBox(slots.data(), 4);
        design.setBounds(0, 0, width, 30);
        online.setBounds(0, 34, width, 30);

        host.setBounds(0, 68, width, 440);
        addAndMakeVisible(host);
        host.addAndMakeVisible(parent);
        parent.VsetPanelBounds(0, 0, width - 4, 440);
        parent.VgetTitleBar()->VsetTitle("Page 1");
        parent.VsetPanelSelected(true);
        for (int index = 0; index < 4; ++index)
        {
            auto& child = *children.emplace_back(std::make_unique<VBaseTitleBarPanel>(&parent));
            parent.addAndMakeVisible(child);
            child.VgetTitleBar()->VsetTitle("Input module " + juce::String(index + 1));
            child.VgetTitleBar()->VshowZoomSlider();
            child.VsetPanelBounds(20 * index, 20 + 20 * index, 200, 120);
            child.VtilePanel(4, index + 1);
        }
        children[1]->VsetPanelSelected(true);
        setSize(width, 508);
    }

    VProjectTitleBar design, online;
    juce::Component host;
    VBaseTitleBarPanel parent { nullptr, 0 };
    std::vector<std::unique_ptr<VBaseTitleBarPanel>> children;
};
} // namespace

TEST(VTitleBarScreenshotTest, ProjectBarsAndTiledPanelsAreDrawnForInspection)
{
    vstartTestWindowSystem();
    vloadSharedGUIResources();
    VTestConfigHome configHome;
    for (const auto& [code, language] : { std::pair { "en", 0 }, { "de", 3 }, { "zh", 1 } })
    {
        for (const auto& [sizeName, fontSize, scale, width] :
             { std::tuple { "small", 3, 1.0f, 1000 }, { "large", 0, 2.0f, 1300 } })
        {
            SCOPED_TRACE(juce::String(code) + " " + sizeName);
            const VScopedScreenLanguage scoped(language, fontSize);
            VTitleBarSheet sheet(width);
            ASSERT_TRUE(vdeliverPostedMessages()); // the selectors' posted selections
            juce::Image image(juce::Image::ARGB, juce::roundToInt(static_cast<float>(sheet.getWidth()) * scale),
                              juce::roundToInt(static_cast<float>(sheet.getHeight()) * scale), true);
            {
                juce::Graphics g(image);
                g.addTransform(juce::AffineTransform::scale(scale));
                sheet.paintEntireComponent(g, false);
            }
            EXPECT_TRUE(vsaveScreenshot(image, "titlebars-" + juce::String(code) + "-" + sizeName + ".png"));
            // The bar's "Project: " is drawn by the caption rule too (it was drawn around it): whole at the bar's
            // font, in a colour that reads on the panel, a space short of the title.
            const auto* project = scoped.VgetCaptionProbe().VfindRecord(vgetText(298));
            ASSERT_NE(project, nullptr) << "\"Project: \" is not drawn by the caption rule";
            EXPECT_FLOAT_EQ(project->fit.font.getHeight(), VFontHeight15());
            EXPECT_EQ(project->fit.lines.size(), 1);
            EXPECT_GE(VLookAndFeel::VgetContrastRatio(project->colour, project->background),
                      VLookAndFeel::minimumCaptionContrast);
            EXPECT_LT(project->box.getRight(), sheet.design.VgetTitleBounds().getX());

            // The rounded panel of the bar: white in design mode, pink ONLINE; just inside its left end, at mid height.
            const auto probe = [&](int x, int y) { return image.getPixelAt(juce::roundToInt(x * scale),
                                                                          juce::roundToInt(y * scale)); };
            const int margin = static_cast<int>(width * 0.18);
            EXPECT_EQ(probe(margin + 5, 15), juce::Colour(0xFFFFFFFF));
            EXPECT_EQ(probe(margin + 5, 34 + 15), juce::Colour(0xFFFFC0CB));
            // The active child's bar is drawn in its own grey, an inactive one under the light overlay.
            const auto active = sheet.children[1]->getBoundsInParent().getTopLeft() + sheet.host.getPosition();
            const auto inactive = sheet.children[2]->getBoundsInParent().getTopLeft() + sheet.host.getPosition();
            EXPECT_EQ(probe(active.x + 6, active.y + 2 + 14), juce::Colour(0xFF606060));
            EXPECT_EQ(probe(inactive.x + 6, inactive.y + 2 + 14), juce::Colour(0xFF606060).interpolatedWith(
                                                                         juce::Colours::white, 0.5f));
        }
    }
}

TEST(VTitleBarScreenshotTest, TheModeButtonDrawsItsCaptionAtFullSizeWhereTheBarHasRoom)
{
    // "将设计加载到设备" and the German captions were drawn at about 11 px in the 120 x 20 button at every size; where
    // the preset row had no room to spare (German at the largest size on a 1300 px bar) they stayed small.
    vstartTestWindowSystem();
    vloadSharedGUIResources();
    VTestConfigHome configHome;
    const struct
    {
        int32_t language;
        int32_t fontSize;
        int width;
        bool online;
        bool grows;   // the room around it lets it take its caption's size at the largest font size
        bool centred; // the preset row leaves it room enough on either side; else it grows to the left
    } cases[] = {
        { 3, 0, 1900, false, true, true }, { 3, 0, 1900, true, true, true }, { 1, 0, 1300, false, true, true },
        { 1, 0, 1300, true, true, true },  { 3, 0, 1300, false, true, false }, { 3, 0, 1300, true, true, false },
        { 3, 3, 1300, false, false, true }, { 0, 3, 1000, true, false, false }, { 1, 3, 1000, false, false, true },
        { 1, 3, 1000, true, false, true },
    };
    for (const auto& testCase : cases)
    {
        SCOPED_TRACE(juce::String(testCase.language) + " size " + juce::String(testCase.fontSize) + " width "
                     + juce::String(testCase.width) + (testCase.online ? " online" : " design"));
        const VScopedScreenLanguage scoped(testCase.language, testCase.fontSize);
        VProjectTitleBar bar;
        bar.VsetTitle("Main hall");
        bar.VshowButton(VTitleBarButtonType::mute);
        bar.setBounds(0, 0, testCase.width, 30);
        bar.VsetOnlineMode(testCase.online);
        auto& button = bar.VgetOnlineButton();
        const auto bounds = button.getBounds();
        // Centred in the bar where it can be, never smaller than 120 x 20, inside the bar, and the mute button 5 px
        // to its right.
        if (testCase.centred)
        {
            EXPECT_EQ(bounds.getX(), (testCase.width - bounds.getWidth()) / 2) << bounds.toString();
        }
        else
        {
            EXPECT_LT(bounds.getX(), (testCase.width - 120) / 2) << "grown to the left: " << bounds.toString();
            EXPECT_GE(bounds.getRight(), (testCase.width + 120) / 2) << bounds.toString();
        }
        EXPECT_GE(bounds.getWidth(), 120);
        EXPECT_GE(bounds.getHeight(), 20);
        EXPECT_GE(bounds.getY(), 3);
        EXPECT_LE(bounds.getBottom(), 27);
        auto* mute = bar.VgetProjectButton(VTitleBarButtonType::mute);
        ASSERT_NE(mute, nullptr);
        EXPECT_EQ(mute->getX(), bounds.getRight() + 5);
        // The title ends 10 px left of the button, with room for a few characters.
        EXPECT_EQ(bar.VgetTitleBounds().getRight(), bounds.getX() - 10);
        EXPECT_GE(bar.VgetTitleBounds().getWidth(), 40);
        // The preset row keeps its whole selector where the button grew at the largest size (at the smallest on a
        // 1000 px bar the row has less room than the selector's 150 px whatever the button does).
        if (bounds.getWidth() > 120 && testCase.fontSize == 0)
        {
            EXPECT_EQ(bar.VgetPresetSelector().getWidth(), 150);
        }

        const float fullSize = button.getLookAndFeel().getTextButtonFont(button, 20).getHeight();
        const float drawn = VCaptionProbe::VgetDrawnCaptionHeight(button);
        if (testCase.grows)
        {
            EXPECT_GE(drawn, fullSize) << button.getButtonText();
        }
        else if (testCase.fontSize == 3)
        {
            // At the smallest size it is as high as the bar allows, and its caption is drawn at that height's font:
            // in 20 px it was the rule's least size, "将设计加载到设备" hard to read beside the bar's larger captions.
            EXPECT_EQ(bounds.getHeight(), 24) << bounds.toString();
            EXPECT_FLOAT_EQ(drawn, button.getLookAndFeel().getTextButtonFont(button, 24).getHeight());
            EXPECT_GT(drawn, VLookAndFeel::minimumCaptionHeight + 1.0f);
        }
    }
}

TEST(VTitleBarScreenshotTest, TheTitleEndsLeftOfTheModeButtonAndIsCutOnlyWithoutRoomWithItsWholeTextAsTooltip)
{
    // The title's box reached under the mode button by half the margin, and a long title was drawn under it.
    vstartTestWindowSystem();
    vloadSharedGUIResources();
    VTestConfigHome configHome;
    const juce::String longTitle("Conference centre, main hall and the two foyers on the ground floor");
    for (const auto& [language, fontSize, width] : { std::tuple { 0, 3, 1000 }, { 3, 0, 1300 }, { 1, 0, 1300 } })
    {
        SCOPED_TRACE(juce::String(language) + " size " + juce::String(fontSize));
        const VScopedScreenLanguage scoped(language, fontSize);
        VProjectTitleBar bar;
        bar.VshowButton(VTitleBarButtonType::mute);
        bar.setBounds(0, 0, width, 30);
        bar.VsetOnlineMode(false);
        bar.VsetTitle(longTitle);
        const auto box = bar.VgetTitleBounds();
        EXPECT_EQ(box.getRight(), bar.VgetOnlineButton().getX() - 10);

        // No caption the bar draws reaches into the mode button.
        const VCaptionProbe probe;
        (void) bar.createComponentSnapshot(bar.getLocalBounds());
        bool titleDrawn = false;
        for (const auto& record : probe.VgetRecords())
        {
            EXPECT_FALSE(record.box.intersects(bar.VgetOnlineButton().getBounds()) && record.text != bar.VgetOnlineButton().getButtonText())
                << record.text.toStdString();
            titleDrawn = titleDrawn || record.text == longTitle;
        }
        EXPECT_TRUE(titleDrawn);
        // Drawn whole (on two lines, smaller) where its box holds it: no tooltip.
        EXPECT_EQ(bar.VgetTooltipAt(box.getCentre()), "");
    }

    // Without room, the title is cut and its whole text is the tooltip over its box, and only there.
    VProjectTitleBar bar;
    bar.VshowButton(VTitleBarButtonType::mute);
    bar.setBounds(0, 0, 900, 30);
    bar.VsetOnlineMode(false);
    bar.VsetTitle(longTitle + ", " + longTitle);
    const auto box = bar.VgetTitleBounds();
    ASSERT_GT(box.getWidth(), 0);
    EXPECT_TRUE(VLookAndFeel::VfitCaption(bar.VgetShownTitle(), juce::Font(15.0f), box).cut);
    EXPECT_EQ(bar.VgetTooltipAt(box.getCentre()), longTitle + ", " + longTitle);
    EXPECT_EQ(bar.VgetTooltipAt(bar.VgetOnlineButton().getBounds().getCentre()), "");
    bar.VsetTitle("Main hall");
    EXPECT_EQ(bar.VgetTooltipAt(box.getCentre()), "");
}
