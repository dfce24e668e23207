// The project editor panel drawn into build/screenshots for a person to look at: in design mode, and ONLINE with
// the preparing overlay and its progress bar, in English, German and Chinese at the smallest and a large font
// size. Pixel probes check the overlay's colours.

#include "compiler/VCompilerTestSupport.h"
#include "core/object/VObjectFactory.h"
#include "model/VProjectContainer.h"
#include "model/VSizableComponent.h"
#include "support/VScriptedMessageBoxes.h"
#include "support/VTestConfigHome.h"
#include "support/VTestWindowSystem.h"
#include "ui/VUIRegistration.h"
#include "ui/editors/VProjectEditor.h"
#include "ui/kit/VScreenshotSupport.h"
#include "ui/kit/VSharedGUIResources.h"
#include "ui/kit/VTitleBar.h"
#include "ui/views/VProjectEditorPanel.h"

#include <gtest/gtest.h>

#include <memory>
#include <tuple>

namespace
{
struct VNoPolling : VOnlineSwitchController::VPolling
{
    void VsetPeriodicRead(bool) override {}
    void VcloseThirdPartyConnections() override {}
};

class VProjectEditorPanelScreenshotTest : public VSchematicDevicesTest
{
protected:
    void SetUp() override
    {
        VSchematicDevicesTest::SetUp();
        vstartTestWindowSystem();
        vloadSharedGUIResources();
        vregisterUIClasses(VObjectFactory::VgetInstance());
    }
};
} // namespace

TEST_F(VProjectEditorPanelScreenshotTest, DesignAndOnlineWithTheOverlayAreDrawnForInspection)
{
    VTestConfigHome configHome;
    for (const auto& [code, language] : { std::pair { "en", 0 }, { "de", 3 }, { "zh", 1 } })
        for (const auto& [sizeName, fontSize, scale] : { std::tuple { "small", 3, 1.0f }, { "large", 0, 2.0f } })
        {
            SCOPED_TRACE(juce::String(code) + " " + sizeName);
            const VScopedScreenLanguage scoped(language, fontSize);
            auto project = vcreateObjectAs<VProjectContainer>(130001, nullptr);
            ASSERT_NE(project, nullptr);
            project->VsetName("Main hall");
            for (const auto& [typeID, x] : { std::pair { 700000, 60 }, { 950000, 380 }, { 700104, 60 } })
            {
                auto device = vcreateObjectAs<VSizableComponent>(typeID, project.get());
                ASSERT_NE(device, nullptr);
                device->VsetPosition(x, typeID == 700104 ? 300 : 80);
                VProjectEditor placing(project.get());
                ASSERT_TRUE(placing.VaddComponentChecked(device.release()));
            }
            project->VsetModifiedRecursive(false);

            VNoPolling polling;
            juce::Component host;
            host.setSize(900, 560);
            VProjectEditorPanel panel(polling);
            host.addAndMakeVisible(panel);
            panel.VsetPanelBounds(0, 0, 900, 560);
            panel.VsetEditor(std::make_unique<VProjectEditor>(project.get()));
            panel.VgetTitleBar()->VsetTitle(project->VgetName());
            const auto design = host.createComponentSnapshot(host.getLocalBounds(), true, scale);
            EXPECT_TRUE(vsaveScreenshot(design, "projectpanel-design-" + juce::String(code) + "-" + sizeName + ".png"));

            // ONLINE requested: drawn while the preparation's first box is up (the blocks are not mapped, so the
            // check refuses), the bar set part-way; then the refusal returns the panel to design mode.
            juce::Image online;
            VScriptedMessageBoxes boxes;
            boxes.whileNextBoxShown([&] {
                EXPECT_TRUE(panel.VisOverlayShown());
                panel.VpreparingProgressChanged(0.4);
                vrunMessageLoopUntil([] { return false; }, 700); // the bar moves to its value
                online = host.createComponentSnapshot(host.getLocalBounds(), true, scale);
            });
            panel.VtitleButtonActionHandler(VTitleBarButtonType::online);
            ASSERT_TRUE(vrunMessageLoopUntil([&] { return online.isValid() && ! panel.VisOnline(); }));
            EXPECT_FALSE(panel.VisOverlayShown());
            EXPECT_TRUE(vsaveScreenshot(online, "projectpanel-online-" + juce::String(code) + "-" + sizeName + ".png"));
            // The bar's percentage is drawn by the caption rule at the font size (JUCE drew it at 9 px at every size).
            const auto* percentage = scoped.VgetCaptionProbe().VfindRecord("40%");
            ASSERT_NE(percentage, nullptr);
            EXPECT_FLOAT_EQ(percentage->fit.font.getHeight(),
                            juce::jmax(VLookAndFeel::minimumCaptionHeight,
                                       static_cast<float>(panel.VgetProgressBar().getHeight()) * 0.6f
                                           * VLookAndFeel::VgetFontScale()));

            const auto probe = [&](const juce::Image& image, int x, int y) {
                return image.getPixelAt(juce::roundToInt(static_cast<float>(x) * scale),
                                        juce::roundToInt(static_cast<float>(y) * scale));
            };
            // The overlay darkens the project's empty area to 40 % of its brightness.
            const auto before = probe(design, 720, 500), after = probe(online, 720, 500);
            EXPECT_NEAR(after.getBrightness(), before.getBrightness() * 0.4f, 0.03f);
            // The bar's filled part ends near 40 % of its width; the rest is its background.
            const auto bar = panel.VgetProgressBar().getBounds();
            EXPECT_NE(probe(online, bar.getX() + bar.getWidth() * 3 / 10, bar.getBottom() - 3),
                      probe(online, bar.getX() + bar.getWidth() * 6 / 10, bar.getBottom() - 3));
        }
}
