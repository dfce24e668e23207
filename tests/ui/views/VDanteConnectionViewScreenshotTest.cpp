// The Dante view with three devices, subscriptions and a highlighted tile, drawn into build/screenshots for a
// person to look at, in English, German and Chinese, at the smallest font size at 1x and at the largest at 2x.

#include "VOnlineFakeDanteSide.h"
#include "core/definitions/VDefinitionLibraryManager.h"
#include "core/object/VObjectFactory.h"
#include "devices/VDanteConnectionDetailDevice.h"
#include "devices/VDevicesRegistration.h"
#include "model/VDanteConnectionDetailContainer.h"
#include "model/VModelRegistration.h"
#include "support/VTestConfigHome.h"
#include "support/VTestWindowSystem.h"
#include "ui/VUIRegistration.h"
#include "ui/kit/VScreenshotSupport.h"
#include "ui/kit/VSharedGUIResources.h"
#include "ui/views/VDVDanteOverviewGUIComponent.h"
#include "ui/views/VDanteConnectionViewPanel.h"
#include "ui/views/VDanteDetailConnectionEditor.h"
#include "ui/views/VDanteOverviewEditor.h"

#include <gtest/gtest.h>

TEST(VDanteConnectionViewScreenshot, ThreeDevicesWithSubscriptionsAreDrawnForInspection)
{
    vstartDanteViewTest();
    VTestConfigHome configHome;

    struct Language
    {
        int32_t index;
        const char* code;
    };
    for (const auto& language : { Language { 0, "en" }, Language { 3, "de" }, Language { 1, "zh" } })
        for (const auto& [sizeName, fontSize, scale] : { std::tuple { "small", 3, 1.0f }, { "large", 0, 2.0f } })
        {
            SCOPED_TRACE(juce::String(language.code) + " " + sizeName);
            const VScopedScreenLanguage scoped(language.index, fontSize);
            VOnlineFakeDanteSide stage("Stage-Box", 4, 8);
            VOnlineFakeDanteSide amp("Amp-Rack", 8, 2);
            VOnlineFakeDanteSide desk("FOH-Desk", 6, 6);
            amp.subscriptions.set(0, "01@Stage-Box");
            amp.subscriptions.set(1, "02@Stage-Box");
            amp.subscriptions.set(4, "03@FOH-Desk");
            desk.subscriptions.set(2, "05@Stage-Box");
            stage.transmitLabels.set(0, "Kick");
            stage.interfaces = 2;
            stage.clockStates = { 6, 0 };
            stage.preferredMaster = true;
            amp.interfaces = 1;
            amp.address[0] = { 192, 168, 1, 21 }; // a device of its own address, as on a site
            amp.servoState = 3;
            {
                VDanteConnectionViewPanel panel;
                panel.setSize(1100, 720);
                for (auto* side : { &stage, &amp, &desk })
                    panel.VphysicalDeviceAdded(side);
                panel.VgetGridEditor().VlayoutIfPending();
                auto& overview = panel.VgetOverviewEditor();
                VDVDanteOverviewGUIComponent* stageTile = nullptr;
                for (auto* child : overview.getChildren())
                    if (auto* tile = dynamic_cast<VDVDanteOverviewGUIComponent*>(child);
                        tile != nullptr && tile->VgetDanteSide() == &stage)
                        stageTile = tile;
                overview.VselectOnlyComponent(stageTile);
                ASSERT_EQ(overview.VgetRouteLineCount(), 2);
                ASSERT_TRUE(vdeliverPostedMessages());

                juce::Image image(juce::Image::ARGB, juce::roundToInt(1100.0f * scale), juce::roundToInt(720.0f * scale),
                                  true);
                {
                    juce::Graphics g(image);
                    g.addTransform(juce::AffineTransform::scale(scale));
                    g.fillAll(juce::Colour(0xFFC8C8C8));
                    panel.paintEntireComponent(g, false);
                }
                EXPECT_TRUE(vsaveScreenshot(image, "dante-connection-view-" + juce::String(language.code) + "-"
                                                       + sizeName + ".png"));
            }
        }
    VDefinitionLibraryManager::VgetInstance().VunloadAllLibraries();
}
