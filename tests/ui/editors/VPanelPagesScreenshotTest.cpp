// The panel pages at work drawn into build/screenshots for a person to look at: the page list expanded and
// collapsed, a page in its editor (design mode, grid over the page colour) and the same page at run time, in
// English, German and Chinese, at the smallest font size at 1x and at the largest at 2x.

#include "VPanelPageTestSupport.h"

#include "ui/editors/VControlDisplay.h"
#include "ui/editors/VControlPanelEditor.h"
#include "ui/editors/VPageSelectionDisplay.h"
#include "ui/kit/VScreenshotSupport.h"

#include <tuple>

namespace
{
class VPanelPagesScreenshot : public VPanelPageTest
{
};
} // namespace

TEST_F(VPanelPagesScreenshot, ThePagesAreDrawnForInspection)
{
    const std::tuple<int32_t, const char*> languages[] { { 0, "en" }, { 3, "de" }, { 1, "zh" } };
    for (const auto& [language, code] : languages)
        for (const auto& [sizeName, fontSize, scale] : { std::tuple { "small", 3, 1.0f }, { "large", 0, 2.0f } })
        {
            SCOPED_TRACE(juce::String(code) + " " + sizeName);
            const VScopedScreenLanguage screenLanguage(language, fontSize);

            auto pages = vmakePage(nullptr);
            for (const char* name : { "Main", "Zones", "Music" })
            {
                auto page = vmakePage(nullptr);
                page->VsetName(name);
                ASSERT_TRUE(pages->VaddChild(page.release()));
            }
            VPageSelectionDisplay expanded, collapsed;
            for (auto* list : { &expanded, &collapsed })
            {
                list->setSize(200, 400);
                list->VsetPageList(pages.get());
            }
            expanded.VselectPage(1);
            collapsed.VsetCollapsed(true);
            collapsed.setSize(20, 400);

            auto page = vmakePage(supporting.get(), 400, 300, "BG_COLOR=\"darkslategrey\"");
            vaddItem(*page, dialID, { 20, 20, 120, 80 });
            vaddItem(*page, dialID, { 160, 20, 120, 80 });
            vaddItem(*page, graphID, { 20, 110, 360, 180 });
            VControlPanelEditor editor(page.get());
            editor.VrebuildFromModel();
            VControlDisplay display(page.get());
            display.VrebuildFromModel();
            ASSERT_TRUE(vdeliverPostedMessages());

            const std::vector<juce::Component*> shown { &expanded, &collapsed, &editor, &display };
            int width = 0;
            for (auto* component : shown)
                width += component->getWidth() + 10;
            juce::Image image(juce::Image::ARGB, juce::roundToInt(static_cast<float>(width) * scale),
                              juce::roundToInt(400.0f * scale), true);
            {
                juce::Graphics g(image);
                g.addTransform(juce::AffineTransform::scale(scale));
                g.fillAll(juce::Colour(0xFFEDEDED));
                int x = 0;
                for (auto* component : shown)
                {
                    juce::Graphics::ScopedSaveState state(g);
                    g.setOrigin(x, 0);
                    g.reduceClipRegion(component->getLocalBounds());
                    component->paintEntireComponent(g, false);
                    x += component->getWidth() + 10;
                }
            }
            display.VremoveAllComponents();
            EXPECT_TRUE(vsaveScreenshot(image, "panel-pages-" + juce::String(code) + "-" + sizeName + ".png"));
            // The row of page commands draws its captions at one size ("Umbenennen" was squeezed in its third
            // beside "Löschen").
            const auto& probe = screenLanguage.VgetCaptionProbe();
            const auto* add = probe.VfindRecord(expanded.VgetAddButton().getButtonText());
            for (auto* button : { &expanded.VgetDeleteButton(), &expanded.VgetRenameButton() })
            {
                const auto* drawn = probe.VfindRecord(button->getButtonText());
                ASSERT_TRUE(add != nullptr && drawn != nullptr) << button->getButtonText();
                EXPECT_FLOAT_EQ(drawn->fit.font.getHeight(), add->fit.font.getHeight()) << button->getButtonText();
                EXPECT_FLOAT_EQ(drawn->fit.font.getHorizontalScale(), add->fit.font.getHorizontalScale())
                    << button->getButtonText();
            }
        }
}
