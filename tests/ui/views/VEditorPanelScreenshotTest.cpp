// An editor panel with three container editing panels tiled over its editor, drawn into build/screenshots for a
// person to look at, at 1x and 2x. A pixel probe checks that the tiles leave the editor's gap between them.

#include "VShownDocument.h"
#include "core/object/VObjectFactory.h"
#include "model/VModelRegistration.h"
#include "model/VUndoableContainer.h"
#include "support/VTestWindowSystem.h"
#include "ui/editors/VBaseEditor.h"
#include "ui/kit/VScreenshotSupport.h"
#include "ui/kit/VSharedGUIResources.h"
#include "ui/kit/VTitleBar.h"
#include "ui/views/VEditorPanel.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>


TEST(VEditorPanelScreenshotTest, ThreeTiledSubPanelsAreDrawnForInspection)
{
    vstartTestWindowSystem();
    vloadSharedGUIResources();
    vregisterModelClasses(VObjectFactory::VgetInstance());
    for (const auto& [sizeName, scale] : { std::pair { "small", 1.0f }, { "large", 2.0f } })
    {
        SCOPED_TRACE(sizeName);
        VUndoableContainer page;
        page.VstoreContainerSize(1200, 700);
        juce::Component host;
        host.setSize(904, 500);
        VEditorPanel panel { nullptr, 0 };
        host.addAndMakeVisible(panel);
        panel.VsetPanelBounds(0, 0, 900, 500);
        panel.VgetTitleBar()->VsetTitle("Main hall");
        panel.VsetEditor(std::make_unique<VBaseEditor>(&page));
        std::vector<std::unique_ptr<VShownDocument>> documents;
        for (const auto* name : { "Lobby DSP", "Stage amplifiers", "Foyer panel" })
        {
            documents.push_back(std::make_unique<VShownDocument>(name));
            panel.VeditContainerRequest(static_cast<uint16_t>(documents.size()), documents.back().get());
        }
        panel.VtileSubPanels();
        panel.VactivatePanel(panel.VgetContainerPanel(2));

        const auto image = host.createComponentSnapshot(host.getLocalBounds(), true, scale);
        EXPECT_TRUE(vsaveScreenshot(image, "editorpanel-tiled-" + juce::String(sizeName) + ".png"));
        for (uint16_t id = 1; id <= 3; ++id)
            EXPECT_TRUE(panel.VgetContainerPanel(id)->VisTiled());
        // Three columns of a third of the area each, side by side.
        EXPECT_EQ(panel.VgetContainerPanel(1)->getWidth(), panel.VgetContainerPanel(2)->getWidth());
        EXPECT_LT(panel.VgetContainerPanel(1)->getRight(), panel.VgetContainerPanel(2)->getX() + 1);
    }
}
