// The component library browser drawn into build/screenshots for a person to look at: the project tree, the DSP
// modules, a search and the panel controls with the project's presets, in English, German and Chinese, at the
// smallest font size at 1x and at the largest at 2x.

#include "VLibraryTestSupport.h"
#include "model/VProjectPresetContainer.h"
#include "support/VTestWindowSystem.h"
#include "ui/kit/VCaptionProbe.h"
#include "ui/kit/VFontHeights.h"
#include "ui/kit/VLookAndFeel.h"

#include <algorithm>
#include <tuple>

TEST(VComponentSelectionScreenshot, TheBrowserIsDrawnForInspection)
{
    ASSERT_TRUE(vloadEmbeddedLibraries());
    auto& settings = VSystemSettings::getInstance();
    const auto folder = juce::File(TENORO_BINARY_DIR).getChildFile("screenshots");
    ASSERT_TRUE(folder.createDirectory());

    const std::tuple<int32_t, const char*, const char*> languages[] { { 0, "en", "eq" }, { 3, "de", "eq" },
                                                                      { 1, "zh", "eq" } };
    for (const auto& [language, code, searchText] : languages)
    {
        for (const auto& [sizeName, fontSize, scale] : { std::tuple { "small", 3, 1.0f }, { "large", 0, 2.0f } })
        {
            SCOPED_TRACE(juce::String(code) + " " + sizeName);
            settings.VinitDefaults();
            settings.VsetLanguage(language);
            vsetTextLanguage(language);
            vsetTooltipLanguage(language);
            auto& lookAndFeel = VLookAndFeel::VinstallDefault();
            lookAndFeel.VsetFontSize(fontSize);

            VProjectPresetContainer presets;
            ASSERT_TRUE(presets.VaddProjectPresetData(3, "Evening", true));
            ASSERT_TRUE(presets.VaddProjectPresetData(1, "Morning", true));
            constexpr int browserWidth = 280;
            constexpr int browserHeight = 520;
            std::vector<std::unique_ptr<VComponentSelectionDisplay>> browsers;
            for (const int32_t libraryType : { 1, 2, 2, 3 })
            {
                auto browser = std::make_unique<VComponentSelectionDisplay>();
                browser->setSize(browserWidth, browserHeight);
                browser->VsetLibraryType(libraryType);
                browsers.push_back(std::move(browser));
            }
            // The project's first maker opened; a search in the DSP modules; the presets at the panel tree's end.
            auto* projectRoot = browsers[0]->findChildWithID("libraryTree");
            auto* devices = dynamic_cast<juce::TreeView*>(projectRoot)->getRootItem()->getSubItem(0);
            ASSERT_NE(devices, nullptr);
            if (devices->getNumSubItems() > 0)
                devices->getSubItem(0)->setOpen(true);
            auto* searchBox = dynamic_cast<juce::TextEditor*>(browsers[2]->findChildWithID("searchBox"));
            searchBox->setText(searchText, false);
            browsers[2]->textEditorTextChanged(*searchBox);
            browsers[3]->VsetProjectPresetContainer(&presets);
            auto* panelTree = dynamic_cast<juce::TreeView*>(browsers[3]->findChildWithID("libraryTree"));
            panelTree->scrollToKeepItemVisible(panelTree->getRootItem()->getSubItem(panelTree->getRootItem()->getNumSubItems() - 1));
            // The trees lay their rows out on the message loop.
            ASSERT_TRUE(vdeliverPostedMessages());
            for (auto& browser : browsers)
                dynamic_cast<juce::TreeView*>(browser->findChildWithID("libraryTree"))->getViewport()->getViewedComponent()->resized();

            const int width = browserWidth * static_cast<int>(browsers.size()) + 10 * static_cast<int>(browsers.size() - 1);
            juce::Image image(juce::Image::ARGB, juce::roundToInt(static_cast<float>(width) * scale),
                              juce::roundToInt(static_cast<float>(browserHeight) * scale), true);
            // "Done" on a button with room to spare: its caption at full size.
            juce::TextButton wideDone(vgetText(219)); // "Done"
            wideDone.setSize(300, 20);
            const float fullDone = VCaptionProbe::VgetDrawnCaptionHeight(wideDone);
            const VCaptionProbe probe;
            {
                juce::Graphics g(image);
                g.addTransform(juce::AffineTransform::scale(scale));
                g.fillAll(juce::Colour(0xFFEDEDED));
                for (size_t index = 0; index < browsers.size(); ++index)
                {
                    juce::Graphics::ScopedSaveState state(g);
                    g.setOrigin(static_cast<int>(index) * (browserWidth + 10), 0);
                    g.reduceClipRegion(browsers[index]->getLocalBounds());
                    browsers[index]->paintEntireComponent(g, false);
                }
            }
            // "Search" and "Done" whole at full size ("Suchen" was made smaller in 37 px and "Fertig" squeezed at
            // the largest size), "Search" readable on the browser's background in either state (its idle grey was
            // below the contrast floor there).
            int32_t searchCaptions = 0, doneCaptions = 0;
            for (const auto& record : probe.VgetRecords())
            {
                if (record.text == vgetText(586)) // "Search"
                {
                    ++searchCaptions;
                    EXPECT_FLOAT_EQ(record.fit.font.getHeight(), std::max(VLookAndFeel::minimumCaptionHeight, VFontHeight12()));
                    EXPECT_EQ(record.fit.lines.size(), 1);
                    EXPECT_GE(VLookAndFeel::VgetContrastRatio(record.colour, record.background),
                              VLookAndFeel::minimumCaptionContrast);
                }
                else if (record.text == wideDone.getButtonText())
                {
                    ++doneCaptions;
                    EXPECT_FLOAT_EQ(record.fit.font.getHeight(), fullDone);
                }
            }
            EXPECT_EQ(searchCaptions, 4);
            EXPECT_EQ(doneCaptions, 4);
            browsers.clear();
            const auto file = folder.getChildFile("component-library-" + juce::String(code) + "-" + sizeName + ".png");
            file.deleteFile();
            juce::FileOutputStream stream(file);
            ASSERT_TRUE(stream.openedOk());
            juce::PNGImageFormat png;
            EXPECT_TRUE(png.writeImageToStream(image, stream));
        }
    }
    VLookAndFeel::VremoveDefault();
    settings.VattachLookAndFeel(nullptr);
    settings.VinitDefaults();
    vsetTextLanguage(0);
    vsetTooltipLanguage(0);
    VLookAndFeel scaleSetter { juce::StringArray() };
    scaleSetter.VsetFontSize(1);
    VDefinitionLibraryManager::VgetInstance().VunloadAllLibraries();
}
