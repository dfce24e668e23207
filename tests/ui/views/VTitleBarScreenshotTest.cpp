// The project title bar in design mode and ONLINE, and a parent panel with four tiled child panels, drawn into
// build/screenshots for a person to look at: in English, German and Chinese, at the smallest font size at 1x and
// at the largest at 2x. Pixel probes check the colours that tell the modes apart.

#include "support/VTestConfigHome.h"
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
            bar->VsetTitle("Main hall");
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
