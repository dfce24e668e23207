// The two side panels drawn into build/screenshots for a person to look at, each expanded, collapsed and ONLINE,
// in English, German and Chinese, at the smallest font size at 1x and at the largest at 2x. Pixel probes check
// the title line and the notice's shade.

#include "core/definitions/VDefinitionLibraryManager.h"
#include "support/VTestConfigHome.h"
#include "support/VTestWait.h"
#include "support/VTestWindowSystem.h"
#include "ui/editors/VLibraryTestSupport.h"
#include "ui/kit/VScreenshotSupport.h"
#include "ui/views/VComponentSelectionPanel.h"
#include "ui/views/VObjectPropertyPanel.h"

#include <gtest/gtest.h>

#include <tuple>

namespace
{
constexpr int panelWidth = 250;
constexpr int panelHeight = 420;
constexpr int gap = 10;

/** The panel in its three states side by side: expanded, collapsed to its strip, expanded ONLINE. */
void vdrawStates(VSidePanelFrame& panel, juce::Graphics& g, int top, float scale)
{
    int x = 0;
    for (const int state : { 0, 1, 2 })
    {
        panel.VsetCollapsed(state == 1);
        panel.VsetOnlineMode(state == 2 ? 1 : 0);
        panel.setSize(state == 1 ? VSidePanelFrame::collapsedWidth : panelWidth, panelHeight);
        // The tree lays its rows out at the new width a message-loop turn later, as on the screen.
        EXPECT_TRUE(vdeliverPostedMessages());
        const VCaptionProbe probe;
        const auto snapshot = panel.createComponentSnapshot(panel.getLocalBounds(), true, scale);
        // Expanded, the panel squeezes no caption but where the two order buttons share a row too short for both:
        // the tree's rows are as wide as the panel (drawn before their layout, "用户自定义设备" was squeezed into a
        // row 60 px wide).
        if (state == 0)
            for (const auto& record : probe.VgetRecords())
                if (record.text != vgetText(642) && record.text != vgetText(643)) // the order buttons
                {
                    EXPECT_FLOAT_EQ(record.fit.font.getHorizontalScale(), 1.0f) << record.text;
                }
        g.drawImageAt(snapshot, juce::roundToInt(static_cast<float>(x) * scale), juce::roundToInt(static_cast<float>(top) * scale));
        x += panel.getWidth() + gap;
    }
    panel.VsetOnlineMode(0);
    panel.VsetCollapsed(false);
}
} // namespace

TEST(VSidePanelsScreenshotTest, BothPanelsAreDrawnExpandedCollapsedAndOnlineForInspection)
{
    vstartTestWindowSystem();
    // The libraries go with the test, so that none of their tables is left at the leak check of the program's end.
    struct VUnloadAtEnd
    {
        ~VUnloadAtEnd() { VDefinitionLibraryManager::VgetInstance().VunloadAllLibraries(); }
    } unloadAtEnd;
    ASSERT_TRUE(vloadEmbeddedLibraries());
    VTestConfigHome configHome;
    for (const auto& [code, language] : { std::pair { "en", 0 }, { "de", 3 }, { "zh", 1 } })
    {
        for (const auto& [sizeName, fontSize, scale] : { std::tuple { "small", 3, 1.0f }, { "large", 0, 2.0f } })
        {
            SCOPED_TRACE(juce::String(code) + " " + sizeName);
            const VScopedScreenLanguage scoped(language, fontSize);
            // Made under the language: the titles are set when a panel is made.
            auto& library = VComponentSelectionPanel::getInstance();
            library.VsetLibraryDisplay(std::make_unique<VComponentSelectionDisplay>());
            library.VsetLibraryType(1);
            auto& properties = VObjectPropertyPanel::getInstance();

            const int width = 2 * panelWidth + VSidePanelFrame::collapsedWidth + 2 * gap;
            const int height = 2 * panelHeight + gap;
            juce::Image image(juce::Image::ARGB, juce::roundToInt(width * scale), juce::roundToInt(height * scale), true);
            {
                juce::Graphics g(image);
                g.fillAll(juce::Colours::white);
                vdrawStates(library, g, 0, scale);
                vdrawStates(properties, g, panelHeight + gap, scale);
            }
            EXPECT_TRUE(vsaveScreenshot(image, "sidepanels-" + juce::String(code) + "-" + sizeName + ".png"));

            const auto probe = [&](int x, int y) {
                return image.getPixelAt(juce::roundToInt(static_cast<float>(x) * scale),
                                        juce::roundToInt(static_cast<float>(y) * scale));
            };
            // The title line's grey at its left end (left of any text) on the library panel.
            EXPECT_EQ(probe(2, 10), juce::Colour(0xFF828282));
            // The collapsed strip's turned title, below the button.
            EXPECT_EQ(probe(panelWidth + gap + 2, panelHeight - 4), juce::Colour(0xFF828282));
            // The notice darkens what lies under it on the ONLINE panel (bottom right, clear of its text).
            const int onlineX = panelWidth + VSidePanelFrame::collapsedWidth + 2 * gap;
            const auto shaded = probe(onlineX + panelWidth - 10, panelHeight - 10);
            EXPECT_LT(shaded.getBrightness(), 0.5f);

            VComponentSelectionPanel::VdeleteInstance();
            VObjectPropertyPanel::VdeleteInstance();
        }
    }
}
