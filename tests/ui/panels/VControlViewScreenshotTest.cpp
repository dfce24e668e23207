#include "VControlViewTestSupport.h"

#include "core/definitions/VDefinitionLibraryManager.h"
#include "core/object/VObjectFactory.h"
#include "model/VModelRegistration.h"
#include "net/VNetRegistration.h"
#include "support/VTestConfigHome.h"
#include "ui/kit/VScreenshotSupport.h"
#include "ui/panels/VGUIControlDialComponent.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// A page of every dial type, in run mode (one selected, one covered as offline) and in design mode, written to
// build/screenshots for inspection in each language at the smallest and a large size.

namespace
{
struct VPageLanguage
{
    int32_t index;
    const char* code;
    const char* off;
    const char* options;
};

const VPageLanguage languages[] {
    { 0, "en", "OFF", "Low,Medium,High" },
    { 3, "de", "AUS", "Niedrig,Mittel,Hoch" },
    { 1, "zh", "\xe5\x85\xb3", "\xe4\xbd\x8e,\xe4\xb8\xad,\xe9\xab\x98" },
};

class VDialPage
{
public:
    VDialPage(VRecordingEditor& editor, const VPageLanguage& language, int32_t mode)
    {
        const struct
        {
            int32_t type, x, y, w, h, value;
        } dials[] = {
            { 1, 10, 10, 70, 90, 30 },  { 2, 90, 10, 55, 130, 60 },  { 3, 155, 10, 160, 50, 20 },
            { 4, 155, 70, 90, 30, 0 },  { 5, 10, 150, 120, 40, 40 }, { 6, 140, 150, 150, 60, 50 },
            { 7, 300, 150, 110, 30, 2 }, { 8, 255, 70, 120, 30, 70 },
        };
        for (const auto& d : dials)
        {
            // The knob, the faders and the up/down dials move the trim module's gain (-100 dB to +15 dB, in
            // thousandths) and show its value; the compact dial's parameter is one no library defines, so it
            // shows the placeholder; the text dial sits at its minimum and shows its label.
            const bool gain = d.type != 4 && d.type != 7 && d.type != 8;
            const juce::String range = gain ? "MAX=\"15000\" MIN=\"-100000\"" : d.type == 7 ? "MAX=\"3\" MIN=\"0\""
                                                                                    : "MAX=\"100\" MIN=\"0\"";
            const auto attributes = "X=\"" + juce::String(d.x) + "\" Y=\"" + juce::String(d.y) + "\" WIDTH=\""
                                    + juce::String(d.w) + "\" HEIGHT=\"" + juce::String(d.h) + "\" F_SIZE=\"12\" "
                                    + range + " STEP=\"1\" DIAL_TYPE=\"" + juce::String(d.type) + "\" MIN_LABEL=\""
                                    + juce::String::fromUTF8(language.off) + "\" OPTION_LABEL=\""
                                    + juce::String::fromUTF8(language.options) + "\"";
            models.push_back(vmakeDial(attributes));
            if (gain)
            {
                auto* identity = models.back()->VgetFirstParameterID();
                identity->VsetModuleName("Trim___0");
                identity->VsetParam(0);
                models.back()->vobtainDSPParameterCache(identity);
            }
            models.back()->VupdateNetworkDSPValue(gain ? -100000 + d.value * 1150 : d.value);
            views.push_back(vshowViewIn<VGUIControlDialComponent>(editor, models.back().get()));
            views.back()->VsetDisplayMode(mode, true);
        }
        views[1]->VsetSelected(true);
        if (mode == 1)
            views[2]->VcontrolEnabledChanged(models[2].get(), false);
    }

    std::vector<std::unique_ptr<VControlDialComponent>> models;
    std::vector<std::unique_ptr<VGUIControlDialComponent>> views;
};
} // namespace

TEST_F(VControlViewTest, EveryDialTypeIsDrawnForInspection)
{
    VTestConfigHome configHome;
    vregisterNetClasses(VObjectFactory::VgetInstance());
    vregisterModelClasses(VObjectFactory::VgetInstance());
    auto& definitions = VDefinitionLibraryManager::VgetInstance();
    definitions.VunloadAllLibraries();
    ASSERT_TRUE(definitions.VloadAllLibraries());
    editor.setSize(420, 220);
    for (const auto& language : languages)
        for (const auto& [sizeName, fontSize, scale] : { std::tuple { "small", 3, 1.0f }, { "large", 0, 2.0f } })
            for (const int32_t mode : { 0, 1 })
            {
                const VScopedScreenLanguage scoped(language.index, fontSize);
                // run mode is the page ONLINE, where the editor shows no grid
                editor.VsetEditingAllowed(mode == 0);
                VDialPage page(editor, language, mode);
                juce::Image image(juce::Image::ARGB, juce::roundToInt(420 * scale), juce::roundToInt(220 * scale), true);
                {
                    juce::Graphics g(image);
                    g.addTransform(juce::AffineTransform::scale(scale));
                    g.fillAll(juce::Colour(0xFFCBCBCB));
                    editor.paintEntireComponent(g, false);
                }
                EXPECT_TRUE(vsaveScreenshot(image, "panel-dials-" + juce::String(language.code) + "-" + sizeName
                                                       + (mode == 1 ? "-run" : "-design") + ".png"));
            }
    definitions.VunloadAllLibraries();
}
